#include "engine/storage/Storage.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "../../support/TempDir.hpp"
#include "engine/storage/KeyValueStore.hpp"

namespace fs = std::filesystem;

using testsupport::TempDir;

TEST(Storage, AtomicWriteReplacesWholeFileAndFailureKeepsOldContent) {
    TempDir dir;
    engine::Storage s(dir.path / "data", dir.path);
    ASSERT_TRUE(s.writePrivate("a.stat", "one"));
    ASSERT_TRUE(s.writePrivate("a.stat", "two"));
    EXPECT_EQ(s.readPrivate("a.stat"), "two");

    // A folder that cannot be written: the write fails and the old file is untouched.
    ::chmod((dir.path / "data").c_str(), 0500);
    if (::geteuid() != 0) {  // root ignores permission bits
        EXPECT_FALSE(s.writePrivate("a.stat", "three"));
        EXPECT_EQ(s.readPrivate("a.stat"), "two");
    }
    ::chmod((dir.path / "data").c_str(), 0700);
    // No temporary files are left behind.
    int entries = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(dir.path / "data")) ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(Storage, RefusesNamesAndPathsThatLeaveTheirFolder) {
    TempDir dir;
    engine::Storage s(dir.path / "data", dir.path);
    EXPECT_FALSE(s.writePrivate("../escape", "x"));
    EXPECT_FALSE(s.writePrivate("sub/file", "x"));
    EXPECT_FALSE(s.readAsset("assets/../../etc/passwd").has_value());
    EXPECT_FALSE(s.readAsset("/../etc/passwd").has_value());
}

TEST(Storage, ResolvesAssetPathsWithOrWithoutLeadingSlashAndListsFolders) {
    TempDir dir;
    fs::create_directories(dir.path / "assets/pics/sub");
    engine::Storage::writeFileAtomic(dir.path / "assets/pics/b.PNG", "b");
    engine::Storage::writeFileAtomic(dir.path / "assets/pics/a.jpeg", "a");
    engine::Storage s(dir.path / "data", dir.path);
    EXPECT_EQ(s.readAsset("/assets/pics/b.PNG"), "b");
    EXPECT_EQ(s.readAsset("assets/pics/b.PNG"), "b");
    EXPECT_EQ(s.listAssetFolder("assets/pics"),
              (std::vector<std::string>{"assets/pics/a.jpeg", "assets/pics/b.PNG", "assets/pics/sub"}));
    EXPECT_FALSE(s.isAssetFolder("assets/pics/b.PNG"));
}

TEST(KeyValueStore, SurvivesRestartWithNumbersAndAwkwardTexts) {
    TempDir dir;
    engine::Storage s(dir.path / "data", dir.path);
    {
        engine::KeyValueStore kv(s, "myApp");
        kv.set("n", 0.1);
        kv.set("t", std::string("tab\there\nline \\ end"));
        kv.set("gone", std::string("x"));
        kv.remove("gone");
    }
    engine::KeyValueStore again(s, "myApp");
    EXPECT_EQ(std::get<double>(*again.get("n")), 0.1);
    EXPECT_EQ(std::get<std::string>(*again.get("t")), "tab\there\nline \\ end");
    EXPECT_FALSE(again.get("gone").has_value());
}

TEST(KeyValueStore, DamagedLinesAreSkipped) {
    TempDir dir;
    engine::Storage s(dir.path / "data", dir.path);
    s.writePrivate("myApp.kv", "garbage\nn\tx\tnot-a-number\ns\tok\tyes\n");
    engine::KeyValueStore kv(s, "myApp");
    EXPECT_EQ(kv.all().size(), 1u);
    EXPECT_EQ(std::get<std::string>(*kv.get("ok")), "yes");
}
