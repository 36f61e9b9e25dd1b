#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Lifetime.hpp"
#include "framework/SimpleScreen.hpp"
#include "framework/SimpleTextField.hpp"
#include "game/screens/statsscreen/GraphItem.hpp"
#include "game/screens/statsscreen/LineGraph.hpp"
#include "game/util/RelFrame.hpp"

namespace tavlora {

// The player's average score per day for one learning language at a time, as a line graph
// seven days wide that scrolls into the past; seven flags switch the language and the back
// button returns to the menu. Every visit starts with English, scrolled to the newest days.
class StatsScreen : public SimpleScreen {
public:
    // The flags in the order shown: language code and picture.
    static constexpr const char* kFlags[7][2] = {{"EN", "flag_brittain"},   {"DA", "flag_denmark"},
                                                 {"FR", "flag_france"},     {"DE", "flag_germany"},
                                                 {"NL", "flag_netherlands"}, {"ES", "flag_spain"},
                                                 {"SV", "flag_sweden"}};
    static constexpr int DRAG_THRESHOLD = 10;   // pointer steps of this many units or less do not scroll
    static constexpr double FLAG_SCALE = 0.5;
    static constexpr int FLAG_GAP = 40;
    // Canvas units beside and below (above, the title bar) each flag that take its taps: with
    // them a flag takes a touch at least 44 CSS pixels square on a phone 390 pixels wide, and
    // neighbours share the gap between them without reaching each other's picture.
    static constexpr double FLAG_TOUCH_MARGIN_X = 19;
    static constexpr double FLAG_TOUCH_MARGIN_Y = 45;

    StatsScreen();
    std::string screenName() const override { return "StatsScreen"; }

    void init() override;
    void activate() override;
    void relayout() override;
    void deactivate() override;
    // Shows `code`'s graph when it is not already shown (or always, when `force`).
    void SwitchLang(const std::string& code, bool force = false);

    std::optional<std::string> lang;
    std::vector<GraphItem> graphItems;
    int oldmousex = 0;
    RelFrame frame;
    std::shared_ptr<engine::Node> menubar, backbutton;
    std::shared_ptr<SimpleTextField> menubartext, percenttext;
    std::shared_ptr<LineGraph> graph;
    std::vector<std::shared_ptr<engine::Node>> langbuttons;

private:
    bool pressed_ = false;
    void DoLayout();
    void onTap(engine::Event& e);
    void onGraphDown(engine::Event& e);
    void onGraphMove(engine::Event& e);

    engine::Lifetime life_;
};

}  // namespace tavlora
