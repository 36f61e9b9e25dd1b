/*
 * Checks the text that log calls put on the console and the requests they send when the HTTP sink
 * is enabled. The fixture swaps the console sink and the global Http for recorders held as
 * members, so a test can compare exact lines and URLs, and puts both back afterwards. The last
 * test is separate and checks how the system description decides between iOS and Android.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Console.hpp"
#include "engine/services/Http.hpp"
#include "framework/utils/DebugLogHttp.hpp"
#include "framework/utils/Device.hpp"
#include "engine/device/DeviceInfo.hpp"
#include "framework/utils/Log.hpp"
#include "framework/utils/Trace.hpp"

namespace {

// Answers inside get, before it returns, with status 404, so a test needs no waiting. The
// description carries the URL, which lets a test find that same answer among the console lines.
struct RecordingHttp : engine::Http {
    std::vector<std::string> urls;
    void get(const std::string& url, std::function<void(const engine::HttpResult&)> done) override {
        urls.push_back(url);
        engine::HttpResult r;
        r.status = 404;
        r.description = "HTTP status 404 for " + url;
        done(r);
    }
};

class LogTest : public ::testing::Test {
protected:
    std::vector<std::string> lines;
    engine::console::Sink old;
    RecordingHttp http;
    void SetUp() override {
        // setSink hands back the sink it replaces. It is kept for TearDown, because this lambda
        // captures the fixture and must not stay installed after it.
        old = engine::console::setSink([this](const std::string& l) { lines.push_back(l); });
        engine::Http::setGlobal(&http);
        tavlora::DebugLogHttp::enabled = false;
    }
    void TearDown() override {
        tavlora::DebugLogHttp::enabled = false;
        engine::Http::setGlobal(nullptr);
        engine::console::setSink(old);
    }
};

TEST_F(LogTest, DebugAndNoticeAreSilent) {
    // With the HTTP sink on, the empty URL list shows that debug and notice are dropped there as
    // well, not only on the console.
    tavlora::DebugLogHttp::enabled = true;
    tavlora::Log::debug("Display screen", 1, 2.5);
    tavlora::Log::notice("Loading ready");
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(http.urls.empty());
}

TEST_F(LogTest, ValuesAreJoinedWithCommas) {
    struct Case {
        std::function<void()> log;
        std::string line;
    };
    // The whole number 1.0 prints without a fraction, a vector spreads into comma-separated
    // values, and an empty optional leaves an empty field, hence the two commas before x. Without
    // arguments the level prefix remains with its trailing space.
    std::vector<Case> cases = {
        {[] { tavlora::Log::warning("text", 5); }, "2:[WARNING] text,5"},
        {[] { tavlora::Log::error("No translation found", "menu.play"); }, "3:[ERROR] No translation found,menu.play"},
        {[] { tavlora::Log::warning(0.5, 1.0, -3, 1e21); }, "2:[WARNING] 0.5,1,-3,1e+21"},
        {[] { tavlora::Log::warning(std::vector<int>{1, 2, 3}, std::optional<int>{}, "x"); }, "2:[WARNING] 1,2,3,,x"},
        {[] { tavlora::Log::error(); }, "3:[ERROR] "},
    };
    for (const auto& c : cases) {
        lines.clear();
        c.log();
        ASSERT_EQ(lines.size(), 1u) << c.line;
        EXPECT_EQ(lines[0], c.line);
    }
}

TEST_F(LogTest, SinkOffSendsNothingButConsoleStillWrites) {
    tavlora::Log::error("boom");
    tavlora::Trace("trace", 1);
    EXPECT_EQ(lines, (std::vector<std::string>{"3:[ERROR] boom", "trace,1"}));
    EXPECT_TRUE(http.urls.empty());
}

TEST_F(LogTest, SinkOnSendsLevelWithoutSpaceAsOnePercentEncodedSegment) {
    tavlora::DebugLogHttp::ip = "10.0.0.2:8080";
    tavlora::DebugLogHttp::enabled = true;
    tavlora::Log::error("a b/../c", 1);
    tavlora::Trace("t?x=1#y");
    ASSERT_EQ(http.urls.size(), 2u);
    // The console line "3:[ERROR] a b/../c,1" loses the space after the bracket and is then
    // encoded whole. Its slashes become %2F, so the dots cannot act as a path step.
    EXPECT_EQ(http.urls[0], "http://10.0.0.2:8080/3%3A%5BERROR%5Da%20b%2F..%2Fc%2C1");
    EXPECT_EQ(http.urls[1], "http://10.0.0.2:8080/t%3Fx%3D1%23y");
    // The answer's own description reaches the console.
    EXPECT_EQ(lines.back(), "HTTP status 404 for " + http.urls[1]);
}

TEST_F(LogTest, ObjectDumpIndentsNestedValues) {
    using tavlora::LogList;
    using tavlora::LogObject;
    tavlora::Log::object(LogObject{{"name", "menu"}, {"size", 3}, {"inner", LogObject{{"a", "b"}}}, {"list", LogList{1, 2}}});
    std::vector<std::string> want = {"----------- [OBJECT] ------------",
                                     "name: menu",
                                     "size: 3",
                                     "inner: ",
                                     "   a: b",
                                     "list: 1,2",
                                     "   0: 1",
                                     "   1: 2",
                                     "----------- [END OBJECT] ------------"};
    EXPECT_EQ(lines, want);
}

TEST(DeviceTest, OnlyIPhoneAndIPadCountAsIOS) {
    engine::DeviceInfo info;
    engine::DeviceInfo::setGlobal(&info);
    // Whatever is not an iPhone or iPad counts as Android, Linux and Windows included, so exactly
    // one of the two answers is true.
    for (auto [os, ios] : std::vector<std::pair<std::string, bool>>{
             {"Linux", false}, {"iPhone OS 17", true}, {"iPad13,1", true}, {"Android 14", false}, {"Windows", false}}) {
        info.osDescription = os;
        EXPECT_EQ(tavlora::Device::is_iOS(), ios) << os;
        EXPECT_EQ(tavlora::Device::is_Android(), !ios) << os;
    }
    engine::DeviceInfo::setGlobal(nullptr);
}

}  // namespace
