// Every picture and sound the game names must be installed and readable, at
// the sizes the screen layouts are built around.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "NamedAssets.hpp"

namespace tavlora::testassets {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Surface loadPicture(std::string_view rel) {
    return Surface(IMG_Load((assetsDir() / rel).string().c_str()));
}

class PicturesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG); }
    static void TearDownTestSuite() { IMG_Quit(); }
};

TEST_F(PicturesTest, EveryNamedPictureDecodesAtItsFixedSize) {
    for (const auto& pic : kPictures) {
        SCOPED_TRACE(std::string(pic.path));
        auto s = loadPicture(pic.path);
        ASSERT_NE(s, nullptr) << IMG_GetError();
        EXPECT_GT(s->w, 0);
        EXPECT_GT(s->h, 0);
        if (pic.width > 0) {
            EXPECT_EQ(s->w, pic.width);
            EXPECT_EQ(s->h, pic.height);
        }
    }
}

TEST_F(PicturesTest, LayoutLimitsHold) {
    std::map<std::string, std::pair<int, int>> size;
    for (const auto& pic : kPictures) {
        auto s = loadPicture(pic.path);
        ASSERT_NE(s, nullptr) << pic.path;
        size[std::string(pic.path)] = {s->w, s->h};
    }
    // A carousel swipe of a button's width plus its gap must reach the
    // one-second slide, which needs at least 200 units.
    for (const char* p : {"menuscreen/button_flashcard.png", "menuscreen/button_multipicture.png",
                          "menuscreen/button_spelling.png"}) {
        EXPECT_GE(size[p].first, 210) << p;
        EXPECT_EQ(size[p], size["menuscreen/button_spelling.png"]) << p;
    }
    // The replay and menu captions are 300 units wide.
    EXPECT_GE(size["generic/button.png"].first, 300);
    // The chart is drawn with both fill pictures over one square.
    EXPECT_EQ(size["gameover/piechart_good.png"], size["gameover/piechart_wrong.png"]);
    EXPECT_EQ(size["gameover/piechart_good.png"].first, size["gameover/piechart_good.png"].second);
    for (const auto& triple : kSameSizeTriples)
        for (auto p : triple) EXPECT_EQ(size[std::string(p)], size[std::string(triple[0])]) << p;
    // Flags share one size: the rows and the statistics flag row are laid out from one of them.
    for (const char* f : {"denmark", "france", "germany", "netherlands", "spain", "sweden"})
        EXPECT_EQ(size[std::string("langselect/flag_") + f + ".png"], size["langselect/flag_brittain.png"]) << f;
    // The language rows must fit a tall phone's visible width (886 units):
    // 10 + flag + 120 + four difficulty buttons.
    const int row = 10 + size["langselect/flag_brittain.png"].first + 120 +
                    4 * size["langselect/button_difficulty_easy.png"].first;
    EXPECT_LE(row, 886);
    // The settings drop-down starts 460 units in from the visible left edge.
    EXPECT_LE(460 + size["settingsscreen/dropdown_settings.png"].first, 886);
}

TEST(SoundsTest, EverySoundIsAnMp3Stream) {
    for (auto rel : kSounds) {
        SCOPED_TRACE(std::string(rel));
        std::ifstream in(assetsDir() / rel, std::ios::binary);
        ASSERT_TRUE(in) << "missing";
        std::vector<unsigned char> head(4);
        in.read(reinterpret_cast<char*>(head.data()), 4);
        ASSERT_EQ(in.gcount(), 4);
        const bool id3 = head[0] == 'I' && head[1] == 'D' && head[2] == '3';
        const bool frameSync = head[0] == 0xFF && (head[1] & 0xE0) == 0xE0;
        EXPECT_TRUE(id3 || frameSync);
        in.seekg(0, std::ios::end);
        EXPECT_GT(static_cast<long>(in.tellg()), 1000);
    }
}

}  // namespace
}  // namespace tavlora::testassets
