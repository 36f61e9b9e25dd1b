// End-to-end: the real `tavlora` binary, headless, driven through its script interface.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "../support/GameProcess.hpp"

namespace fs = std::filesystem;

namespace {

using e2e::readFile;
using Game = e2e::GameProcess;

// A part matches anywhere in a line, its spaces included; with no lines at all the result is
// false.
bool contains(const std::vector<std::string>& lines, const std::string& part) {
    for (const auto& l : lines)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

const std::string kFixtureAssets = TAVLORA_FIXTURES_DIR "/shell";
const std::string kConfigError =
    "3:[ERROR] Something went wrong, config xml not available, we probably dont want the game to initialize like this";

// Each answer is read before the next command goes in. The first dump and `screen` therefore come
// before initialisation, and the looks at standard error on both sides of the wait show that it
// happens within those 3500 ms.
TEST(TavloraE2E, AnswersEachLineAsItIsReadAndInitialisesAfterTheMinimum) {
    Game g({"--script", "-", "--assets", kFixtureAssets});
    auto dump = g.send("dump");
    ASSERT_FALSE(dump.empty());
    EXPECT_EQ(dump.back(), "ok");
    EXPECT_TRUE(contains(dump, "class=Main")) << dump.front();
    // The leading spaces count: the load screen must be printed at least four columns deep. The
    // space after x=0 keeps x=0.5 from matching.
    EXPECT_TRUE(contains(dump, "    name=\"LoadScreen\" class=LoadScreen x=0 "));
    EXPECT_TRUE(contains(dump, "name=\"loadingtext\" class=TextField x=0 "));
    EXPECT_TRUE(contains(dump, "text=\"Loading"));
    EXPECT_EQ(g.send("screen"), (std::vector<std::string>{"ok LoadScreen"}));
    EXPECT_EQ(g.stderrText().find("Game initialised"), std::string::npos);
    EXPECT_EQ(g.send("wait 3500"), (std::vector<std::string>{"ok"}));
    EXPECT_NE(g.stderrText().find("Game initialised"), std::string::npos);
    EXPECT_EQ(g.send("quit"), (std::vector<std::string>{"ok"}));
    EXPECT_EQ(g.finish(), 0);
    EXPECT_TRUE(g.rest().empty());
    EXPECT_EQ(g.stderrText().find(kConfigError), std::string::npos);
}

TEST(TavloraE2E, MissingConfigurationIsLoggedAndTheLoadScreenStays) {
    fs::path root = testsupport::freshDir("e2e-noconfig");
    fs::create_directories(root / "assets");
    // Just the embedded folder is linked in, so config/config.xml is absent while the embedded
    // files stay reachable.
    fs::create_directory_symlink(fs::path(kFixtureAssets) / "assets/embedded", root / "assets/embedded");
    Game g({"--script", "-", "--assets", (root / "assets").string()});
    EXPECT_EQ(g.send("wait 3500"), (std::vector<std::string>{"ok"}));
    EXPECT_EQ(g.send("expect-screen LoadScreen"), (std::vector<std::string>{"ok"}));
    auto dump = g.send("dump");
    EXPECT_TRUE(contains(dump, "class=LoadScreen"));
    // The load screen says what is missing instead of a progress that never moves.
    EXPECT_TRUE(contains(dump, "assets/config/config.xml is missing or damaged"));
    EXPECT_EQ(g.send("wait 1000"), (std::vector<std::string>{"ok"}));   // still running
    // No quit was sent and no command failed, so the run must still end with 0: a missing
    // configuration alone does not change the exit status.
    EXPECT_EQ(g.finish(), 0);
    std::string err = g.stderrText();
    EXPECT_NE(err.find(kConfigError + ",assets/config/config.xml\n"), std::string::npos) << err;
    EXPECT_EQ(err.find("Game initialised"), std::string::npos);
    fs::remove_all(root);
}

// Three targets fail in three ways: /dev/full reports a full device, a folder stands where the
// file should go, and a size limit cuts a write short. Each failure gets its own answer and the
// script goes on.
TEST(TavloraE2E, ASnapshotThatCannotBeWrittenAnswersError) {
    fs::path dir = testsupport::freshDir("e2e-snapshot");
    std::ofstream(dir / "old.png") << "the picture before";
    fs::create_directories(dir / "folder.png");
    {
        std::ofstream s(dir / "run.txt");
        s << "wait 100\nsnapshot /dev/full\nsnapshot " << (dir / "folder.png").string() << "\nsnapshot "
          << (dir / "old.png").string() << "\n";
    }
    // Files of this run may not grow past 2 KB: the last snapshot meets a full disk. (The
    // signal that limit sends is ignored, so the write fails as on a full disk.)
    const std::string cmd = "cd '" + dir.string() + "' && bash -c \"trap '' XFSZ; ulimit -f 2; exec " TAVLORA_BIN_DIR
                            "/tavlora --headless --virtual-time --data-dir data --assets '" + kFixtureAssets +
                            "' --script run.txt\" > out.txt 2> err.txt";
    // The ignored signal and the size limit both pass through exec, which also makes the game's
    // exit status that of the shell. The limit holds for out.txt and err.txt too, so the run must
    // print little.
    const int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc));
    EXPECT_EQ(WEXITSTATUS(rc), 1);
    std::istringstream out(readFile(dir / "out.txt"));
    std::vector<std::string> answers;
    for (std::string l; std::getline(out, l);) answers.push_back(l);
    ASSERT_EQ(answers.size(), 4u) << readFile(dir / "out.txt");
    EXPECT_EQ(answers[0], "ok");
    for (std::size_t i = 1; i < 4; ++i) EXPECT_EQ(answers[i].rfind("error could not write ", 0), 0u) << answers[i];
    EXPECT_TRUE(readFile(dir / "old.png") == "the picture before");
    EXPECT_TRUE(fs::is_directory(dir / "folder.png"));
    fs::remove_all(dir);
}

// The script's comment line gets no answer, so five lines give four. A failure does not end the
// script: the snapshot after the failed expect-screen is still taken, and the status is 1 at the
// end.
TEST(TavloraE2E, AFailedCommandMakesTheExitStatusNonZeroAndLogsStayOffStandardOutput) {
    fs::path dir = testsupport::freshDir("e2e-script");
    {
        std::ofstream s(dir / "run.txt");
        s << "# comment\nwait 100\nexpect-screen MenuScreen\nexpect-text Loading..\nsnapshot " << (dir / "a.png").string()
          << "\n";
    }
    Game g({"--script", (dir / "run.txt").string(), "--assets", kFixtureAssets, "--screen", "1080x2340"});
    EXPECT_EQ(g.finish(), 1);
    ASSERT_EQ(g.rest().size(), 4u);
    EXPECT_EQ(g.rest()[0], "ok");
    EXPECT_EQ(g.rest()[1], "error screen is LoadScreen, not MenuScreen");
    EXPECT_EQ(g.rest()[3], "ok " + (dir / "a.png").string());
    // The snapshot is the device's frame: a 1080 x 2340 PNG.
    std::string png = readFile(dir / "a.png");
    // A PNG starts with an 8-byte signature, then the header chunk's length and type, 4 bytes
    // each. The width follows at 16 and the height at 20, so byte 23 is the last one read below.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // PNG numbers are big-endian: 00 00 04 38 gives 4 * 256 + 56 = 1080. Without the casts a byte
    // from 0x80 up would be negative where char is signed.
    auto be32 = [&](std::size_t at) {
        return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
    };
    EXPECT_EQ(be32(16), 1080u);
    EXPECT_EQ(be32(20), 2340u);
    fs::remove_all(dir);
}

TEST(TavloraE2E, TheFirstFrameInRealTimeShowsTheSplash) {
    // The first command is answered right after the first presented frame, before any other turn.
    Game g({"--script", "-"}, {}, false);
    auto first = g.send("dump");
    EXPECT_TRUE(contains(first, "text=\"Loading"));
    EXPECT_TRUE(contains(first, "name=\"splash\" class=Bitmap x=0 y=0 w=1080 h=1920 visible=1"));
    EXPECT_EQ(g.send("quit"), (std::vector<std::string>{"ok"}));
}

TEST(TavloraE2E, InstalledAssetsShowTheSplashAndProgressOnEveryScreenShape) {
    for (const char* size : {"1080x1920", "1080x2340", "1536x2048"}) {
        SCOPED_TRACE(size);
        Game g({"--script", "-", "--screen", size});   // the source tree's assets
        auto first = g.send("dump");
        EXPECT_TRUE(contains(first, "text=\"Loading"));
        EXPECT_EQ(g.send("wait 1000"), (std::vector<std::string>{"ok"}));
        auto dump = g.send("dump");
        // The same 1080 x 1920 is expected on all three screens, 1536 x 2048 included, so the dump
        // does not give device pixels. After one second the progress is full, yet the splash still
        // shows.
        EXPECT_TRUE(contains(dump, "name=\"splash\" class=Bitmap x=0 y=0 w=1080 h=1920 visible=1"));
        EXPECT_TRUE(contains(dump, "text=\"Loading 100%\""));
        auto shot = g.dir() / "shot.png";
        EXPECT_EQ(g.send("snapshot " + shot.string()), (std::vector<std::string>{"ok " + shot.string()}));
        EXPECT_TRUE(fs::file_size(shot) > 1000);
        EXPECT_EQ(g.send("quit"), (std::vector<std::string>{"ok"}));
        EXPECT_EQ(g.finish(), 0);
    }
}

// Status 2 marks a refused start, apart from the 1 that a failed script command gives.
TEST(TavloraE2E, BadOptionsAreRefused) {
    // One empty folder serves two cases: as a script it is not a file, as assets it has no
    // configuration.
    const fs::path empty = testsupport::freshDir("e2e-empty");
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    for (const Case& c : {Case{{"--screen", "huge"}, "--screen expects WxH"},
                          Case{{"--script", empty.string()}, "a folder, not a script"},
                          Case{{"--data-dir", ""}, "--data-dir needs a folder"},
                          Case{{"--assets", empty.string()}, "is an asset folder (no config/config.xml)"}}) {
        SCOPED_TRACE(c.args[0]);
        Game g(c.args);
        EXPECT_EQ(g.finish(), 2);
        EXPECT_NE(g.stderrText().find(c.error), std::string::npos) << g.stderrText();
    }
    fs::remove_all(empty);
}

// Results stored by hand or copied through another system, with LF line ends: a start and a
// quit without a game leave every result where it was.
TEST(TavloraE2E, StatFilesWithLfLineEndsKeepTheirResultsAcrossARun) {
    // The second text has no line end after its last day, so an added one would show, as would a
    // change from LF to CRLF.
    const std::string today = "stats:80,90\navg:85\ndate:20261201\n", days = "20261129:70\n20261130:60";
    Game g({"--script", "-", "--assets", kFixtureAssets}, [&](const fs::path& data) {
        std::ofstream(data / "ENtoday.stat", std::ios::binary) << today;
        std::ofstream(data / "ENdays.stat", std::ios::binary) << days;
    });
    EXPECT_EQ(g.send("wait 3500"), (std::vector<std::string>{"ok"}));
    EXPECT_EQ(g.send("quit"), (std::vector<std::string>{"ok"}));
    // The files are compared after the process has ended, so whatever it writes on the way out is
    // seen.
    EXPECT_EQ(g.finish(), 0);
    EXPECT_EQ(readFile(g.dir() / "data/ENtoday.stat"), today);
    EXPECT_EQ(readFile(g.dir() / "data/ENdays.stat"), days);
    // Shows that the log was captured, without which the absence of .stat below would prove
    // nothing.
    EXPECT_NE(g.stderrText().find("Assets: using "), std::string::npos);
    EXPECT_EQ(g.stderrText().find(".stat"), std::string::npos) << g.stderrText();
}

}  // namespace
