#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Lifetime.hpp"
#include "engine/core/EventDispatcher.hpp"

namespace engine {

// The interstitial-advertising SDK. Notifications arrive on `events()`, each with the location
// name as data, except "interstitialFailed", whose data is an AdFailure.
class Advertising {
public:
    static constexpr const char* DISPLAYED = "interstitialDisplayed";
    static constexpr const char* FAILED = "interstitialFailed";
    static constexpr const char* CLICKED = "interstitialClicked";
    static constexpr const char* CLOSED = "interstitialClosed";
    static constexpr const char* DISMISSED = "interstitialDismissed";

    struct AdFailure {
        std::string location;
        std::string error;
    };

    virtual ~Advertising() = default;
    virtual bool isIOS() const = 0;
    virtual bool isAndroid() const = 0;
    virtual void init(const std::string& appId, const std::string& appSignature) = 0;
    // May throw when the SDK refuses the request.
    virtual void showInterstitial(const std::string& location) = 0;

    EventDispatcher& events() { return events_; }

    // Obtaining the SDK: null when it cannot be obtained on this device (the desktop default).
    // The provider may also throw.
    using Provider = std::function<std::shared_ptr<Advertising>()>;
    static std::shared_ptr<Advertising> obtain();
    static void setProvider(Provider p);

private:
    EventDispatcher events_;
};

// `--ads fake`: behaves like an Android SDK that displays every interstitial after `showMs`
// and closes (then dismisses) it `closeMs` later, driven by the global scheduler.
class FakeDesktopAdvertising final : public Advertising {
public:
    FakeDesktopAdvertising(std::int64_t showMs = 300, std::int64_t closeMs = 1500)
        : showMs_(showMs), closeMs_(closeMs) {}
    bool isIOS() const override { return false; }
    bool isAndroid() const override { return true; }
    void init(const std::string&, const std::string&) override {}
    void showInterstitial(const std::string& location) override;

private:
    std::int64_t showMs_, closeMs_;
    Lifetime life_;   // the pending notifications of the interstitials shown
};

}  // namespace engine
