/*
 * Drives the sharing helper against a fake social service that records calls and lets a test send
 * login and dialog events by hand. Construction initialises the service and logs the activation; a
 * share then posts at once when logged in, or waits as the single pending post while a login runs.
 * The login's outcome either posts or drops it. Tests follow that path by counting logins and
 * dialogs and asking whether a share is still pending.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "../../support/ScopedDevice.hpp"
#include "../../support/GameTestSupport.hpp"
#include "engine/device/DeviceInfo.hpp"
#include "engine/services/FakeSocial.hpp"
#include "game/util/SocialShareUtil.hpp"

using engine::FakeSocial;
using tavlora::SocialShareUtil;

namespace {
// The tag goes into the header and description only, so those two fields tell which share reached
// the dialog.
SocialShareUtil::ShareInput post(const std::string& tag) {
    return {"header " + tag, "caption", "description " + tag, "https://example.org/", "https://example.org/p.png"};
}

// The fixed clock makes the logged time predictable. The object is built directly in the caller's
// variable, without a move, so it keeps the address it had in its constructor.
SocialShareUtil make(FakeSocial& fb) {
    return SocialShareUtil("android-id", "ios-id", fb, [] { return std::int64_t{1700000000123}; });
}
}  // namespace

TEST(SocialShareUtil, StartUpInitialisesFacebookAndReportsTheActivation) {
    testsupport::ScopedDevice scoped;
    engine::DeviceInfo& device = scoped.device;
    for (const char* os : {"Linux", "iPad OS 17"}) {
        // Must be set before `make`, because the app id is chosen during construction: "Linux"
        // gives the Android id, "iPad OS 17" the iOS one.
        device.osDescription = os;
        FakeSocial fb;
        auto share = make(fb);
        EXPECT_TRUE(share.ready);
        ASSERT_EQ(fb.initIds.size(), 1u);
        EXPECT_EQ(fb.initIds[0], std::string(os) == "Linux" ? "android-id" : "ios-id");
        ASSERT_EQ(fb.appEvents.size(), 1u);
        EXPECT_EQ(fb.appEvents[0].first, "fb_mobile_activate_app");
        // The clock's number arrives as decimal text.
        EXPECT_EQ(fb.appEvents[0].second.at("_logTime"), "1700000000123");
    }
}

TEST(SocialShareUtil, NotReadyWithoutExtensionFacebookOrWorkingInit) {
    testsupport::ScopedDevice device;
    FakeSocial none;
    none.supported = false;
    FakeSocial noFacebook;
    noFacebook.facebook = false;
    FakeSocial refusing;
    refusing.throwOnInit = true;
    // The three ways to end up not ready: no extension, no Facebook in it, and an init that
    // throws. In this state a share must neither start a login nor open a dialog.
    for (FakeSocial* fb : {&none, &noFacebook, &refusing}) {
        auto share = make(*fb);  // no exception escapes
        EXPECT_FALSE(share.ready);
        share.share(post("a"));
        EXPECT_EQ(fb->logins, 0);
        EXPECT_TRUE(fb->dialogs.empty());
    }
}

TEST(SocialShareUtil, LoggedInPostsAtOnce) {
    testsupport::ScopedDevice device;
    FakeSocial fb;
    // Set before `share`, which picks between posting and logging in by this state.
    fb.loggedIn = true;
    auto share = make(fb);
    share.share(post("a"));
    EXPECT_EQ(fb.logins, 0);
    ASSERT_EQ(fb.dialogs.size(), 1u);
    EXPECT_EQ(fb.dialogs[0].header, "header a");
    EXPECT_EQ(fb.dialogs[0].picture, "https://example.org/p.png");
    // A direct post leaves nothing behind that a later login event could post again.
    EXPECT_FALSE(share.pendingShare());
    share.share(std::nullopt);  // nothing to post
    EXPECT_EQ(fb.dialogs.size(), 1u);
}

TEST(SocialShareUtil, LoginSuccessPostsTheLatestPendingShare) {
    testsupport::ScopedDevice device;
    FakeSocial fb;
    auto share = make(fb);
    // Nobody is logged in, so this asks for a login and keeps the post; no dialog may open until
    // the success event arrives.
    share.share(post("first"));
    EXPECT_EQ(fb.logins, 1);
    EXPECT_EQ(fb.lastPermissions, std::vector<std::string>{"public_profile"});
    EXPECT_TRUE(fb.dialogs.empty());
    share.share(post("second"));  // a second tap before the login ended replaces the strings
    fb.send(FakeSocial::LOGIN_SUCCEEDED);
    // One dialog for two taps: there is a single pending place, not a queue, and the later post
    // wins.
    ASSERT_EQ(fb.dialogs.size(), 1u);
    EXPECT_EQ(fb.dialogs[0].header, "header second");
    EXPECT_EQ(fb.dialogs[0].description, "description second");
    EXPECT_FALSE(share.pendingShare());
    fb.send(FakeSocial::LOGIN_SUCCEEDED);  // a stray later login posts nothing more
    EXPECT_EQ(fb.dialogs.size(), 1u);
}

TEST(SocialShareUtil, CancelledOrFailedLoginDropsThePostAndANewTapLogsInAgain) {
    testsupport::ScopedDevice device;
    for (const char* outcome : {FakeSocial::LOGIN_CANCELLED, FakeSocial::LOGIN_FAILED}) {
        SCOPED_TRACE(outcome);
        FakeSocial fb;
        auto share = make(fb);
        share.share(post("a"));
        fb.send(outcome);
        // Both outcomes must clear the pending post, or the next successful login would publish
        // something the player had given up.
        EXPECT_FALSE(share.pendingShare());
        fb.send(FakeSocial::LOGIN_SUCCEEDED);  // nothing was waiting any more
        EXPECT_TRUE(fb.dialogs.empty());
        // Puts the fake back to logged out, whatever the events above did to it, so the next share
        // has to go through a login.
        fb.loggedIn = false;
        share.share(post("b"));
        // The count includes the login for the first post, so 2 means exactly one new request.
        EXPECT_EQ(fb.logins, 2);
        fb.send(FakeSocial::LOGIN_SUCCEEDED);
        ASSERT_EQ(fb.dialogs.size(), 1u);
        EXPECT_EQ(fb.dialogs[0].header, "header b");
    }
}

TEST(SocialShareUtil, DialogOutcomesAreOnlyTracedAndTweetsNeedTheComposer) {
    testsupport::ScopedDevice device;
    FakeSocial fb;
    fb.loggedIn = true;
    auto share = make(fb);
    share.share(post("a"));
    ASSERT_EQ(fb.dialogs.size(), 1u);
    // Each outcome gives its trace line and nothing else: no second dialog, no login, nothing
    // kept to post again.
    for (const auto& [outcome, message, trace] :
         {std::tuple<const char*, const char*, const char*>{FakeSocial::SHARE_FAILED, "network",
                                                            "The Share Dialog has failed:network"},
          {FakeSocial::SHARE_FINISHED, "{}", "Successfully posted to share dialog:{}"}}) {
        SCOPED_TRACE(outcome);
        // Created after the share and anew for each outcome, so it holds only the lines this event
        // causes.
        tavlora::testing::ConsoleCapture console;
        // The event's message ends up after the colon of the trace: "network" gives "The Share
        // Dialog has failed:network".
        fb.send(outcome, message);
        EXPECT_EQ(console.lines, std::vector<std::string>{trace});
        EXPECT_EQ(fb.dialogs.size(), 1u);
        EXPECT_EQ(fb.logins, 0);
        EXPECT_FALSE(share.pendingShare());
    }
    share.shareTweet("I played Spelling hard");
    // Without a composer the tweet is dropped, not kept for later, so the list below still holds
    // just the first text.
    fb.tweetAvailable = false;
    share.shareTweet("not shown");
    EXPECT_EQ(fb.tweets, std::vector<std::string>{"I played Spelling hard"});
}
