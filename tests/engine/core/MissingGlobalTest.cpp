#include <gtest/gtest.h>

#include <functional>

#include "engine/Runtime.hpp"
#include "engine/anim/Tweener.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/device/DeviceInfo.hpp"
#include "engine/storage/Storage.hpp"

// Asking for a class-wide service nobody installed stops a debug build with its name, instead of
// running on a real-time clock or writing into a stray folder.
TEST(MissingGlobalDeathTest, AskingBeforeOneIsInstalledStopsADebugBuild) {
#ifdef NDEBUG
    GTEST_SKIP() << "release builds go on with the fallback";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* name;
        std::function<void()> ask;
    };
    const Case cases[] = {
        {"Scheduler::global", [] { engine::Scheduler::setGlobal(nullptr); engine::Scheduler::global(); }},
        {"Tweener::global", [] { engine::Tweener::setGlobal(nullptr); engine::Tweener::global(); }},
        {"Storage::global", [] { engine::Storage::setGlobal(nullptr); engine::Storage::global(); }},
        {"DeviceInfo::global", [] { engine::DeviceInfo::setGlobal(nullptr); engine::DeviceInfo::global(); }},
        {"Runtime::current", [] { engine::Runtime::current(); }},
    };
    for (const auto& c : cases) EXPECT_DEATH(c.ask(), c.name) << c.name;
#endif
}
