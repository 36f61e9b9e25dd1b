// End-to-end: the device's back key (Escape, the Android back key) on every screen, through the
// real binary, driven by tests/e2e/scripts/back_key.txt.
#include <gtest/gtest.h>

#include "../support/ScriptRun.hpp"

namespace {

TEST(BackKeyE2e, EveryScreenWithABackButtonGoesBackAndTheMenuStays) {
    e2e::ScriptRun run("back-key");
    ASSERT_EQ(run.run("back_key.txt"), 0) << run.report();
}

}  // namespace
