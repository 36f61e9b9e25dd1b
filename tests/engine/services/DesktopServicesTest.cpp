/*
 * Exercises the desktop versions of analytics and social sharing through the text they produce.
 * Reports sent to a tracker and shares made with a log path end up in a temporary file, which is
 * read back and compared in full, so field order and line ends matter. The sharing tests also
 * inject the function that would open a browser, and subscribe to the outcome events before
 * starting a dialog.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/services/Analytics.hpp"
#include "engine/services/Social.hpp"
#include "engine/storage/Storage.hpp"

namespace fs = std::filesystem;

namespace {
// The process id keeps test runs going on at the same time out of each other's files. Nothing is
// created here, and the tests that use a file remove it at their end.
fs::path tempFile(const std::string& name) {
    return fs::temp_directory_path() / ("tavlora-" + std::to_string(::getpid()) + "-" + name);
}
}  // namespace

TEST(DesktopAnalytics, NotSupportedWithoutALogFile) {
    engine::DesktopAnalytics none;
    EXPECT_FALSE(none.isSupported());
    EXPECT_EQ(none.createTracker("id"), nullptr);
}

TEST(DesktopAnalytics, LogFileHoldsOneJsonLinePerReport) {
    fs::path f = tempFile("analytics.jsonl");
    engine::DesktopAnalytics ext(f);
    ASSERT_TRUE(ext.isSupported());
    auto t = ext.createTracker("UA-1");
    engine::AnalyticsReport pv;
    pv.name = "Menu \"Screen\"";
    t->send(pv);
    engine::AnalyticsReport ev;
    ev.kind = engine::AnalyticsReport::Kind::Event;
    ev.category = "InGameMenu";
    ev.action = "ClickMusic";
    ev.label = "false";
    t->send(ev);
    // The same report is sent again without its label and with a value, to show that an unset
    // field is left out of the line instead of being written as empty or null.
    ev.label.reset();
    ev.value = 12;
    t->send(ev);
    engine::AnalyticsReport tm;
    tm.kind = engine::AnalyticsReport::Kind::Timing;
    tm.category = "load";
    tm.name = "main";
    tm.seconds = 1.5;
    t->send(tm);
    // Quotes inside a name are escaped, and the label "false" stays a quoted string while 12 and
    // 1.5 are written as bare numbers.
    EXPECT_EQ(*engine::Storage::readFile(f),
              "{\"tracker\":\"UA-1\",\"type\":\"pageview\",\"name\":\"Menu \\\"Screen\\\"\"}\n"
              "{\"tracker\":\"UA-1\",\"type\":\"event\",\"category\":\"InGameMenu\",\"action\":\"ClickMusic\",\"label\":\"false\"}\n"
              "{\"tracker\":\"UA-1\",\"type\":\"event\",\"category\":\"InGameMenu\",\"action\":\"ClickMusic\",\"value\":12}\n"
              "{\"tracker\":\"UA-1\",\"type\":\"timing\",\"category\":\"load\",\"name\":\"main\",\"seconds\":1.5}\n");
    fs::remove(f);
}

TEST(DesktopSocial, AddressesArePercentEncoded) {
    // Encoding works on UTF-8 bytes, so é becomes the two groups %C3%A9, while ~ is an unreserved
    // character and stays as it is.
    EXPECT_EQ(engine::percentEncode("a b&c=d/é~"), "a%20b%26c%3Dd%2F%C3%A9~");
    EXPECT_EQ(engine::DesktopSocial::tweetUrl("I played Spelling hard #1"),
              "https://twitter.com/intent/tweet?text=I%20played%20Spelling%20hard%20%231");
    engine::FacebookPost p{"Posted", "Tavlora", "I played?", "https://example.org/a?b=1", "https://example.org/p.png"};
    // The quote joins the first and third texts with a line break (%0A); the second text and the
    // picture address do not appear.
    EXPECT_EQ(engine::DesktopSocial::facebookShareUrl(p),
              "https://www.facebook.com/sharer/sharer.php?u=https%3A%2F%2Fexample.org%2Fa%3Fb%3D1"
              "&quote=Posted%0AI%20played%3F");
}

TEST(DesktopSocial, ShareLogRecordsInsteadOfOpening) {
    fs::path f = tempFile("share.log");
    int opened = 0;
    // The comma expression counts the call and then reports success, so any use of the opener
    // would show in the count.
    engine::DesktopSocial social([&](const std::string&, std::string&) { return ++opened, true; }, f);
    std::string answer;
    social.events().subscribe(engine::Social::SHARE_FINISHED,
                              [&](engine::Event& e) { answer = std::any_cast<std::string>(e.data); });
    EXPECT_TRUE(social.isLoggedIn());
    social.showTweetComposer("hi there");
    social.showShareDialog({"h", "c", "d", "https://x.org/", "p"});
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(answer.empty());
    EXPECT_EQ(*engine::Storage::readFile(f),
              "https://twitter.com/intent/tweet?text=hi%20there\n"
              "https://www.facebook.com/sharer/sharer.php?u=https%3A%2F%2Fx.org%2F&quote=h%0Ad\n");
    fs::remove(f);
}

TEST(DesktopSocial, FailedBrowserEndsTheDialogAsFailed) {
    // The opener hands its reason back through the reference parameter and returns false; that
    // text must arrive as the event's data.
    engine::DesktopSocial social([](const std::string&, std::string& error) { return error = "no browser", false; });
    std::string failure;
    social.events().subscribe(engine::Social::SHARE_FAILED,
                              [&](engine::Event& e) { failure = std::any_cast<std::string>(e.data); });
    social.showShareDialog({"h", "c", "d", "l", "p"});
    EXPECT_EQ(failure, "no browser");
}
