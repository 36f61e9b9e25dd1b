/*
 * Shares posts from the desktop by building web addresses and passing them to a browser opener, or
 * to a log file when one is set. Both share methods go through `open`; the Facebook dialog turns
 * its result into an event, while the tweet composer reports nothing. The file also holds the
 * process-wide instance with its inert fallback.
 */
#include "engine/services/Social.hpp"

#include <cstdio>

#include "engine/services/JsonText.hpp"
#include "engine/storage/Storage.hpp"

namespace engine {

namespace {
Social* g_social = nullptr;

// Used when nothing was installed (tests of code that never shares): opens nothing.
class UnsupportedSocial final : public Social {
public:
    bool isSupported() const override { return false; }
    bool facebookSupported() const override { return false; }
    void facebookInit(const std::string&, const std::string&) override {}
    void logAppEvent(const std::string&, const std::map<std::string, std::string>&) override {}
    bool isLoggedIn() const override { return false; }
    void login(const std::vector<std::string>&) override {}
    void showShareDialog(const FacebookPost&) override {}
    bool tweetComposerAvailable() const override { return false; }
    void showTweetComposer(const std::string&) override {}
};
}  // namespace

Social& Social::global() {
    if (g_social) return *g_social;
    static UnsupportedSocial none;
    return none;
}

// Stores the bare pointer without taking ownership; null brings the fallback back.
void Social::setGlobal(Social* s) { g_social = s; }

std::string percentEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string o;
    // Unsigned, so that `c >> 4` stays within 0 to 15 for bytes above 0x7F. "é" is the bytes C3 A9
    // and becomes %C3%A9; a space becomes %20.
    for (unsigned char c : text) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '.' || c == '_' || c == '~';
        if (plain) {
            o += static_cast<char>(c);
        } else {
            o += '%';
            o += hex[c >> 4];
            o += hex[c & 15];
        }
    }
    return o;
}

DesktopSocial::DesktopSocial(Opener opener, std::optional<std::filesystem::path> shareLog)
    : opener_(std::move(opener)), shareLog_(std::move(shareLog)) {
    // Empties a log left from before, matching `logged_`, which starts empty.
    if (shareLog_) Storage::writeFileAtomic(*shareLog_, "");
}

void DesktopSocial::login(const std::vector<std::string>&) {
    // Always logged in on the desktop; answer like a service would.
    Event e(LOGIN_SUCCEEDED);
    events().dispatch(e);
}

// Header and description are joined by a line break only when both are present: "A" and "B" give
// quote=A%0AB. Caption and picture are not part of the address.
std::string DesktopSocial::facebookShareUrl(const FacebookPost& post) {
    std::string quote = post.header;
    if (!post.description.empty()) quote += (quote.empty() ? "" : "\n") + post.description;
    return "https://www.facebook.com/sharer/sharer.php?u=" + percentEncode(post.link) + "&quote=" + percentEncode(quote);
}

std::string DesktopSocial::tweetUrl(const std::string& text) {
    return "https://twitter.com/intent/tweet?text=" + percentEncode(text);
}

bool DesktopSocial::open(const std::string& url, std::string& error) {
    if (shareLog_) {
        // The atomic write replaces the whole file, so all addresses so far are kept in memory and
        // written again. An address whose write failed is still in `logged_` and goes out with the
        // next successful write.
        logged_ += url + "\n";
        if (Storage::writeFileAtomic(*shareLog_, logged_)) return true;
        error = "cannot write the share log";
        return false;
    }
    // An empty std::function would throw when called.
    if (!opener_) {
        error = "no browser";
        return false;
    }
    return opener_(url, error);
}

void DesktopSocial::showShareDialog(const FacebookPost& post) {
    std::string url = facebookShareUrl(post), error;
    if (open(url, error)) {
        // The address is quoted as JSON because listeners expect JSON text as this event's data; a
        // failure carries the plain message instead.
        Event e(SHARE_FINISHED, "{\"url\":" + json::quote(url) + "}");
        events().dispatch(e);
    } else {
        Event e(SHARE_FAILED, error);
        events().dispatch(e);
    }
}

void DesktopSocial::showTweetComposer(const std::string& text) {
    std::string error;
    open(tweetUrl(text), error);
}

}  // namespace engine
