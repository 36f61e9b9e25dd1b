// Every picture and sound the game names must be installed and readable, at
// the sizes the screen layouts are built around.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../support/NamedAssets.hpp"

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

// Decodes the sounds the way the game plays them, into 16-bit mono samples.
class SoundsTest : public ::testing::Test {
protected:
    static constexpr int kRate = 44100;
    void SetUp() override {
        // decoding needs no sound card; an environment setting still wins
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
    }
    void TearDown() override {
        Mix_CloseAudio();
        SDL_Quit();
    }
    static std::vector<Sint16> decode(std::string_view rel) {
        Mix_Chunk* chunk = Mix_LoadWAV((assetsDir() / rel).string().c_str());
        EXPECT_NE(chunk, nullptr) << rel << ": " << Mix_GetError();
        if (!chunk) return {};
        const auto* p = reinterpret_cast<const Sint16*>(chunk->abuf);
        std::vector<Sint16> out(p, p + chunk->alen / 2);
        Mix_FreeChunk(chunk);
        return out;
    }
    static int peak(const std::vector<Sint16>& v, size_t from, size_t to) {
        int m = 0;
        for (size_t i = from; i < to && i < v.size(); ++i) m = std::max(m, std::abs(static_cast<int>(v[i])));
        return m;
    }
};

TEST_F(SoundsTest, EffectsAreShortAndAudible) {
    struct Row { const char* path; double maxSeconds; };
    for (const Row& r : {Row{"sounds/button.mp3", 0.3}, Row{"sounds/right_answer.mp3", 2.0},
                         Row{"sounds/wrong_answer.mp3", 1.0}}) {
        SCOPED_TRACE(r.path);
        const auto samples = decode(r.path);
        ASSERT_FALSE(samples.empty());
        EXPECT_LE(samples.size(), static_cast<size_t>(r.maxSeconds * kRate));
        EXPECT_GT(peak(samples, 0, samples.size()), 3000);
    }
}

TEST_F(SoundsTest, MenuMusicLoopsWithoutAJump) {
    const auto samples = decode("sounds/main_menu.mp3");
    ASSERT_FALSE(samples.empty());
    const double seconds = static_cast<double>(samples.size()) / kRate;
    EXPECT_GE(seconds, 20.0);
    EXPECT_LE(seconds, 40.0);
    // Played endlessly, the last samples run straight into the first ones:
    // both ends must be near silence so the seam makes no click.
    const int loud = peak(samples, 0, samples.size());
    EXPECT_GT(loud, 8000);
    const size_t edge = kRate / 4000;  // a quarter of a millisecond
    EXPECT_LT(peak(samples, 0, edge), loud / 20);
    EXPECT_LT(peak(samples, samples.size() - edge, samples.size()), loud / 20);
}

}  // namespace
}  // namespace tavlora::testassets
