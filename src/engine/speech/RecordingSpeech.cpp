/*
 * Keeps utterances in memory and, if asked, in a log file. Voice checks use only the lower-case
 * primary subtag, so taking away "en" also silences "en_GB". An utterance without a voice is
 * neither kept nor logged.
 */
#include "engine/speech/RecordingSpeech.hpp"

#include "engine/core/AsciiText.hpp"
#include "engine/core/Console.hpp"
#include "engine/storage/Storage.hpp"

namespace engine {

namespace {
std::string primaryOf(const std::string& lang) { return ascii::lower(lang.substr(0, lang.find_first_of("-_"))); }

// One line per utterance: a tab or a line end inside the text would break it.
std::string oneLine(std::string s) {
    for (char& c : s)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return s;
}
}  // namespace

RecordingSpeech::RecordingSpeech(std::optional<std::filesystem::path> log) : log_(std::move(log)) {
    if (log_ && !Storage::writeFileAtomic(*log_, "")) console::write("Speech: cannot write the speech log " + log_->string());
}

void RecordingSpeech::speak(const std::string& text, const std::string& lang) {
    if (!hasVoice(lang)) return;
    said_.push_back({lang, text});
    if (!log_) return;
    // Each write replaces the whole file, so logged_ carries every earlier line too; clear() does
    // not touch it.
    logged_ += oneLine(lang) + "\t" + oneLine(text) + "\n";
    if (!Storage::writeFileAtomic(*log_, logged_)) console::write("Speech: cannot write the speech log " + log_->string());
}

bool RecordingSpeech::hasVoice(const std::string& lang) const { return !missing_.count(primaryOf(lang)); }

void RecordingSpeech::setVoiceMissing(const std::string& primaryLang, bool missing) {
    if (missing) missing_.insert(primaryOf(primaryLang));
    else missing_.erase(primaryOf(primaryLang));
    // Sent after the update, so listeners that call hasVoice() see the new state, and sent even
    // when the set did not change.
    Event e(VOICES_CHANGED);
    events().dispatch(e);
}

}  // namespace engine
