// End-to-end: drawing only the changed parts of each frame gives the same pixels as drawing every
// frame whole. The same run (every screen, a game of each mode with its feedback and game-over
// screen, the statistics scrolled) is played twice, frame by frame, once each way, with snapshots
// before, during and after every step; every snapshot must be the same file in both runs.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../support/ScriptRun.hpp"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> commandsOf(const fs::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    for (std::string l; std::getline(in, l);)
        if (!l.empty() && l[0] != '#') out.push_back(l);
    return out;
}

// The whole tour, with a snapshot after every command and inside every longer wait.
std::string tourScript() {
    const fs::path src(TAVLORA_SOURCE_DIR);
    std::vector<std::string> steps = {"until-screen MenuScreen 10000", "wait 500"};
    for (const auto& file : {src / "bench/memory/visit_screens.txt", src / "tests/soak/multipicture.txt",
                             src / "tests/soak/flashcards.txt", src / "tests/soak/spelling.txt"})
        for (auto& c : commandsOf(file)) steps.push_back(c);
    for (const char* c : {"tap btn_menu_stats", "until-screen StatsScreen 5000", "wait 600", "drag 900 1100 200 1100 400",
                          "wait 700", "drag 200 1100 900 1100 200", "wait 700", "key Escape", "until-screen MenuScreen 5000"})
        steps.push_back(c);
    std::ostringstream script;
    int shot = 0;
    auto snapshot = [&] { script << "snapshot shots/" << shot++ << ".png\n"; };
    for (const auto& c : steps) {
        int ms = 0;
        if (std::sscanf(c.c_str(), "wait %d", &ms) == 1 && ms >= 300) {
            // A snapshot early in the wait (mid-animation), one later, one at its end.
            for (int part : {ms / 6, ms / 3, ms - ms / 6 - ms / 3}) {
                script << "wait " << part << "\n";
                snapshot();
            }
            continue;
        }
        script << c << "\n";
        snapshot();
    }
    return script.str();
}

struct TourRun {
    e2e::ScriptRun run;
    std::string script, frames;
    TourRun(const std::string& tag, std::string s, std::string f) : run(tag), script(std::move(s)), frames(std::move(f)) {}
    void play() {
        fs::create_directories(run.dir / "shots");
        // The help of each mode was closed before, so the games' keys answer questions.
        run.writeData("HelpState.dat",
                      "help.gamemode_flashcardsalreadyclosed:1\r\nhelp.gamemode_spellingalreadyclosed:1\r\n"
                      "help.gamemode_multipicturealreadyclosed:1\r\n");
        std::ofstream(run.dir / "tour.txt") << script;
        const std::string cmd = "cd '" + run.dir.string() + "' && " TAVLORA_BIN_DIR "/tavlora --headless --virtual-time --seed 16" +
                                " --data-dir data --device-lang en --os-locale en --screen 540x960 --draw-frames " + frames +
                                " --script tour.txt > out.txt 2> err.txt";
        const int rc = std::system(cmd.c_str());
        run.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
        run.out = e2e::readFile(run.dir / "out.txt");
        run.err = e2e::readFile(run.dir / "err.txt");
    }
};

}  // namespace

TEST(FrameIdentityE2e, DrawingOnlyTheChangedPartsGivesTheSamePixelsAsWholeFramesOnEveryScreen) {
    const std::string script = tourScript();
    TourRun changed("frames-changed", script, "changed"), whole("frames-whole", script, "whole");
    {
        // Side by side: each is a process of its own.
        std::thread other([&] { whole.play(); });
        changed.play();
        other.join();
    }
    ASSERT_EQ(changed.run.status, 0) << changed.run.report();
    ASSERT_EQ(whole.run.status, 0) << whole.run.report();

    int compared = 0;
    std::vector<std::string> differ;
    for (int i = 0;; ++i) {
        const fs::path a = changed.run.dir / "shots" / (std::to_string(i) + ".png");
        const fs::path b = whole.run.dir / "shots" / (std::to_string(i) + ".png");
        if (!fs::exists(a) || !fs::exists(b)) {
            EXPECT_EQ(fs::exists(a), fs::exists(b)) << "snapshot " << i;
            break;
        }
        ++compared;
        if (e2e::readFile(a) != e2e::readFile(b)) differ.push_back(std::to_string(i));
    }
    EXPECT_GT(compared, 300) << "the tour took fewer snapshots than it has steps";
    std::string list;
    for (const auto& d : differ) list += d + " ";
    EXPECT_TRUE(differ.empty()) << differ.size() << " of " << compared << " snapshots differ: " << list
                                << "\nlook at them in " << changed.run.dir << " and " << whole.run.dir;
    if (!differ.empty()) {
        // Keep the run folders to look at the pictures.
        std::error_code ec;
        fs::copy(changed.run.dir, fs::temp_directory_path() / "tavlora-frames-changed", fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
        fs::copy(whole.run.dir, fs::temp_directory_path() / "tavlora-frames-whole", fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    }
}
