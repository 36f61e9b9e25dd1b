#include "engine/platform/speechd/SpeechDispatcher.hpp"

#include <speech-dispatcher/libspeechd.h>

#include <cstdlib>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/AsciiText.hpp"
#include "engine/core/Console.hpp"
#include "engine/platform/SharedLibrary.hpp"

namespace engine::speechd {

namespace {

void log(const std::string& s) { console::write("Speech: " + s); }

// libspeechd is opened on the first connection, not linked: the game runs where it is missing.
struct SpdApi {
    decltype(&spd_open2) open2 = nullptr;
    decltype(&spd_close) close = nullptr;
    decltype(&spd_say) say = nullptr;
    decltype(&spd_cancel) cancel = nullptr;
    decltype(&spd_set_language) setLanguage = nullptr;
    decltype(&spd_list_synthesis_voices) listVoices = nullptr;
    decltype(&free_spd_voices) freeVoices = nullptr;
    std::string error;  // why it could not be loaded (empty: loaded)
};

// Loaded once, by the worker of the first connection; never unloaded.
const SpdApi& spd() {
    static const SpdApi api = [] {
        SpdApi a;
        dl::SharedLibrary lib("libspeechd.so.2");
        lib.bind("spd_open2", a.open2).bind("spd_close", a.close).bind("spd_say", a.say).bind("spd_cancel", a.cancel);
        lib.bind("spd_set_language", a.setLanguage).bind("spd_list_synthesis_voices", a.listVoices);
        lib.bind("free_spd_voices", a.freeVoices);
        a.error = lib.whyNot("speech-dispatcher's client library");
        return a;
    }();
    return api;
}

// What the worker found: a connection and the languages of the voices the service lists.
struct Opened {
    SPDConnection* connection = nullptr;
    std::set<std::string> languages;  // primary subtags, lower case; empty: the service lists none
    std::string error;
};

std::string primaryOf(const std::string& lang) { return ascii::lower(lang.substr(0, lang.find_first_of("-_"))); }

Opened connect(const SpeechDispatcherOptions& options) {
    Opened o;
    const SpdApi& api = spd();
    if (!api.error.empty()) {
        o.error = api.error;
        return o;
    }
    // Without an address the library finds the user's session service itself.
    SPDConnectionAddress address{};
    std::string socketPath;
    const std::string unixPrefix = "unix_socket:";
    if (!options.address.empty()) {
        if (options.address.rfind(unixPrefix, 0) != 0) {
            o.error = "speech-dispatcher address not understood (only unix_socket:PATH): " + options.address;
            return o;
        }
        socketPath = options.address.substr(unixPrefix.size());
        address.method = SPD_METHOD_UNIX_SOCKET;
        address.unix_socket_name = socketPath.data();
    }
    char* error = nullptr;
    o.connection = api.open2("tavlora", "words", nullptr, SPD_MODE_SINGLE, options.address.empty() ? nullptr : &address,
                             options.autospawn ? 1 : 0, &error);
    if (!o.connection) {
        o.error = std::string("no connection to speech-dispatcher: ") + (error ? error : "unknown error");
        std::free(error);
        return o;
    }
    std::free(error);
    if (SPDVoice** voices = api.listVoices(o.connection)) {
        for (SPDVoice** v = voices; *v; ++v)
            if ((*v)->language) o.languages.insert(primaryOf((*v)->language));
        api.freeVoices(voices);
    }
    return o;
}

class DispatcherSpeech final : public Speech {
public:
    DispatcherSpeech(SpeechPoster post, SpeechDispatcherOptions options) : state_(std::make_shared<State>()) {
        // The connection is made away from the main thread: starting the service may take a while.
        worker_ = std::thread([post = std::move(post), options = std::move(options), state = state_] {
            auto opened = std::make_shared<Opened>(connect(options));
            const bool delivered = post([state, opened] {
                if (state->owner) state->owner->takeOver(std::move(*opened));
                else if (opened->connection) spd().close(opened->connection);
            });
            if (!delivered && opened->connection) spd().close(opened->connection);
        });
        state_->owner = this;
    }

    ~DispatcherSpeech() override {
        // A worker still connecting is not waited for (starting the service and listing its
        // voices can take a while): it closes its connection itself when nobody takes it over.
        state_->owner = nullptr;
        if (worker_.joinable()) worker_.detach();
        if (conn_) spd().close(conn_);
    }

    void speak(const std::string& text, const std::string& lang) override {
        if (!conn_ || text.empty()) return;
        const SpdApi& api = spd();
        api.cancel(conn_);
        if (api.setLanguage(conn_, lang.c_str()) != 0 || api.say(conn_, SPD_TEXT, text.c_str()) < 0) lost();
    }

    void stop() override {
        if (conn_) spd().cancel(conn_);
    }

    bool hasVoice(const std::string& lang) const override {
        // A service that lists no voices (some output modules do not) is trusted with every language.
        return conn_ && (languages_.empty() || languages_.count(primaryOf(lang)) > 0);
    }

private:
    // Shared with the worker, which may finish after this object is gone.
    struct State {
        DispatcherSpeech* owner = nullptr;  // read and written on the main thread only
    };

    void takeOver(Opened opened) {
        if (!opened.connection) {
            log(opened.error + "; words are not spoken");
            return;
        }
        conn_ = opened.connection;
        languages_ = std::move(opened.languages);
        std::string list;
        for (const auto& l : languages_) list += (list.empty() ? "" : " ") + l;
        log("speech-dispatcher connected; voices for " + (list.empty() ? std::string("every language (none listed)") : list));
        Event e(VOICES_CHANGED);
        events().dispatch(e);
    }

    void lost() {
        log("speech-dispatcher stopped answering; words are no longer spoken");
        spd().close(conn_);
        conn_ = nullptr;
        Event e(VOICES_CHANGED);
        events().dispatch(e);
    }

    std::shared_ptr<State> state_;
    std::thread worker_;
    SPDConnection* conn_ = nullptr;
    std::set<std::string> languages_;
};

}  // namespace

std::unique_ptr<Speech> createSpeechDispatcher(SpeechPoster post, SpeechDispatcherOptions options) {
    return std::make_unique<DispatcherSpeech>(std::move(post), std::move(options));
}

}  // namespace engine::speechd
