// End-to-end: what the outside services see of a headless run of the real `tavlora` binary.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../support/TempDir.hpp"

namespace fs = std::filesystem;

namespace {
struct GameRun {
    fs::path dir;
    int status = -1;
    std::string out, err;

    explicit GameRun(const std::string& tag) {
        dir = testsupport::freshDir("services-e2e-" + tag);
        fs::create_directories(dir / "data");
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }

    // Runs `tavlora --headless --virtual-time … --script -` with `script` on standard input.
    void start(const std::string& extraArgs, const std::string& script) {
        std::ofstream(dir / "script.txt") << script;
        // From inside the run's folder, so that a file written to the current folder shows too.
        std::string cmd = "cd '" + dir.string() + "' && " + std::string(TAVLORA_BIN_DIR) + "/tavlora --headless --virtual-time --data-dir '" +
                          (dir / "data").string() + "' " + extraArgs + " --script - < '" + (dir / "script.txt").string() +
                          "' > '" + (dir / "out.txt").string() + "' 2> '" + (dir / "err.txt").string() + "'";
        status = std::system(cmd.c_str());
        out = read("out.txt");
        err = read("err.txt");
    }
    ~GameRun() { fs::remove_all(dir); }
    std::string read(const std::string& name) const {
        std::ifstream in(dir / name, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::vector<std::string> lines(const std::string& name) const {
        std::vector<std::string> out;
        std::istringstream in(read(name));
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }
};
}  // namespace

TEST(ServicesE2e, AnalyticsLogHoldsTheLoadTimingAndNoEarlyPageView) {
    GameRun run("analytics");
    run.start("--analytics-log '" + run.path("analytics.jsonl") + "'", "wait 4000\nquit\n");
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    auto log = run.lines("analytics.jsonl");
    int timings = 0;
    for (const auto& l : log) {
        if (l.find("\"type\":\"timing\"") != std::string::npos) {
            ++timings;
            EXPECT_NE(l.find("\"category\":\"load\",\"name\":\"main\""), std::string::npos) << l;
        }
        EXPECT_EQ(l.find("\"name\":\"LoadScreen\""), std::string::npos) << l;
        EXPECT_EQ(l.find("\"name\":\"Bootup\""), std::string::npos) << l;
    }
    EXPECT_EQ(timings, 1) << run.err;
}

TEST(ServicesE2e, WithoutAnAnalyticsLogNothingIsWritten) {
    GameRun run("plain");
    run.start("", "wait 4000\nquit\n");
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    // The run wrote what the game keeps (its stat files) and the services wrote nothing at all:
    // no file anywhere in the run's folder (the current folder of the run) but those.
    std::vector<std::string> written;
    for (const auto& e : fs::recursive_directory_iterator(run.dir)) {
        std::string rel = e.path().lexically_relative(run.dir).generic_string();
        if (rel == "data" || rel == "script.txt" || rel == "out.txt" || rel == "err.txt") continue;
        if (rel.starts_with("data/") && rel.ends_with(".stat")) continue;
        written.push_back(rel);
    }
    EXPECT_EQ(written, std::vector<std::string>{}) << run.err;
    EXPECT_TRUE(fs::exists(run.dir / "data/ENtoday.stat"));
    // And it told no tracker about the run: the analytics service was never set up.
    EXPECT_EQ(run.err.find("Analytics init"), std::string::npos);
}
