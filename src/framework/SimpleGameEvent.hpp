#pragma once
#include <any>
#include <string>

#include "engine/core/Event.hpp"

namespace tavlora {

// The record sent on the shared bus: a type and optional data. Bus events neither bubble nor
// can be cancelled.
struct SimpleGameEvent : engine::Event {
    using engine::Event::Event;

    static constexpr const char* SCREEN_LOADED = "ScreenLoaded";
    static constexpr const char* SCREEN_CHANGED = "screenChanged";
    static constexpr const char* LEVEL_SELECTED = "LevelSelected";
    static constexpr const char* GOTO_GAME = "GotoGame";
    static constexpr const char* GOTO_MENU = "GotoMenu";
    static constexpr const char* GOTO_HIGHSCORE = "gotoHighscore";
    static constexpr const char* SCORE_UPDATED = "scoreUpdated";
    static constexpr const char* MUTE = "mute";
    static constexpr const char* UNMUTE = "unmute";
    static constexpr const char* CONFIG_LOADED = "configLoaded";
    // Start-up stopped for good; data: what the player is told (a std::string).
    static constexpr const char* STARTUP_STOPPED = "startupStopped";
    static constexpr const char* DIMENSIONS_UPDATED = "dimensionsUpdated";
    static constexpr const char* ANDROID_BACK_BUTTON_PRESSED = "androidBackButtonPressed";
    static constexpr const char* SHOW_INSTRUCTIONS = "showInstructions";
    static constexpr const char* CLOSE_POPUP = "closePopup";
    static constexpr const char* COMPETITION_FINISHED = "competitionFinished";
    static constexpr const char* TRAINING_FINISHED = "trainingFinished";
    static constexpr const char* INGAME_CLOSED = "ingameClosed";
    static constexpr const char* INGAME_OPENED = "ingameOpened";
    static constexpr const char* HINTS_CHANGED = "hintsChanged";
    // Differs from INGAME_CLOSED by one letter only, and a mix-up of the two still compiles.
    static constexpr const char* INGAME_CLOSE = "ingameClose";
    static constexpr const char* PLAYDIRECTION_CHANGED = "playdirectionChanged";
};

}  // namespace tavlora
