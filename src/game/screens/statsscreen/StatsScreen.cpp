#include "game/screens/statsscreen/StatsScreen.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/display/Stage.hpp"
#include "framework/SimpleGame.hpp"
#include "framework/SimpleGameEvent.hpp"
#include "framework/plugins/PluginAnalytics.hpp"
#include "framework/utils/Dimensions.hpp"
#include "framework/utils/Log.hpp"
#include "framework/utils/l.hpp"
#include "game/Main.hpp"
#include "game/screens/BarColours.hpp"
#include "game/screens/PressFeedback.hpp"
#include "game/screens/SoundBox.hpp"
#include "game/screens/statsscreen/DayEntryToGraphMapper.hpp"
#include "game/util/RelPlacement.hpp"
#include "game/util/ScreenPlacement.hpp"
#include "game/util/SpriteUtil.hpp"
#include "game/util/TextFit.hpp"
#include "game/util/TweenTools.hpp"

namespace tavlora {

StatsScreen::StatsScreen() {
    name = "StatsScreen";
    background = "assets/statscreen/bg_statistics.png";
    barColour = BarColours::STATISTICS_PAPER;
    loader.appendImage("assets/generic/button_back.png", "button_back");
    loader.appendImage("assets/statscreen/banner_statistics.png", "menu_bar");
    for (const auto& flag : kFlags) loader.appendImage(std::string("assets/langselect/") + flag[1] + ".png", flag[1]);
}

void StatsScreen::init() {
    SimpleScreen::init();
    graph = std::make_shared<LineGraph>(&loader, static_cast<int>(Dimensions::W * 0.75));
    life_.subscribe(graph->events(), engine::events::POINTER_DOWN, [this](engine::Event& e) { onGraphDown(e); });
    life_.subscribe(graph->events(), engine::events::POINTER_MOVE, [this](engine::Event& e) { onGraphMove(e); });

    menubar = SpriteUtil::CreateBmpSprite("menubutton", "menu_bar", loader);
    menubartext = SimpleTextField::create(SimpleTextField::SHARED_STYLE, "center");
    menubartext->name = "text";
    menubartext->setWidth(Dimensions::W);
    backbutton = SpriteUtil::CreateBmpSprite("button_back", "button_back", loader);
    percenttext = SimpleTextField::create("GraphSubtext");
    percenttext->name = "percenttext";
    percenttext->autoText("%");

    for (const auto& flag : kFlags) {
        auto button = SpriteUtil::CreateBmpSprite(std::string("flag_") + flag[0], flag[1], loader);
        addChild(button);
        button->setScale(FLAG_SCALE);
        // The flag is drawn small; a finger's worth around it takes its taps too.
        button->setTouchMargin(FLAG_TOUCH_MARGIN_X / FLAG_SCALE, FLAG_TOUCH_MARGIN_Y / FLAG_SCALE);
        langbuttons.push_back(button);
    }
    addChild(percenttext);
    menubar->addChild(menubartext);
    addChild(menubar);
    addChild(backbutton);
    addChild(graph);
    life_.subscribe(events(), engine::events::TAP, [this](engine::Event& e) { onTap(e); });
    DoLayout();
}

void StatsScreen::relayout() {
    frame = RelFrame();
    DoLayout();
}

void StatsScreen::DoLayout() {
    // The title bar spans the whole canvas and is meant to run past the visible edges of a
    // narrow screen; in the frame its width would count as an overflow and take every
    // horizontal margin (the gaps of the flag row) down to nothing. It and the back button are
    // placed directly, outside the frame's fitting.
    ScreenPlacement::topBar(*menubar);
    ScreenPlacement::backButton(*backbutton);
    // The graph before the unit label that hangs on it, so one pass places both.
    frame.placeRelToXAndY(graph, Dimensions::CENTERX, Dimensions::CENTERY, 4, 0, 4, 0);
    frame.placeXYRelToTarget(percenttext, graph, 0, 0, 12, 0);
    const int n = static_cast<int>(langbuttons.size());
    const double w = langbuttons.front()->width();
    const double total = n * w + (n - 1) * FLAG_GAP;
    const double margin = std::trunc(-total / 2 + (n % 2 == 1 ? w / 2 : 0));
    frame.placeRelToXAndTarget(langbuttons.front(), Dimensions::CENTERX, menubar, 19, margin, 3, 13);
    for (int i = 1; i < n; ++i) frame.placeXYRelToTarget(langbuttons[i], langbuttons[i - 1], 1, FLAG_GAP, 4, 0);
    frame.CalcAndFit(Dimensions::RIGHT, backbutton->y());
    // On phones taller than 16:9 the graph leaves less room on its left than the unit label
    // needs at its style's size; the label is then set smaller, still touching the graph. The
    // room ends at the screen's own edge: LEFT is that edge cut to a whole unit, up to a unit
    // further left (96 for the 96.9 of a 1080 x 2340 phone).
    double visibleLeft = Dimensions::LEFT;
    if (const engine::Stage* st = stage()) visibleLeft = std::max(visibleLeft, st->screenToCanvas({0, 0}).x);
    const double room = graph->x() - visibleLeft;
    if (percenttext->width() > room && room > 0) {
        TextFit::fitWidth(*percenttext, room);
        percenttext->setWidth(percenttext->textWidth());
        percenttext->setHeight(percenttext->textHeight());
        percenttext->setX(graph->x() - percenttext->width());
    }
}

void StatsScreen::activate() {
    SimpleScreen::activate();
    SwitchLang("EN", true);
    // The bar spans the canvas; its title must fit the visible part.
    menubartext->setText(l("stats.statistics"));
    TextFit::fitWidth(*menubartext, Dimensions::RIGHT - Dimensions::LEFT);
    menubartext->setHeight(menubartext->textHeight());
    RelPlacement::placeXYRelToTargetAsChild(*menubar, *menubartext, 4, 0, 4, 0);
}

void StatsScreen::deactivate() {
    SimpleScreen::deactivate();
    pressed_ = false;
}

void StatsScreen::SwitchLang(const std::string& code, bool force) {
    if (!force && lang == code) return;
    lang = code;
    graphItems.clear();
    if (Main::instance && Main::instance->playerStatistics) {
        auto& map = Main::instance->playerStatistics->map;
        if (auto it = map.find(code); it != map.end())
            graphItems = DayEntryToGraphMapper::Map(it->second);
        else
            Log::warning("StatsScreen: no statistics for", code);
    }
    graph->SetPoints(graphItems, 100);
    graph->ResetOffset();
}

void StatsScreen::onTap(engine::Event& e) {
    engine::Node* hit = e.target;
    while (hit && hit != this && hit->parent() != this) hit = hit->parent();
    if (!hit || hit == this) return;
    auto button = hit->self();
    if (hit->name == "button_back") {
        PressFeedback::press(button);
        PluginAnalytics::event("HighScores", "Close");
        SimpleGame::events().dispatch(SimpleGameEvent::GOTO_MENU);
    } else if (hit->name.rfind("flag_", 0) == 0) {
        const std::string code = hit->name.substr(5);
        SoundBox::instance().playClick();
        TweenTools::scaleCentered(button, 0.6, 0.1, true, 1, FLAG_SCALE);
        PluginAnalytics::event("HighScores", "Language_select", code);
        SwitchLang(code);
    }
}

void StatsScreen::onGraphDown(engine::Event& e) {
    oldmousex = static_cast<int>(e.stagePoint.x);
    pressed_ = true;
    if (auto* st = stage()) life_.once(st->events(), engine::events::POINTER_UP, [this](engine::Event&) { pressed_ = false; });
}

void StatsScreen::onGraphMove(engine::Event& e) {
    if (!pressed_) return;
    const int x = static_cast<int>(e.stagePoint.x);
    const int d = x - oldmousex;
    if (std::abs(d) > DRAG_THRESHOLD) graph->MoveOffset(d);
    oldmousex = x;
}

}  // namespace tavlora
