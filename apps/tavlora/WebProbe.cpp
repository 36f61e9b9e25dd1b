/*
 * Answers text queries about the running game from the browser page, in builds with the probe
 * switched on. installProbe must run first; it stores the runtime and the name hooks that
 * tavlora_probe then reads, and until then each query gets an empty answer.
 */
#include "WebProbe.hpp"

#ifdef TAVLORA_WEB_PROBE
#include <emscripten.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

namespace tavlora::web {

namespace {
// Borrowed, not owned: the runtime must outlive the last query.
engine::Runtime* g_rt = nullptr;
engine::ScriptHooks g_hooks;
// The first counts marks handed out, the second those the scheduler has run; they are equal once
// no mark is waiting.
long g_turnsAsked = 0, g_turnsRun = 0;

// Tries the matches from last to first and takes the first whose centre is really hit, so a
// covered node is passed over.
std::string find(const std::string& path) {
    engine::Stage& stage = g_rt->stage();
    auto nodes = engine::ScriptDriver::findByPath(stage, path);
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        engine::Rect b = (*it)->boundsIn(nullptr);
        engine::Point c{b.x + b.w / 2, b.y + b.h / 2};
        engine::Node* hit = stage.hitTest(c);
        if (!hit || !(*it)->contains(hit)) continue;
        engine::Point px = stage.canvasToScreen().apply(c);
        return std::to_string(std::lround(px.x)) + " " + std::to_string(std::lround(px.y));
    }
    return "";
}
}  // namespace

void installProbe(engine::Runtime& rt, engine::ScriptHooks hooks) {
    g_rt = &rt;
    g_hooks = std::move(hooks);
}

}  // namespace tavlora::web

// The result points into a static string, so it holds only until the next query; the caller must
// copy it and not free it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tavlora_probe(const char* query) {
    using namespace tavlora::web;
    static std::string answer;
    answer.clear();
    if (!g_rt || !query) return answer.c_str();
    std::string q(query);
    if (q == "screen") {
        answer = g_hooks.screenName ? g_hooks.screenName() : "";
        std::string popup = g_hooks.popupName ? g_hooks.popupName() : "";
        if (!popup.empty()) answer += " " + popup;
    } else if (q.rfind("find ", 0) == 0) {
        answer = find(q.substr(5));
    } else if (q.rfind("point ", 0) == 0) {
        // A point of the design canvas, as a canvas pixel.
        double x = 0, y = 0;
        if (std::sscanf(q.c_str() + 6, "%lf %lf", &x, &y) == 2) {
            engine::Point px = g_rt->stage().canvasToScreen().apply(engine::Point{x, y});
            answer = std::to_string(std::lround(px.x)) + " " + std::to_string(std::lround(px.y));
        }
    } else if (q == "turn") {
        // Work handed to the game's next turn, which handles whatever input came before it.
        answer = std::to_string(++g_turnsAsked);
        // Only posted here: the first "turn" answers 1 at once, while "turns" stays at 0 until the
        // scheduler has run it.
        g_rt->scheduler().post([] { ++g_turnsRun; });
    } else if (q == "turns") {
        answer = std::to_string(g_turnsRun);
    } else if (q == "wants-frames") {
        // 1 while something asks for frames (a slide, a tween, a frame listener that wants work).
        answer = g_rt->scheduler().wantsFrames() ? "1" : "0";
    } else if (q == "revision") {
        answer = std::to_string(g_rt->stage().revision());
    } else if (q == "dump") {
        std::ostringstream out;
        engine::ScriptDriver::dumpTree(g_rt->stage(), out);
        answer = out.str();
    }
    return answer.c_str();
}
#endif
