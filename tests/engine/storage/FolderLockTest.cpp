/*
 * Checks who may hold a folder's lock, inside one process and after the holder was killed. Each
 * test locks a fresh temporary folder and reads the state that the lock reports. A lock lasts as
 * long as its object, so the inner scope and the temporaries below decide when the folder is free
 * again.
 */
#include "engine/storage/FolderLock.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../../support/TempDir.hpp"

namespace {

using engine::FolderLock;

TEST(FolderLock, OneOwnerAtATimeAndNothingLeftBehind) {
    testsupport::TempDir dir("folderlock");
    {
        FolderLock first(dir.path);
        EXPECT_EQ(first.state(), FolderLock::State::Held);
        FolderLock second(dir.path);
        EXPECT_EQ(second.state(), FolderLock::State::Busy);
        EXPECT_EQ(second.why(), "another program has it open");
    }
    EXPECT_EQ(FolderLock(dir.path).state(), FolderLock::State::Held);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path));
    EXPECT_EQ(FolderLock(dir.path / "missing").state(), FolderLock::State::Unlocked);
}

TEST(FolderLock, AKilledOwnerDoesNotBlockTheNextStart) {
    testsupport::TempDir dir("folderlock");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        FolderLock held(dir.path);
        const char c = held.state() == FolderLock::State::Held ? 'y' : 'n';
        (void)!::write(ready[1], &c, 1);
        // The child has to stay alive with its lock until it is killed, and must not run on into
        // the test runner.
        for (;;) ::pause();
    }
    char c = 0;
    // Blocks until the child has tried the lock, so the check below cannot come too early.
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    EXPECT_EQ(FolderLock(dir.path).state(), FolderLock::State::Busy);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(FolderLock(dir.path).state(), FolderLock::State::Held);
    ::close(ready[0]);
    ::close(ready[1]);
}

}  // namespace
