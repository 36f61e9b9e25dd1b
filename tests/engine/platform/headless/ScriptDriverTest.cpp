/*
 * Runs script text through the headless script driver and checks both its one-line answers and
 * what happens on the stage, then checks how the command line is parsed. The driver works on a
 * fake runtime with a real stage, scheduler and virtual clock, so waits cost no real time and can
 * be compared to the millisecond. Taps and drags are observed by listeners on stage nodes, which
 * record what reached them. The fixture gives each driver test a fresh runtime and driver, while
 * the failure count adds up over all the scripts run within one test. The command line tests need
 * no runtime; they look at the parsed arguments or the error text.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "../../../support/TempDir.hpp"

#include "engine/Runtime.hpp"
#include "engine/display/Shape.hpp"
#include "engine/display/Stage.hpp"
#include "engine/display/TextField.hpp"
#include "engine/platform/headless/CommandLine.hpp"
#include "engine/platform/headless/ScriptDriver.hpp"

namespace {

// Reports audio as unavailable and decodes every sound to null, so the runtime can hand out an
// Audio without a device.
struct SilentAudio : engine::Audio {
    bool available() const override { return false; }
    void setVolume(double) override {}
    double volume() const override { return 1; }
    std::shared_ptr<engine::Sound> decode(std::string, bool, const std::string&) override { return nullptr; }
};

// Just enough runtime for the driver: a stage and virtual time, no pixels.
struct FakeRuntime : engine::Runtime {
    engine::RuntimeConfig cfg;
    engine::VirtualClock vclock;
    // Members are built in the order they are declared: the scheduler takes the clock and the
    // tweener takes the scheduler, so these three lines must keep their order.
    engine::Scheduler sched{vclock};
    engine::Tweener tween{sched};
    std::shared_ptr<engine::Stage> st;
    engine::Storage store{".", "."};
    engine::DeviceInfo dev;
    SilentAudio aud;
    engine::NoSpeech voice;
    bool quitFlag = false;
    std::vector<std::string> snapshots;

    // The canvas is always 1080 by 1920; only the device screen varies, which lets a test choose a
    // screen that scales the canvas.
    FakeRuntime(int sw = 1080, int sh = 1920) : st(std::make_shared<engine::Stage>(1080, 1920, sw, sh)) {}
    const engine::RuntimeConfig& config() const override { return cfg; }
    engine::Clock& clock() override { return vclock; }
    engine::Scheduler& scheduler() override { return sched; }
    engine::Tweener& tweener() override { return tween; }
    engine::Stage& stage() override { return *st; }
    std::shared_ptr<engine::Stage> stagePtr() override { return st; }
    engine::Storage& storage() override { return store; }
    engine::DeviceInfo& device() override { return dev; }
    engine::Audio& audio() override { return aud; }
    engine::Speech& speech() override { return voice; }
    void runFrame() override { sched.advanceFrame(); }
    // Moves time in steps of at most 16 ms and runs a frame after each, with the last step cut to
    // land exactly on the end. From 0, advance(40) runs frames at 16, 32 and 40. Zero or a
    // negative span runs none.
    void advance(std::int64_t ms) override {
        const std::int64_t end = vclock.nowMs() + ms;
        while (vclock.nowMs() < end) {
            // The clock is set before the frame runs, so work that falls due in this step already
            // sees the new time.
            vclock.set(std::min<std::int64_t>(end, vclock.nowMs() + 16));
            sched.advanceFrame();
        }
    }
    void run() override {}
    void quit() override { quitFlag = true; }
    bool quitRequested() const override { return quitFlag; }
    // Writes no file: it records the path and reports success only for a .png extension, which
    // gives the driver both outcomes to answer.
    bool snapshot(const std::filesystem::path& p) override {
        snapshots.push_back(p.string());
        return p.extension() == ".png";
    }
    double firstFrameMs() const override { return 0; }
    void afterFirstFrame(std::function<void()> fn) override { sched.post(std::move(fn)); }
    void finishStartUpPicture(std::function<void()> fn) override { sched.post(std::move(fn)); }
    double startUpPictureMs() const override { return 0; }
    // A few of the platform's key names, spaces included.
    std::optional<std::string> keyName(const std::string& name) const override {
        // Two spellings lead to one key, and "AC Back" gives a name different from the one typed,
        // so a test can tell that the driver answers with the translated name. Any other name
        // gives nullopt, the unknown key.
        if (name == "Escape" || name == "escape") return "Escape";
        if (name == "AC Back") return "Back";
        return std::nullopt;
    }
};

// Here the name sits on the drawing itself, which suits the dump. A tap on it is passed to the
// nearest container, so the tap tests use button() instead.
std::shared_ptr<engine::Shape> box(const std::string& name, double x, double y, double w, double h) {
    auto s = engine::Shape::create();
    s->name = name;
    s->graphics().beginFill(0xff0000);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    s->setPosition(x, y);
    return s;
}

// A named container holding a drawing: what a tap reaches (the drawing passes its hits on).
std::shared_ptr<engine::Node> button(const std::string& name, double x, double y, double w, double h) {
    auto n = std::make_shared<engine::Node>();
    n->name = name;
    n->addChild(box("", 0, 0, w, h));
    n->setPosition(x, y);
    return n;
}

// The driver refers to the runtime and the output stream, so both are declared before it. The two
// lambdas read screenName and popupName at the moment of asking, so a test may change them while a
// script is running.
struct DriverTest : ::testing::Test {
    FakeRuntime rt;
    std::ostringstream out;
    std::string screenName = "LoadScreen", popupName;
    engine::ScriptDriver driver{rt, {[this] { return screenName; }, [this] { return popupName; }}, out};

    // Empties the output first, so the result holds the answers of this script alone. The driver's
    // failure count is not reset.
    std::string run(const std::string& script) {
        out.str("");
        std::istringstream in(script);
        driver.run(in);
        return out.str();
    }
};

// The expected text fixes the indentation by depth, the order of the children and the escaping of
// quotes, backslashes and line breaks. Hidden nodes are listed too.
TEST_F(DriverTest, DumpPrintsEveryNodeInDrawingOrder) {
    auto root = std::make_shared<engine::Node>();
    root->name = "game";
    root->setPosition(10.4, 20.6);  // bounds are rounded, not cut
    auto panel = root->addChild(box("panel", 5, 5, 100, 50));
    // The scale doubles the size but not the panel's own offset: x is 10.4 + 5 = 15.4, printed as
    // 15, and the 100 by 50 box becomes 200 by 100.
    panel->setScale(2);
    auto hidden = std::make_shared<engine::Node>();
    hidden->name = "hidden";
    hidden->setVisible(false);
    hidden->setAlpha(1.0 / 3);  // three decimals
    root->addChild(hidden);
    auto tf = engine::TextField::create();
    tf->name = "say \"hi\"";
    tf->setText("a\\b\r\n\"c\"\nd");  // CR LF is one line break
    tf->setBoxSize(200, 40);
    tf->setTouchable(false);
    // The field is never hidden itself, yet its line says visible=0 because its parent is hidden;
    // its alpha stays its own 1. It also counts in the bounds of "game": x runs from the field's
    // 10.4 to the panel's 215.4, which gives the width of 205.
    hidden->addChild(tf);
    rt.stage().addChild(root);

    std::string got = run("dump\n");
    std::string want =
        "name=\"game\" class=Node x=10 y=21 w=205 h=105 visible=1 alpha=1 touchable=1\n"
        "  name=\"panel\" class=Shape x=15 y=26 w=200 h=100 visible=1 alpha=1 touchable=1\n"
        "  name=\"hidden\" class=Node x=10 y=21 w=200 h=40 visible=0 alpha=0.333 touchable=1\n"
        "    name=\"say \\\"hi\\\"\" class=TextField x=10 y=21 w=200 h=40 visible=0 alpha=1 touchable=0 "
        "text=\"a\\\\b\\n\\\"c\\\"\\nd\"\n"
        "ok\n";
    EXPECT_EQ(got, want);
}

TEST_F(DriverTest, TapReachesTheTopMostNodeByNameAndPath) {
    std::vector<std::string> taps;
    // Each parent gets a child with the same name, "button", so only the path tells them apart;
    // the listener records the parent's name.
    auto make = [&](const std::string& parentName, double x) {
        auto parent = std::make_shared<engine::Node>();
        parent->name = parentName;
        auto b = parent->addChild(button("button", x, 100, 100, 100));
        b->events().subscribe(engine::events::TAP, [&taps, parentName](engine::Event&) { taps.push_back(parentName); });
        rt.stage().addChild(parent);
        return parent;
    };
    make("left", 0);
    make("right", 500);
    auto under = make("under", 500);   // same place as "right", drawn on top of it
    // Index 0 is drawn first, so "right" now covers "under" completely: both buttons span 500 to
    // 600 across and 100 to 200 down.
    rt.stage().setChildIndex(under.get(), 0);

    // Three nodes carry this name. The one on top that a tap can reach is chosen, and the answer
    // gives its centre in canvas units: 500 + 50 and 100 + 50.
    EXPECT_EQ(run("tap button\n"), "ok 550 150\n");
    EXPECT_EQ(run("tap left/button\n"), "ok 50 150\n");
    // The node exists and is visible, but "right" would take the hit. The driver must answer with
    // an error and send no tap, or the list below would hold one more "right".
    EXPECT_EQ(run("tap under/button\n"), "error node under/button cannot be reached by a tap\n");
    EXPECT_EQ(run("tap nothing\n"), "error no visible node nothing\n");
    EXPECT_EQ(run("tap-at 50 150\n"), "ok\n");
    // The second "left" comes from tap-at, which names a point instead of a node.
    EXPECT_EQ(taps, (std::vector<std::string>{"right", "left", "left"}));
    EXPECT_EQ(driver.failures(), 2);
}

TEST_F(DriverTest, TapTakesNamesWithSpaces) {
    // The menu's game-mode buttons are named "gamemode spelling" and so on.
    std::vector<std::string> taps;
    auto holder = std::make_shared<engine::Node>();
    holder->name = "buttonHolder";
    for (const char* name : {"gamemode flashcards", "gamemode spelling"}) {
        // Character 9 is the first one after "gamemode ", so flashcards is placed at 0 and
        // spelling at 400, with centres at 150 and 550.
        auto b = holder->addChild(button(name, name[9] == 'f' ? 0 : 400, 0, 300, 300));
        b->events().subscribe(engine::events::TAP, [&taps, name](engine::Event&) { taps.push_back(name); });
    }
    rt.stage().addChild(holder);
    EXPECT_EQ(run("tap gamemode spelling\n"), "ok 550 150\n");
    // The comment and the spaces before it must be cut off, while the space inside the name stays.
    EXPECT_EQ(run("tap buttonHolder/gamemode flashcards   # the first\n"), "ok 150 150\n");
    // The whole name has to match; the beginning of one is not enough.
    EXPECT_EQ(run("tap gamemode\n"), "error no visible node gamemode\n");
    EXPECT_EQ(run("tap\n"), "error usage: tap NAME or tap PARENT/NAME\n");
    EXPECT_EQ(taps, (std::vector<std::string>{"gamemode spelling", "gamemode flashcards"}));
}

TEST_F(DriverTest, TapAtMapsCanvasToDevicePixelsOnAScaledScreen) {
    // The scale is 2340 / 1920 = 1.21875, and the canvas starts 118.125 pixels left of the screen.
    // Canvas point 105, 105 is therefore about pixel 9.8, 128. Sent unmapped, pixel x 105 would be
    // about canvas x 183, well past the button, which ends at 110.
    FakeRuntime tall(1080, 2340);   // cover scale crops the sides
    std::ostringstream o;
    engine::ScriptDriver d(tall, {}, o);
    auto b = button("b", 100, 100, 10, 10);
    int hits = 0;
    b->events().subscribe(engine::events::TAP, [&](engine::Event&) { ++hits; });
    tall.stage().addChild(b);
    d.execute("tap-at 105 105");
    d.execute("tap b");
    b->getChildAt(0)->name = "pic";
    d.execute("tap pic");   // a drawing: the tap goes to its container
    // One hit each from tap-at, from the tap on the container's name and from the tap on its
    // drawing's name.
    EXPECT_EQ(hits, 3);
    EXPECT_EQ(d.failures(), 0);
}

TEST_F(DriverTest, CommandsAnswerOneLineEach) {
    auto t = engine::TextField::create();
    t->setText("Loading 5%");
    rt.stage().addChild(t);
    // Of these 22 lines, 19 are answered: the comment, the blank line and the wait after quit give
    // no output. The huge numbers must be refused by the range checks instead of being waited for
    // or turned into pixels.
    std::string got = run(
        "# a comment\n"
        "\n"
        "wait 100   # trailing comment\n"
        "screen\n"
        "expect-screen LoadScreen\n"
        "expect-screen MenuScreen\n"
        "expect-text Loading 5%\n"
        "expect-text \"Loading 5%\"\n"
        "expect-text Loading 6%\n"
        "key Escape\n"
        "key AC Back\n"
        "key Frobnicate\n"
        "wait 600001\n"
        "until-screen LoadScreen 9223372036854775807\n"
        "drag 0 0 10 10 9223372036854775807\n"
        "tap-at 1e300 5\n"
        "snapshot /tmp/x.png\n"
        "snapshot /tmp/x.bmp\n"
        "bogus\n"
        "wait soon\n"
        "quit\n"
        "wait 100\n");
    EXPECT_EQ(got,
              "ok\n"
              "ok LoadScreen\n"
              "ok\n"
              "error screen is LoadScreen, not MenuScreen\n"
              "ok\n"
              "ok\n"
              "error no visible text \"Loading 6%\"\n"
              "ok Escape\n"
              "ok Back\n"
              "error unknown key Frobnicate\n"
              "error usage: wait MS (0 to 600000)\n"
              "error usage: until-screen NAME [MS] (MS 0 to 600000)\n"
              "error usage: drag X1 Y1 X2 Y2 [MS] (MS 0 to 60000)\n"
              "error usage: tap-at X Y (each within 1000000 of the canvas origin)\n"
              "ok /tmp/x.png\n"
              "error could not write /tmp/x.bmp\n"
              "error unknown command bogus\n"
              "error usage: wait MS (0 to 600000)\n"
              "ok\n");
    // Only the first wait moved the clock; the refused waits, the refused drag and the refused
    // until-screen took no time.
    EXPECT_EQ(rt.vclock.nowMs(), 100);   // nothing ran after quit
    EXPECT_TRUE(rt.quitFlag);
    // One for each line that begins with "error": a failed expectation or snapshot counts just
    // like a wrong command.
    EXPECT_EQ(driver.failures(), 10);
}

TEST_F(DriverTest, UntilScreenWaitsFrameByFrameOrGivesUp) {
    // Fires while the driver is waiting, so the first command passes only if waiting runs the
    // scheduler's frames. It gives no time limit, so the default must be long enough to get past
    // 500 ms.
    rt.sched.callLater(500, [this] { screenName = "MenuScreen"; });
    popupName = "HelpOverlay";
    std::string got = run("until-screen MenuScreen\nscreen\nuntil-screen StatsScreen 300\n");
    std::istringstream lines(got);
    std::string l1, l2, l3;
    std::getline(lines, l1);
    std::getline(lines, l2);
    std::getline(lines, l3);
    // The answer is the time of the first frame that shows the screen: the frame at 500 ms.
    EXPECT_EQ(l1, "ok 500");
    // The popup's name follows the screen's name when there is one.
    EXPECT_EQ(l2, "ok MenuScreen HelpOverlay");
    EXPECT_EQ(l3, "error screen StatsScreen not shown after 300 ms (current: MenuScreen)");
}

TEST_F(DriverTest, DragPressesMovesInStepsAndReleases) {
    // Covers the whole canvas, so the press, every move and the release land on the same node and
    // its listeners hear the entire drag.
    auto b = button("b", 0, 0, 1080, 1920);
    std::vector<std::string> seen;
    for (const char* type : {engine::events::POINTER_DOWN, engine::events::POINTER_MOVE, engine::events::POINTER_UP})
        b->events().subscribe(type, [&seen, type](engine::Event& e) {
            // Records the position on the stage, rounded to whole units, so the values compare
            // directly with the X given in the script.
            seen.push_back(std::string(type) + " " + std::to_string(std::lround(e.stagePoint.x)));
        });
    rt.stage().addChild(b);
    EXPECT_EQ(run("drag 100 500 400 500 50\n"), "ok\n");
    EXPECT_EQ(seen.front(), "pointerDown 100");
    EXPECT_EQ(seen.back(), "pointerUp 400");
    EXPECT_EQ(seen.size(), 5u);   // down, three moves (50 ms = 3 frames), up
    // The drag takes up its stated duration in virtual time, no more and no less.
    EXPECT_EQ(rt.vclock.nowMs(), 50);
}

TEST(CommandLineTest, EveryOptionAndItsErrors) {
    auto r = engine::parseCommandLine({"--headless", "--virtual-time", "--script", "-", "--data-dir", "/tmp/d",
                                       "--screen", "1536x2048", "--seed", "42", "--device-lang", "nl",
                                       "--os-locale", "nl_NL", "--platform", "ios", "--debug-runtime",
                                       "--analytics-log", "a.jsonl", "--share-log", "s.log", "--speech-log", "w.log",
                                       "--ads", "fake"});
    // Stops here on an error, since the arguments below would mean nothing.
    ASSERT_EQ(r.error, "");
    const auto& a = r.args;
    EXPECT_TRUE(a.runtime.headless);
    EXPECT_TRUE(a.runtime.virtualTime);
    EXPECT_EQ(a.script, "-");
    EXPECT_EQ(a.runtime.dataDir, "/tmp/d");
    EXPECT_EQ(a.runtime.screenWidth, 1536);
    EXPECT_EQ(a.runtime.screenHeight, 2048);
    EXPECT_EQ(a.runtime.seed, 42u);
    EXPECT_EQ(a.runtime.deviceLang, "nl");
    EXPECT_EQ(a.runtime.osLocale, "nl_NL");
    EXPECT_EQ(a.runtime.platform, "ios");
    EXPECT_TRUE(a.runtime.debugRuntime);
    EXPECT_EQ(a.analyticsLog, "a.jsonl");
    EXPECT_EQ(a.shareLog, "s.log");
    EXPECT_EQ(a.runtime.speechLog, "w.log");
    EXPECT_EQ(a.ads, "fake");

    // An empty command line is valid and leaves the defaults in place.
    auto d = engine::parseCommandLine({});
    EXPECT_EQ(d.error, "");
    EXPECT_FALSE(d.args.runtime.headless);
    EXPECT_EQ(d.args.ads, "none");
    EXPECT_EQ(d.args.runtime.screenWidth, 1080);

    // These cover a size without a height, a zero width, junk after a number, a negative seed,
    // values outside the allowed names, an unknown option, and values that are absent or empty.
    // Each must give an error text instead of falling back to a default.
    for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{
             {"--screen", "1080"}, {"--screen", "0x10"}, {"--screen", "12x34y"}, {"--seed", "-1"}, {"--seed"},
             {"--platform", "beos"}, {"--ads", "real"}, {"--frobnicate"}, {"--speech-log"}, {"--speech-log", ""}})
        EXPECT_NE(engine::parseCommandLine(bad).error, "") << bad[0];
}

TEST(CommandLineTest, AssetsDataDirAndScriptAreCheckedAndSaidWhichWasUsed) {
    testsupport::TempDir dir;
    const std::filesystem::path shell = TAVLORA_FIXTURES_DIR "/shell";
    // A folder not called "assets" and without one inside, so it can be recognised only by the
    // config file it holds.
    std::filesystem::create_directories(dir.path / "game-files/config");
    std::ofstream(dir.path / "game-files/config/config.xml") << "<config/>";
    std::filesystem::create_directories(dir.path / "empty");
    std::ofstream(dir.path / "script.txt") << "quit\n";
    struct Case {
        std::vector<std::string> argv;
        std::string root, assetDir, note, error;  // what the options give, in part
    };
    // Whichever folder is named, root ends up as the parent of assetDir. A trailing slash, as in
    // the second row, must not show in the result. A data folder that does not exist yet is
    // accepted, but one that is a file or lies below a file is refused.
    const Case cases[] = {
        {{"--assets", shell.string()}, shell.string(), (shell / "assets").string(), "inside", ""},
        {{"--assets", (shell / "assets/").string()}, shell.string(), (shell / "assets").string(), "by its name", ""},
        {{"--assets", (dir.path / "game-files").string()}, dir.path.string(), (dir.path / "game-files").string(),
         "it holds config/config.xml", ""},
        {{"--assets", (dir.path / "empty").string()}, "", "", "", "neither it nor a folder \"assets\" inside it"},
        {{"--assets", (dir.path / "none").string()}, "", "", "", "no such folder"},
        {{"--data-dir", ""}, "", "", "", "--data-dir needs a folder"},
        {{"--data-dir", (dir.path / "script.txt").string()}, "", "", "", "script.txt: not a folder"},
        {{"--data-dir", (dir.path / "script.txt/data").string()}, "", "", "", "script.txt is not a folder"},
        {{"--data-dir", (dir.path / "new/data").string()}, "", "", "", ""},
        {{"--script", dir.path.string()}, "", "", "", "a folder, not a script"},
        {{"--script", (dir.path / "none.txt").string()}, "", "", "", "cannot be read"},
        {{"--script", (dir.path / "script.txt").string()}, "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argv[0] + " " + c.argv[1]);
        auto r = engine::parseCommandLine(c.argv);
        // A row with an error text ends here; its root, assetDir and note are not compared.
        if (!c.error.empty()) {
            EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
            continue;
        }
        EXPECT_EQ(r.error, "");
        EXPECT_EQ(r.args.runtime.assetRoot.string(), c.root);
        EXPECT_EQ(r.args.runtime.assetDir.string(), c.assetDir);
        // An empty note is found in any text, so rows without one check nothing here, whereas an
        // empty root or assetDir above must match exactly.
        EXPECT_NE(r.args.assetsNote.find(c.note), std::string::npos) << r.args.assetsNote;
    }
}

}  // namespace
