/*
 * Drives the statistics screen inside a running game world and checks what a player would see and
 * touch. The tests build a ResultsWorld, go to the screen with "GotoStats", act on it by taps and
 * drags, and read the outcome from the screen's fields, from hit tests or from snapshots. Stored
 * results are handed over through WorldOptions, so they have to be set before the world is built.
 * The interface language and the analytics tracker are shared by all worlds in the process, so a
 * test that changes one puts it back at its end.
 */
#include <gtest/gtest.h>

#include "../../../support/ResultsWorld.hpp"
#include "engine/services/RecordingAnalytics.hpp"
#include "framework/plugins/PluginAnalytics.hpp"
#include "framework/plugins/PluginLanguage.hpp"
#include "game/util/TextFit.hpp"
#include "framework/utils/Dimensions.hpp"
#include "game/screens/statsscreen/StatsScreen.hpp"

using namespace tavlora;
using resultstest::ResultsWorld;
using resultstest::WorldOptions;

namespace {

TEST(StatsScene, SnapshotsOfAMonthInTwoLanguages) {
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{1080, 2340}, std::pair{1536, 2048}}) {
        WorldOptions o;
        o.w = w;
        o.h = h;
        o.before = [](engine::Storage& s) {
            ResultsWorld::store(s, ResultHistory::Make("EN", {2026, 12, 24}, 30, 1));
            ResultsWorld::store(s, ResultHistory::Make("DE", {2026, 12, 24}, 30, 7920));
            ResultsWorld::store(s, ResultHistory::Make("FR", {2026, 12, 24}, 5, 3));
        };
        ResultsWorld world(o);
        ASSERT_TRUE(world.go("GotoStats", world.game->statsScreen));
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        world.snapshot("stats_EN_" + size);
        // Nothing cut off by the visible edges on any screen shape.
        auto& screen = *world.game->statsScreen;
        // These nodes and the flags are measured together in the loop below; the graph and the
        // title get their rectangle replaced first, as their own bounds do not tell what is
        // visible.
        std::vector<std::shared_ptr<engine::Node>> shown{screen.backbutton, screen.percenttext, screen.graph,
                                                         screen.menubartext};
        shown.insert(shown.end(), screen.langbuttons.begin(), screen.langbuttons.end());
        for (const auto& n : shown) {
            engine::Rect b = n->boundsIn(nullptr);
            // Labels that the graph's mover has carried out of the window do not count with this
            // fixed square.
            if (n == screen.graph) b = {n->x(), n->y(), 810, 810};   // its nominal square
            // Narrows the field to its centred text: a field 1000 wide at x 40 with 400 units of
            // text is measured from 340 to 740.
            if (n == screen.menubartext) b = {b.x + (b.w - screen.menubartext->textWidth()) / 2, b.y, screen.menubartext->textWidth(), b.h};
            EXPECT_GE(b.x, Dimensions::LEFT) << n->name << " " << size;
            EXPECT_LE(b.x + b.w, Dimensions::RIGHT) << n->name << " " << size;
            EXPECT_GE(b.y, Dimensions::TOP) << n->name << " " << size;
            EXPECT_LE(b.y + b.h, Dimensions::BOTTOM) << n->name << " " << size;
        }
        world.env.tap(*world.game->statsScreen->langbuttons[2]);
        // Time for the tapped flag's pulse to end, so that the snapshot shows it at rest.
        world.env.advance(300);
        world.snapshot("stats_FR_" + size);
        world.env.tap(*world.game->statsScreen->langbuttons[3]);
        world.env.advance(300);
        EXPECT_EQ(world.game->statsScreen->lang, "DE");
        world.snapshot("stats_DE_" + size);
        world.env.press({540, 900});
        // After the first move each one goes 40 units further right, up to x 1100. That is more
        // than the ten units a single move needs to scroll, so the graph runs towards its older
        // days.
        for (int i = 1; i <= 20; ++i) {
            world.env.stage().pointerMove(world.env.toScreen({300.0 + i * 40, 900}));
            world.env.advance(16);
        }
        world.env.release({940, 900});
        world.env.advance(100);
        world.snapshot("stats_DE_past_" + size);
    }
}

TEST(StatsScene, EveryLabelShowsWholeAndTheWeekdayNamesShareOneSize) {
    // The first days of a month put its name at the newest, right-hand end of the graph.
    struct Device {
        int w, h;
    };
    for (Device d : {Device{1080, 1920}, Device{1080, 2340}, Device{1536, 2048}, Device{1920, 1080}})
        for (const char* ui : {"EN", "DE"})
            for (int day : {1, 2, 3, 6}) {
                // Gives for example "1080x1920 EN 2027-01-01". The fixed 0 before the day fits
                // days of one digit only.
                const std::string where =
                    std::to_string(d.w) + "x" + std::to_string(d.h) + " " + ui + " 2027-01-0" + std::to_string(day);
                SCOPED_TRACE(where);
                WorldOptions o;
                o.w = d.w;
                o.h = d.h;
                o.today = {2027, 1, day};
                // The results stay English whatever the interface language is, so both passes draw
                // the same data and differ only in their labels.
                o.before = [day](engine::Storage& s) { ResultsWorld::store(s, ResultHistory::Make("EN", {2027, 1, day}, 30, 4)); };
                ResultsWorld world(o);
                PluginLanguage::loadLanguage(ui);
                ASSERT_TRUE(world.go("GotoStats", world.game->statsScreen));
                auto& screen = *world.game->statsScreen;
                auto& graph = *screen.graph;

                // The unit label inside the device's screen, not only inside the whole-unit edge.
                const engine::Rect pct = screen.percenttext->boundsIn(nullptr);
                const auto& toScreen = world.env.stage().canvasToScreen();
                EXPECT_GE(toScreen.apply(engine::Point{pct.x, pct.y}).x, 0);
                EXPECT_LE(pct.x + pct.w, graph.x());

                // Every label of the visible window whole inside it (the graph's square).
                int monthsShown = 0;
                // Set by the first weekday label found in the window; the later ones are compared
                // with it, so the test needs no size of its own.
                std::optional<double> weekdaySize;
                for (const auto& c : graph.mover->children()) {
                    // The mover holds other nodes besides text; for those the cast gives null and
                    // they are skipped.
                    auto* label = dynamic_cast<SimpleTextField*>(c.get());
                    if (!label || !label->visible()) continue;
                    // Label positions count from the mover and the mover's from the graph, so the
                    // sum is the place in the window: a mover at -500 and a label at 520 give a
                    // left edge of 20.
                    const double left = graph.mover->x() + label->x(), right = left + label->textWidth();
                    // A label that lies partly inside goes on to the checks below and fails there.
                    if (right <= 0 || left >= graph.size) continue;   // scrolled out of the window
                    EXPECT_GE(left, 0) << label->name << " " << label->text();
                    EXPECT_LE(right, graph.size) << label->name << " " << label->text();
                    if (label->name == "monthlabel") {
                        ++monthsShown;
                        EXPECT_EQ(label->text(), std::string(ui) == "DE" ? "Januar 2027" : "January 2027");
                        EXPECT_EQ(label->textFormat().size, TextFit::styleSize(*label));   // not shrunk
                    }
                    if (label->name == "daylabel") {
                        if (!weekdaySize) weekdaySize = label->textFormat().size;
                        EXPECT_EQ(label->textFormat().size, *weekdaySize) << label->text();
                        // A name must leave the gap free within its own day's width, or it would
                        // run up against the next day's.
                        EXPECT_LE(label->textWidth(), graph.sizepertimeunit - LineGraph::LABEL_GAP) << label->text();
                    }
                }
                // Also proves that the loop met a month label at all, as its checks would pass
                // unseen on an empty window.
                EXPECT_EQ(monthsShown, 1);
                // The part of the text before the first space is the size, so a name ends like
                // "DE_1080x1920".
                if (d.w == 1080 && day == 1) world.snapshot("stats_newmonth_" + std::string(ui) + "_" + where.substr(0, where.find(' ')));
                PluginLanguage::loadLanguage("EN");   // back to English while the world's storage is there
            }
}

// A drag over the graph in equal steps, one pointer move per frame.
void drag(ResultsWorld& world, double fromX, int steps, double step) {
    world.env.press({fromX, 900});
    for (int i = 1; i <= steps; ++i) {
        // The stage takes screen points here, while press and release are given canvas points.
        world.env.stage().pointerMove(world.env.toScreen({fromX + i * step, 900}));
        world.env.advance(16);
    }
    // Releases where the last move ended, so letting go adds no distance: from 300 in 5 steps of
    // 20 both are at 400.
    world.env.release({fromX + steps * step, 900});
}

TEST(StatsScene, EnglishFirstThenFlagsSwitchAndDragsOfMoreThanTenUnitsScroll) {
    WorldOptions o;
    o.before = [](engine::Storage& s) {
        ResultsWorld::store(s, ResultHistory::Make("EN", {2026, 12, 24}, 30, 1));
        ResultsWorld::store(s, ResultHistory::Make("DE", {2026, 12, 24}, 12, 5));
    };
    ResultsWorld world(o);
    engine::RecordingAnalytics rec;
    // Puts a recorder in place of the shared tracker, so that the report sent by the flag tap can
    // be read back.
    PluginAnalytics::tracker = rec.createTracker("test");
    auto& screen = *world.game->statsScreen;
    ASSERT_TRUE(world.go("GotoStats", world.game->statsScreen));
    EXPECT_EQ(screen.lang, "EN");
    EXPECT_EQ(screen.graphItems.size(), 30u);
    auto& graph = *screen.graph;
    // Offsets run from the negative left limit, which shows the newest days, up to 0, which shows
    // the oldest.
    EXPECT_EQ(graph.moveroffset, graph.offsetlimitleft);   // the newest days
    EXPECT_LT(graph.offsetlimitleft, 0);
    EXPECT_EQ(screen.menubartext->text(), "Statistics");

    world.env.tap(*screen.langbuttons[3]);
    world.env.advance(300);
    EXPECT_EQ(screen.lang, "DE");
    EXPECT_EQ(screen.graphItems.size(), 12u);
    EXPECT_EQ(graph.moveroffset, graph.offsetlimitleft);
    EXPECT_DOUBLE_EQ(screen.langbuttons[3]->scaleX(), StatsScreen::FLAG_SCALE);   // back after its pulse
    const auto& last = rec.reports().back();
    EXPECT_EQ(last.category + "/" + last.action + "/" + last.label.value_or(""), "HighScores/Language_select/DE");

    // A copy, since the drags change the graph's own offset.
    const int newest = graph.moveroffset;
    // The ten moves add up to 80 units and still must not scroll: the threshold holds for a single
    // move, not for their sum.
    drag(world, 300, 10, 8);   // steps of 8 units: no scrolling
    EXPECT_EQ(graph.moveroffset, newest);
    drag(world, 300, 5, 20);   // 100 units to the right: older days
    // The offset stops at 0: from -400 it becomes -300, from -60 it becomes 0.
    EXPECT_EQ(graph.moveroffset, std::min(0, newest + 100));
    drag(world, 150, 18, 40);  // far past the first day: stops there
    EXPECT_EQ(graph.moveroffset, 0);
    // Moving over the graph without a press scrolls nothing.
    world.env.stage().pointerMove(world.env.toScreen({200, 900}));
    world.env.stage().pointerMove(world.env.toScreen({700, 900}));
    EXPECT_EQ(graph.moveroffset, 0);
    // Later tests must not report to this test's recorder, which ends with it.
    PluginAnalytics::tracker.reset();
}

TEST(StatsScene, EveryVisitShowsEnglishWithTheNewestResultAndBackLeadsToTheMenu) {
    ResultsWorld world;
    auto& screen = *world.game->statsScreen;
    ASSERT_TRUE(world.go("GotoStats", world.game->statsScreen));
    EXPECT_TRUE(screen.graphItems.empty());   // no results yet: the axes only
    // Leaves the screen on French, so that English on the next visit can only come from entering
    // it anew.
    world.env.tap(*screen.langbuttons[2]);
    EXPECT_EQ(screen.lang, "FR");

    // The result takes the way of a played game: the parameters are set before the game over
    // screen is entered, and the 80 for English must then turn up in the statistics.
    world.game->gameoverScreen->SetParameters("2", 80, "EN", "gamemode multipicture", "16 / 4");
    ASSERT_TRUE(world.go("GOTO_GAMEOVER", world.game->gameoverScreen));
    ASSERT_TRUE(world.go("GotoStats", world.game->statsScreen));
    EXPECT_EQ(screen.lang, "EN");
    // Stops the test on a wrong count, as the next line reads the first item.
    ASSERT_EQ(screen.graphItems.size(), 1u);
    EXPECT_EQ(screen.graphItems[0].val, 80);
    EXPECT_EQ(screen.graph->dotCentres().size(), 1u);

    world.env.tap(*screen.backbutton);
    EXPECT_TRUE(world.env.settle([&] { return world.game->currentScreen == world.game->menuscreen; }));
}

}  // namespace

// The flags are drawn small; a tap just beside one (a finger's width) still picks its language,
// and every flag takes a touch at least 44 CSS pixels square on a phone 390 pixels wide
// (390 x 844: 1920 * 390 / 844 canvas units across), measured along the lines through its centre.
TEST(StatsScene, AFlagTakesATapBesideItsPictureAndAFingerSizedTouch) {
    ResultsWorld world;
    auto& screen = *world.game->statsScreen;
    ASSERT_TRUE(world.go("GotoStats", world.game->statsScreen));
    // About 2.27 units per CSS pixel, so 44 pixels need at least 101 hits in the loop below.
    const double unitsPerCssPixel = 1920.0 / 844;
    auto& stage = world.env.stage();
    for (const auto& button : screen.langbuttons) {
        const engine::Rect b = button->boundsIn(nullptr);
        SCOPED_TRACE(button->name);
        const double cx = b.x + b.w / 2, cy = b.y + b.h / 2;
        int across = 0, down = 0;
        // Probes 301 points one unit apart on each axis, so the number of hits is the touch size
        // in canvas units. Points that a neighbouring flag takes do not count.
        for (double d = -150; d <= 150; d += 1) {
            engine::Node* h = stage.hitTest({cx + d, cy});
            across += h == button.get();
            h = stage.hitTest({cx, cy + d});
            down += h == button.get();
        }
        EXPECT_GE(across / unitsPerCssPixel, 44);
        EXPECT_GE(down / unitsPerCssPixel, 44);
        // The neighbours' pictures stay theirs.
        for (const auto& other : screen.langbuttons) {
            if (other == button) continue;
            const engine::Rect o = other->boundsIn(nullptr);
            // One unit inside the left and right edges, where a neighbour's wider touch area would
            // reach in first.
            EXPECT_NE(stage.hitTest({o.x + 1, o.y + o.h / 2}), button.get());
            EXPECT_NE(stage.hitTest({o.right() - 1, o.y + o.h / 2}), button.get());
        }
    }
    // A tap just below the German flag's picture switches to German.
    const engine::Rect de = screen.langbuttons[3]->boundsIn(nullptr);
    // Half the margin below the picture is outside what is drawn but still within the touch area.
    world.env.tapAt({de.x + de.w / 2, de.bottom() + StatsScreen::FLAG_TOUCH_MARGIN_Y / 2});
    world.env.advance(300);
    EXPECT_EQ(screen.lang, "DE");
}
