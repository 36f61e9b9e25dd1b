#include "game/screens/GameCycleScreen.hpp"

#include <algorithm>

#include "engine/device/DeviceInfo.hpp"
#include "engine/display/Stage.hpp"
#include "framework/SimpleGame.hpp"
#include "framework/plugins/PluginAnalytics.hpp"
#include "framework/utils/Dimensions.hpp"
#include "framework/utils/Log.hpp"
#include "framework/utils/Trace.hpp"
#include "framework/utils/l.hpp"
#include "game/Main.hpp"
#include "game/events/TavloraGameEvents.hpp"
#include "game/data/stats/StatsCalendar.hpp"
#include "game/screens/AnswerKeys.hpp"
#include "game/screens/BarColours.hpp"
#include "game/screens/PressFeedback.hpp"
#include "game/screens/SettingsScreen.hpp"
#include "game/screens/SoundBox.hpp"
#include "game/screens/WordVoice.hpp"
#include "engine/speech/Speech.hpp"
#include "game/util/ScreenPlacement.hpp"
#include "game/util/SpriteUtil.hpp"
#include "game/util/TextFit.hpp"

namespace tavlora {

namespace {

constexpr const char* CLUE_FOLDER = "assets/generic/clueimages/";

}  // namespace

GameCycleScreen::GameCycleScreen() {
    background = "assets/generic/bg_blue.png";
    barColour = BarColours::BLUE;
    loader.appendImage("assets/multipicture/bg_icon_multipic_good.png", "bg_icon_multipic_good");
    loader.appendImage("assets/multipicture/bg_icon_multipic_wrong.png", "bg_icon_multipic_wrong");
    loader.appendImage("assets/multipicture/bg_icon_multipic_neutral.png", "bg_icon_multipic_neutral");
    loader.appendImage("assets/multipicture/button_menu.png", "button_menu");
    loader.appendImage("assets/multipicture/menu_bar.png", "menu_bar");
    loader.appendImage("assets/generic/help_text_box.png", "help_text_box");
    loader.appendImage("assets/generic/button_speaker.png", "button_speaker");
    loader.appendImage("assets/generic/mark_right.png", "mark_right");
    loader.appendImage("assets/generic/mark_wrong.png", "mark_wrong");
    loader.appendImage("assets/generic/mark_hint.png", "mark_hint");
}

GameCycleScreen::~GameCycleScreen() {
    unloadLoader(flyloader);
    unloadLoader(oldflyloader);
    unloadLoader(nextflyloader_);
}

void GameCycleScreen::init() {
    SimpleScreen::init();
    if (!db && Main::instance) {
        Main::instance->InitDbHandlerIfNeeded();
        db = Main::instance->dbHandler;
    }
    if (!review && Main::instance) review = Main::instance->InitReviewBookIfNeeded();

    buildBelowMenuBar();
    menubar = SpriteUtil::CreateBmpSprite("menu_bar", "menu_bar", loader);
    menubutton = SpriteUtil::CreateBmpSprite("menubutton", "button_menu", loader);
    menubuttontext = SimpleTextField::create(SimpleTextField::SHARED_STYLE, "center");
    menubuttontext->name = "text";
    menubuttontext->setWidth(menubutton->width());
    menubuttontext->setTouchable(false);
    menubutton->addChild(menubuttontext);
    // One line high from the start, so that the label's text arriving later does not make the
    // button (and the bar) reach higher than it was placed for.
    centreMenuLabel();
    rounddisplay = SimpleTextField::create(SimpleTextField::SHARED_STYLE, "center");
    rounddisplay->name = "rounddisplay";
    rounddisplay->setWidth(250);
    rounddisplay->setTouchable(false);
    rounddisplay->setText("1/" + std::to_string(maxwordsperround));
    rounddisplay->setHeight(rounddisplay->textHeight());
    menubar->addChild(menubutton);
    menubar->addChild(rounddisplay);
    addChild(menubar);
    buildAboveMenuBar();
    speakerbutton = SpriteUtil::CreateBmpSprite("speakerbutton", "button_speaker", loader);
    speakerbutton->setVisible(false);
    addChild(speakerbutton);

    help = std::make_unique<HelpOverlay>(loader, GameStatics::helpKey(gameModeId()));
    backoverlay = std::make_unique<BackOverlay>(loader);
    addChild(help->GetOverlay());
    addChild(backoverlay->GetOverlay());
    help->onShownChanged = [this] { showBars(); };
    backoverlay->onShownChanged = [this] { showBars(); };
    life_.subscribe(menubutton->events(), engine::events::TAP, [this](engine::Event&) { onMenubuttonClick(); });
    life_.subscribe(speakerbutton->events(), engine::events::TAP, [this](engine::Event&) { onSpeakerbuttonClick(); });
    // An app in the background may be ended without notice: what the game recorded is written first.
    if (auto* device = engine::DeviceInfo::installed())
        life_.subscribe(device->events, engine::events::DEACTIVATE, [this](engine::Event&) { saveReview(); });
    relayout();
}

void GameCycleScreen::relayout() {
    if (!menubar) return;  // not built yet
    // Placed afresh from the current edges: the frame's links hold the edges they were made with.
    frame = RelFrame();
    // The bar's contents first, against the bar's picture: the button stands 5 units above it
    // and its label's line higher still, and the bar is then placed by all of that.
    const auto bar = SpriteUtil::picture(menubar);
    frame.placeXYRelToTargetAsChild(menubutton, bar, 11, 10, 12, -5);
    frame.placeXYRelToTargetAsChild(menubuttontext, SpriteUtil::picture(menubutton), 4, 0, 4, 0);
    frame.placeXYRelToTargetAsChild(rounddisplay, bar, 4, 0, 4, 0);
    ScreenPlacement::topBar(frame, menubar);
    layoutContent(frame);
    frame.CalcAndFit(Dimensions::RIGHT, Dimensions::BOTTOM);
    // The overlays hang from the canvas centre on their own: in the game's frame their margins
    // would count in its fitting and leave the game's own margins too large to fit.
    RelFrame overlays;
    help->doLayout(overlays);
    backoverlay->doLayout(overlays);
    overlays.Calc();
}

void GameCycleScreen::activate() {
    SimpleScreen::activate();
    game_.reset();
    PluginAnalytics::pageview(pageViewName());
    voices_.subscribe(engine::Speech::global().events(), engine::Speech::VOICES_CHANGED,
                      [this](engine::Event&) { UpdateSpeaker(); });
    UpdateSpeaker();
    onActivated();
    NewGame();
    Translate();
    showBars();
}

// While the quit overlay is open, going back means "no"; otherwise it means the menu button, which
// opens that overlay. Null when there is no visible menu button.
engine::Node* GameCycleScreen::backButton() {
    if (backoverlay && backoverlay->GetOverlay() && backoverlay->GetOverlay()->visible() && backoverlay->noButton())
        return backoverlay->noButton().get();
    return menubutton && menubutton->visible() ? menubutton.get() : nullptr;
}

void GameCycleScreen::deactivate() {
    // Leaving ends the game: a running feedback animation goes on neither to the next question
    // nor to the game-over screen, and a question still loading never shows.
    game_.reset();
    closeQuitQuestion();
    answerKeys_.reset();
    voices_.reset();
    WordVoice::instance().stop();
    saveReview();
    onDeactivated();
    ResetImageButtons(oldPictureSet);
    ResetImageButtons(pictureSet);
    unloadLoader(oldflyloader);
    unloadLoader(flyloader);
    unloadLoader(nextflyloader_);
    waitingforclick = true;
}

bool GameCycleScreen::overlayShown() const {
    const auto shown = [](const DimOverlay* o) { return o && o->GetOverlay()->visible(); };
    return shown(help.get()) || shown(backoverlay.get());
}

void GameCycleScreen::listenToAnswerKeys(std::function<void(int)> tap) {
    answerKeys_.reset();
    engine::Stage* s = stage();
    if (!s) return;
    answerKeys_.subscribe(s->events(), engine::events::KEY_DOWN, [this, tap = std::move(tap)](engine::Event& e) {
        const int i = AnswerButtonForKey(e.key);
        if (i >= 0 && !overlayShown()) tap(i);
    });
}

GameCycleScreen::GameResult GameCycleScreen::result() const {
    // One point per right answer: of 20 questions, exact whole percentages.
    return {correctCount * 100 / maxwordsperround,
            std::to_string(correctCount) + " / " + std::to_string(maxwordsperround - correctCount)};
}

void GameCycleScreen::NewGame() {
    game_.reset();
    closeQuitQuestion();
    WordVoice::instance().stop();
    unloadLoader(nextflyloader_);
    currentword = 0;
    correctCount = 0;
    waitingforclick = true;   // until the first question is shown
    lastResult.reset();
    if (rounddisplay) rounddisplay->setText("1/" + std::to_string(maxwordsperround));
    onNewGame();
    reviewing = review && SettingsScreen::ReadReviewOn();
    std::vector<std::string> due;
    if (reviewing) due = review->deck(workinglang).Due(workingdifficulty, StatsCalendar::today());
    gameWordSet = db ? db->CreateMultiPictureGameWordSet(maxwordsperround, alternatives(), workingdifficulty, due)
                     : MultiPictureGameWordSet{};
    if (static_cast<std::int32_t>(gameWordSet.pictureSets.size()) < maxwordsperround) {
        // Not a game anyone can play; go back rather than show a question that is not there.
        Log::error("No game of", maxwordsperround, "questions for language", workinglang, "level",
                   workingdifficulty, "- back to the menu");
        game_.callLater(0, [] { SimpleGame::events().dispatch(SimpleGameEvent::GOTO_MENU); });
        return;
    }
    LoadImages();
}

// Shows the question at `currentword`, at once if its pictures are already loaded, otherwise when
// its loader completes.
void GameCycleScreen::LoadImages() {
    PickImages();
    // A question whose pictures never showed (only when a game restarts mid-load) is dropped, so
    // at most this one and the one in view exist.
    if (flyloader && flyloader != oldflyloader) unloadLoader(flyloader);
    // The pictures were fetched while the last feedback ran, unless this is the first question.
    std::shared_ptr<SimpleLoader> fly = std::move(nextflyloader_);
    // The move above left `nextflyloader_` null, so a preloaded question is used once and cannot
    // turn up again for a later one.
    if (!fly) fly = startLoader(*pictureSet);
    flyloader = fly;
    if (fly->ready()) {
        onFlyLoadComplete();
        return;
    }
    // Held weakly so that the listener does not keep a dropped loader alive.
    std::weak_ptr<SimpleLoader> weak = fly;
    game_.once(fly->events(), engine::events::COMPLETE, [this, weak](engine::Event&) {
        // Only the current question's loader may show its pictures.
        if (weak.lock() == flyloader) onFlyLoadComplete();
    });
}

// An image called "cat" is loaded from "assets/generic/clueimages/cat.png" under the id "cat". The
// same name becomes the sprite's name, by which ResetImageButtons() finds it again.
std::shared_ptr<SimpleLoader> GameCycleScreen::startLoader(const MultiPicturePictureSet& question) {
    auto fly = std::make_shared<SimpleLoader>();
    for (const auto& name : question.images) fly->appendImage(CLUE_FOLDER + name + ".png", name);
    fly->load();
    return fly;
}

// `currentword` must index an existing question, or at() throws. NewGame() has checked that there
// are at least `maxwordsperround` of them.
void GameCycleScreen::PickImages() {
    oldPictureSet = pictureSet;
    pictureSet = gameWordSet.pictureSets.at(static_cast<std::size_t>(currentword));
    prepareQuestion();
}

void GameCycleScreen::onFlyLoadComplete() {
    if (currentword < maxwordsperround)
        rounddisplay->setText(std::to_string(currentword + 1) + "/" + std::to_string(maxwordsperround));
    ResetImageButtons(oldPictureSet);
    // The last question's word is not said over the new one.
    WordVoice::instance().stop();
    questionShown();
    const auto frames = pictureFrames();
    const auto& images = pictureSet->images;
    for (std::size_t i = 0; i < frames.size() && i < images.size(); ++i) {
        if (!frames[i]) continue;
        // A picture that did not load leaves the frame empty (the sprite says so in the trace).
        auto sprite = SpriteUtil::CreateBmpSprite(images[i], images[i], *flyloader);
        if (sprite->numChildren() > 0) PutPictureInFrame(*frames[i], sprite);
    }
    if (oldflyloader != flyloader) unloadLoader(oldflyloader);
    waitingforclick = false;
    oldflyloader = flyloader;
    if (speaksOnQuestion()) SpeakWord();
}

// Scales the picture evenly to fit inside the margins and centres it. With a 220 x 220 frame, a
// margin of 10 and a 400 x 200 picture, the factor is min(200 / 400, 200 / 200) = 0.5, giving 200
// x 100 at (10, 60).
void GameCycleScreen::PutPictureInFrame(engine::Node& frameNode, engine::Node::Ptr picture) {
    // Measured before the picture is added, as a child could enlarge the frame's own size.
    const double fw = frameNode.width(), fh = frameNode.height();
    const double pw = picture->width(), ph = picture->height();
    if (pw > 0 && ph > 0 && fw > 2 * PICTURE_MARGIN && fh > 2 * PICTURE_MARGIN) {
        const double s = std::min((fw - 2 * PICTURE_MARGIN) / pw, (fh - 2 * PICTURE_MARGIN) / ph);
        picture->setScaleX(picture->scaleX() * s);
        picture->setScaleY(picture->scaleY() * s);
    }
    // The picture's size is read again here because the scaling has changed it.
    picture->setPosition((fw - picture->width()) / 2, (fh - picture->height()) / 2);
    picture->setTouchable(false);
    frameNode.addChild(picture);
}

// Removes the pictures of `set` from their frames by position and name, and hides all feedback
// frames even when there is no set.
void GameCycleScreen::ResetImageButtons(const std::optional<MultiPicturePictureSet>& set) {
    if (set) {
        const auto frames = pictureFrames();
        for (std::size_t i = 0; i < frames.size() && i < set->images.size(); ++i) {
            if (!frames[i]) continue;
            if (auto pic = frames[i]->getChildByName(set->images[i])) frames[i]->removeChild(pic.get());
        }
    }
    hideFeedbackFrames(*this);
}

void GameCycleScreen::hideFeedbackFrames(engine::Node& node) {
    for (const auto& c : node.children()) {
        if (c->name == "goodframe" || c->name == "wrongframe" || c->name == "rightmark" || c->name == "wrongmark") {
            engine::Tweener::global().killTweensOf(c.get());
            c->setVisible(false);
            c->setAlpha(1);
        } else {
            hideFeedbackFrames(*c);
        }
    }
}

// Builds one frame with only its neutral picture visible. An image the loader lacks is left out,
// so the matching child may be absent.
engine::Node::Ptr GameCycleScreen::MakePictureFrame(const std::string& name) const {
    auto f = std::make_shared<engine::Node>();
    f->name = name;
    for (auto [child, image] : {std::pair{"neutralframe", "bg_icon_multipic_neutral"},
                                std::pair{"goodframe", "bg_icon_multipic_good"},
                                std::pair{"wrongframe", "bg_icon_multipic_wrong"}}) {
        if (auto bmp = loader.getImage(image, true)) {
            bmp->name = child;
            bmp->setVisible(std::string(child) == "neutralframe");
            f->addChild(bmp);
        }
    }
    return f;
}

bool GameCycleScreen::Decide(bool right, std::int32_t points) {
    if (waitingforclick) return false;
    waitingforclick = true;
    recordForReview(right);
    if (right) {
        SoundBox::instance().playRight();
        correctCount += points;
    } else {
        SoundBox::instance().playWrong();
        onWrongAnswer();
    }
    // The right word, heard while its picture lights up.
    SpeakWord();
    ++currentword;
    // The next question's pictures load during the feedback, so that they show as it ends. The
    // previous ones stay in view meanwhile, and only these two loaders exist.
    if (!IsGameComplete()) nextflyloader_ = startLoader(gameWordSet.pictureSets.at(static_cast<std::size_t>(currentword)));
    startFeedback(right);
    return true;
}

void GameCycleScreen::recordForReview(bool right) {
    if (!reviewing || !review || !pictureSet) return;
    const ReviewAnswer answer = !right ? ReviewAnswer::Wrong : answeredWithHelp() ? ReviewAnswer::Hinted : ReviewAnswer::Right;
    review->deck(workinglang).Record(workingdifficulty, pictureSet->record.image, answer);
}

void GameCycleScreen::saveReview() {
    if (review) review->Save();
}

void GameCycleScreen::startFeedback(bool right) {
    auto node = feedbackNode(right);
    if (!node) {
        // Without a node to animate, waits as long as the tween would run. A `blinktime` of 0.25
        // with 3 repeats would give 0.25 * 4 * 1000 = 1000 ms.
        game_.callLater(static_cast<std::int64_t>(blinktime * (FEEDBACK_REPEATS + 1) * 1000), [this] { NextWord(); });
        return;
    }
    feedback_ = node;
    node->setVisible(true);
    // The tween goes to alpha 1 in both cases: a right frame stays steady and the tween merely
    // serves as a timer, while a wrong frame blinks from 0 to 1 and back.
    node->setAlpha(right ? 1 : 0);
    engine::TweenOptions o;
    o.repeat = FEEDBACK_REPEATS;
    o.yoyo = true;
    o.onComplete = [this] { NextWord(); };
    game_.tween(node, blinktime, engine::TweenProps{.alpha = 1}, o);
}

// Called only from the timer or tween on `game_`, so a game that was reset does not move on.
void GameCycleScreen::NextWord() {
    feedback_.reset();
    if (IsGameComplete()) {
        GameCompleted();
    } else {
        LoadImages();
    }
}

void GameCycleScreen::GameCompleted() {
    // The question whether to quit this game has no game left to ask about.
    closeQuitQuestion();
    GameResult r = result();
    lastResult = r;
    Trace("Game completed", gameModeId(), workinglang, workingdifficulty, r.percent, r.line);
    saveReview();
    handOver(r);
}

// The result is set before the event goes out, so the game-over screen has it when it opens. If
// that screen is missing, the result is logged and the event is still sent.
void GameCycleScreen::handOver(const GameResult& r) {
    if (Main::instance && Main::instance->gameoverScreen) {
        Main::instance->gameoverScreen->SetParameters(workingdifficulty, r.percent, workinglang, gameModeId(), r.line);
    } else {
        Log::warning("No game-over screen to take the result", r.percent, r.line);
    }
    SimpleGame::events().dispatch(TavloraGameEvents::GOTO_GAMEOVER);
}

void GameCycleScreen::showBars() {
    // Beside a fitted canvas the bars darken with the game under an overlay, while it shows.
    if (!onStage() || !barColour) return;
    SimpleGame::setBarColour(overlayShown() ? DimOverlay::dimmed(*barColour) : *barColour);
}

void GameCycleScreen::closeQuitQuestion() {
    if (backoverlay) backoverlay->Hide();
}

void GameCycleScreen::onMenubuttonClick() {
    backoverlay->Show();
    PressFeedback::press(menubutton);
}

void GameCycleScreen::onSpeakerbuttonClick() {
    if (!pictureSet) return;
    PressFeedback::press(speakerbutton);
    SpeakWord();
}

void GameCycleScreen::SpeakWord() {
    if (pictureSet) WordVoice::instance().speak(pictureSet->record.GetWord(workinglang).value_or(""), workinglang);
}

void GameCycleScreen::UpdateSpeaker() {
    if (speakerbutton) speakerbutton->setVisible(WordVoice::instance().canSpeak(workinglang));
}

// The null checks skip whatever init() has not built yet.
void GameCycleScreen::Translate() {
    if (help) help->Translate();
    if (backoverlay) backoverlay->Translate();
    if (menubuttontext) {
        TextFit::setText(*menubuttontext, l("general.menu"));
        centreMenuLabel();
    }
    translateContent();
}

void GameCycleScreen::centreMenuLabel() {
    // Centre the label's line on the button picture (the field's box is taller than one line).
    const engine::Node& picture = *SpriteUtil::picture(menubutton);
    menubuttontext->setOneLineHigh();
    menubuttontext->setPosition(picture.x() + (picture.width() - menubuttontext->width()) / 2,
                                picture.y() + (picture.height() - menubuttontext->height()) / 2);
}

// Takes the member by reference and empties it, so a repeated call does nothing. The queue is
// unloaded even if another pointer still holds the same loader, so callers compare loaders first
// where one must stay in view.
void GameCycleScreen::unloadLoader(std::shared_ptr<SimpleLoader>& l) {
    if (!l) return;
    l->queue()->unload();
    l.reset();
}

}  // namespace tavlora
