#pragma once
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/Runtime.hpp"

namespace engine {

// What the driver needs to know about the game above the engine.
struct ScriptHooks {
    std::function<std::string()> screenName;   // current screen's name, empty when none
    std::function<std::string()> popupName;    // current popup's name, empty when none
};

// Runs the commands of a test script against a runtime. Every command answers with exactly one
// final line on `out` ("ok", "ok VALUE" or "error MESSAGE"), flushed at once, so another program
// can drive the game line by line. Blank and comment lines ("#…") answer nothing.
class ScriptDriver {
public:
    ScriptDriver(Runtime& runtime, ScriptHooks hooks, std::ostream& out);

    // One line of a script; false when the command failed.
    bool execute(const std::string& line);
    // Every line of `in` until "quit" or the end; the process exit status (1 after any failure).
    int run(std::istream& in);
    bool quit() const { return quit_; }
    int failures() const { return failures_; }

    // The display tree below `root` as `dump` prints it: one line per node in drawing order,
    // two spaces of indentation per level.
    static void dumpTree(const Node& root, std::ostream& out);
    static std::string describe(const Node& node);
    static std::string escape(const std::string& text);
    // Visible nodes named by a "NAME" or "PARENT/NAME" path, in drawing order.
    static std::vector<Node*> findByPath(Node& root, const std::string& path);
    static bool effectivelyVisible(const Node& node);

private:
    Runtime& rt_;
    ScriptHooks hooks_;
    std::ostream& out_;
    bool quit_ = false;
    int failures_ = 0;

    bool ok(const std::string& value = "");
    bool fail(const std::string& message);
    void tapCanvas(Point canvas);
    std::string currentScreen() const;
    std::string currentPopup() const;

    bool cmdWait(const std::vector<std::string>& a);
    bool cmdUntilScreen(const std::vector<std::string>& a);
    bool cmdTap(const std::string& path);
    bool cmdTapAt(const std::vector<std::string>& a);
    bool cmdDrag(const std::vector<std::string>& a);
    bool cmdKey(const std::string& name);
    bool cmdSnapshot(const std::string& rest);
    bool cmdDump();
    bool cmdScreen();
    bool cmdExpectScreen(const std::vector<std::string>& a);
    bool cmdExpectText(const std::string& rest);
};

}  // namespace engine
