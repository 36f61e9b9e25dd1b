/*
 * Exercises the private data folder, asset reads and the key/value store on real files in
 * temporary folders. Storage is driven through writes, reads, moves and removals, then judged by
 * return values, the folder's content, the change callback and the lines caught from the console.
 * The key/value tests put a store on top of a Storage and open a second one over the same folder
 * to see what was really kept. Helpers that change process-wide state put it back in their
 * destructors.
 */
#include "engine/storage/Storage.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../../support/DamagedFiles.hpp"
#include "../../support/TempDir.hpp"
#include "engine/core/Console.hpp"
#include "engine/storage/KeyValueStore.hpp"

namespace fs = std::filesystem;

using testsupport::TempDir;

namespace {

// While it lives, no file of this process may grow past `bytes` (root included): a write
// beyond fails as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // By default SIGXFSZ ends the process at the limit. Ignored, it lets the write return an
        // error, which is what the code under test has to handle.
        oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &old_);
        rlimit lowered = old_;
        // Only the soft limit goes down. An ordinary user may raise it again up to the hard limit,
        // which the destructor relies on.
        lowered.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        ::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    sighandler_t oldHandler_;
};

struct ConsoleLines {
    // The sink keeps a pointer to this object, so the object must stay where it is until the
    // destructor puts the former sink back.
    ConsoleLines() { old = engine::console::setSink([this](const std::string& l) { lines.push_back(l); }); }
    ~ConsoleLines() { engine::console::setSink(std::move(old)); }
    bool contains(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;
    engine::console::Sink old;
};

int entries(const fs::path& dir) {
    int n = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(dir)) ++n;
    return n;
}

}  // namespace

TEST(Storage, AtomicWriteReplacesWholeFileAndFailureKeepsOldContent) {
    TempDir dir;
    engine::Storage s(dir.path / "data", dir.path);
    ASSERT_TRUE(s.writePrivate("a.stat", "one"));
    ASSERT_TRUE(s.writePrivate("a.stat", "two"));
    EXPECT_EQ(s.readPrivate("a.stat"), "two");

    // Writes that fail part-way, for root too: the disk fills up after a few bytes of the new
    // content, or the folder cannot take a new file. The old file stays whole, nothing is left
    // behind, and the failure is logged with the file's name.
    const std::string longer(4096, 'x');
    struct Case {
        const char* name;
        std::function<void()> during;
    };
    for (const Case& c : {Case{"disk full", [&] {
                               FileSizeLimit full(16);
                               EXPECT_FALSE(s.writePrivate("a.stat", longer));
                           }},
                          Case{"folder without write permission", [&] {
                               ::chmod((dir.path / "data").c_str(), 0500);
                               // Mode 0500 does not stop a privileged user, so the expected
                               // failure depends on this guard when the tests run as root.
                               testsupport::NoPermissionOverride asAPlayer;
                               EXPECT_FALSE(s.writePrivate("a.stat", longer));
                           }}}) {
        SCOPED_TRACE(c.name);
        ConsoleLines console;
        c.during();
        ::chmod((dir.path / "data").c_str(), 0700);
        EXPECT_EQ(s.readPrivate("a.stat"), "two");
        // One entry is a.stat itself; a temporary file left by the failed write would make it two.
        EXPECT_EQ(entries(dir.path / "data"), 1);
        EXPECT_TRUE(console.contains("3:[ERROR] Cannot write file," + (dir.path / "data/a.stat").string()));
    }
}

TEST(Storage, ReadsOnlyRegularFilesUpToTheLimitAndNeverBlocks) {
    TempDir dir;
    engine::Storage s(dir.path / "data", dir.path);
    const fs::path data = dir.path / "data";
    using testsupport::Damage;
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* why;
    };
    const Case cases[] = {
        {"missing", [](const fs::path&) {}, "missing"},
        {"FIFO", [](const fs::path& f) { testsupport::makeDamaged(f, Damage::Fifo, ""); }, "a FIFO, not a regular file"},
        {"link to an endless device", [](const fs::path& f) { testsupport::makeDamaged(f, Damage::EndlessDevice, ""); },
         "a character device, not a regular file"},
        {"folder", [](const fs::path& f) { testsupport::makeDamaged(f, Damage::Folder, ""); }, "a folder, not a regular file"},
        {"larger than the limit",
         [](const fs::path& f) {
             // resize_file needs an existing file. The limit is 1048576 bytes, so the file becomes
             // 1048577 bytes long, the smallest size to be refused.
             std::ofstream(f) << "x";
             fs::resize_file(f, engine::Storage::kMaxPrivateBytes + 1);
         },
         "larger than 1048576 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases leave a file, a FIFO, a link or a folder under the same name. remove_all
        // clears each of them and accepts a missing one.
        fs::remove_all(data / "f");
        c.make(data / "f");
        std::string why;
        EXPECT_FALSE(s.readPrivate("f", &why).has_value());
        EXPECT_EQ(why, c.why);
    }
    fs::remove_all(data / "f");
    std::ofstream(data / "f") << "x";
    // Exactly the limit is still read: the bound is inclusive.
    fs::resize_file(data / "f", engine::Storage::kMaxPrivateBytes);
    EXPECT_EQ(s.readPrivate("f")->size(), engine::Storage::kMaxPrivateBytes);
    // Assets are read the same way.
    fs::create_directories(dir.path / "assets");
    // Opening a FIFO for reading normally waits for a writer, and there is none here, so a plain
    // open would hang the test.
    testsupport::makeDamaged(dir.path / "assets/x.png", Damage::Fifo, "");
    EXPECT_FALSE(s.readAsset("assets/x.png").has_value());
}

TEST(Storage, RefusesNamesAndPathsThatLeaveTheirFolder) {
    TempDir dir;
    engine::Storage s(dir.path / "data", dir.path);
    EXPECT_FALSE(s.writePrivate("../escape", "x"));
    // A private name is a single file name: even a subfolder inside the private folder is refused.
    EXPECT_FALSE(s.writePrivate("sub/file", "x"));
    // Starting with "assets/" is not enough: the first ".." is back at the root, the second leaves
    // it.
    EXPECT_FALSE(s.readAsset("assets/../../etc/passwd").has_value());
    EXPECT_FALSE(s.readAsset("/../etc/passwd").has_value());
}

// Where the private folder is a copy in memory (the browser), the platform saves it after each
// change: every change must be reported, and nothing that did not change anything.
TEST(Storage, APrivateFolderRemovedWhileTheGameRunsIsMadeAgainAtTheNextWrite) {
    TempDir dir;
    engine::Storage s(dir.path / "data", dir.path);
    ASSERT_TRUE(s.writePrivate("ENtoday.stat", "a:1\r\n"));
    fs::remove_all(dir.path / "data");
    ConsoleLines console;
    EXPECT_TRUE(s.writePrivate("ENtoday.stat", "a:2\r\n"));
    EXPECT_EQ(s.readPrivate("ENtoday.stat"), "a:2\r\n");
    EXPECT_TRUE(console.contains("the data folder was gone and is made again"));
    fs::remove_all(dir.path / "data");
    // Keeping a copy aside also has to bring the removed folder back, not just a plain write.
    EXPECT_TRUE(s.keepCopyAside("ENdays.stat", "damaged", "b:1\r\n").has_value());
}

TEST(Storage, ReportsEveryChangeOfThePrivateFolderAndNoFailedOne) {
    TempDir dir;
    engine::Storage s(dir.path / "data", dir.path);
    int changes = 0;
    s.setOnPrivateChange([&] { ++changes; });
    ASSERT_TRUE(s.writePrivate("SaveState.dat", "a:1\r\n"));
    EXPECT_EQ(changes, 1);
    engine::KeyValueStore store(s, "myApp");
    // The store saves on each set, with no separate save call, so the count goes from 1 to 2 here.
    store.set("sound_fx", 1.0);
    EXPECT_EQ(changes, 2);
    // A move aside is reported once, not as a write plus a removal.
    EXPECT_TRUE(s.moveAside("SaveState.dat", "damaged").has_value());
    EXPECT_EQ(changes, 3);
    EXPECT_TRUE(s.removePrivate("myApp.kv"));
    EXPECT_EQ(changes, 4);
    // Refused names and removing what is not there change nothing.
    EXPECT_FALSE(s.writePrivate("../escape", "x"));
    EXPECT_FALSE(s.removePrivate("absent.stat"));
    EXPECT_EQ(changes, 4);
}

TEST(Storage, ResolvesAssetPathsWithOrWithoutLeadingSlashAndListsFolders) {
    TempDir dir;
    fs::create_directories(dir.path / "assets/pics/sub");
    // Static, so the files can be laid out before any Storage exists.
    engine::Storage::writeFileAtomic(dir.path / "assets/pics/b.PNG", "b");
    engine::Storage::writeFileAtomic(dir.path / "assets/pics/a.jpeg", "a");
    engine::Storage s(dir.path / "data", dir.path);
    EXPECT_EQ(s.readAsset("/assets/pics/b.PNG"), "b");
    EXPECT_EQ(s.readAsset("assets/pics/b.PNG"), "b");
    // b.PNG was written first, so this order is by name and not by creation. Subfolders are listed
    // too, and the paths start at the root without a slash.
    EXPECT_EQ(s.listAssetFolder("assets/pics"),
              (std::vector<std::string>{"assets/pics/a.jpeg", "assets/pics/b.PNG", "assets/pics/sub"}));
    EXPECT_FALSE(s.isAssetFolder("assets/pics/b.PNG"));
}

TEST(KeyValueStore, SurvivesRestartWithNumbersAndAwkwardTexts) {
    TempDir dir;
    engine::Storage s(dir.path / "data", dir.path);
    {
        // The scope ends the first store, so the second one has to load the values again.
        engine::KeyValueStore kv(s, "myApp");
        kv.set("n", 0.1);
        // A tab separates the fields of a stored line and a newline ends it, so both must be
        // encoded inside a value to come back unchanged.
        kv.set("t", std::string("tab\there\nline \\ end"));
        kv.set("gone", std::string("x"));
        kv.remove("gone");
    }
    engine::KeyValueStore again(s, "myApp");
    // 0.1 has no exact binary form. Exact equality holds only if enough digits are stored to
    // rebuild the same double.
    EXPECT_EQ(std::get<double>(*again.get("n")), 0.1);
    EXPECT_EQ(std::get<std::string>(*again.get("t")), "tab\there\nline \\ end");
    EXPECT_FALSE(again.get("gone").has_value());
}

TEST(KeyValueStore, DamagedLinesAreSkippedAfterACopyIsKept) {
    TempDir dir;
    engine::Storage s(dir.path / "data", dir.path);
    // The first line has no fields, the second claims a number but holds none, and the third is
    // sound: one entry is left.
    const std::string text = "garbage\nn\tx\tnot-a-number\ns\tok\tyes\n";
    s.writePrivate("myApp.kv", text);
    ConsoleLines console;
    engine::KeyValueStore kv(s, "myApp");
    EXPECT_EQ(kv.all().size(), 1u);
    EXPECT_EQ(std::get<std::string>(*kv.get("ok")), "yes");
    // This change rewrites the store file without the bad lines; the copy must still hold the
    // original text.
    kv.set("more", 1.0);
    EXPECT_EQ(s.readPrivate("myApp.kv.damaged"), text);
    EXPECT_TRUE(console.contains("Key/value store had damaged lines, a copy kept as myApp.kv.damaged,myApp.kv"));
}

TEST(KeyValueStore, NothingStoredIsLostToADamagedForeignOrHostileFile) {
    using testsupport::Damage;
    const std::string text = "s\tsound_fx\ttrue\r\nn\tvolume\t0.5\r\n";
    for (const auto& c : testsupport::damageCases()) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        engine::Storage s(dir.path / "data", dir.path);
        testsupport::makeDamaged(dir.path / "data/myApp.kv", c.damage, text);
        ConsoleLines console;
        // Optional, so that only the opening runs under the guard below while the store itself
        // lives on for the checks.
        std::optional<engine::KeyValueStore> kv;
        {
            testsupport::NoPermissionOverride asAPlayer;
            kv.emplace(s, "myApp");
        }
        if (c.readable()) {
            // Written elsewhere with other line ends: the values as stored, "true" not "true\r".
            EXPECT_EQ(kv->get("sound_fx"), engine::KeyValueStore::Value(std::string("true")));
            EXPECT_EQ(kv->get("volume"), engine::KeyValueStore::Value(0.5));
            // The message after << is evaluated only when the check fails, and then there is a
            // first line to show.
            EXPECT_TRUE(console.lines.empty()) << console.lines.front();
        } else if (c.damage != Damage::Empty) {
            // Kept aside as it was, under a name that says why; the store starts from what it
            // could read, and its next change leaves the kept file alone.
            kv->set("sound_fx", std::string("false"));
            // Random bytes can be read but make no sense as lines, hence the different tag from
            // files that could not be read at all.
            const char* tag = c.damage == Damage::RandomBytes ? ".damaged" : ".unreadable";
            EXPECT_TRUE(testsupport::stillThere(dir.path / (std::string("data/myApp.kv") + tag), c.damage, text));
            EXPECT_TRUE(console.contains("myApp.kv")) << (console.lines.empty() ? "" : console.lines.front());
            // A fresh store proves that the change reached the folder even though the old file had
            // been in its place.
            EXPECT_EQ(engine::KeyValueStore(s, "myApp").get("sound_fx"), engine::KeyValueStore::Value(std::string("false")));
        }
    }
}
