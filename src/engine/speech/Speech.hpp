#pragma once
#include <string>
#include <vector>

#include "engine/core/EventDispatcher.hpp"

namespace engine {

// The device's speech: says a text aloud in a language with one of the voices the device has.
// Languages are BCP-47 tags ("nl-NL", "en-GB"). Speaking replaces whatever is still being said.
// Which languages have a voice may change while the game runs (a browser lists its voices late,
// the desktop's speech service answers after it connected): VOICES_CHANGED is dispatched on
// `events()` then.
class Speech {
public:
    static constexpr const char* VOICES_CHANGED = "voicesChanged";

    virtual ~Speech() = default;
    virtual void speak(const std::string& text, const std::string& lang) = 0;
    virtual void stop() = 0;
    virtual bool hasVoice(const std::string& lang) const = 0;

    EventDispatcher& events() { return events_; }

    // The running game's speech; asking before a runtime or a test installed one stops debug
    // builds (release builds get a speech without voices).
    static Speech& global();
    static void setGlobal(Speech* s);

private:
    EventDispatcher events_;
};

// A speech without any voice: what the game gets where the device offers none.
class NoSpeech final : public Speech {
public:
    void speak(const std::string&, const std::string&) override {}
    void stop() override {}
    bool hasVoice(const std::string&) const override { return false; }
};

// The tags a voice may have to speak `lang`, best first: the tag itself, the same language's
// other common regions, then the bare language ("en-GB" -> en-GB, en-US, en-AU, …, en).
std::vector<std::string> languageFallbacks(const std::string& lang);

// One voice a device offers: its language tag and whether it works offline.
struct VoiceInfo {
    std::string lang;
    bool local = true;
};

// The voice to speak `lang` with: the one whose language comes first among languageFallbacks
// (any other region of the same language after those), an offline one before one that needs the
// network. -1 when none speaks the language. Tags compare without regard to case or "_" for "-".
int chooseVoice(const std::vector<VoiceInfo>& voices, const std::string& lang);

}  // namespace engine
