#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EventDispatcher.hpp"

namespace engine {

// What a Facebook share dialog posts.
struct FacebookPost {
    std::string header, caption, description, link, picture;
};

// The social-sharing extension: Facebook (app events, login, share dialog) and the Twitter
// composer. Outcomes arrive later as events on `events()`:
//   login: "loginSucceeded", "loginCancelled", "loginFailed" (data: std::string message)
//   share dialog: "shareCancelled", "shareFailed" (data: std::string message),
//                 "shareFinished" (data: std::string, the service's answer as JSON text)
class Social {
public:
    static constexpr const char* LOGIN_SUCCEEDED = "loginSucceeded";
    static constexpr const char* LOGIN_CANCELLED = "loginCancelled";
    static constexpr const char* LOGIN_FAILED = "loginFailed";
    static constexpr const char* SHARE_CANCELLED = "shareCancelled";
    static constexpr const char* SHARE_FAILED = "shareFailed";
    static constexpr const char* SHARE_FINISHED = "shareFinished";

    virtual ~Social() = default;
    virtual bool isSupported() const = 0;
    virtual bool facebookSupported() const = 0;
    virtual void facebookInit(const std::string& appId, const std::string& second) = 0;
    virtual void logAppEvent(const std::string& name, const std::map<std::string, std::string>& params) = 0;
    virtual bool isLoggedIn() const = 0;
    virtual void login(const std::vector<std::string>& readPermissions) = 0;
    virtual void showShareDialog(const FacebookPost& post) = 0;
    virtual bool tweetComposerAvailable() const = 0;
    virtual void showTweetComposer(const std::string& text) = 0;

    EventDispatcher& events() { return events_; }

    static Social& global();
    static void setGlobal(Social* s);

private:
    EventDispatcher events_;
};

// Desktop: supported and always logged in; a post opens the service's web share address.
// With a share log, the addresses are appended to that file instead of being opened.
class DesktopSocial final : public Social {
public:
    using Opener = std::function<bool(const std::string& url, std::string& error)>;
    // `opener` opens an address in the browser (the SDL one in the game).
    explicit DesktopSocial(Opener opener, std::optional<std::filesystem::path> shareLog = std::nullopt);

    bool isSupported() const override { return true; }
    bool facebookSupported() const override { return true; }
    void facebookInit(const std::string&, const std::string&) override {}
    void logAppEvent(const std::string&, const std::map<std::string, std::string>&) override {}
    bool isLoggedIn() const override { return true; }
    void login(const std::vector<std::string>&) override;
    void showShareDialog(const FacebookPost& post) override;
    bool tweetComposerAvailable() const override { return true; }
    void showTweetComposer(const std::string& text) override;

    static std::string facebookShareUrl(const FacebookPost& post);
    static std::string tweetUrl(const std::string& text);

private:
    Opener opener_;
    std::optional<std::filesystem::path> shareLog_;
    std::string logged_;
    bool open(const std::string& url, std::string& error);
};

// RFC 3986 percent-encoding: everything but letters, digits and "-._~" (UTF-8 bytes one by one).
std::string percentEncode(const std::string& text);

}  // namespace engine
