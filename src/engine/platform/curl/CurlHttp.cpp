/*
 * Fetches addresses one at a time on a worker thread and reports a status or an error text for
 * each. get() queues a request under mutex_, loop() takes it out and runs perform() with the lock
 * released, and post_ passes the callback on to the scheduler. Shutdown uses two flags: stop_,
 * guarded by mutex_, ends the wait for work, while the atomic abort_ reaches a transfer already
 * running.
 */
#include "engine/platform/curl/CurlHttp.hpp"

#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include "engine/platform/SharedLibrary.hpp"

namespace engine {

namespace {

// libcurl is opened on the first request, not linked: the only user is the debug log sink,
// which is off in the game, and loading libcurl with its dependencies would add about 10 ms to
// every start.
struct CurlApi {
    // decltype only takes the types from curl's header, so nothing here has to be linked.
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    bool ok = false;
};

const CurlApi& curlApi() {
    // Initialising a local static happens once even with several threads, so global_init runs
    // once. The pointers stay valid after `lib` goes out of scope because SharedLibrary never
    // closes its handle.
    static const CurlApi api = [] {
        CurlApi a;
        dl::SharedLibrary lib("libcurl.so.4");
        lib.bind("curl_global_init", a.global_init).bind("curl_easy_init", a.easy_init);
        lib.bind("curl_easy_setopt", a.easy_setopt).bind("curl_easy_perform", a.easy_perform);
        lib.bind("curl_easy_getinfo", a.easy_getinfo).bind("curl_easy_strerror", a.easy_strerror);
        lib.bind("curl_easy_cleanup", a.easy_cleanup);
        a.ok = lib.usable();
        if (a.ok) a.global_init(CURL_GLOBAL_DEFAULT);
        return a;
    }();
    return api;
}

// libcurl treats any count other than the one it passed as a write error, so the whole chunk is
// reported as consumed.
size_t discardBody(char*, size_t size, size_t count, void*) { return size * count; }

// A non-zero return makes libcurl end the transfer with an error, which lets the destructor join
// without waiting for the timeout.
int abortWhenStopping(void* stopFlag, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(stopFlag)->load() ? 1 : 0;
}

}  // namespace

CurlHttp::CurlHttp(Scheduler& scheduler, long timeoutMs) : post_(scheduler.poster()), timeoutMs_(timeoutMs) {}

CurlHttp::~CurlHttp() {
    {
        // Setting stop_ under the lock means the worker cannot miss it between testing its
        // condition and going to sleep.
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
        queue_.clear();
    }
    abort_.store(true);
    cv_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void CurlHttp::get(const std::string& url, std::function<void(const HttpResult&)> done) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stop_) return;
    queue_.push_back({url, std::move(done)});
    // The thread stays joinable until the destructor joins it, so later calls reuse the same
    // worker.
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
        // The task owns the callback and a copy of the result and holds no pointer to this client.
        if (req.done) post_([done = std::move(req.done), result] { done(result); });
    }
}

HttpResult CurlHttp::perform(const std::string& url) {
    HttpResult r;
    const CurlApi& api = curlApi();
    if (!api.ok) {
        r.error = "libcurl is not available";
        r.description = "GET " + url + " failed: " + r.error;
        return r;
    }
    CURL* curl = api.easy_init();
    if (!curl) {
        r.error = "could not start a request";
        r.description = "GET " + url + " failed: " + r.error;
        return r;
    }
    // libcurl writes here during the transfer, so the buffer must outlive it. It may stay empty on
    // failure; the general text for the code is used then.
    char errbuf[CURL_ERROR_SIZE] = {0};
    api.easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Addresses are made from text; never let one reach file:// or other protocols.
    api.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    api.easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    api.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    api.easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    api.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // timeouts without signals: we are not the main thread
    api.easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs_);
    api.easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    api.easy_setopt(curl, CURLOPT_WRITEFUNCTION, discardBody);
    // Progress reports are off by default; without this line abortWhenStopping would never be
    // called.
    api.easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    api.easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, abortWhenStopping);
    api.easy_setopt(curl, CURLOPT_XFERINFODATA, &abort_);
    CURLcode code = api.easy_perform(curl);
    // CURLE_OK means that an answer arrived, not that it was a good one: a 404 comes through here
    // with status 404 and no error set.
    if (code == CURLE_OK) {
        long status = 0;
        api.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        r.status = static_cast<int>(status);
        r.description = "GET " + url + " -> " + std::to_string(r.status);
    } else {
        r.error = errbuf[0] ? errbuf : api.easy_strerror(code);
        r.description = "GET " + url + " failed: " + r.error;
    }
    api.easy_cleanup(curl);
    return r;
}

}  // namespace engine
