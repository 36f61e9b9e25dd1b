#include "engine/assets/AssetLoader.hpp"

#include <pugixml.hpp>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/assets/AssetContent.hpp"
#include "engine/assets/AssetQueue.hpp"
#include "engine/assets/ImageDecoder.hpp"
#include "engine/audio/Sound.hpp"
#include "engine/core/Console.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/display/Bitmap.hpp"
#include "engine/platform/Threads.hpp"
#include "engine/storage/Storage.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Two workers: enough to keep decoding ahead of the main thread without crowding a phone.
class WorkerPool {
public:
    explicit WorkerPool(int count) {
        for (int i = 0; i < count; ++i) threads_.emplace_back([this] { loop(); });
    }
    ~WorkerPool() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        cv_.notify_all();
        for (auto& t : threads_) t.join();
    }
    void submit(std::function<void()> fn) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            work_.push_back(std::move(fn));
        }
        cv_.notify_one();
    }

private:
    void loop() {
        for (;;) {
            std::function<void()> fn;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                cv_.wait(lock, [&] { return stop_ || !work_.empty(); });
                if (work_.empty()) return;  // stopping and nothing left
                fn = std::move(work_.front());
                work_.pop_front();
            }
            fn();
        }
    }
    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> work_;
    std::vector<std::thread> threads_;
    bool stop_ = false;
};

[[maybe_unused]] WorkerPool& pool() {
    static WorkerPool instance(2);
    return instance;
}

const char* kindName(AssetKind k) {
    switch (k) {
        case AssetKind::Picture: return "picture";
        case AssetKind::Text: return "text";
        case AssetKind::Xml: return "XML";
        case AssetKind::Sound: return "sound";
        case AssetKind::Queue: return "queue";
    }
    return "asset";
}

// Sizes the shared node of a picture item as its options ask. The proportional modes also centre
// the picture on the requested box, so a cover-scaled background stays centred on the canvas.
void fitNode(Bitmap& node, int pw, int ph, const AssetOptions& o) {
    if (pw <= 0 || ph <= 0 || o.fit == FitMode::None) return;
    const double rx = o.width > 0 ? static_cast<double>(o.width) / pw : 0;
    const double ry = o.height > 0 ? static_cast<double>(o.height) / ph : 0;
    if (rx == 0 && ry == 0) return;
    double sx = 1, sy = 1;
    switch (o.fit) {
        case FitMode::Stretch:
            sx = rx > 0 ? rx : 1;
            sy = ry > 0 ? ry : 1;
            break;
        case FitMode::ProportionalInside:
            sx = sy = (rx > 0 && ry > 0) ? std::min(rx, ry) : std::max(rx, ry);
            break;
        case FitMode::ProportionalOutside:
            sx = sy = std::max(rx, ry);
            break;
        case FitMode::None: break;
    }
    node.setScaleX(sx);
    node.setScaleY(sy);
    if (o.fit != FitMode::Stretch && o.width > 0 && o.height > 0)
        node.setPosition((o.width - pw * sx) / 2, (o.height - ph * sy) / 2);
}

}  // namespace

namespace {
std::mutex g_hookMutex;
AssetLoaderImpl::WorkHook g_workHook;

void runWorkHook(const fs::path& path) {
    AssetLoaderImpl::WorkHook hook;
    {
        std::lock_guard<std::mutex> lock(g_hookMutex);
        hook = g_workHook;
    }
    if (hook) hook(path.string());
}
}  // namespace

AssetLoaderImpl::RemoteReader& remoteReader() {
    static AssetLoaderImpl::RemoteReader reader;
    return reader;
}

void AssetLoaderImpl::setRemoteReader(RemoteReader reader) { remoteReader() = std::move(reader); }

namespace {
std::function<void()>& restFetcher() {
    static std::function<void()> fetcher;
    return fetcher;
}
}  // namespace

void AssetLoaderImpl::setRestFetcher(std::function<void()> fetcher) { restFetcher() = std::move(fetcher); }

void AssetLoaderImpl::fetchRestInBackground() {
    if (restFetcher()) restFetcher()();
}

void AssetLoaderImpl::setWorkHook(WorkHook hook) {
    std::lock_guard<std::mutex> lock(g_hookMutex);
    g_workHook = std::move(hook);
}

struct AssetLoaderImpl::Job {
    std::weak_ptr<AssetItem> item;
    std::uint64_t generation = 0;
    AssetKind kind = AssetKind::Text;
    std::optional<fs::path> path;

    std::mutex mutex;
    std::condition_variable cv;
    bool done = false;

    // Written by the worker before `done`, read by the main thread after it.
    bool ok = false;
    std::string error;
    std::int64_t size = -1;  // -1: the file could not be read
    std::string bytes;
    DecodedPixels pixels;
    std::shared_ptr<pugi::xml_document> xml;
    // A picture already decoded for another item: nothing to read or decode.
    std::shared_ptr<BitmapData> shared;
    PictureKey key;

    // A file the platform's remote reader fetches: it has arrived once `arrived` is set (main
    // thread only), with its bytes or none and the reason in `error`.
    bool remote = false, arrived = false;
    std::optional<std::string> remoteBytes;

    void run() {
        std::optional<std::string> data;
        if (path) runWorkHook(*path);
        if (shared) {
            size = static_cast<std::int64_t>(key.size);
            ok = true;
        } else if (!path) {
            error = "refused asset path";
        } else if (!(data = Storage::readFile(*path, Storage::kMaxAssetBytes, &error))) {
            if (error == "missing") error = "file missing";
        }
        process(std::move(data));
    }
    void runFetched() { process(std::move(remoteBytes)); }

    // Decodes what was read (nothing: the error is already set), then marks the job done.
    void process(std::optional<std::string> data) {
        if (data && data->size() > Storage::kMaxAssetBytes) {
            error = "file too large";
            data.reset();
        }
        if (data) {
            size = static_cast<std::int64_t>(data->size());
            switch (kind) {
                case AssetKind::Picture: ok = decodeImagePixels(*data, pixels, &error); break;
                case AssetKind::Text:
                    // A byte-order mark is not part of the text (spreadsheet exports add one).
                    if (data->rfind("\xEF\xBB\xBF", 0) == 0) data->erase(0, 3);
                    bytes = std::move(*data);
                    ok = true;
                    break;
                case AssetKind::Xml: {
                    auto doc = std::make_shared<pugi::xml_document>();
                    pugi::xml_parse_result r = doc->load_buffer(data->data(), data->size());
                    if (r) {
                        xml = std::move(doc);
                        ok = true;
                    } else {
                        error = std::string("XML error: ") + r.description() + " at byte " +
                                std::to_string(r.offset);
                    }
                    break;
                }
                case AssetKind::Sound:  // decoded on the main thread: the mixer is not thread-safe
                    bytes = std::move(*data);
                    ok = true;
                    break;
                case AssetKind::Queue: error = "a queue is not a file"; break;
            }
        }
        {
            std::lock_guard<std::mutex> lock(mutex);
            done = true;
        }
        cv.notify_all();
    }
    bool isDone() {
        std::lock_guard<std::mutex> lock(mutex);
        return done;
    }
    void wait() {
        std::unique_lock<std::mutex> lock(mutex);
        cv.wait(lock, [&] { return done; });
    }
};

AssetLoaderImpl& AssetLoaderImpl::instance() {
    static AssetLoaderImpl loader;
    return loader;
}

void AssetLoaderImpl::start(const AssetItem::Ptr& item) {
    auto job = std::make_shared<Job>();
    job->item = item;
    job->generation = item->generation_;
    job->kind = item->kind_;
    job->path = Storage::global().resolveAsset(item->url_);
    item->state_ = AssetState::Loading;
    item->bytesLoaded_ = 0;
    std::error_code ec;
    if (job->path) {
        auto size = fs::file_size(*job->path, ec);
        item->bytesTotal_ = ec ? 0 : static_cast<std::int64_t>(size);
        if (job->kind == AssetKind::Picture && !ec) {
            std::error_code tec;
            auto written = fs::last_write_time(*job->path, tec);
            job->key = {job->path->lexically_normal().string(), size,
                        tec ? 0 : static_cast<std::int64_t>(written.time_since_epoch().count())};
            job->shared = sharedPicture(job->key);
        }
    }
    fifo_.push_back(job);
    if (job->path && remoteReader() && !fs::exists(*job->path, ec)) {
        // Not in the local file system: the platform fetches it; the pump decodes it on arrival.
        job->remote = true;
        remoteReader()(job->path->lexically_relative(Storage::global().assetRoot()).generic_string(),
                       [this, job](std::optional<std::string> bytes, const std::string& error) {
                           job->remoteBytes = std::move(bytes);
                           if (!job->remoteBytes) job->error = error;
                           job->arrived = true;
                           schedulePump();
                       });
        schedulePump();
        return;
    }
    // Without worker threads the job runs on the main thread when the pump reaches it.
    if constexpr (platform::kWorkerThreads) pool().submit([job] { job->run(); });
    schedulePump();
}

std::shared_ptr<BitmapData> AssetLoaderImpl::sharedPicture(const PictureKey& key) {
    // Forget the pictures nobody holds any more while looking.
    std::erase_if(pictures_, [](const auto& entry) { return entry.second.expired(); });
    auto it = pictures_.find(key);
    return it == pictures_.end() ? nullptr : it->second.lock();
}

void AssetLoaderImpl::schedulePump() {
    // A pump posted to a scheduler that has since been destroyed (tests make one each) never runs:
    // its sentinel then has expired and a new pump goes to the current scheduler.
    if (pumpPosted_ && !pumpAlive_.expired()) return;
    pumpPosted_ = true;
    auto sentinel = std::make_shared<char>();
    pumpAlive_ = sentinel;
    const std::uint64_t token = ++pumpToken_;
    Scheduler::global().post([this, token, sentinel] { pump(token); });
}

void AssetLoaderImpl::pump(std::uint64_t token) {
    if (token != pumpToken_) return;
    pumpPosted_ = false;
    // Under virtual time the results must not depend on how fast the workers are: wait for every
    // item started before this turn and deliver them all now. In real time deliver what is ready,
    // still in start order, and look again next turn.
    // Without worker threads the pump reads and decodes the items itself: all of them under
    // virtual time, otherwise for about half a frame per turn, so the page keeps drawing while a
    // queue loads.
    Scheduler& scheduler = Scheduler::global();
    const bool virtualTime = dynamic_cast<const VirtualClock*>(&scheduler.clock()) != nullptr;
    // The half frame counts from the turn's start: a turn that has already spent it (a screen
    // shown, such as the load screen in the very first frame) draws first, and the items wait
    // for the next turn; but only for one, so that busy turns never hold them back for good.
    if constexpr (!platform::kWorkerThreads) {
        if (!virtualTime && !pumpWaited_ && !fifo_.empty() && scheduler.nowMs() - scheduler.turnStartedMs() >= 8) {
            pumpWaited_ = true;
            schedulePump();
            return;
        }
    }
    pumpWaited_ = false;
    const auto budgetEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(8);
    std::size_t count = fifo_.size();  // items started by the handlers below wait for the next turn
    while (count > 0 && !fifo_.empty()) {
        std::shared_ptr<Job> job = fifo_.front();
        if (job->remote && !job->isDone()) {
            // Decoded here when it has arrived; until then it holds back the items after it.
            if (!job->arrived) break;
            if (!virtualTime && std::chrono::steady_clock::now() >= budgetEnd) break;
            job->runFetched();
        } else if (!job->isDone()) {
            if constexpr (!platform::kWorkerThreads) {
                if (!virtualTime && std::chrono::steady_clock::now() >= budgetEnd) break;
                job->run();
            } else {
                if (!virtualTime) break;
                job->wait();
            }
        }
        fifo_.pop_front();
        --count;
        deliver(*job);
    }
    // A fetch still under way posts the next pump when it arrives.
    if (!fifo_.empty() && !(fifo_.front()->remote && !fifo_.front()->arrived)) schedulePump();
}

void AssetLoaderImpl::deliver(Job& job) {
    AssetItem::Ptr item = job.item.lock();
    if (!item || item->generation_ != job.generation || item->state_ != AssetState::Loading) return;

    auto content = std::make_shared<AssetItem::Content>();
    bool ok = job.ok;
    std::string error = job.error;
    if (ok) {
        switch (item->kind_) {
            case AssetKind::Picture:
                // Two items of one file started together both decode it; the later one takes the
                // picture the earlier one delivered, so the file is held once.
                if (!job.shared && !job.key.path.empty()) job.shared = sharedPicture(job.key);
                content->raw = job.shared ? job.shared : toBitmapData(std::move(job.pixels));
                if (!job.shared && !job.key.path.empty()) pictures_[job.key] = content->raw;
                content->node = Bitmap::create(content->raw, item->options_.smoothing);
                fitNode(*content->node, content->raw->width(), content->raw->height(), item->options_);
                break;
            case AssetKind::Text: content->text = std::move(job.bytes); break;
            case AssetKind::Xml: content->xml = std::move(job.xml); break;
            case AssetKind::Sound:
                content->sound = Audio::global().decode(std::move(job.bytes), item->options_.loopForever, item->name_);
                if (!content->sound) {
                    ok = false;
                    error = "not a playable sound";
                }
                break;
            case AssetKind::Queue: break;
        }
    }
    job.pixels = {};
    if (job.size >= 0) item->bytesTotal_ = job.size;
    item->bytesLoaded_ = item->bytesTotal_;
    if (ok) {
        item->content_ = std::move(content);
        item->state_ = AssetState::Completed;
    } else {
        item->content_.reset();
        item->state_ = AssetState::Failed;
        console::write("2:[WARNING] Could not load " + std::string(kindName(item->kind_)) + " \"" + item->name_ +
                       "\" from " + item->url_ + ": " + error);
    }
    AssetQueue::itemEnded(item);
}

}  // namespace engine
