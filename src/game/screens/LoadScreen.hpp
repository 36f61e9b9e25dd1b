#pragma once
#include <filesystem>
#include <memory>

#include "engine/Lifetime.hpp"
#include "engine/display/Bitmap.hpp"
#include "engine/display/TextField.hpp"
#include "framework/SimpleScreen.hpp"

namespace tavlora {

// The first screen: the splash picture and a progress text while the main queue loads. It is
// shown without being loaded (its picture is embedded, decoded when the screen first activates,
// so it is in the first frame the player sees) and has no background of its own.
class LoadScreen : public SimpleScreen {
public:
    static constexpr const char* SPLASH = "assets/embedded/splash.png";
    static constexpr const char* FONT = "Dimbo Regular";

    LoadScreen();
    std::string screenName() const override { return "LoadScreen"; }

    std::shared_ptr<engine::Bitmap> bmp;
    std::shared_ptr<engine::TextField> tf;

    void activate() override;
    void init() override;
    // The splash goes with the screen: it is never shown after start-up, and a full-screen
    // picture held for the run would be the largest thing the game keeps. Shown again, the
    // screen reads it again.
    void deactivate() override;
    void position();

    // "Loading N%" for a main queue that has loaded `loaded` of `total` bytes.
    static std::string progressText(std::int64_t loaded, std::int64_t total);

    // Reads and decodes the splash from the asset folder `assetDir` on a worker, so that the
    // program can start it before it opens its window; the first activation then waits for it
    // instead of decoding.
    static void prefetchSplash(const std::filesystem::path& assetDir);

private:
    static engine::BitmapData::Ptr readSplash();   // null (and a warning) when missing or broken
    void showSplash();                             // the splash under everything else
    void onChildComplete(engine::Event& e);
    // Start-up stopped: `why` replaces the progress for good.
    void showStopped(const std::string& why);
    bool stopped_ = false;
    engine::Lifetime life_;   // listeners on the splash queue, the main queue and the stage
};

}  // namespace tavlora
