#pragma once
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/speech/Speech.hpp"

namespace engine {

// The speech of headless runs and tests: says nothing, keeps every utterance. With a log file,
// each utterance is also written there as one line "lang<TAB>text" (the file is replaced
// atomically as it grows, and starts empty). Every language has a voice unless taken away.
class RecordingSpeech final : public Speech {
public:
    struct Utterance {
        std::string lang, text;
        bool operator==(const Utterance&) const = default;
    };

    explicit RecordingSpeech(std::optional<std::filesystem::path> log = std::nullopt);

    void speak(const std::string& text, const std::string& lang) override;
    void stop() override { ++stops_; }
    bool hasVoice(const std::string& lang) const override;

    const std::vector<Utterance>& utterances() const { return said_; }
    int stops() const { return stops_; }
    void clear() { said_.clear(), stops_ = 0; }
    // Takes away (or gives back) the voices of a language's primary subtag ("da"), as a device
    // without them; listeners hear VOICES_CHANGED.
    void setVoiceMissing(const std::string& primaryLang, bool missing = true);

private:
    std::optional<std::filesystem::path> log_;
    std::string logged_;
    std::vector<Utterance> said_;
    std::set<std::string> missing_;
    int stops_ = 0;
};

}  // namespace engine
