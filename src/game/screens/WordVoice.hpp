#pragma once
#include <set>
#include <string>

namespace engine { class Speech; }

namespace tavlora {

// Speaks the learning language's words with the device's speech, honouring the Voice switch of
// "SaveState.dat" (`voiceOn`, on unless stored off). Effects off does not silence it.
class WordVoice {
public:
    static constexpr const char* SAVE_FILE = "SaveState.dat";

    // The BCP-47 tag a learning-language code is spoken in ("NL" -> "nl-NL"); empty for a code
    // that is none of the seven.
    static std::string speechLanguage(const std::string& learningLang);

    // The game's voice, speaking with Speech::global().
    static WordVoice& instance();

    bool voiceOn = true;

    // Whether a word of `learningLang` can be spoken now: Voice is on and the device has a voice
    // for the language. When it has none, or no speech at all, a log line says so (once a language).
    bool canSpeak(const std::string& learningLang);
    // Speaks `word` as the word file writes it, replacing what is still being said; nothing when
    // canSpeak is false.
    void speak(const std::string& word, const std::string& learningLang);
    void stop();
    // Reads the switch again (after the settings were saved).
    void reload();

private:
    WordVoice();
    std::set<std::string> reportedMissing_;
};

}  // namespace tavlora
