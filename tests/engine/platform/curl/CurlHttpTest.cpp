/*
 * Checks the curl-based HTTP client against a small socket server on the loopback address. A get
 * runs in the background while the test turns the scheduler, and the answer reaches the test's own
 * thread inside advanceFrame, so a test that stops turning frames sees no callback. The
 * abandoned-request test needs the client to go before the server. The last test opens no sockets
 * and swaps the global Http and Scheduler instead.
 */
#include "engine/platform/curl/CurlHttp.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "engine/services/FakeHttp.hpp"

using namespace engine;

namespace {

// A one-shot HTTP server on a free local port: answers one request with 204 (or, when silent,
// never answers) and keeps the request line for the test.
class OneShotServer {
public:
    explicit OneShotServer(bool silent = false) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel pick a free port; getsockname below reads back which one it was.
        addr.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd_, 1);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Started last, with the socket already listening: a client that connects before accept
        // runs waits in the backlog. Members declared after thread_ are initialised by now too,
        // since this is the constructor body.
        thread_ = std::thread([this, silent] {
            int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            char buf[4096];
            std::string req;
            while (req.find("\r\n\r\n") == std::string::npos) {
                ssize_t n = ::read(c, buf, sizeof buf);
                if (n <= 0) break;
                req.append(buf, static_cast<std::size_t>(n));
            }
            requestLine_ = req.substr(0, req.find("\r\n"));
            // Stored after requestLine_, so a test that sees true may read the finished line
            // without a lock.
            received_ = true;
            if (silent) {
                while (::read(c, buf, sizeof buf) > 0) {}  // until the client hangs up
                ::close(c);
                return;
            }
            const std::string answer = "HTTP/1.1 204 No Content\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            ssize_t written = ::write(c, answer.data(), answer.size());
            (void)written;
            ::close(c);
        });
    }
    // With no client, the thread still sits in accept; the shutdown makes that call fail on Linux,
    // so the join can return. Joining last keeps the members alive until the thread's final write.
    ~OneShotServer() {
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
    }
    int port() const { return port_; }
    const std::string& requestLine() const { return requestLine_; }
    bool received() const { return received_; }

private:
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::string requestLine_;
    std::atomic<bool> received_{false};
};

// Turns of the loop until the callback has run (bounded, so a fault fails instead of hanging).
std::optional<HttpResult> await(Scheduler& s, CurlHttp& http, const std::string& url, bool& onMainThread) {
    std::optional<HttpResult> got;
    const auto main = std::this_thread::get_id();
    http.get(url, [&](const HttpResult& r) {
        got = r;
        onMainThread = std::this_thread::get_id() == main;
    });
    // 3000 turns of 5 ms give at least 15 seconds; after that the result stays empty and the
    // caller's ASSERT_TRUE fails.
    for (int i = 0; i < 3000 && !got; ++i) {
        s.advanceFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return got;
}

}  // namespace

TEST(CurlHttp, GetsOnAWorkerAndAnswersOnTheMainThread) {
    RealClock clock;
    Scheduler scheduler(clock);
    CurlHttp http(scheduler);
    OneShotServer server;
    bool onMain = false;
    auto r = await(scheduler, http, "http://127.0.0.1:" + std::to_string(server.port()) + "/hello%20world", onMain);
    ASSERT_TRUE(r);
    EXPECT_TRUE(onMain);
    EXPECT_EQ(r->status, 204);
    EXPECT_TRUE(r->error.empty());
    // The escaped space must arrive as written, neither decoded nor escaped a second time into
    // %2520.
    EXPECT_EQ(server.requestLine(), "GET /hello%20world HTTP/1.1");
}

TEST(CurlHttp, FailuresAndRefusedProtocolsAnswerWithAnErrorAndNoStatus) {
    RealClock clock;
    Scheduler scheduler(clock);
    CurlHttp http(scheduler, 2000);
    int closedPort;
    {
        OneShotServer probe;  // take a free port, then let it go
        closedPort = probe.port();
    }
    // The second URL is wrapped in std::string because both list elements must have one type for
    // the loop to deduce it.
    for (std::string url : {"http://127.0.0.1:" + std::to_string(closedPort) + "/x", std::string("file:///etc/passwd")}) {
        SCOPED_TRACE(url);
        bool onMain = false;
        auto r = await(scheduler, http, url, onMain);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 0);
        EXPECT_FALSE(r->error.empty());
        EXPECT_NE(r->description.find("failed"), std::string::npos);
    }
}

TEST(CurlHttp, DestroyingTheClientStopsARequestThatGetsNoAnswer) {
    RealClock clock;
    Scheduler scheduler(clock);
    // Declared outside the client's block: the silent server reads until the client hangs up, so
    // its join can finish only once the client is gone.
    OneShotServer server(true);
    bool called = false;
    std::chrono::steady_clock::time_point destroying;
    {
        CurlHttp http(scheduler, 60000);
        http.get("http://127.0.0.1:" + std::to_string(server.port()) + "/wait", [&](const HttpResult&) { called = true; });
        // No frame is turned here, so the request has to reach the server from the worker alone;
        // the wait is at least 10 seconds before giving up.
        for (int i = 0; i < 2000 && !server.received(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_TRUE(server.received());
        destroying = std::chrono::steady_clock::now();
    }
    // A guard against a destructor that waits for the request's 60 s timeout, not a measurement:
    // stopping takes about one progress callback (a second at most), far below this bound.
    EXPECT_LT(std::chrono::steady_clock::now() - destroying, std::chrono::seconds(15));
    // An answer posted before the client went would run in this frame, so the check below needs
    // it.
    scheduler.advanceFrame();
    EXPECT_FALSE(called);  // an abandoned request never calls back
}

TEST(CurlHttp, TheFakeRecordsAndTheDefaultClientAnswersLater) {
    VirtualClock clock;
    Scheduler scheduler(clock);
    Scheduler::setGlobal(&scheduler);
    FakeHttp fake;
    Http::setGlobal(&fake);
    int answers = 0;
    Http::global().get("http://example.invalid/a", [&](const HttpResult& r) { answers += r.status == 200; });
    EXPECT_EQ(answers, 0);
    scheduler.advanceFrame();
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(fake.urls, (std::vector<std::string>{"http://example.invalid/a"}));

    Http::setGlobal(nullptr);  // nothing installed: an error answer, never a crash
    std::string error;
    Http::global().get("http://example.invalid/b", [&](const HttpResult& r) { error = r.error; });
    scheduler.advanceFrame();
    EXPECT_FALSE(error.empty());
    // The scheduler is a local, so the global pointer must be cleared before it goes out of scope.
    Scheduler::setGlobal(nullptr);
}
