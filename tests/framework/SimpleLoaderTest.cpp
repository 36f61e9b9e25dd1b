/*
 * Checks the loader that queues pictures, texts and sounds, loads them and hands them back by
 * short name. The queue's own name goes in front of each item name, so two queues can use the same
 * short name without a clash. Lookups respect the kind of item, and a picture comes back either as
 * the shared node or as a new node on the same pixels. Content can be fetched once COMPLETE has
 * arrived, which loadAll waits for.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "../support/ShellEnv.hpp"
#include "engine/display/Bitmap.hpp"
#include "framework/SimpleLoader.hpp"

using tavlora::SimpleLoader;

namespace {

// The handler is set before load(), so COMPLETE is caught even if it is sent during that call. The
// result is false when the environment settles without it.
bool loadAll(testsupport::ShellEnv& env, SimpleLoader& loader) {
    bool done = false;
    loader.events().once(engine::events::COMPLETE, [&](engine::Event&) { done = true; });
    loader.load();
    return env.settle([&] { return done; });
}

TEST(SimpleLoaderTest, ItemsAreNamedPerQueue) {
    testsupport::ShellEnv env;
    SimpleLoader a("menu"), b("stats");
    auto pic = a.appendImage("assets/pics/red.png", "button_back");
    auto txt = a.appendText("assets/text/one.txt");
    auto snd = a.appendSound("assets/sounds/x.mp3", "button");
    auto unnamedSnd = a.appendSound("assets/sounds/y.mp3");
    // The prefix is joined without a separator: "menu" and "button_back" give "menubutton_back".
    // Sounds get "_sound_" in between, and an item without a short name uses its path.
    EXPECT_EQ(pic->name(), "menubutton_back");
    EXPECT_EQ(txt->name(), "menuassets/text/one.txt");
    EXPECT_EQ(snd->name(), "menu_sound_button");
    EXPECT_EQ(unnamedSnd->name(), "menu_sound_assets/sounds/y.mp3");

    b.appendImage("assets/pics/blue.png", "button_back");
    ASSERT_TRUE(loadAll(env, a));
    ASSERT_TRUE(loadAll(env, b));
    auto ra = a.getImage("button_back");
    auto rb = b.getImage("button_back");
    ASSERT_TRUE(ra && rb);
    // The two pictures differ in width, so 4 and 6 prove that each queue returned its own
    // "button_back".
    EXPECT_EQ(ra->bitmapData()->width(), 4);  // red.png
    EXPECT_EQ(rb->bitmapData()->width(), 6);  // blue.png
    ASSERT_TRUE(a.getText("assets/text/one.txt"));
    EXPECT_EQ(*a.getTextContent("assets/text/one.txt"), "hello");
    // The registry finds content by full name too.
    EXPECT_EQ(engine::AssetQueue::find("menuassets/text/one.txt"), txt);
}

TEST(SimpleLoaderTest, LookupsOfTheWrongKindFindNothing) {
    testsupport::ShellEnv env;
    SimpleLoader q("kinds");
    q.appendText("assets/text/one.txt", "words");
    q.appendImage("assets/pics/red.png", "pic");
    q.appendSound("assets/sounds/none.mp3", "click");
    ASSERT_TRUE(loadAll(env, q));
    // Messages from loading are cleared so that just the three failed picture lookups are counted.
    env.console.clear();
    EXPECT_EQ(q.getImage("words"), nullptr);
    // The sound is stored as "kinds_sound_click", while a picture called "click" would be
    // "kindsclick", so the names never meet.
    EXPECT_EQ(q.getImage("click"), nullptr);   // a sound's short name is not a picture
    EXPECT_EQ(q.getImage("missing"), nullptr);
    EXPECT_EQ(std::count(env.console.begin(), env.console.end(), "Image not found"), 3);
    env.console.clear();
    EXPECT_EQ(q.getText("pic"), nullptr);
    EXPECT_EQ(q.getSound("pic"), nullptr);
    EXPECT_EQ(q.getSound("missing"), nullptr);
    EXPECT_TRUE(env.console.empty());  // only pictures complain
}

TEST(SimpleLoaderTest, CloningGivesNewNodesOfTheSamePixels) {
    testsupport::ShellEnv env;
    SimpleLoader q("clones");
    q.appendImage("assets/pics/red.png", "red");
    ASSERT_TRUE(loadAll(env, q));
    auto shared1 = q.getImage("red");
    auto shared2 = q.getImage("red");
    EXPECT_EQ(shared1, shared2);
    auto c1 = q.getImage("red", true);
    auto c2 = q.getImage("red", true);
    ASSERT_TRUE(c1 && c2);
    EXPECT_NE(c1, c2);
    EXPECT_NE(c1, shared1);
    EXPECT_EQ(c1->bitmapData(), shared1->bitmapData());
    q.cloneByDefault = true;
    // cloneByDefault wins over an explicit false, so a caller cannot get the shared node while it
    // is set.
    auto forced = q.getImage("red", false);
    EXPECT_NE(forced, shared1);
    EXPECT_EQ(forced->bitmapData(), shared1->bitmapData());
}

TEST(SimpleLoaderTest, FolderQueuesOnlyPngAndJpegFiles) {
    testsupport::ShellEnv env;
    SimpleLoader q("folder");
    // a.PNG, b.jpeg, c.gif, README and the sub-folder sub/
    q.appendImageFolder("assets/folder");
    // The extension is compared without regard to case, which lets a.PNG in, and the sub-folder
    // adds nothing.
    ASSERT_EQ(q.numChildren(), 2);
    EXPECT_EQ(q.queue()->children()[0]->name(), "folderassets/folder/a.PNG");
    EXPECT_EQ(q.queue()->children()[1]->name(), "folderassets/folder/b.jpeg");
    EXPECT_EQ(q.queue()->children()[0]->url(), "assets/folder/a.PNG");
    q.appendImageFolder("assets/folder/a.PNG");   // not a folder
    q.appendImageFolder("assets/nothing-here");
    EXPECT_EQ(q.numChildren(), 2);
}

TEST(SimpleLoaderTest, ReadyWhenEmptyOrEverythingLoaded) {
    testsupport::ShellEnv env;
    SimpleLoader q;
    // A loader made without a name gets one anyway, so its items still have a prefix.
    EXPECT_FALSE(q.name().empty());
    EXPECT_TRUE(q.ready());
    q.appendText("assets/text/two.txt", "two");
    EXPECT_FALSE(q.ready());
    ASSERT_TRUE(loadAll(env, q));
    EXPECT_TRUE(q.ready());
    // Only one item was queued, so the total is the size of that text.
    EXPECT_EQ(q.bytesLoaded(), 10);
}

}  // namespace
