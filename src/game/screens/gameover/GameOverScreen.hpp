#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Lifetime.hpp"
#include "engine/display/Node.hpp"
#include "framework/SimpleScreen.hpp"
#include "framework/SimpleTextField.hpp"
#include "game/screens/gameover/PieChart.hpp"
#include "game/screens/menuscreen/GameStatics.hpp"
#include "game/util/RelFrame.hpp"
#include "game/util/SocialShareUtil.hpp"

namespace tavlora {

// Shown when a game ends: records the result, grows the wrong-answer sector of the pie chart
// from nothing to its final size, labels both sectors, and offers replay, the menu and, where
// sharing works, Facebook and Twitter.
class GameOverScreen : public SimpleScreen {
public:
    static constexpr double ANIMATION_SPEED = 0.075;   // percentage points per millisecond
    // A gap of this length or more between two frames is a pause, which only records the time;
    // several in a row are a slow device's frames, each counted as this long.
    static constexpr std::int64_t TICK_GAP_MS = 500;
    static constexpr double MIN_LABEL_SCALE = 0.4;

    GameOverScreen();
    std::string screenName() const override { return "GameOverScreen"; }

    // Handed in by the game screen right before it sends "GOTO_GAMEOVER".
    void SetParameters(const std::string& difficulty, int perc, const std::string& workinglang,
                       const std::string& gamemode, const std::string& timerdisplaytext);

    void init() override;
    void activate() override;
    void relayout() override;
    void deactivate() override;

    // The texts the share buttons hand on, for the current game.
    std::string TwitterMessage() const;
    SocialShareUtil::ShareInput FacebookInput() const;

    int percent = 0;
    int badpercent = 0;
    std::string gamemode = GameStatics::gamemode_flashcard;
    std::string difficulty = "1";
    std::string workinglang = "EN";
    std::string timerdisplaytext;

    std::shared_ptr<PieChart> pie;
    std::shared_ptr<engine::Node> pieholder;
    std::shared_ptr<engine::Node> banner, replay, menu, facebook, twitter;
    std::shared_ptr<SimpleTextField> title, replaytext, menutext, percenttext, badpercenttext, resulttext;
    RelFrame frame;

    double drawnShare() const { return drawn_; }
    bool finished() const { return finished_; }

private:
    double drawn_ = 0;                 // the wrong share the chart shows now, in percent
    bool finished_ = false;            // the final update (labels added) was made
    std::int64_t previousTick_ = -1;   // ms of the showing's last frame tick; -1 before its first
    bool afterLongGap_ = false;        // the last frame tick came after a gap of TICK_GAP_MS or more
    engine::TimerId frameTick_ = 0;

    void DoLayout();
    void Translate();
    void onTick();
    void UpdateChart();
    void PlaceLabels(int degrees);
    void SizeLabel(SimpleTextField& label, int share);
    void onTap(engine::Event& e);
    std::string ReplaceMarkers(std::string text) const;
    static std::shared_ptr<SimpleTextField> Caption(engine::Node& button, double width);

    engine::Lifetime life_;
};

}  // namespace tavlora
