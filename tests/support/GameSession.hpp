#pragma once
// A test playing a running `tavlora` through its headless driver: commands that must be answered
// "ok", the display tree read back, and taps aimed at what it shows.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "DumpTree.hpp"
#include "GameProcess.hpp"

namespace e2e {

class GameSession : public GameProcess {
public:
    using GameProcess::GameProcess;

    // Sends a command; a failed one is a test failure, with the command and the game's answer.
    bool ok(const std::string& command) {
        const auto lines = send(command);
        const bool good = !lines.empty() && lines.back().rfind("ok", 0) == 0;
        EXPECT_TRUE(good) << command << ": " << (lines.empty() ? "no answer" : lines.back());
        return good;
    }
    std::vector<DumpNode> dump() { return parseDump(send("dump")); }
    // A tap in the middle of a node, in canvas units as `dump` gives them.
    bool tapAt(const DumpNode& n) { return ok("tap-at " + std::to_string(n.cx()) + " " + std::to_string(n.cy())); }
};

}  // namespace e2e
