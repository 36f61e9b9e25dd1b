/*
 * Tests a button made of an up picture, a down picture and an optional caption, placed on a test
 * stage and worked by simulated presses. A press swaps which picture is visible, a release swaps
 * it back, and a completed tap plays the sound and reaches outside listeners. The fixture counts
 * both effects, so the tests can tell a tap from a mere release. Disabling, cloning and styling
 * are checked on the same button.
 */
#include "framework/AdvancedButton.hpp"

#include <gtest/gtest.h>

#include "../support/UiTestEnv.hpp"
#include "engine/display/Bitmap.hpp"

using namespace tavlora;

namespace {

struct CountingSound final : engine::Sound {
    int plays = 0;
    void play(double) override { ++plays; }
    void pause() override {}
    bool playing() const override { return false; }
    bool loopForever() const override { return false; }
};

// The default size of 200 by 80 is what the tap point and the caption checks are worked out from.
std::shared_ptr<engine::Bitmap> picture(std::uint32_t argb, int w = 200, int h = 80) {
    return engine::Bitmap::create(engine::BitmapData::create(w, h, argb));
}

struct ButtonFixture : ::testing::Test {
    uitest::UiTestEnv env;
    std::shared_ptr<engine::Bitmap> up = picture(0xff00aa00), down = picture(0xff005500);
    std::shared_ptr<CountingSound> sound = std::make_shared<CountingSound>();
    AdvancedButton::Ptr button;
    int clicks = 0;

    void SetUp() override {
        button = AdvancedButton::create(up, down, std::string("Play"), sound);
        button->setPosition(300, 400);
        env.stage().addChild(button);
        button->events().subscribe(engine::events::TAP, [this](engine::Event&) { ++clicks; });
    }
    // Middle of the button on the stage: 300 + 200 / 2 = 400 and 400 + 80 / 2 = 440. It has to
    // follow any change of position or picture size.
    engine::Point centre() const { return {400, 440}; }
};

}  // namespace

TEST_F(ButtonFixture, BuildsFromCopiesOfThePicturesWithACentredCaption) {
    ASSERT_EQ(button->numChildren(), 3);
    EXPECT_EQ(button->getChildAt(0), button->upclip);
    EXPECT_EQ(button->getChildAt(1), button->downclip);
    EXPECT_EQ(button->getChildAt(2), button->tf);
    // Copies over the same pixels: the loaded pictures stay free for other uses.
    EXPECT_NE(button->upclip, up);
    EXPECT_EQ(std::dynamic_pointer_cast<engine::Bitmap>(button->upclip)->bitmapData(), up->bitmapData());
    EXPECT_FALSE(button->downclip->visible());
    EXPECT_TRUE(button->cacheAsBitmap());

    ASSERT_TRUE(button->tf);
    EXPECT_EQ(button->tf->text(), "Play");
    EXPECT_EQ(button->tf->width(), 200);
    EXPECT_DOUBLE_EQ(button->tf->height(), button->tf->textHeight());
    // The caption is as wide as the picture and as high as its text, so centring it vertically
    // means halving what is left of the 80 units.
    EXPECT_DOUBLE_EQ(button->tf->y(), (80 - button->tf->height()) / 2);
    // The caption never takes the tap from its button.
    EXPECT_EQ(env.stage().hitTest(centre()), button.get());

    auto noCaption = AdvancedButton::create(up, down);
    EXPECT_EQ(noCaption->tf, nullptr);
    EXPECT_EQ(noCaption->numChildren(), 2);
}

TEST_F(ButtonFixture, PressShowsTheDownPictureUntilReleasedAnywhereAndATapPlaysTheSound) {
    env.press(centre());
    EXPECT_TRUE(button->downclip->visible());
    EXPECT_FALSE(button->upclip->visible());
    env.release(centre());
    EXPECT_FALSE(button->downclip->visible());
    EXPECT_TRUE(button->upclip->visible());
    EXPECT_EQ(sound->plays, 1);
    EXPECT_EQ(clicks, 1);

    // Dragged off and released elsewhere: back to the up picture, no click, no sound.
    env.press(centre());
    // The button covers x 300 to 500 and y 400 to 480, so this point is well outside. The button
    // must still learn of the release, or it would stay in its down picture.
    env.release({900, 1800});
    EXPECT_TRUE(button->upclip->visible());
    EXPECT_FALSE(button->downclip->visible());
    EXPECT_EQ(sound->plays, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonFixture, ADisabledButtonShowsNoPressPlaysNothingAndKeepsClicksFromOtherListeners) {
    button->setDisabled(true);
    // Without a picture for the disabled state the whole button is dimmed instead.
    EXPECT_DOUBLE_EQ(button->alpha(), 0.5);
    env.tapAt(centre());
    env.press(centre());
    EXPECT_FALSE(button->downclip->visible());
    env.release(centre());
    // Even a click delivered straight to it stops at the button.
    engine::Event tap(engine::events::TAP);
    button->dispatch(tap, true);
    // Still zero after three attempts: a tap, a separate press and release, and a directly
    // dispatched event.
    EXPECT_EQ(sound->plays, 0);
    EXPECT_EQ(clicks, 0);

    button->setDisabled(false);
    EXPECT_DOUBLE_EQ(button->alpha(), 1);
    env.tapAt(centre());
    EXPECT_EQ(sound->plays, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonFixture, ADisabledPictureReplacesTheOthersWhileDisabled) {
    auto grey = picture(0xff808080);
    button->setDisabledClip(grey);
    // The picture goes in as the last child, above the others, and is the very object passed in,
    // unlike the up and down pictures, which are copied.
    EXPECT_EQ(button->getChildAt(button->numChildren() - 1), grey);
    EXPECT_FALSE(grey->visible());
    button->setDisabled(true);
    EXPECT_TRUE(grey->visible());
    // The normal pictures are hidden through alpha and not through visible, which is the flag that
    // pressing switches.
    EXPECT_DOUBLE_EQ(button->upclip->alpha(), 0);
    EXPECT_DOUBLE_EQ(button->downclip->alpha(), 0);
    // The button itself is not dimmed here, since the replacement picture already shows the state.
    EXPECT_DOUBLE_EQ(button->alpha(), 1);
    button->setDisabled(false);
    EXPECT_FALSE(grey->visible());
    EXPECT_DOUBLE_EQ(button->upclip->alpha(), 1);
}

TEST_F(ButtonFixture, CloneAndStyle) {
    auto copy = button->clone("Stop");
    EXPECT_EQ(copy->tf->text(), "Stop");
    // A clone shares the sound object and the bitmap data but has display nodes of its own, as a
    // node cannot sit in two buttons at once.
    EXPECT_EQ(copy->sound, sound);
    EXPECT_NE(copy->upclip, button->upclip);
    EXPECT_EQ(std::dynamic_pointer_cast<engine::Bitmap>(copy->upclip)->bitmapData(), up->bitmapData());
    EXPECT_EQ(button->clone()->tf->text(), "Play");

    // Without a sound of its own a button takes the shared default.
    auto shared = std::make_shared<CountingSound>();
    // The default is static and so shared by the whole process. It is cleared again right after
    // the button is created, to keep it from reaching other tests; the button keeps the sound it
    // took at creation.
    AdvancedButton::defaultSound = shared;
    auto plain = AdvancedButton::create(up, down);
    AdvancedButton::defaultSound = nullptr;
    EXPECT_EQ(plain->sound, shared);

    button->setStyle("gamemode spelling");
    ASSERT_TRUE(button->textformat);
    EXPECT_EQ(button->textformat->styleName, "gamemode spelling");
    // The colour comes from the named style, while the centred alignment and the text must survive
    // the change.
    EXPECT_EQ(button->tf->textFormat().color, 0x5407acu);
    EXPECT_EQ(button->tf->textFormat().align, engine::TextAlign::Center);
    EXPECT_EQ(button->tf->text(), "Play");
}
