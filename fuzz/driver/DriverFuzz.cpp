// The headless driver's command parser: every line of the input is one command for a driver
// over a small fixed stage (named nodes, a text field, a hidden node), as a test script or a
// program on standard input would send it. Every command must answer with exactly one final
// line, "ok…" or "error…". Snapshots go to a scratch file, and "quit" is left out, since it
// would end the runtime that later inputs share.
#include <cstdlib>
#include <sstream>

#include "FuzzSupport.hpp"
#include "engine/display/Shape.hpp"
#include "engine/display/Stage.hpp"
#include "engine/display/TextField.hpp"
#include "engine/platform/headless/ScriptDriver.hpp"

namespace {
std::shared_ptr<engine::Node> box(const std::string& name, double x, double y, double w, double h) {
    auto s = engine::Shape::create();
    s->name = name;
    s->graphics().beginFill(0x44aa66, 1.0);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    s->setX(x);
    s->setY(y);
    return s;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietConsole();
    // A small screen: a snapshot of the full one would cost most of every run.
    auto& stage = fuzzsupport::runtime(108, 192).stage();
    auto screen = std::make_shared<engine::Node>();
    screen->name = "screen";
    auto button = box("button_back", 10, 1700, 150, 150);
    auto caption = engine::TextField::create();
    caption->name = "text";
    caption->setText("Back \"quoted\"\nline");
    button->addChild(caption);
    screen->addChild(box("0", 100, 400, 400, 400));
    screen->addChild(button);
    auto hidden = box("hidden", 0, 0, 50, 50);
    hidden->setVisible(false);
    screen->addChild(hidden);
    stage.addChild(screen);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::reseed();
    auto& rt = fuzzsupport::runtime();
    std::ostringstream out;
    engine::ScriptHooks hooks;
    hooks.screenName = [] { return std::string("FuzzScreen"); };
    hooks.popupName = [] { return std::string(); };
    engine::ScriptDriver driver(rt, hooks, out);
    std::istringstream in(std::string(fuzzsupport::text(data, size)));
    const std::string shot = (fuzzsupport::scratchDir() / "shot.png").string();
    // Each command's time is bounded; a whole input gets ten minutes of game time, so that a
    // script of many long but legal waits is not taken for a hang.
    const std::int64_t start = rt.clock().nowMs();
    for (std::string line; std::getline(in, line) && rt.clock().nowMs() - start < 600000;) {
        std::istringstream words(line);
        std::string cmd;
        words >> cmd;
        if (cmd == "quit") continue;
        if (cmd == "snapshot") line = "snapshot " + shot;
        out.str("");
        driver.execute(line);
        // One final answer line, or none for a blank or comment line.
        const std::string answer = out.str();
        if (answer.empty()) continue;
        if (answer.back() != '\n') std::abort();
        const auto last = answer.find_last_of('\n', answer.size() - 2);
        const std::string final = answer.substr(last == std::string::npos ? 0 : last + 1);
        if (final.rfind("ok", 0) != 0 && final.rfind("error ", 0) != 0) std::abort();
    }
    return 0;
}
