#pragma once
#include <memory>

#include "engine/assets/AssetQueue.hpp"
#include "engine/core/Lifetime.hpp"
#include "engine/display/Bitmap.hpp"
#include "engine/display/TextField.hpp"
#include "framework/SimpleScreen.hpp"

namespace tavlora {

// The first screen: the splash picture and a progress text while the main queue loads. It is
// shown without being loaded (its picture is embedded) and has no background of its own.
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
    void position();

    // "Loading N%" for a main queue that has loaded `loaded` of `total` bytes.
    static std::string progressText(std::int64_t loaded, std::int64_t total);

private:
    std::shared_ptr<engine::AssetQueue> splash_;
    engine::AssetItem::Ptr splashItem_;
    void showSplash();
    void onChildComplete(engine::Event& e);
    engine::Lifetime life_;   // listeners on the splash queue, the main queue and the stage
};

}  // namespace tavlora
