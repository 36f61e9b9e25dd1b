/*
 * Records what the code under test asks of the social extension and lets the test decide the
 * outcome. Public flags set the answers of the query methods, the vectors and the counter keep the
 * calls, and `send` delivers an outcome event.
 */
#pragma once
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/services/Social.hpp"

namespace engine {

// Test double: records every call; outcomes are sent by the test with the helpers below.
class FakeSocial final : public Social {
public:
    bool supported = true, facebook = true, loggedIn = false, tweetAvailable = true;
    bool throwOnInit = false;

    std::vector<std::string> initIds;
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> appEvents;
    int logins = 0;
    std::vector<std::string> lastPermissions;
    std::vector<FacebookPost> dialogs;
    std::vector<std::string> tweets;

    bool isSupported() const override { return supported; }
    bool facebookSupported() const override { return facebook; }
    // A refused init throws before the id is stored; the second argument is not recorded.
    void facebookInit(const std::string& appId, const std::string&) override {
        if (throwOnInit) throw std::runtime_error("init refused");
        initIds.push_back(appId);
    }
    void logAppEvent(const std::string& name, const std::map<std::string, std::string>& params) override {
        appEvents.emplace_back(name, params);
    }
    bool isLoggedIn() const override { return loggedIn; }
    // Counts the call and keeps only the latest permissions. `loggedIn` stays as it is until the
    // test sends LOGIN_SUCCEEDED.
    void login(const std::vector<std::string>& perms) override {
        ++logins;
        lastPermissions = perms;
    }
    void showShareDialog(const FacebookPost& post) override { dialogs.push_back(post); }
    bool tweetComposerAvailable() const override { return tweetAvailable; }
    void showTweetComposer(const std::string& text) override { tweets.push_back(text); }

    void send(const char* type, std::string data = {}) {
        // Set before the dispatch, so a listener that asks `isLoggedIn` already gets true.
        // Converting to std::string compares the text instead of the pointers.
        if (std::string(type) == LOGIN_SUCCEEDED) loggedIn = true;
        Event e(type, std::move(data));
        events().dispatch(e);
    }
};

}  // namespace engine
