#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/Scheduler.hpp"
#include "engine/services/Http.hpp"

namespace engine {

// HTTP GET on libcurl. Requests run one after another on a worker thread started with the first
// one; each callback is posted to the scheduler and so runs on the main thread. Only http and
// https addresses are fetched; the body is ignored. Destroying the client abandons what is still
// queued (those callbacks never run) and stops the request in flight.
class CurlHttp final : public Http {
public:
    explicit CurlHttp(Scheduler& scheduler, long timeoutMs = 10000);
    ~CurlHttp() override;

    void get(const std::string& url, std::function<void(const HttpResult&)> done) override;

private:
    struct Request {
        std::string url;
        std::function<void(const HttpResult&)> done;
    };
    void loop();
    HttpResult perform(const std::string& url);

    std::function<bool(std::function<void()>)> post_;
    long timeoutMs_;
    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<Request> queue_;
    bool stop_ = false;
    std::atomic<bool> abort_{false};   // read by libcurl's progress callback
    std::thread worker_;
};

}  // namespace engine
