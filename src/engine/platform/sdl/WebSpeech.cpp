#include "engine/platform/sdl/WebSpeech.hpp"

#ifdef __EMSCRIPTEN__
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Console.hpp"

extern "C" {  // web/speech.js
int tavlora_speech_start();
int tavlora_speech_revision();
char* tavlora_speech_voices();
void tavlora_speech_speak(const char* text, const char* lang, int voice);
void tavlora_speech_stop();
}

namespace engine::sdl::web {

namespace {

class WebSpeech final : public Speech {
public:
    explicit WebSpeech(Scheduler& scheduler) : scheduler_(scheduler) {
        if (!tavlora_speech_start()) {
            console::write("Speech: this browser has no speech synthesis; words are not spoken");
            return;
        }
        readVoices();
        // The browser lists its voices late (and again when they change): a frame reads the new
        // list once the page has seen it change. Only then is a frame wanted, so a resting game
        // stays idle while it waits.
        frame_ = scheduler_.onFrame(
            [this](double) {
                if (tavlora_speech_revision() == revision_) return;
                readVoices();
                Event e(VOICES_CHANGED);
                events().dispatch(e);
            },
            [this] { return tavlora_speech_revision() != revision_; });
    }

    ~WebSpeech() override {
        if (frame_) scheduler_.removeFrame(frame_);
    }

    void speak(const std::string& text, const std::string& lang) override {
        const int voice = chooseVoice(voices_, lang);
        if (voice < 0 || text.empty()) return;
        tavlora_speech_speak(text.c_str(), lang.c_str(), voice);
    }

    void stop() override { tavlora_speech_stop(); }

    bool hasVoice(const std::string& lang) const override { return chooseVoice(voices_, lang) >= 0; }

private:
    void readVoices() {
        revision_ = tavlora_speech_revision();
        voices_.clear();
        // One voice per line: its language, a tab, 1 when it works offline.
        char* list = tavlora_speech_voices();
        std::istringstream in(list ? list : "");
        std::free(list);
        std::string line;
        while (std::getline(in, line)) {
            auto tab = line.find('\t');
            if (tab == std::string::npos) continue;
            voices_.push_back({line.substr(0, tab), line.substr(tab + 1) == "1"});
        }
        console::write("Speech: the browser lists " + std::to_string(voices_.size()) + " voices");
    }

    Scheduler& scheduler_;
    TimerId frame_ = 0;
    int revision_ = -1;
    std::vector<VoiceInfo> voices_;
};

}  // namespace

std::unique_ptr<Speech> createWebSpeech(Scheduler& scheduler) { return std::make_unique<WebSpeech>(scheduler); }

}  // namespace engine::sdl::web
#endif
