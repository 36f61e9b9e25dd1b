/*
 * Turns a learning-language code into a speech tag and hands the word to the device's speech when
 * the Voice switch is on and the device has a voice for that tag. speak goes through canSpeak each
 * time, so a changed switch or voice list counts from the next word on. reload takes the switch
 * from the save file and cuts off speech at once when it is off.
 */
#include "game/screens/WordVoice.hpp"

#include "engine/device/DeviceInfo.hpp"
#include "engine/speech/Speech.hpp"
#include "framework/utils/Log.hpp"
#include "game/util/ConfigReader.hpp"

namespace tavlora {

std::string WordVoice::speechLanguage(const std::string& learningLang) {
    static const std::pair<const char*, const char*> tags[] = {{"NL", "nl-NL"}, {"EN", "en-GB"}, {"DE", "de-DE"},
                                                               {"DA", "da-DK"}, {"FR", "fr-FR"}, {"ES", "es-ES"},
                                                               {"SV", "sv-SE"}};
    for (auto [code, tag] : tags)
        if (learningLang == code) return tag;
    return "";
}

WordVoice& WordVoice::instance() {
    // One per device, as the sound box: a new runtime (a new test) reads its own settings.
    static WordVoice* voice = nullptr;
    static std::uint64_t device = 0;
    engine::DeviceInfo& now = engine::DeviceInfo::global();
    if (!voice || device != now.instanceId) {
        delete voice;
        device = now.instanceId;
        voice = new WordVoice();
    }
    return *voice;
}

WordVoice::WordVoice() { reload(); }

void WordVoice::reload() {
    ConfigReader reader;
    reader.readConfig(SAVE_FILE);
    voiceOn = reader.tryGetBool("voiceOn", true);
    if (!voiceOn) stop();
}

bool WordVoice::canSpeak(const std::string& learningLang) {
    if (!voiceOn) return false;
    const std::string tag = speechLanguage(learningLang);
    if (!tag.empty() && engine::Speech::global().hasVoice(tag)) {
        // Forgetting the tag lets the warning below be logged again should the voice disappear
        // later.
        reportedMissing_.erase(tag);
        return true;
    }
    // insert tells whether the tag was new, so asking repeatedly for "nl-NL" logs a single
    // warning.
    if (reportedMissing_.insert(tag).second)
        Log::warning("No voice for " + (tag.empty() ? learningLang : tag) +
                     " on this device: its words are not spoken and the speaker button is hidden");
    return false;
}

void WordVoice::speak(const std::string& word, const std::string& learningLang) {
    if (word.empty() || !canSpeak(learningLang)) return;
    engine::Speech::global().speak(word, speechLanguage(learningLang));
}

void WordVoice::stop() { engine::Speech::global().stop(); }

}  // namespace tavlora
