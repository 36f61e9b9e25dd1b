/*
 * Loads queues of texts, XML, pictures, sounds and nested queues, and checks what arrives, when
 * and in which order. A queue is filled, watched and started; its notifications then come in later
 * scheduler turns, in append order, whatever order the work finishes in. The queues reach the
 * scheduler, storage and audio through global pointers, so these must be set before a start and
 * cleared before the objects behind them die. Most tests share a fixture for that, with a clock
 * that stands still; the one with real worker threads sets the globals itself.
 */
#include "engine/assets/AssetQueue.hpp"
#include "engine/assets/AssetLoader.hpp"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <any>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/SilentAudio.hpp"
#include "engine/core/Console.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/display/Bitmap.hpp"
#include "engine/storage/Storage.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The cast needs the stored type to be exactly AssetItem::Ptr and throws std::bad_any_cast
// otherwise. Nested queues are announced in the same form, so it works for them too, but it is
// meant for CHILD_COMPLETE events alone.
std::string nameOf(const Event& e) { return std::any_cast<AssetItem::Ptr>(e.data)->name(); }

class AssetQueueTest : public testing::Test {
protected:
    VirtualClock clock;
    Scheduler scheduler{clock};
    // Asset paths in the tests, such as "assets/hello.txt", are found below the second folder.
    Storage storage{fs::temp_directory_path() / "tavlora-assetqueue-test", TAVLORA_FIXTURES_DIR "/engine"};
    SilentAudio audio;
    std::vector<std::string> log;        // notifications, in the order they arrived
    std::vector<std::string> console;    // console lines

    // The globals point at members of this fixture, and gtest builds a new fixture for each test,
    // so they have to be set again each time.
    void SetUp() override {
        Scheduler::setGlobal(&scheduler);
        Storage::setGlobal(&storage);
        Audio::setGlobal(&audio);
        console::setSink([this](const std::string& line) { console.push_back(line); });
    }
    // The sink captures this, and the globals point into this object, so they are taken back
    // before it is destroyed. Queues local to a test body are already gone by now.
    void TearDown() override {
        console::setSink({});
        Scheduler::setGlobal(nullptr);
        Storage::setGlobal(nullptr);
        Audio::setGlobal(nullptr);
    }
    // Writes the queue's notifications to the log, each with the queue's name in front so that
    // nested queues can be told apart. The handlers copy the name instead of the pointer: a queue
    // whose own subscriber held a shared pointer to it would never be released. Call it before
    // start().
    void watch(const AssetQueue::Ptr& q) {
        const std::string qn = q->name();
        q->events().subscribe(events::CHILD_COMPLETE, [this, qn](Event& e) { log.push_back(qn + " child " + nameOf(e)); });
        q->events().subscribe(events::COMPLETE, [this, qn](Event&) { log.push_back(qn + " complete"); });
    }
    // One turn of the loop, without moving the clock: delivery in these tests depends on turns,
    // not on time passing.
    void turn() { scheduler.advanceFrame(); }
};

}  // namespace

TEST_F(AssetQueueTest, EmptyAndAlreadyCompleteQueuesAnswerOnTheNextTurnNeverInsideStart) {
    auto q = AssetQueue::create("empty");
    watch(q);
    // Nothing to load counts as done, so the progress is 1 and not the result of dividing zero by
    // zero.
    EXPECT_DOUBLE_EQ(q->progress(), 1);
    q->start();
    EXPECT_TRUE(log.empty());
    turn();
    EXPECT_EQ(log, (std::vector<std::string>{"empty complete"}));
    EXPECT_TRUE(q->loaded());

    auto full = AssetQueue::create("full");
    full->appendText("assets/hello.txt", "hello");
    watch(full);
    full->start();
    turn();
    // Drops the notifications of the first load, so that the next check sees those of the second
    // start alone.
    log.clear();
    full->start();  // complete already: only "complete" again, and nothing is fetched again
    EXPECT_TRUE(log.empty());
    turn();
    EXPECT_EQ(log, (std::vector<std::string>{"full complete"}));
}

// The nested queue is appended while still empty and filled afterwards, and its items still load
// in its place between the text and the sound. Its own completion comes just before main announces
// it as a child.
TEST_F(AssetQueueTest, ChildrenEndInAppendOrderDepthFirstThenTheQueueWithBytesOfTheSubtree) {
    auto main = AssetQueue::create("main");
    auto nested = AssetQueue::create("nested");
    main->appendText("assets/hello.txt", "text");
    main->append(nested);
    nested->appendXml("assets/data.xml", "xml");
    nested->appendPicture("/assets/pic.png", "picture");  // a leading "/" is the same root
    main->appendSound("assets/beep.mp3", "sound", AssetOptions{.loopForever = true});
    watch(main);
    watch(nested);
    std::vector<std::int64_t> loadedAtChild;
    // Reads the count at the moment of each notification, since after the turn just the final
    // total would be visible.
    main->events().subscribe(events::CHILD_COMPLETE, [&](Event&) { loadedAtChild.push_back(main->bytesLoaded()); });

    EXPECT_EQ(main->bytesTotal(), 0);  // sizes are known once started
    main->start();
    // The sizes are those of the text, the XML and the picture, followed by the sound's size from
    // disk. The text counts as stored: 25 characters and a byte-order mark of 3 bytes make 28,
    // although the mark is missing from the content checked below.
    const std::int64_t total = 28 + 62 + 81 + static_cast<std::int64_t>(fs::file_size(TAVLORA_FIXTURES_DIR "/engine/assets/beep.mp3"));
    EXPECT_EQ(main->bytesTotal(), total);
    EXPECT_EQ(main->bytesLoaded(), 0);
    EXPECT_DOUBLE_EQ(main->progress(), 0);
    EXPECT_TRUE(log.empty());

    turn();
    EXPECT_EQ(log, (std::vector<std::string>{"main child text", "nested child xml", "nested child picture",
                                             "nested complete", "main child nested", "main child sound",
                                             "main complete"}));
    // Three values for three direct children: the nested queue's two items don't notify main
    // themselves, so the count goes from 28 to 171 in one step when the whole nested queue is
    // done.
    EXPECT_EQ(loadedAtChild, (std::vector<std::int64_t>{28, 28 + 62 + 81, total}));
    EXPECT_DOUBLE_EQ(main->progress(), 1);
    EXPECT_EQ(main->numChildren(), 3);
    EXPECT_EQ(main->getChild("nested"), nested);
    EXPECT_EQ(main->getChild("xml"), nullptr);  // only direct children

    EXPECT_EQ(*main->getChild("text")->text(), "hello, world\nsecond line\n");  // byte-order mark dropped
    EXPECT_STREQ(nested->getChild("xml")->xml()->child("config").child("item").attribute("key").value(), "a");
    auto sound = main->getChild("sound")->sound();
    ASSERT_TRUE(sound);
    EXPECT_TRUE(sound->loopForever());
    EXPECT_FALSE(sound->playing());  // loading never plays
    EXPECT_EQ(main->getChild("text")->sound(), nullptr);  // content of another kind
    EXPECT_TRUE(console.empty());
}

// Four items fail for different reasons: no such file, malformed XML, bytes that are no image, and
// a path that leaves the asset root. Each must still be announced in its place, because a queue
// that waited for a failed item would never complete.
TEST_F(AssetQueueTest, FailedItemsEndWithoutContentAndOneLineEachAndTheQueueStillCompletes) {
    auto q = AssetQueue::create("broken");
    q->appendText("assets/missing.txt", "missing");
    q->appendXml("assets/bad.xml", "badxml");
    q->appendPicture("assets/notapicture.png", "notpicture");
    q->appendText("../outside.txt", "escape");
    q->appendSound("assets/hello.txt", "fine");  // the silent audio takes any bytes
    watch(q);
    q->start();
    console.clear();  // the refused path is reported as soon as it is resolved
    turn();
    EXPECT_EQ(log, (std::vector<std::string>{"broken child missing", "broken child badxml", "broken child notpicture",
                                             "broken child escape", "broken child fine", "broken complete"}));
    for (const char* name : {"missing", "badxml", "notpicture", "escape"}) {
        auto item = q->getChild(name);
        EXPECT_TRUE(item->failed()) << name;
        EXPECT_EQ(item->text(), nullptr);
        EXPECT_EQ(item->xml(), nullptr);
        EXPECT_EQ(item->rawPicture(), nullptr);
        EXPECT_EQ(item->pictureNode(), nullptr);
    }
    // One line for each of the four failures, in append order, and none for the sound.
    ASSERT_EQ(console.size(), 4u);
    EXPECT_NE(console[0].find("\"missing\""), std::string::npos);
    EXPECT_NE(console[1].find("XML error"), std::string::npos);
    EXPECT_NE(console[2].find("not a picture"), std::string::npos);
    // Failed items count as finished here: progress reaches 1 and the queue calls itself loaded.
    // Code that needs the content has to ask each item with failed() or check for null.
    EXPECT_DOUBLE_EQ(q->progress(), 1);
    EXPECT_TRUE(q->loaded());
}

TEST_F(AssetQueueTest, UnloadReleasesContentAndTheNextStartFetchesOnlyThat) {
    auto q = AssetQueue::create("reload");
    auto text = q->appendText("assets/hello.txt", "text");
    auto pic = q->appendPicture("assets/pic.png", "pic");
    watch(q);
    q->start();
    turn();
    // Holds on to the first node to compare with later ones. As this pointer keeps the old node
    // alive, a new node can't turn up at the same address, which makes the inequality at the end
    // of the test meaningful.
    auto node = pic->pictureNode();

    text->unload();
    EXPECT_EQ(text->text(), nullptr);
    // Unloading one child is enough to make the whole queue unloaded again.
    EXPECT_FALSE(q->loaded());
    EXPECT_LT(q->progress(), 1);
    log.clear();
    q->start();
    turn();
    // The picture kept its content, so it is neither fetched nor announced a second time.
    EXPECT_EQ(log, (std::vector<std::string>{"reload child text", "reload complete"}));
    ASSERT_NE(text->text(), nullptr);
    EXPECT_EQ(pic->pictureNode(), node);  // not fetched again: the same shared node

    q->unload();
    EXPECT_EQ(text->text(), nullptr);
    EXPECT_EQ(pic->rawPicture(), nullptr);
    EXPECT_EQ(q->bytesLoaded(), 0);

    // Unloading while a load is in flight drops that load; starting again brings it back.
    q->start();
    // Called between the start and the turn that would deliver. Neither a child nor a completion
    // may be reported afterwards, otherwise old content would come back into items that were just
    // emptied.
    q->unload();
    log.clear();
    turn();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(text->text(), nullptr);
    q->start();
    turn();
    EXPECT_NE(text->text(), nullptr);
    EXPECT_NE(pic->pictureNode(), node);
}

TEST_F(AssetQueueTest, RegistryFindsItemsByUniqueNameUntilTheyAreGone) {
    auto a = AssetQueue::create();
    auto b = AssetQueue::create();
    EXPECT_NE(a->name(), b->name());
    // An rfind limited to position 0 tests for a prefix: generated names begin with "queue" and
    // differ in the rest.
    EXPECT_EQ(a->name().rfind("queue", 0), 0u);
    auto item = a->appendText("assets/hello.txt", "registry_text");
    auto unnamed = a->appendText("assets/data.xml", "");
    // An item appended with an empty name is known by its path instead.
    EXPECT_EQ(unnamed->name(), "assets/data.xml");
    EXPECT_EQ(AssetQueue::find("registry_text"), item);
    EXPECT_EQ(AssetQueue::find(b->name()), b);
    a->start();
    turn();
    ASSERT_NE(AssetQueue::find("registry_text")->text(), nullptr);

    // The name is copied because the queue that owns it goes away on the next line.
    const std::string bName = b->name();
    // The registry must not own what it finds: once the last outside reference is gone, the lookup
    // returns null. For the text item both item and a have to be released, since the queue keeps
    // its children alive.
    b.reset();
    EXPECT_EQ(AssetQueue::find(bName), nullptr);
    item.reset();
    a.reset();
    EXPECT_EQ(AssetQueue::find("registry_text"), nullptr);
    EXPECT_EQ(AssetQueue::find("no such item"), nullptr);
}

TEST_F(AssetQueueTest, PictureKeepsItsPixelsAndSizesItsSharedNodeAsAsked) {
    // An asked size, the expected scales and the expected position. Outside takes the larger
    // ratio, max(10 / 4, 10 / 2) = 5, so the picture becomes 20 x 10 and moves by (10 - 20) / 2 =
    // -5. Inside takes the smaller, 2.5, giving 10 x 5 and y = (10 - 5) / 2 = 2.5. Stretch scales
    // each side by itself. With only a height of 6 the scale is 6 / 2 = 3 and nothing is centred.
    struct Case {
        FitMode fit;
        int w, h;
        double sx, sy, x, y;
    };
    // The picture is 4 x 2.
    const Case cases[] = {
        {FitMode::None, 10, 10, 1, 1, 0, 0},
        {FitMode::ProportionalOutside, 10, 10, 5, 5, -5, 0},   // covers 10 x 10, centred
        {FitMode::ProportionalInside, 10, 10, 2.5, 2.5, 0, 2.5},
        {FitMode::Stretch, 10, 10, 2.5, 5, 0, 0},
        {FitMode::ProportionalOutside, 0, 6, 3, 3, 0, 0},       // one side given
    };
    auto q = AssetQueue::create("pictures");
    std::vector<AssetItem::Ptr> items;
    for (const Case& c : cases)
        items.push_back(q->appendPicture("assets/pic.png", "pic" + std::to_string(items.size()),
                                         AssetOptions{.width = c.w, .height = c.h, .fit = c.fit}));
    q->start();
    turn();
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        auto node = items[i]->pictureNode();
        ASSERT_TRUE(node);
        EXPECT_DOUBLE_EQ(node->scaleX(), cases[i].sx);
        EXPECT_DOUBLE_EQ(node->scaleY(), cases[i].sy);
        EXPECT_DOUBLE_EQ(node->x(), cases[i].x);
        EXPECT_DOUBLE_EQ(node->y(), cases[i].y);
        EXPECT_DOUBLE_EQ(node->width(), 4 * cases[i].sx);
        // The fit changes the node's scale and position, not the pixels: the node shows the same
        // bitmap that rawPicture() returns.
        EXPECT_EQ(node->bitmapData(), items[i]->rawPicture());
        EXPECT_EQ(items[i]->pictureNode(), node);  // one shared node
    }
    auto raw = items[0]->rawPicture();
    ASSERT_EQ(raw->width(), 4);
    ASSERT_EQ(raw->height(), 2);
    EXPECT_EQ(raw->getPixel32(0, 0), 0xFFFF0000u);
    // The layout is 0xAARRGGBB. With premultiplied alpha the green would read 80 here instead of
    // FF.
    EXPECT_EQ(raw->getPixel32(1, 0), 0x8000FF00u);  // straight alpha: colour kept at half opacity
    // Just the alpha is compared, as the colour under a fully transparent pixel has no visible
    // meaning.
    EXPECT_EQ(raw->getPixel32(2, 0) >> 24, 0u);
    EXPECT_EQ(raw->getPixel32(3, 1), 0xFF000000u);
}

// The second item is appended after start() but before the turn, and must join the load in
// progress: completion has to wait for it instead of being reported after the first.
TEST_F(AssetQueueTest, ItemsAppendedToALoadingQueueAreTakenAlong) {
    auto q = AssetQueue::create("growing");
    q->appendText("assets/hello.txt", "first");
    watch(q);
    q->start();
    q->appendXml("assets/data.xml", "second");
    turn();
    EXPECT_EQ(log, (std::vector<std::string>{"growing child first", "growing child second", "growing complete"}));

    auto outer = AssetQueue::create("outer");
    auto inner = AssetQueue::create("inner");
    outer->append(inner);
    // The outer queue already contains the inner one, so accepting this would close a circle, and
    // a depth-first walk over the children would not end. The refusal is a null result and a
    // console line.
    EXPECT_EQ(inner->append(outer), nullptr);  // a queue cannot contain itself
    EXPECT_FALSE(console.empty());
}

// Not based on the fixture, because this one needs a real clock and real worker threads. It
// therefore sets the three globals itself and has to clear them at the end, before the local
// objects they point at are destroyed.
TEST(AssetQueueRealTime, WorkersDeliverOnTheLoopInAppendOrder) {
    RealClock clock;
    Scheduler scheduler(clock);
    Storage storage(fs::temp_directory_path() / "tavlora-assetqueue-test", TAVLORA_FIXTURES_DIR "/engine");
    SilentAudio audio;
    Scheduler::setGlobal(&scheduler);
    Storage::setGlobal(&storage);
    Audio::setGlobal(&audio);
    // The first item is held on its worker until every other one has been read and decoded,
    // so the items finish out of order; they must still arrive in append order.
    std::mutex mutex;
    // Serves two waits: the main thread waits for the count of reads, and the held worker waits
    // for release. That is why both sides use notify_all.
    std::condition_variable cv;
    bool release = false;
    int reads = 0;
    // Called on the worker threads, so the count is guarded by the mutex. Waiting on the condition
    // variable gives the mutex up, so the held worker doesn't block the others from passing
    // through here. At least one more worker must be running, or the twelfth read would never
    // come.
    AssetLoaderImpl::setWorkHook([&](const std::string& path) {
        std::unique_lock<std::mutex> lock(mutex);
        ++reads;
        cv.notify_all();
        if (path.ends_with("pic-held.png")) cv.wait(lock, [&] { return release; });
    });
    auto q = AssetQueue::create("realtime");
    std::vector<std::string> order;
    q->appendPicture("assets/pic-held.png", "rt0");
    for (int i = 1; i < 12; ++i) q->appendPicture("assets/pic.png", "rt" + std::to_string(i));
    q->events().subscribe(events::CHILD_COMPLETE, [&](Event& e) { order.push_back(nameOf(e)); });
    bool complete = false;
    const auto mainThread = std::this_thread::get_id();
    // Becomes true only if the completion is delivered on the thread that runs the loop, so a
    // delivery from a worker fails the test as well.
    q->events().subscribe(events::COMPLETE, [&](Event&) { complete = std::this_thread::get_id() == mainThread; });
    q->start();
    {
        std::unique_lock<std::mutex> lock(mutex);
        // All twelve reads have entered the hook by the time this returns, the held one included.
        cv.wait(lock, [&] { return reads == 12; });
    }
    // The other eleven are decoded by now or within these turns, whose deliveries must wait.
    for (int i = 0; i < 100; ++i) {
        scheduler.advanceFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Eleven items may be ready, but rt0 comes first in the queue, so none of them may be
    // announced yet.
    EXPECT_TRUE(order.empty());
    {
        // Set under the mutex, so the worker can't check the flag, miss the change and then sleep
        // through the notification.
        std::lock_guard<std::mutex> lock(mutex);
        release = true;
    }
    cv.notify_all();
    // The turns are bounded, so a load that never completes ends as a failed check rather than a
    // hang.
    for (int i = 0; i < 5000 && !complete; ++i) {
        scheduler.advanceFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The hook refers to local variables of this test and must be gone before they are.
    AssetLoaderImpl::setWorkHook({});
    EXPECT_TRUE(complete);
    ASSERT_EQ(order.size(), 12u);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(order[i], "rt" + std::to_string(i));
    Scheduler::setGlobal(nullptr);
    Storage::setGlobal(nullptr);
    Audio::setGlobal(nullptr);
}

// Assets the platform keeps elsewhere (the web build fetches the word pictures on demand): only
// files missing locally go to the remote reader, the fetched bytes are decoded as a local file's
// would be, a failed fetch fails its item with the reader's reason, and everything still arrives
// in append order although the fetches finish in another.
TEST_F(AssetQueueTest, FilesMissingLocallyComeFromTheRemoteReaderInAppendOrder) {
    // Keeps each request with its callback, which lets the test answer the fetches when it likes
    // and in the order it likes.
    std::vector<std::pair<std::string, AssetLoaderImpl::RemoteDone>> asked;
    AssetLoaderImpl::setRemoteReader([&](const std::string& path, AssetLoaderImpl::RemoteDone done) {
        asked.emplace_back(path, std::move(done));
    });
    auto q = AssetQueue::create("remote");
    q->appendPicture("assets/far/pic.png", "far");
    q->appendText("assets/hello.txt", "near");
    q->appendText("/assets/far/gone.txt", "gone");
    watch(q);
    q->start();
    // Several turns, to show that the local text stays unannounced for as long as the picture
    // before it is open.
    for (int i = 0; i < 5; ++i) turn();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].first, "assets/far/pic.png");
    // The leading "/" is gone by the time the reader is asked, so it gets paths in one form.
    EXPECT_EQ(asked[1].first, "assets/far/gone.txt");
    EXPECT_TRUE(log.empty()) << "the local file waits for the fetch before it";

    // The later request is answered first, with no bytes and a reason. That settles the third
    // item, but the first is still open, so nothing may be announced.
    asked[1].second(std::nullopt, "HTTP 404");
    turn();
    EXPECT_TRUE(log.empty());
    // Once the first item has its bytes, the one turn that follows delivers the three items and
    // the completion together.
    asked[0].second(Storage::readFile(TAVLORA_FIXTURES_DIR "/engine/assets/pic.png"), "");
    turn();
    // The reader captures a local list by reference, so it is removed before the test ends.
    AssetLoaderImpl::setRemoteReader({});
    EXPECT_EQ(log, (std::vector<std::string>{"remote child far", "remote child near", "remote child gone", "remote complete"}));
    EXPECT_TRUE(q->getChild("far")->loaded());
    EXPECT_TRUE(q->getChild("far")->rawPicture());
    EXPECT_EQ(*q->getChild("near")->text(), "hello, world\nsecond line\n");
    EXPECT_TRUE(q->getChild("gone")->failed());
    ASSERT_FALSE(console.empty());
    EXPECT_NE(console.back().find("HTTP 404"), std::string::npos) << console.back();
}
