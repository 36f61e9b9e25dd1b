/*
 * Runs HTTP GETs one at a time on a single worker thread and posts the outcome through the
 * scheduler's poster. `get` queues a request and starts the thread on first use; `loop` takes
 * requests in order and `perform` does the blocking transfer without holding the mutex.
 * Destruction drops the queue, aborts the running transfer and joins the worker.
 */
#include "engine/services/CurlHttp.hpp"

#include <curl/curl.h>


namespace engine {

namespace {
void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// libcurl fails the transfer when the returned count differs from what it delivered, so the full
// size is reported although nothing is kept.
size_t discardBody(char*, size_t size, size_t count, void*) { return size * count; }

// A nonzero return makes libcurl abort; `stopFlag` is the address of `abort_`, handed over in
// `perform`.
int abortWhenStopping(void* stopFlag, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(stopFlag)->load() ? 1 : 0;
}

}  // namespace

CurlHttp::CurlHttp(Scheduler& scheduler, long timeoutMs) : post_(scheduler.poster()), timeoutMs_(timeoutMs) {
    globalInit();
}

CurlHttp::~CurlHttp() {
    {
        // `stop_` changes under the mutex so the worker cannot miss it between testing its wait
        // condition and going to sleep.
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
        queue_.clear();
    }
    // Reaches a transfer in progress, which does not look at `stop_`; without it the join could
    // last until the timeout.
    abort_.store(true);
    cv_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void CurlHttp::get(const std::string& url, std::function<void(const HttpResult&)> done) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stop_) return;
    queue_.push_back({url, std::move(done)});
    if (!worker_.joinable()) worker_ = std::thread([this] { loop(); });
    cv_.notify_one();
}

void CurlHttp::loop() {
    for (;;) {
        Request req;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            cv_.wait(lock, [&] { return stop_ || !queue_.empty(); });
            if (stop_) return;
            req = std::move(queue_.front());
            queue_.pop_front();
        }
        HttpResult result = perform(req.url);
        if (abort_.load()) return;  // abandoned by the destructor: no callback
        // The task owns the callback and a copy of the result and holds no `this`, so it does not
        // depend on the client still existing.
        if (req.done) post_([done = std::move(req.done), result] { done(result); });
    }
}

HttpResult CurlHttp::perform(const std::string& url) {
    HttpResult r;
    CURL* curl = curl_easy_init();
    if (!curl) {
        r.error = "could not start a request";
        r.description = "GET " + url + " failed: " + r.error;
        return r;
    }
    char errbuf[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Addresses are made from text; never let one reach file:// or other protocols.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // timeouts without signals: we are not the main thread
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs_);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discardBody);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, abortWhenStopping);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &abort_);
    CURLcode code = curl_easy_perform(curl);
    // An HTTP error page also ends in CURLE_OK: a 404 gives status 404 and an empty `error`.
    if (code == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        r.status = static_cast<int>(status);
        r.description = "GET " + url + " -> " + std::to_string(r.status);
    } else {
        r.error = errbuf[0] ? errbuf : curl_easy_strerror(code);
        r.description = "GET " + url + " failed: " + r.error;
    }
    curl_easy_cleanup(curl);
    return r;
}

}  // namespace engine
