/*
 * Carries one post at a time from share() to the share dialog. share() stores it in pending_, then
 * either runs shareNow() directly or starts a login whose success listener runs it. shareNow()
 * turns pending_ into a post, clears it and opens the dialog, so pending_ is how the two stages
 * hand over. share() does nothing until the constructor has set ready, which needs a supported
 * extension and a finished Facebook initialisation; tweets depend on neither ready nor pending_.
 */
#include "game/util/SocialShareUtil.hpp"

#include <chrono>
#include <exception>
#include <typeinfo>

#include "engine/services/Social.hpp"
#include "framework/utils/Device.hpp"
#include "framework/utils/Trace.hpp"

namespace tavlora {

namespace {
std::int64_t systemMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string messageOf(const engine::Event& e) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so an event
    // carrying other data reads as an empty message.
    if (auto* s = std::any_cast<std::string>(&e.data)) return *s;
    return {};
}
}  // namespace

SocialShareUtil::SocialShareUtil(const std::string& androidId, const std::string& iosId)
    : SocialShareUtil(androidId, iosId, engine::Social::global()) {}

// An empty wallClockMs falls back to systemMs, so wallClock_ can be called without a check.
SocialShareUtil::SocialShareUtil(const std::string& androidId, const std::string& iosId, engine::Social& social,
                                 WallClock wallClockMs)
    : social_(social), wallClock_(wallClockMs ? std::move(wallClockMs) : WallClock(systemMs)) {
    const std::string& id = Device::is_iOS() ? iosId : androidId;
    Trace("SocialShareUtil id", id);
    try {
        if (!social_.isSupported()) {
            Trace("Social extension not supported");
            return;
        }
        if (!social_.facebookSupported()) {
            Trace("Facebook not supported");
            return;
        }
        social_.facebookInit(id, "");
        reportActivation();
        // Set last, so an early return or a throwing facebookInit leaves sharing off. A failed
        // activation report does not, as reportActivation catches its own standard exceptions.
        ready = true;
    } catch (const std::exception& e) {
        Trace(typeid(e).name(), e.what());
    }
}

void SocialShareUtil::reportActivation() {
    try {
        if (!social_.isSupported()) return;
        social_.logAppEvent("fb_mobile_activate_app", {{"_logTime", std::to_string(wallClock_())}});
    } catch (const std::exception& e) {
        Trace(typeid(e).name(), e.what());
    }
}

void SocialShareUtil::share(const std::optional<ShareInput>& shareInput) {
    Trace("start share");
    if (!ready || !shareInput) return;
    try {
        Trace("start share2");
        // Replaces a post that still waits for a login, so a later success shares the newest one.
        pending_ = shareInput;
        if (!social_.isLoggedIn()) {
            Trace("not logged in");
            auto& ev = social_.events();
            loginLife_.subscribe(ev, engine::Social::LOGIN_SUCCEEDED, [this](engine::Event&) {
                Trace("login succeeded");
                loginLife_.reset();
                shareNow();
            }, this);
            auto drop = [this](engine::Event& e) {
                Trace("login ended without success", messageOf(e));
                loginLife_.reset();
                pending_.reset();
            };
            loginLife_.subscribe(ev, engine::Social::LOGIN_CANCELLED, drop, this);
            loginLife_.subscribe(ev, engine::Social::LOGIN_FAILED, drop, this);
            // Subscribed before asking, so an extension that answers at once is heard.
            social_.login({"public_profile"});
        } else {
            Trace("try share");
            shareNow();
        }
    } catch (const std::exception& e) {
        Trace("try share error", typeid(e).name(), e.what());
    }
}

void SocialShareUtil::shareNow() {
    try {
        if (!pending_) return;
        Trace("shareNow");
        const ShareInput& in = *pending_;
        engine::FacebookPost post{in[0], in[1], in[2], in[3], in[4]};
        auto& ev = social_.events();
        life_.subscribe(ev, engine::Social::SHARE_CANCELLED, [](engine::Event&) { Trace("The Share Dialog was canceled."); },
                        this);
        life_.subscribe(ev, engine::Social::SHARE_FAILED,
                        [](engine::Event& e) { Trace("The Share Dialog has failed:" + messageOf(e)); }, this);
        life_.subscribe(ev, engine::Social::SHARE_FINISHED,
                        [](engine::Event& e) { Trace("Successfully posted to share dialog:" + messageOf(e)); }, this);
        // `in` refers into pending_, so it must not be used past this point. Clearing before the
        // dialog opens means that a throw from it leaves no post behind for a later login.
        pending_.reset();
        social_.showShareDialog(post);
    } catch (const std::exception& e) {
        Trace("try share error", typeid(e).name(), e.what());
    }
}

void SocialShareUtil::shareTweet(const std::string& message) {
    if (social_.isSupported() && social_.tweetComposerAvailable()) social_.showTweetComposer(message);
}

}  // namespace tavlora
