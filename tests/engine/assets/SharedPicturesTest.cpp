#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../../support/TempDir.hpp"
#include "engine/assets/AssetQueue.hpp"
#include "engine/core/Console.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/display/Bitmap.hpp"
#include "engine/display/BitmapData.hpp"
#include "engine/storage/Storage.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The same picture asked for by several queues (every screen's background) is decoded once and
// its pixels shared, for as long as someone holds them; a file written anew is decoded anew.
class SharedPicturesTest : public testing::Test {
protected:
    // Members are destroyed in reverse order, so the folder outlasts the storage, and the clock
    // outlasts the scheduler built on it.
    testsupport::TempDir root{"shared-pictures"};
    VirtualClock clock;
    Scheduler scheduler{clock};
    Storage storage{root.path / "data", root.path};

    void SetUp() override {
        fs::create_directories(root.path / "assets");
        copy("red.png");
        Scheduler::setGlobal(&scheduler);
        Storage::setGlobal(&storage);
        console::setSink([](const std::string&) {});
    }
    void TearDown() override {
        console::setSink({});
        Scheduler::setGlobal(nullptr);
        Storage::setGlobal(nullptr);
    }
    void copy(const std::string& picture) {
        // Whatever the source picture, the target is the same bg.png, so a second copy changes the
        // content behind an unchanged path.
        fs::copy_file(fs::path(TAVLORA_FIXTURES_DIR) / "shell/assets/pics" / picture, root.path / "assets/bg.png",
                      fs::copy_options::overwrite_existing);
    }
    AssetItem::Ptr load(const std::string& queueName, AssetOptions options = {}) {
        auto q = AssetQueue::create(queueName);
        auto item = q->appendPicture("assets/bg.png", queueName + "bg", options);
        q->start();
        // The clock stands still here: the turns let queued work and its follow-ups run without
        // time passing.
        for (int i = 0; i < 3; ++i) scheduler.advanceFrame();
        queues.push_back(q);
        return item;
    }
    std::vector<AssetQueue::Ptr> queues;
};

TEST_F(SharedPicturesTest, ALaterQueueSharesThePixelsAndSizesItsOwnNode) {
    auto first = load("menu");
    auto second = load("settings", AssetOptions{.width = 20, .height = 20, .fit = FitMode::Stretch});
    ASSERT_TRUE(first->rawPicture());
    EXPECT_EQ(second->rawPicture(), first->rawPicture());
    EXPECT_NE(second->pictureNode(), first->pictureNode());  // each item its own node
    EXPECT_DOUBLE_EQ(second->pictureNode()->width(), 20);
    // A shared picture still counts its whole file size as loaded.
    EXPECT_EQ(second->bytesLoaded(), static_cast<std::int64_t>(fs::file_size(root.path / "assets/bg.png")));
}

TEST_F(SharedPicturesTest, ItemsStartedTogetherShareThePixels) {
    // Both are read and decoded before either is delivered (the menu asks for its background
    // twice in one queue; two screens may start their queues in one turn).
    auto one = AssetQueue::create("menu");
    auto under = one->appendPicture("assets/bg.png", "menuunder");
    auto behind = one->appendPicture("assets/bg.png", "menubehind", AssetOptions{.width = 20, .height = 20, .fit = FitMode::Stretch});
    auto a = AssetQueue::create("left"), b = AssetQueue::create("right");
    auto left = a->appendPicture("assets/bg.png", "leftbg"), right = b->appendPicture("assets/bg.png", "rightbg");
    one->start();
    a->start();
    b->start();
    for (int i = 0; i < 3; ++i) scheduler.advanceFrame();
    ASSERT_TRUE(under->rawPicture());
    for (const auto& item : {behind, left, right}) {
        ASSERT_TRUE(item->loaded()) << item->name();
        EXPECT_EQ(item->rawPicture(), under->rawPicture()) << item->name();
    }
    EXPECT_DOUBLE_EQ(behind->pictureNode()->width(), 20);  // still sized as its own item asks
    EXPECT_NE(behind->pictureNode(), under->pictureNode());
}

TEST_F(SharedPicturesTest, AFileWrittenAnewOrNoLongerHeldIsDecodedAgain) {
    auto red = load("menu");
    const std::uint32_t redPixel = red->rawPicture()->getPixel32(0, 0);
    copy("blue.png");
    // Both files may be written within one tick of the file clock, so the time is pushed five
    // seconds ahead to make the second one clearly newer.
    fs::last_write_time(root.path / "assets/bg.png", fs::file_time_type::clock::now() + std::chrono::seconds(5));
    auto blue = load("stats");
    ASSERT_TRUE(blue->rawPicture());
    EXPECT_NE(blue->rawPicture(), red->rawPicture());
    EXPECT_NE(blue->rawPicture()->getPixel32(0, 0), redPixel);

    // Once nothing holds the pixels, a new load decodes the file.
    const std::uint32_t bluePixel = blue->rawPicture()->getPixel32(0, 0);
    // A weak pointer watches the pixels without holding them. The item and the queues must both be
    // let go before it can expire.
    std::weak_ptr<BitmapData> old = blue->rawPicture();
    blue->unload();
    blue.reset();
    queues.clear();
    EXPECT_TRUE(old.expired());
    auto again = load("game");
    ASSERT_TRUE(again->rawPicture());
    // The colour is compared, not the pointer, since new pixels could land at the freed address.
    EXPECT_EQ(again->rawPicture()->getPixel32(0, 0), bluePixel);
}

}  // namespace
