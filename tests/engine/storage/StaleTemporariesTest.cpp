/*
 * Checks that opening a Storage clears temporary files left by processes that have ended, and
 * leaves everything else in place. The folder is filled first with names ending in a dead or a
 * live process id, then the constructor does the sweep while the console is captured.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "../../support/TempDir.hpp"
#include "engine/core/Console.hpp"
#include "engine/storage/StaleTemporaries.hpp"
#include "engine/storage/Storage.hpp"

namespace {

// A pid that belonged to a process which has ended.
long endedPid() {
    // The child must be waited for, as an ended but unreaped process still holds its pid and would
    // look alive.
    pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST(StaleTemporaries, OpeningTheFolderRemovesOnlyUnfinishedWritesOfEndedProcesses) {
    testsupport::TempDir dir("stale");
    const std::string dead = std::to_string(endedPid());
    struct Case {
        std::string name;
        bool stays;
    } cases[] = {
        {"ENtoday.stat.tmp" + dead, false},
        {"myApp.kv.tmp" + dead, false},
        {"ENtoday.stat.tmp" + std::to_string(::getpid()), true},   // this process may be writing it
        {"ENtoday.stat.tmp" + std::to_string(::getppid()), true},  // so may a running one
        {"ENtoday.stat", true},
        {"notes.tmp", true},
        {"x.tmp12ab", true},
        {".tmp" + dead, true},
    };
    // Two names stay for their form alone: "x.tmp12ab" has letters after the digits, and ".tmp"
    // plus a dead pid has no file name in front.
    for (const auto& c : cases) std::ofstream(dir.path / c.name) << "x";
    std::vector<std::string> log;
    auto old = engine::console::setSink([&](const std::string& l) { log.push_back(l); });
    engine::Storage storage(dir.path, dir.path);
    engine::console::setSink(old);
    for (const auto& c : cases) EXPECT_EQ(std::filesystem::exists(dir.path / c.name), c.stays) << c.name;
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("removed 2 unfinished"), std::string::npos) << log[0];
}

}  // namespace
