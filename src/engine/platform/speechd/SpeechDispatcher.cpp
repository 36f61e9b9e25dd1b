#include "engine/platform/speechd/SpeechDispatcher.hpp"

#include <speech-dispatcher/libspeechd.h>

#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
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

class DispatcherSpeech;

// What the main thread asks of the connection: the latest wish only. A new utterance replaces
// one not yet sent (it would be cut off at once anyway), and so does a stop.
struct Wish {
    bool speak = false;
    std::string text, lang;
};

// Between the main thread and the worker that owns the connection.
struct Channel {
    std::mutex mutex;
    std::condition_variable changed;
    std::optional<Wish> next;
    bool closing = false;      // the speech object is gone: close the connection and end
    DispatcherSpeech* owner = nullptr;  // read and written on the main thread only
};

class DispatcherSpeech final : public Speech {
public:
    DispatcherSpeech(SpeechPoster post, SpeechDispatcherOptions options) : channel_(std::make_shared<Channel>()) {
        channel_->owner = this;
        // Every call into the service happens on this worker: connecting may start the service,
        // and each command waits for its reply, which a service that hangs never sends. The
        // main thread only leaves wishes, so a silent service costs the game nothing but its voice.
        worker_ = std::thread([post = std::move(post), options = std::move(options), channel = channel_] {
            Opened opened = connect(options);
            SPDConnection* conn = opened.connection;
            auto report = std::make_shared<Opened>(std::move(opened));
            report->connection = nullptr;   // the connection stays with this thread
            const bool connected = conn != nullptr;
            if (!post([channel, report, connected] {
                    if (channel->owner) channel->owner->connected(std::move(*report), connected);
                }) ||
                !connected) {
                if (conn) spd().close(conn);
                return;
            }
            serve(conn, channel, post);
        });
    }

    ~DispatcherSpeech() override {
        // The worker is not waited for: it may be inside a call the service never answers. It
        // closes the connection itself once that call returns.
        {
            std::lock_guard lock(channel_->mutex);
            channel_->owner = nullptr;
            channel_->closing = true;
        }
        channel_->changed.notify_one();
        if (worker_.joinable()) worker_.detach();
    }

    void speak(const std::string& text, const std::string& lang) override {
        if (!connected_ || text.empty()) return;
        wish(Wish{true, text, lang});
    }

    void stop() override {
        if (connected_) wish(Wish{});
    }

    bool hasVoice(const std::string& lang) const override {
        // A service that lists no voices (some output modules do not) is trusted with every language.
        return connected_ && (languages_.empty() || languages_.count(primaryOf(lang)) > 0);
    }

private:
    void wish(Wish w) {
        {
            std::lock_guard lock(channel_->mutex);
            channel_->next = std::move(w);
        }
        channel_->changed.notify_one();
    }

    // The worker's loop: each wish in turn, the newest one when several came while it waited.
    static void serve(SPDConnection* conn, const std::shared_ptr<Channel>& channel, const SpeechPoster& post) {
        const SpdApi& api = spd();
        for (;;) {
            Wish w;
            {
                std::unique_lock lock(channel->mutex);
                channel->changed.wait(lock, [&] { return channel->next || channel->closing; });
                if (channel->closing) break;
                w = std::move(*channel->next);
                channel->next.reset();
            }
            api.cancel(conn);
            if (w.speak && (api.setLanguage(conn, w.lang.c_str()) != 0 || api.say(conn, SPD_TEXT, w.text.c_str()) < 0)) {
                post([channel] {
                    if (channel->owner) channel->owner->lost();
                });
                break;
            }
        }
        api.close(conn);
    }

    void connected(Opened opened, bool ok) {
        if (!ok) {
            log(opened.error + "; words are not spoken");
            return;
        }
        connected_ = true;
        languages_ = std::move(opened.languages);
        std::string list;
        for (const auto& l : languages_) list += (list.empty() ? "" : " ") + l;
        log("speech-dispatcher connected; voices for " + (list.empty() ? std::string("every language (none listed)") : list));
        Event e(VOICES_CHANGED);
        events().dispatch(e);
    }

    void lost() {
        if (!connected_) return;
        log("speech-dispatcher stopped answering; words are no longer spoken");
        connected_ = false;
        Event e(VOICES_CHANGED);
        events().dispatch(e);
    }

    std::shared_ptr<Channel> channel_;
    std::thread worker_;
    bool connected_ = false;
    std::set<std::string> languages_;
};

}  // namespace

std::unique_ptr<Speech> createSpeechDispatcher(SpeechPoster post, SpeechDispatcherOptions options) {
    return std::make_unique<DispatcherSpeech>(std::move(post), std::move(options));
}

}  // namespace engine::speechd
