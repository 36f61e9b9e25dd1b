/*
 * Names the events by which screens ask for another screen. The text itself is the event's type
 * and its spelling follows no single pattern, so dispatchers and listeners should both use these
 * constants, not literals.
 */
#pragma once
#include "framework/SimpleGameEvent.hpp"

namespace tavlora {

// The game's navigation requests on the shared bus; none carries data.
struct TavloraGameEvents : SimpleGameEvent {
    using SimpleGameEvent::SimpleGameEvent;

    static constexpr const char* GOTO_LANGUAGE = "GotoLanguageSelect";
    static constexpr const char* GOTO_FLASHCARDGAME = "GotoFlashCardGame";
    static constexpr const char* GOTO_SPELLINGGAME = "GotoSpellingGame";
    static constexpr const char* GOTO_SETTINGSSCREEN = "GotoSettings";
    static constexpr const char* GOTO_STATSSCREEN = "GotoStats";
    static constexpr const char* GOTO_MULTIPICTURE = "GOTO_MultiPicture";
    static constexpr const char* GOTO_GAMEOVER = "GOTO_GAMEOVER";
};

}  // namespace tavlora
