#include "game/screens/SettingsScreen.hpp"

#include <algorithm>

#include "engine/core/AsciiText.hpp"
#include "framework/DropDownMenuEvent.hpp"
#include "framework/SimpleGame.hpp"
#include "framework/plugins/PluginAnalytics.hpp"
#include "framework/plugins/PluginLanguage.hpp"
#include "framework/utils/Dimensions.hpp"
#include "framework/utils/Log.hpp"
#include "framework/utils/l.hpp"
#include "game/events/TavloraGameEvents.hpp"
#include "game/screens/BarColours.hpp"
#include "game/screens/PressFeedback.hpp"
#include "game/screens/SoundBox.hpp"
#include "game/screens/WordVoice.hpp"
#include "game/util/RelPlacement.hpp"
#include "game/util/ScreenPlacement.hpp"
#include "game/util/SpriteUtil.hpp"
#include "game/util/TextFit.hpp"

namespace tavlora {

namespace {
// For the analytics values; the save file gets its flags from ConfigReader::Bool.
const char* boolText(bool b) { return b ? "true" : "false"; }
}  // namespace

SettingsScreen::SettingsScreen() {
    name = "SettingsScreen";
    background = BACKGROUND;
    barColour = BarColours::BLUE;
    loader.appendImage("assets/settingsscreen/banner_settings.png", "banner_settings");
    loader.appendImage("assets/settingsscreen/dropdown_settings.png", "dropdown_settings");
    loader.appendImage("assets/settingsscreen/switch_background.png", "switch_background");
    loader.appendImage("assets/settingsscreen/switch_button.png", "switch_button");
    loader.appendImage("assets/langselect/button_back.png", "button_back");
    loader.appendText("assets/settingsscreen/languageDropdown.xml", "languageXml");
}

SettingsScreen::~SettingsScreen() = default;

// Narrows a row to the visible width in two steps: the gap gives way first, down to MIN_GAP, and
// the title width takes what is left. The on and off texts and the gap between them keep their
// size.
SettingsScreen::RowFit SettingsScreen::fitRow(double left, double right) {
    // The full row runs from LEFT + 10 to the end of the off text, 10 units short of the canvas.
    const double full = EDGE + TITLE_WIDTH + ROW_GAP + ONOFF_WIDTH + OFF_GAP + ONOFF_WIDTH;
    const double room = (right - EDGE) - left;
    double over = std::max(0.0, full - room);
    RowFit fit{TITLE_WIDTH, ROW_GAP};
    // If the row is 30 units too wide and the gap can give 20, the gap ends at MIN_GAP and the
    // title loses the other 10. A row that fits has `over` at 0 and keeps both full values.
    const double fromGap = std::min(over, ROW_GAP - MIN_GAP);
    fit.gap -= fromGap;
    over -= fromGap;
    fit.titleWidth = std::max(0.0, TITLE_WIDTH - over);
    return fit;
}

// The comparison is case-sensitive, so callers pass upper case. These are interface codes: Danish
// and Swedish are DK and SE here, but DA and SV among the learning languages of
// LanguageSelectScreen, so the two sets must not be mixed.
bool SettingsScreen::isInterfaceLanguage(const std::string& code) {
    for (const char* c : {"NL", "EN", "DE", "DK", "FR", "SE", "ES"})
        if (code == c) return true;
    return false;
}

// Does more than read: it also loads the language it settles on. A stored " nl " becomes "NL" and
// is used; an empty, absent or unlisted value falls back to the current PluginLanguage::iso in
// upper case. The returned code is what activate puts into uilang, so the next save replaces a
// rejected value.
std::string SettingsScreen::ReadUILang(const ConfigReader& r) {
    std::string code = engine::ascii::upper(engine::ascii::trim(r.tryGet("uilang", "")));
    if (!code.empty() && !isInterfaceLanguage(code)) {
        // A damaged or foreign value: the list could not show it, and saving would keep it.
        Log::warning("SaveState.dat names no interface language, keeping the current one", code);
        code.clear();
    }
    if (code.empty()) code = engine::ascii::upper(PluginLanguage::iso);
    PluginLanguage::loadLanguage(code);
    return code;
}

// Uses no node or field of the screen, and hands the reader back so that the caller can take other
// settings from the same read of the file.
ConfigReader SettingsScreen::ReadAndSetLang() {
    ConfigReader r;
    r.readConfig(SAVE_FILE);
    PluginLanguage::loadLanguage(ReadUILang(r));
    return r;
}

// The nodes must exist before they are placed. The real texts, switch states and selected language
// follow in activate.
void SettingsScreen::init() {
    SimpleScreen::init();
    build();
    layout();
}

std::shared_ptr<SimpleTextField> SettingsScreen::makeText(const std::string& nodeName, double width) {
    auto f = SimpleTextField::create(SimpleTextField::SHARED_STYLE, "left");
    f->name = nodeName;
    f->setShadow(engine::TextShadow{});
    f->setTouchable(false);
    // One line of the style, descenders included (the default box is shorter and cuts them off).
    f->setText("Ag");
    f->setBoxSize(width, f->textHeight());
    return f;
}

// Background and knob share one parent, so placeKnob can use the background's coordinates for the
// knob directly. The knob is added second, to lie over the background.
SettingsScreen::Switch SettingsScreen::makeSwitch(const std::string& holderName) {
    Switch sw;
    sw.holder = std::make_shared<engine::Node>();
    sw.holder->name = holderName;
    sw.background = SpriteUtil::CreateBmpSprite("switch_background", "switch_background", loader);
    sw.knob = SpriteUtil::CreateBmpSprite("switch_button", "switch_button", loader);
    sw.holder->addChild(sw.background);
    sw.holder->addChild(sw.knob);
    return sw;
}

void SettingsScreen::build() {
    banner = SpriteUtil::CreateBmpSprite("menubutton", "banner_settings", loader);
    title = SimpleTextField::create(SimpleTextField::SHARED_STYLE, "center");
    title->name = "title";
    title->setWidth(Dimensions::W);
    title->setTouchable(false);
    banner->addChild(title);
    addChild(banner);

    backbutton = SpriteUtil::CreateBmpSprite("button_back", "button_back", loader);
    addChild(backbutton);
    life_.subscribe(backbutton->events(), engine::events::TAP, [this](engine::Event&) { onBack(); });

    languageTitle = makeText("languagetitle", TITLE_WIDTH);
    musicTitle = makeText("musictitle", TITLE_WIDTH);
    musicOnText = makeText("musicon", ONOFF_WIDTH);
    musicOffText = makeText("musicoff", ONOFF_WIDTH);
    effectsTitle = makeText("effectstitle", TITLE_WIDTH);
    effectsOnText = makeText("effectson", ONOFF_WIDTH);
    effectsOffText = makeText("effectsoff", ONOFF_WIDTH);
    musicSwitch = makeSwitch("musicswitch");
    effectsSwitch = makeSwitch("effectsswitch");
    voiceTitle = makeText("voicetitle", TITLE_WIDTH);
    voiceOnText = makeText("voiceon", ONOFF_WIDTH);
    voiceOffText = makeText("voiceoff", ONOFF_WIDTH);
    voiceSwitch = makeSwitch("voiceswitch");
    reviewTitle = makeText("reviewtitle", TITLE_WIDTH);
    reviewOnText = makeText("reviewon", ONOFF_WIDTH);
    reviewOffText = makeText("reviewoff", ONOFF_WIDTH);
    reviewSwitch = makeSwitch("reviewswitch");
    addChild(languageTitle);
    for (const auto& row : switchRows())
        for (const auto& n : {*row.title, *row.onText, *row.offText}) addChild(n);
    for (const auto& row : switchRows()) addChild(row.sw->holder);
    life_.subscribe(musicSwitch.holder->events(), engine::events::TAP, [this](engine::Event&) { onMusicTap(); });
    life_.subscribe(effectsSwitch.holder->events(), engine::events::TAP, [this](engine::Event&) { onEffectsTap(); });
    life_.subscribe(voiceSwitch.holder->events(), engine::events::TAP, [this](engine::Event&) { onVoiceTap(); });
    life_.subscribe(reviewSwitch.holder->events(), engine::events::TAP, [this](engine::Event&) { onReviewTap(); });

    // The box size comes from a separate node of the same picture, which is never shown.
    auto sizeNode = SpriteUtil::CreateBmpSprite("dropdown_size", "dropdown_settings", loader);
    dropdownLanguage = DropDownMenu::create(loader.getImage("dropdown_settings"), std::nullopt,
                                            static_cast<int>(sizeNode->width()), static_cast<int>(sizeNode->height()),
                                            uilang);
    dropdownLanguage->name = "dropdownLanguage";
    // A language chosen from the list shows its name in the box, fitted like every other text.
    dropdownLanguage->onCaptionChanged = life_.guard([this] { fitCaption(); });
    life_.subscribe(dropdownLanguage->events(), DropDownMenuEvent::CHANGE, [this](engine::Event& e) {
        if (auto s = DropDownMenuEvent::of(e)) onLanguageChange(s->value);
    });
    addChild(dropdownLanguage);
}

void SettingsScreen::relayout() {
    // The rows placed anew for the new edges, with what the player has chosen shown again.
    layout();
    setTexts();
    dropdownLanguage->SelectItem(uilang, uilang);
    fitCaption();
    placeKnob(musicSwitch, musicOn);
    placeKnob(effectsSwitch, effectsOn);
    placeKnob(reviewSwitch, reviewOn);
}

std::vector<SettingsScreen::SwitchRow> SettingsScreen::switchRows() {
    return {{&musicTitle, &musicOnText, &musicOffText, &musicSwitch, "settings.Music"},
            {&effectsTitle, &effectsOnText, &effectsOffText, &effectsSwitch, "settings.Effects"},
            {&voiceTitle, &voiceOnText, &voiceOffText, &voiceSwitch, "settings.Voice"},
            {&reviewTitle, &reviewOnText, &reviewOffText, &reviewSwitch, "settings.Review"}};
}

void SettingsScreen::layout() {
    row_ = fitRow(Dimensions::LEFT, Dimensions::RIGHT);
    languageTitle->setWidth(row_.titleWidth);
    for (const auto& row : switchRows()) (*row.title)->setWidth(row_.titleWidth);

    ScreenPlacement::topBar(*banner);
    RelPlacement::placeRelToTargetAsChild(*banner, *title, 4, 0);
    ScreenPlacement::backButton(*backbutton);

    rowTexts_.clear();
    RelPlacement::placeRelToXAndTarget(*languageTitle, Dimensions::LEFT, *banner, 1, EDGE, 3, 150);
    // Beside its title and centred on its line by the closed box: the list below it (filled
    // once the first layout is done) must not count.
    const engine::Rect closed = dropdownLanguage->closedBounds();
    dropdownLanguage->setPosition(
        static_cast<int>(languageTitle->x()) + static_cast<int>(languageTitle->width()) + static_cast<int>(row_.gap),
        static_cast<int>(languageTitle->y()) + static_cast<int>(languageTitle->height()) / 2.0 -
            static_cast<int>(closed.h) / 2.0 - (closed.y - dropdownLanguage->y()));
    if (const std::string* xml = loader.getTextContent("languageXml")) dropdownLanguage->loaderXmlItems(*xml);
    dropdownLanguage->setRoom(Dimensions::TOP, Dimensions::BOTTOM);
    addRowText(languageTitle, RowRole::Title);

    // The rows share the room between the language row and the back button, ROW_SPACING apart
    // at most.
    const auto rows = switchRows();
    const double first = languageTitle->y() + languageTitle->height();
    // A title of two lines reaches half a line below its row's line.
    const double room = backbutton->y() - EDGE - first - languageTitle->height() / 2;
    const double spacing = std::min(ROW_SPACING, room / static_cast<double>(rows.size()) - languageTitle->height());
    std::shared_ptr<SimpleTextField> above = languageTitle;
    for (const auto& row : rows) {
        RelPlacement::placeRelToTarget(*above, **row.title, 3, spacing);
        (*row.title)->setX(languageTitle->x());
        layoutRow(*row.title, *row.onText, *row.offText, *row.sw);
        // A long title may also take the gap before the on text rather than shrink further.
        (*row.title)->setWidth(row_.titleWidth + std::max(0.0, row_.gap - EDGE));
        above = *row.title;
    }
}

void SettingsScreen::addRowText(const std::shared_ptr<SimpleTextField>& field, RowRole role) {
    rowTexts_.push_back({field, field->y() + field->height() / 2, role});
}

void SettingsScreen::setRowText(SimpleTextField& field, const std::string& text, double maxWidth) {
    TextFit::setText(field, text);
    if (maxWidth > 0) TextFit::fitWidth(field, maxWidth);
    centreOnRow(field);
}

void SettingsScreen::centreOnRow(SimpleTextField& field) {
    // A shrunk text keeps the middle of its row: its box takes the line's height around it.
    for (const auto& r : rowTexts_) {
        if (r.field.get() != &field) continue;
        field.setHeight(field.textHeight());
        field.setY(r.centreY - field.height() / 2);
    }
}

void SettingsScreen::shareRowSizes() {
    // The titles of all rows read as one list, the words beside all switches as one pair of
    // words: where one of them had to shrink, the others of its role take the same size.
    for (RowRole role : {RowRole::Title, RowRole::SwitchWord}) {
        std::vector<SimpleTextField*> group;
        for (const auto& r : rowTexts_)
            if (r.role == role) group.push_back(r.field.get());
        TextFit::shareSmallest(group);
        for (auto* f : group) centreOnRow(*f);
    }
}

void SettingsScreen::layoutRow(const std::shared_ptr<SimpleTextField>& rowTitle,
                               const std::shared_ptr<SimpleTextField>& onText,
                               const std::shared_ptr<SimpleTextField>& offText, Switch& sw) {
    RelPlacement::placeRelToTarget(*rowTitle, *onText, 1, row_.gap);
    RelPlacement::placeRelToTarget(*onText, *offText, 1, OFF_GAP);
    RelPlacement::placeRelToTarget(*onText, *sw.background, 1, SWITCH_GAP);
    placeKnob(sw, true);
    addRowText(rowTitle, RowRole::Title);
    addRowText(onText, RowRole::SwitchWord);
    addRowText(offText, RowRole::SwitchWord);
}

// On is the left end, next to the on text, and off the right end. For a background at x 100 and 80
// wide, the knob is centred on x 100 when on and on x 180 when off.
void SettingsScreen::placeKnob(Switch& sw, bool on) {
    const auto& bg = *sw.background;
    const double endX = on ? bg.x() : bg.x() + bg.width();
    RelPlacement::placeRelToCoord(endX, bg.y() + bg.height() / 2, *sw.knob, 4, 0);
}

// A background at x 400, a knob 60 wide and a text at x 300 leave 400 - 30 - 300 = 70 units. The
// knob's present position plays no part, so the room is the same while the switch is off.
double SettingsScreen::onTextRoom(const SimpleTextField& onText, const Switch& sw) {
    // The knob of a switch that is on is centred on the switch's left end, over the end of the on
    // text's field; a longer word ("Aan") would be half hidden under it.
    return sw.background->x() - sw.knob->width() / 2 - onText.x();
}

void SettingsScreen::setTexts() {
    // Each text shrinks when its translation is wider than its field, and the row texts of one
    // role then share the smallest size; titles and on/off texts are placed by the row layout,
    // the banner title also stays inside the visible width.
    title->setText(l("settings.settings"));
    const double visible = Dimensions::RIGHT - Dimensions::LEFT;
    TextFit::fitWidth(*title, visible < Dimensions::W ? visible - 2 * EDGE : Dimensions::W);
    title->setHeight(title->textHeight());
    RelPlacement::placeRelToTargetAsChild(*banner, *title, 4, 0);
    setRowText(*languageTitle, l("settings.Language"));
    for (const auto& row : switchRows()) {
        // A title of two words may take two lines rather than shrink (the whole list of titles
        // shrinks with it): each setting starts again from a box of two lines.
        auto& t = **row.title;
        t.setWordWrap(true);
        t.setText("Ag\nAg");
        t.setHeight(t.textHeight());
        setRowText(t, l(row.textKey));
        setRowText(**row.onText, l("settings.On"), onTextRoom(**row.onText, *row.sw));
        setRowText(**row.offText, l("settings.Off"));
    }
    shareRowSizes();
    dropdownLanguage->Translate("settings.");
    for (const auto& c : dropdownLanguage->list().children())
        if (auto* item = dynamic_cast<MenuItem*>(c.get())) {
            // A shrunk entry stays in the middle of its bar.
            auto& txt = *item->txt;
            TextFit::fit(txt);
            const double barHeight = item->boundsIn(item).h;
            txt.setHeight(std::min(barHeight, txt.textHeight()));
            txt.setY((barHeight - txt.height()) / 2);
        }
    fitCaption();
}

// Has to run again whenever the caption's text changes, which is why setTexts, activate and the
// drop-down's own callback all call it. Without a box the vertical position stays as it was.
void SettingsScreen::fitCaption() {
    // The caption's box is shorter than a line of its style: it gets the line's height and is
    // centred in the drop-down's box.
    auto& caption = *dropdownLanguage->captionField();
    TextFit::fit(caption);
    caption.setHeight(caption.textHeight());
    if (auto box = dropdownLanguage->box()) caption.setY((box->height() - caption.height()) / 2);
}

void SettingsScreen::activate() {
    PluginAnalytics::pageview("InGameMenu");
    SimpleScreen::activate();
    setTexts();
    reader = ConfigReader();
    reader.readConfig(SAVE_FILE);
    musicOn = reader.tryGetBool("musicOn", true);
    effectsOn = reader.tryGetBool("effectsOn", true);
    voiceOn = reader.tryGetBool("voiceOn", true);
    reviewOn = reader.tryGetBool("reviewOn", true);
    uilang = ReadUILang(reader);
    dropdownLanguage->SelectItem(uilang, uilang);
    fitCaption();
    placeKnob(musicSwitch, musicOn);
    placeKnob(effectsSwitch, effectsOn);
    placeKnob(voiceSwitch, voiceOn);
    placeKnob(reviewSwitch, reviewOn);
}

bool SettingsScreen::ReadReviewOn() {
    ConfigReader r;
    r.readConfig(SAVE_FILE);
    return r.tryGetBool("reviewOn", true);
}

void SettingsScreen::onLanguageChange(const std::string& value) {
    SoundBox::instance().playClick();
    uilang = value;
    // The language is loaded before setTexts, which fetches every label through l(). The choice
    // itself reaches the file in deactivate.
    PluginLanguage::loadLanguage(value);
    PluginAnalytics::event("InGameMenu", "Language select", value);
    setTexts();
}

// Changes the flag and the knob; SoundBox is not told here, but reloaded in deactivate after the
// flag has been saved.
void SettingsScreen::onMusicTap() {
    SoundBox::instance().playClick();
    musicOn = !musicOn;
    PluginAnalytics::event("InGameMenu", "ClickMusic", boolText(musicOn));
    placeKnob(musicSwitch, musicOn);
}

void SettingsScreen::onEffectsTap() {
    SoundBox::instance().playClick();
    effectsOn = !effectsOn;
    // Unlike the music flag, this one is passed to SoundBox at once. The click above is requested
    // before that, so still under the old setting.
    SoundBox::instance().effectsOn = effectsOn;
    PluginAnalytics::event("InGameMenu", "ClickSound", boolText(effectsOn));
    placeKnob(effectsSwitch, effectsOn);
}

void SettingsScreen::onVoiceTap() {
    SoundBox::instance().playClick();
    voiceOn = !voiceOn;
    WordVoice::instance().voiceOn = voiceOn;
    PluginAnalytics::event("InGameMenu", "ClickVoice", boolText(voiceOn));
    placeKnob(voiceSwitch, voiceOn);
}

void SettingsScreen::onReviewTap() {
    SoundBox::instance().playClick();
    reviewOn = !reviewOn;
    PluginAnalytics::event("InGameMenu", "ClickReview", boolText(reviewOn));
    placeKnob(reviewSwitch, reviewOn);
}

engine::Node* SettingsScreen::backButton() {
    if (dropdownLanguage && dropdownLanguage->isOpen() && visible()) return dropdownLanguage->hitArea().get();
    return SimpleScreen::backButton();
}

void SettingsScreen::onBack() {
    PressFeedback::press(backbutton);
    PluginAnalytics::event("InGameMenu", "Close");
    TavloraGameEvents e(SimpleGameEvent::GOTO_MENU);
    SimpleGame::events().dispatch(e);
}

void SettingsScreen::deactivate() {
    ConfigReader out;
    out.SaveConfig(SAVE_FILE, {"musicOn", ConfigReader::Bool(musicOn), "effectsOn", ConfigReader::Bool(effectsOn),
                               "reviewOn", ConfigReader::Bool(reviewOn), "uilang", uilang, "voiceOn",
                               ConfigReader::Bool(voiceOn)});
    SoundBox::instance().reload();
    WordVoice::instance().reload();
    SimpleScreen::deactivate();
}

}  // namespace tavlora
