/*
 * Plays a text script against the runtime and answers on the output stream. run() feeds lines to
 * execute(), which strips comments, splits off the command word and calls the matching cmd method;
 * that method drives the runtime or its stage and finishes through ok() or fail(). Every command
 * so ends with one line starting "ok" or "error", with dump writing its tree ahead of it. Game
 * time is moved on only by wait, until-screen and drag. Failures are counted, not fatal, and
 * decide the value run() returns.
 */
#include "engine/platform/headless/ScriptDriver.hpp"

#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

#include "engine/core/AsciiText.hpp"
#include "engine/display/Stage.hpp"
#include "engine/display/TextField.hpp"

namespace engine {

namespace {

// The length of one frame at 60 a second, about 16.67 ms; until-screen and drag cut their time
// into steps of this size.
constexpr double kFrameMs = 1000.0 / 60.0;
// Bounds of what a script may ask for; past them a command is an error. Ten minutes of game
// time is longer than any screen waits, a minute longer than any gesture; a coordinate a
// million units off the canvas is a typing error.
constexpr std::int64_t kMaxWaitMs = 600000;
constexpr std::int64_t kMaxDragMs = 60000;
constexpr double kMaxCoordinate = 1e6;

using ascii::trim;

std::vector<std::string> split(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream is(s);
    for (std::string w; is >> w;) out.push_back(w);
    return out;
}

// from_chars also accepts "inf" and "nan", hence the finite check. Trailing characters make the
// text invalid, as in "10px".
bool toNumber(const std::string& s, double& out) {
    auto res = std::from_chars(s.data(), s.data() + s.size(), out);
    return res.ec == std::errc() && res.ptr == s.data() + s.size() && std::isfinite(out) &&
           std::abs(out) <= kMaxCoordinate;
}

// Accepts whole milliseconds from 0 to max, both included; "1.5" fails because parsing stops at
// the point.
bool toMs(const std::string& s, std::int64_t& out, std::int64_t max) {
    auto res = std::from_chars(s.data(), s.data() + s.size(), out);
    return res.ec == std::errc() && res.ptr == s.data() + s.size() && out >= 0 && out <= max;
}

// 0.33333 becomes 0.333, and 1.0 prints as "1".
std::string number(double v) {
    // Three decimals are plenty for opacity; print the shortest form of that.
    v = std::round(v * 1000.0) / 1000.0;
    if (v == 0) v = 0;  // no "-0"
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

// "text" or text -> text, undoing the escapes `dump` uses.
std::string unquote(const std::string& s) {
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') return s;
    std::string out;
    // The bounds leave out the two outer quotes.
    for (std::size_t i = 1; i + 1 < s.size(); ++i) {
        // A backslash directly before the closing quote has nothing inside the quotes to escape,
        // so it is kept as an ordinary character.
        if (s[i] == '\\' && i + 2 < s.size()) {
            char n = s[++i];
            // Only n has a meaning of its own, a line break; any other escaped character stands
            // for itself, which covers the quote and the backslash.
            out += n == 'n' ? '\n' : n;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Visits a node before its children and the children in their stored order. cmdTap() relies on
// this order when it goes through the matches backwards.
void walk(Node& node, const std::function<void(Node&)>& fn) {
    fn(node);
    for (const auto& c : node.children()) walk(*c, fn);
}

}  // namespace

ScriptDriver::ScriptDriver(Runtime& runtime, ScriptHooks hooks, std::ostream& out)
    : rt_(runtime), hooks_(std::move(hooks)), out_(out) {}

bool ScriptDriver::ok(const std::string& value) {
    out_ << (value.empty() ? "ok" : "ok " + value) << '\n';
    // Flushed at once so that a program driving the script through a pipe gets the answer before
    // it sends the next command.
    out_.flush();
    return true;
}

bool ScriptDriver::fail(const std::string& message) {
    ++failures_;
    out_ << "error " << message << '\n';
    out_.flush();
    return false;
}

// A missing hook gives an empty name, the same as no screen; the replies print that as "none".
std::string ScriptDriver::currentScreen() const { return hooks_.screenName ? hooks_.screenName() : std::string(); }
std::string ScriptDriver::currentPopup() const { return hooks_.popupName ? hooks_.popupName() : std::string(); }

// A failed command does not stop the script. The loop ends at the end of the input or after quit,
// and the result is 1 if any command failed, otherwise 0.
int ScriptDriver::run(std::istream& in) {
    for (std::string line; !quit_ && std::getline(in, line);) execute(line);
    return failures_ > 0 ? 1 : 0;
}

// Blank lines and lines starting with "#" succeed without writing a reply. For "tap play # start",
// cmd is "tap" and rest ends up as "play".
bool ScriptDriver::execute(const std::string& rawLine) {
    std::string line = trim(rawLine);
    if (line.empty() || line[0] == '#') return true;
    std::string cmd = line.substr(0, line.find_first_of(" \t"));
    std::string rest = cmd.size() < line.size() ? trim(line.substr(cmd.size())) : std::string();
    // Texts may hold "#"; every other command may end in a comment.
    if (cmd != "expect-text") {
        // A comment needs a blank before its "#", so a name like "a#b" stays whole.
        if (auto hash = rest.find(" #"); hash != std::string::npos) rest = trim(rest.substr(0, hash));
        // In "dump # all" the rest was already trimmed to "# all", which has no blank before the
        // "#", so this case is tested by itself.
        if (rest.rfind("#", 0) == 0) rest.clear();
    }
    std::vector<std::string> args = split(rest);

    if (cmd == "wait") return cmdWait(args);
    if (cmd == "until-screen") return cmdUntilScreen(args);
    if (cmd == "tap") return cmdTap(rest);  // names may hold spaces ("gamemode spelling")
    if (cmd == "tap-at") return cmdTapAt(args);
    if (cmd == "drag") return cmdDrag(args);
    if (cmd == "key") return cmdKey(rest);
    if (cmd == "snapshot") return cmdSnapshot(rest);
    if (cmd == "dump") return cmdDump();
    if (cmd == "screen") return cmdScreen();
    if (cmd == "expect-screen") return cmdExpectScreen(args);
    if (cmd == "expect-text") return cmdExpectText(rest);
    if (cmd == "quit") {
        quit_ = true;
        rt_.quit();
        return ok();
    }
    return fail("unknown command " + cmd);
}

bool ScriptDriver::cmdWait(const std::vector<std::string>& a) {
    std::int64_t ms = 0;
    if (a.size() != 1 || !toMs(a[0], ms, kMaxWaitMs))
        return fail("usage: wait MS (0 to " + std::to_string(kMaxWaitMs) + ")");
    rt_.advance(ms);
    return ok();
}

bool ScriptDriver::cmdUntilScreen(const std::vector<std::string>& a) {
    std::int64_t limit = 10000;
    if (a.empty() || a.size() > 2 || (a.size() == 2 && !toMs(a[1], limit, kMaxWaitMs)))
        return fail("usage: until-screen NAME [MS] (MS 0 to " + std::to_string(kMaxWaitMs) + ")");
    // Frame by frame, so the answer comes on the first frame that shows the screen.
    std::int64_t elapsed = 0;
    for (int frame = 1;; ++frame) {
        // The screen is checked before any time passes: one already showing answers "ok 0", and a
        // limit of 0 makes exactly one check.
        if (currentScreen() == a[0]) return ok(std::to_string(elapsed));
        if (elapsed >= limit || rt_.quitRequested()) break;
        // Each target is computed from the frame number, giving 17, 33, 50 ms and so on, so
        // rounding errors do not add up. The last step is cut short to land on the limit.
        auto next = std::min<std::int64_t>(limit, std::llround(frame * kFrameMs));
        rt_.advance(next - elapsed);
        elapsed = next;
    }
    std::string now = currentScreen();
    return fail("screen " + a[0] + " not shown after " + std::to_string(limit) + " ms (current: " +
                (now.empty() ? "none" : now) + ")");
}

// A node counts as visible only when it and all its ancestors are.
bool ScriptDriver::effectivelyVisible(const Node& node) {
    for (const Node* n = &node; n; n = n->parent())
        if (!n->visible()) return false;
    return true;
}

// Splits the path at each "/" and matches it against the end of a node's ancestry: "menu/play"
// finds every visible "play" whose direct parent is "menu", at any depth. Results come in walk
// order.
std::vector<Node*> ScriptDriver::findByPath(Node& root, const std::string& path) {
    std::vector<std::string> parts;
    for (std::size_t b = 0;;) {
        auto e = path.find('/', b);
        parts.push_back(path.substr(b, e == std::string::npos ? std::string::npos : e - b));
        if (e == std::string::npos) break;
        b = e + 1;
    }
    std::vector<Node*> found;
    walk(root, [&](Node& n) {
        const Node* cur = &n;
        for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
            // cur becomes null when the path has more parts than the node has ancestors, and that
            // is no match.
            if (!cur || cur->name != *it) return;
            cur = cur->parent();
        }
        if (effectivelyVisible(n)) found.push_back(&n);
    });
    return found;
}

// Pointer events take screen positions while scripts speak in canvas units, so the point is
// converted first. Press and release follow each other with no game time between them.
void ScriptDriver::tapCanvas(Point canvas) {
    Stage& stage = rt_.stage();
    Point px = stage.canvasToScreen().apply(canvas);
    stage.pointerDown(px);
    stage.pointerUp(px);
}

bool ScriptDriver::cmdTap(const std::string& path) {
    if (path.empty()) return fail("usage: tap NAME or tap PARENT/NAME");
    Stage& stage = rt_.stage();
    auto nodes = findByPath(stage, path);
    if (nodes.empty()) return fail("no visible node " + path);
    // Top-most first: the last in drawing order that a tap at its centre reaches.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        Rect b = (*it)->boundsIn(nullptr);
        // A node at x 100 with width 50 is tapped at x 125; the same point serves for the hit
        // test, the tap and the reply.
        Point c{b.x + b.w / 2, b.y + b.h / 2};
        Node* hit = stage.hitTest(c);
        // A picture or drawing is reached when its tap goes to the container holding it.
        const Node* owner = *it;
        while (owner->hitsGoToContainer() && owner->parent()) owner = owner->parent();
        // The hit may be something inside the owner, such as a label on a button. If another node
        // covers the centre, this match is passed over and the next one is tried.
        if (hit && owner->contains(hit)) {
            tapCanvas(c);
            return ok(std::to_string(std::lround(c.x)) + " " + std::to_string(std::lround(c.y)));
        }
    }
    return fail("node " + path + " cannot be reached by a tap");
}

bool ScriptDriver::cmdTapAt(const std::vector<std::string>& a) {
    double x = 0, y = 0;
    if (a.size() != 2 || !toNumber(a[0], x) || !toNumber(a[1], y))
        return fail("usage: tap-at X Y (each within 1000000 of the canvas origin)");
    tapCanvas({x, y});
    return ok();
}

bool ScriptDriver::cmdDrag(const std::vector<std::string>& a) {
    double v[4];
    std::int64_t ms = 250;
    bool good = a.size() == 4 || a.size() == 5;
    for (std::size_t i = 0; good && i < 4; ++i) good = toNumber(a[i], v[i]);
    if (good && a.size() == 5) good = toMs(a[4], ms, kMaxDragMs);
    if (!good) return fail("usage: drag X1 Y1 X2 Y2 [MS] (MS 0 to " + std::to_string(kMaxDragMs) + ")");
    Stage& stage = rt_.stage();
    // One mapping is taken before the press and used for the whole gesture, so every point of the
    // drag is converted alike.
    const Transform t = stage.canvasToScreen();
    stage.pointerDown(t.apply(Point{v[0], v[1]}));
    // The default 250 ms gives 15 steps. A duration of 0 still gives one, which avoids a division
    // by zero below and moves the pointer straight to the end.
    const int steps = std::max(1, static_cast<int>(std::llround(static_cast<double>(ms) / kFrameMs)));
    std::int64_t elapsed = 0;
    for (int i = 1; i <= steps; ++i) {
        // Derived from the full duration each time, so the steps add up to exactly ms: 17, 33, 50
        // and finally 250 for the default.
        const std::int64_t next = std::llround(static_cast<double>(ms) * i / steps);
        // Time passes before each move, so the stage receives the position that belongs to the
        // moment just reached.
        rt_.advance(next - elapsed);
        elapsed = next;
        const double f = static_cast<double>(i) / steps;
        stage.pointerMove(t.apply(Point{v[0] + (v[2] - v[0]) * f, v[1] + (v[3] - v[1]) * f}));
    }
    stage.pointerUp(t.apply(Point{v[2], v[3]}));
    return ok();
}

bool ScriptDriver::cmdKey(const std::string& name) {
    // Key names may hold spaces ("AC Back").
    if (name.empty()) return fail("usage: key NAME");
    auto key = rt_.keyName(name);
    if (!key) return fail("unknown key " + name);
    rt_.stage().keyDown(*key);
    // The reply holds the key as the runtime resolved it, which may differ from the name typed.
    return ok(*key);
}

bool ScriptDriver::cmdSnapshot(const std::string& rest) {
    if (rest.empty()) return fail("usage: snapshot FILE.png");
    if (!rt_.snapshot(rest)) return fail("could not write " + rest);
    return ok(rest);
}

// Keeps any text on one output line. A carriage return, a line feed, or the pair of them each
// become a single backslash and n, so unquote() gives back a plain line feed for all three.
std::string ScriptDriver::escape(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\r') {
            out += "\\n";
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out;
}

// Builds one line of the dump. Positions and sizes are rounded to whole units, visible takes the
// ancestors into account, and a text entry appears only for text fields.
std::string ScriptDriver::describe(const Node& node) {
    Rect b = node.boundsIn(nullptr);
    std::string line = "name=\"" + escape(node.name) + "\" class=" + node.className();
    line += " x=" + std::to_string(std::lround(b.x)) + " y=" + std::to_string(std::lround(b.y));
    line += " w=" + std::to_string(std::lround(b.w)) + " h=" + std::to_string(std::lround(b.h));
    line += std::string(" visible=") + (effectivelyVisible(node) ? "1" : "0");
    line += " alpha=" + number(node.alpha());
    line += std::string(" touchable=") + (node.touchable() ? "1" : "0");
    if (auto tf = dynamic_cast<const TextField*>(&node)) line += " text=\"" + escape(tf->text()) + "\"";
    return line;
}

// The root itself is not printed; its children start at the margin and each level below is
// indented by two more spaces.
void ScriptDriver::dumpTree(const Node& root, std::ostream& out) {
    std::function<void(const Node&, int)> rec = [&](const Node& n, int depth) {
        out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << describe(n) << '\n';
        for (const auto& c : n.children()) rec(*c, depth + 1);
    };
    for (const auto& c : root.children()) rec(*c, 0);
}

bool ScriptDriver::cmdDump() {
    dumpTree(rt_.stage(), out_);
    return ok();
}

bool ScriptDriver::cmdScreen() {
    std::string s = currentScreen(), p = currentPopup();
    // The popup's name follows the screen's after a space, and is left out when there is none.
    return ok((s.empty() ? "none" : s) + (p.empty() ? "" : " " + p));
}

bool ScriptDriver::cmdExpectScreen(const std::vector<std::string>& a) {
    if (a.size() != 1) return fail("usage: expect-screen NAME");
    std::string s = currentScreen();
    if (s == a[0]) return ok();
    return fail("screen is " + (s.empty() ? std::string("none") : s) + ", not " + a[0]);
}

// The text must equal a field's whole text, not just part of it. Quotes are optional, but without
// them escapes are not undone, so a text with a line break has to be quoted.
bool ScriptDriver::cmdExpectText(const std::string& rest) {
    if (rest.empty()) return fail("usage: expect-text TEXT");
    const std::string want = unquote(rest);
    bool found = false;
    walk(rt_.stage(), [&](Node& n) {
        auto tf = dynamic_cast<TextField*>(&n);
        // The walk cannot stop early, so once a match is found the remaining nodes skip the
        // comparison.
        if (tf && !found && tf->text() == want && effectivelyVisible(n)) found = true;
    });
    if (found) return ok();
    return fail("no visible text \"" + escape(want) + "\"");
}

}  // namespace engine
