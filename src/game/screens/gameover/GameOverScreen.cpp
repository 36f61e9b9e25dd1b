#include "game/screens/gameover/GameOverScreen.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/Tweener.hpp"
#include "engine/core/Scheduler.hpp"
#include "framework/SimpleGame.hpp"
#include "framework/SimpleGameEvent.hpp"
#include "framework/plugins/PluginAnalytics.hpp"
#include "framework/plugins/PluginChartboost.hpp"
#include "framework/utils/Dimensions.hpp"
#include "framework/utils/Log.hpp"
#include "framework/utils/l.hpp"
#include "game/Main.hpp"
#include "game/events/TavloraGameEvents.hpp"
#include "game/screens/BarColours.hpp"
#include "game/screens/PressFeedback.hpp"
#include "game/util/RelPlacement.hpp"
#include "game/util/ScreenPlacement.hpp"
#include "game/util/SpriteUtil.hpp"
#include "game/util/TextFit.hpp"

namespace tavlora {

namespace {
std::string replaceFirst(std::string text, const std::string& marker, const std::string& by) {
    auto at = text.find(marker);
    if (at != std::string::npos) text.replace(at, marker.size(), by);
    return text;
}
}  // namespace

GameOverScreen::GameOverScreen() {
    name = "GameOverScreen";
    background = "assets/generic/bg_blue.png";
    barColour = BarColours::BLUE;
    loader.appendImage("assets/generic/button.png", "button");
    loader.appendImage("assets/gameover/banner_gameover.png", "banner_gameover");
    loader.appendImage("assets/gameover/piechart_good.png", "piechart_good");
    loader.appendImage("assets/gameover/piechart_wrong.png", "piechart_wrong");
    loader.appendImage("assets/generic/button_facebook.png", "button_facebook");
    loader.appendImage("assets/generic/button_twitter.png", "button_twitter");
}

void GameOverScreen::SetParameters(const std::string& pdifficulty, int perc, const std::string& pworkinglang,
                                   const std::string& pgamemode, const std::string& ptimerdisplaytext) {
    difficulty = pdifficulty;
    percent = perc;
    workinglang = pworkinglang;
    gamemode = pgamemode;
    timerdisplaytext = ptimerdisplaytext;
}

std::shared_ptr<SimpleTextField> GameOverScreen::Caption(engine::Node& button, double width) {
    auto t = SimpleTextField::create(SimpleTextField::SHARED_STYLE, "center");
    t->name = "text";
    t->setWidth(width);
    button.addChild(t);
    return t;
}

void GameOverScreen::init() {
    SimpleScreen::init();
    banner = SpriteUtil::CreateBmpSprite("menubutton", "banner_gameover", loader);
    title = Caption(*banner, Dimensions::W);
    replay = SpriteUtil::CreateBmpSprite("replay", "button", loader);
    replaytext = Caption(*replay, 300);
    menu = SpriteUtil::CreateBmpSprite("button_back", "button", loader);
    menutext = Caption(*menu, 300);
    badpercenttext = SimpleTextField::create(SimpleTextField::SHARED_STYLE, "center");
    badpercenttext->name = "badpercenttext";
    badpercenttext->setWidth(220);
    percenttext = SimpleTextField::create(SimpleTextField::SHARED_STYLE, "center");
    percenttext->name = "percenttext";
    percenttext->setWidth(220);
    // Built and filled, but not shown: see DoLayout.
    resulttext = SimpleTextField::create(SimpleTextField::SHARED_STYLE, "center");
    resulttext->name = "resulttext";
    resulttext->setWidth(300);
    facebook = SpriteUtil::CreateBmpSprite("button_facebook", "button_facebook", loader);
    twitter = SpriteUtil::CreateBmpSprite("button_twitter", "button_twitter", loader);

    // Whether sharing works is decided once, when the screen is first built.
    const bool sharing = Main::instance && Main::instance->socialShareUtil && Main::instance->socialShareUtil->ready;
    if (sharing) {
        addChild(facebook);
        addChild(twitter);
    }
    addChild(banner);
    addChild(replay);
    addChild(menu);
    pie = std::make_shared<PieChart>(loader);
    pie->setPosition(0, 0);
    pie->SetSize();
    pieholder = std::make_shared<engine::Node>();
    pieholder->name = "pieholder";
    pieholder->addChild(pie);
    addChild(pieholder);
    life_.subscribe(events(), engine::events::TAP, [this](engine::Event& e) { onTap(e); });
    DoLayout();
}

void GameOverScreen::relayout() {
    frame = RelFrame();
    DoLayout();
}

void GameOverScreen::DoLayout() {
    const double cx = Dimensions::CENTERX;
    // The banner spans the whole canvas and is meant to run past the visible edges of a narrow
    // screen; in the frame its width would count as an overflow and take the buttons' margins
    // from the visible edges down to nothing. It is placed directly, outside the fitting.
    ScreenPlacement::topBar(*banner);
    frame.placeXYRelToTargetAsChild(replaytext, replay, 4, 0, 4, 0);
    frame.placeXYRelToTargetAsChild(menutext, menu, 4, 0, 4, 0);
    frame.placeRelToXAndTarget(pieholder, cx, banner, 4, 0, 3, 50);
    // The result line is left out: between the banner and the chart there are 50 units, and a
    // line of text 10 units above the chart would run into the banner on every screen shape.
    frame.placeRelToXAndY(replay, Dimensions::LEFT, Dimensions::BOTTOM, 1, 10, 2, 60);
    frame.placeRelToXAndY(menu, Dimensions::RIGHT, Dimensions::BOTTOM, 0, 10, 2, 60);
    frame.placeRelToXAndTarget(facebook, Dimensions::W / 4.0, pieholder, 4, 0, 3, 20);
    frame.placeRelToXAndTarget(twitter, 3 * Dimensions::W / 4.0, pieholder, 4, 0, 3, 20);
    frame.CalcAndFit(Dimensions::RIGHT, Dimensions::BOTTOM);
}

void GameOverScreen::activate() {
    SimpleScreen::activate();
    badpercent = 100 - percent;
    drawn_ = 0;
    finished_ = false;
    previousTick_ = -1;
    afterLongGap_ = false;
    if (Main::instance && Main::instance->playerStatistics)
        Main::instance->playerStatistics->GameCompleted(workinglang, percent);
    else
        Log::error("GameOverScreen: no statistics to record the game in");
    // Labels of an earlier showing may have been left scaled (or mid-pop): their placement
    // centres them at scale 1.
    for (auto* label : {percenttext.get(), badpercenttext.get()}) {
        engine::Tweener::global().killTweensOf(label);
        label->setScale(1);
    }
    percenttext->setText(std::to_string(percent) + "%");
    badpercenttext->setText(std::to_string(badpercent) + "%");
    percenttext->setHeight(percenttext->textHeight());
    badpercenttext->setHeight(badpercenttext->textHeight());
    resulttext->setText(timerdisplaytext);
    if (frameTick_ == 0) frameTick_ = life_.onFrame([this](double) { onTick(); }, [this] { return !finished_; });
    UpdateChart();
    Translate();
    if (Main::instance && Main::instance->showAds) PluginChartboost::showInterstitial("GameScreen", [] {});
}

void GameOverScreen::Translate() {
    auto fit = [](SimpleTextField& field, const std::string& key) {
        TextFit::setText(field, l(key));
        TextFit::fitWidth(field, std::min<double>(field.boxWidth(), Dimensions::RIGHT - Dimensions::LEFT));
    };
    auto centre = [](SimpleTextField& field, engine::Node& parent) {
        field.setHeight(field.textHeight());
        // Centred on the picture of its banner or button: the parent's own bounds take in the
        // caption too, so centring on them would move it a few units at every showing.
        const engine::Node& picture = parent.numChildren() > 0 ? *parent.getChildAt(0) : parent;
        const engine::Rect r = &picture == &parent ? engine::Rect{0, 0, parent.width(), parent.height()} : picture.bounds();
        field.setX(r.x + (r.w - field.width()) / 2);
        field.setY(r.y + (r.h - field.height()) / 2);
    };
    fit(*title, "gameover.gameover");
    fit(*replaytext, "gameover.replay");
    fit(*menutext, "gameover.mainmenu");
    // The two buttons' captions read as a pair: where one must shrink, the other takes its size.
    TextFit::shareSmallest({replaytext.get(), menutext.get()});
    centre(*title, *banner);
    centre(*replaytext, *replay);
    centre(*menutext, *menu);
}

void GameOverScreen::deactivate() {
    SimpleScreen::deactivate();
    for (const char* label : {"percenttext", "badpercenttext"})
        if (auto n = pieholder->getChildByName(label)) pieholder->removeChild(n.get());
    if (frameTick_ != 0) life_.removeFrame(frameTick_);
    frameTick_ = 0;
}

void GameOverScreen::onTick() {
    // Runs until the final update was made. (Waiting only until the drawn share equals
    // `badpercent` would stop short when a step lands on it exactly: the chart would stay one
    // frame behind and the labels would never appear.)
    if (finished_) return;
    const std::int64_t now = engine::Scheduler::global().nowMs();
    const std::int64_t gap = now - previousTick_;
    const bool first = previousTick_ < 0;
    previousTick_ = now;
    // The showing's first frame only notes the time. A long gap after a frame of normal length
    // is a pause (the app in the background): only its end is noted, so the chart goes on from
    // where it was instead of jumping. Long gaps in a row are the pace of a slow device: each
    // counts, as at most TICK_GAP_MS, so that the chart grows and completes there too.
    if (first) return;
    const bool longGap = gap >= TICK_GAP_MS;
    const bool pause = longGap && !afterLongGap_;
    afterLongGap_ = longGap;
    if (pause) return;
    if (std::abs(drawn_ - badpercent) < 1 || drawn_ > badpercent) {
        drawn_ = badpercent;
        UpdateChart();
    } else {
        // The chart shows the value reached on the previous frame.
        UpdateChart();
        drawn_ += ANIMATION_SPEED * static_cast<double>(std::min(gap, TICK_GAP_MS));
    }
}

void GameOverScreen::UpdateChart() {
    const int degrees = static_cast<int>(std::trunc(360 * drawn_ / 100));
    pie->drawPercent(degrees);
    PlaceLabels(degrees);
    if (drawn_ != badpercent) return;
    finished_ = true;
    if (percent != 0) pieholder->addChild(percenttext);
    if (badpercent != 0) pieholder->addChild(badpercenttext);
    SizeLabel(*percenttext, percent);
    SizeLabel(*badpercenttext, badpercent);
}

void GameOverScreen::PlaceLabels(int d) {
    const int r = pie->w() / 3;
    const int half = pie->w() / 2;
    auto at = [&](SimpleTextField& label, int angle) {
        engine::Point p = PieChart::GetPercentPoint(angle, r);
        const int x = static_cast<int>(p.x) + half - 32, y = static_cast<int>(p.y) + half - 16;
        RelPlacement::placeRelToCoord(x, y, label, 4, 0);
    };
    at(*badpercenttext, d / 2);
    const int g = static_cast<int>((360 - 360.0 * badpercent / 100) / 2);
    at(*percenttext, d + g);
}

void GameOverScreen::SizeLabel(SimpleTextField& label, int share) {
    const double s = std::max(share / 100.0, MIN_LABEL_SCALE);
    SpriteUtil::ScaleTextFieldCentered(label, s);
    // The pop: to 1.2 x s about the centre and back, 0.1 s each way.
    const double bw = label.boxWidth(), bh = label.boxHeight();
    const double x = label.x(), y = label.y();
    engine::TweenOptions o;
    o.yoyo = true;
    o.repeat = 1;
    auto node = std::static_pointer_cast<engine::Node>(label.self());
    life_.tween(node, 0.1,
                {.x = x - bw * 0.2 * s / 2, .y = y - bh * 0.2 * s / 2, .scaleX = 1.2 * s, .scaleY = 1.2 * s}, o);
}

std::string GameOverScreen::ReplaceMarkers(std::string text) const {
    text = replaceFirst(std::move(text), "[game modi]", l(GameStatics::translationKey(gamemode)));
    return replaceFirst(std::move(text), "[niveau]", l("menu.difficulty_" + difficulty));
}

std::string GameOverScreen::TwitterMessage() const { return ReplaceMarkers(l("twitter.description")); }

SocialShareUtil::ShareInput GameOverScreen::FacebookInput() const {
    return {l("facebook.header"), l("facebook.caption"), ReplaceMarkers(l("facebook.description")),
            l("facebook.link"), l("facebook.img")};
}

void GameOverScreen::onTap(engine::Event& e) {
    // The button is the tapped node, or the button whose caption or picture was tapped.
    engine::Node* hit = e.target;
    while (hit && hit != this && hit->parent() != this) hit = hit->parent();
    if (!hit || hit == this) return;
    auto button = hit->self();
    const std::string& which = hit->name;
    if (which == "replay") {
        PressFeedback::press(button);
        PluginAnalytics::event("GameOver", "ReplayClick");
        if (const std::string replay = GameStatics::eventFor(gamemode); !replay.empty())
            SimpleGame::events().dispatch(replay);
        else
            Log::warning("GameOverScreen: no game to replay for", gamemode);
    } else if (which == "button_back") {
        PressFeedback::press(button);
        PluginAnalytics::event("GameOver", "MainMenuClick");
        SimpleGame::events().dispatch(SimpleGameEvent::GOTO_MENU);
    } else if (which == "button_twitter") {
        PressFeedback::press(button);
        PluginAnalytics::event("GameOver", "onTwitterClick");
        if (Main::instance && Main::instance->socialShareUtil) Main::instance->socialShareUtil->shareTweet(TwitterMessage());
    } else if (which == "button_facebook") {
        PressFeedback::press(button);
        PluginAnalytics::event("GameOver", "FacebookShareClick");
        if (Main::instance && Main::instance->socialShareUtil) Main::instance->socialShareUtil->share(FacebookInput());
    }
}

}  // namespace tavlora
