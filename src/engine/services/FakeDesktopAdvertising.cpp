/*
 * Plays an interstitial's life with two timers started together: displayed after `showMs_`, then
 * closed and dismissed `closeMs_` later. With 100 and 400, the second fires at 500.
 */
#include "engine/services/Advertising.hpp"

namespace engine {

void FakeDesktopAdvertising::showInterstitial(const std::string& location) {
    auto notify = [this, location](const char* type) {
        Event e(type, location);
        events().dispatch(e);
    };
    life_.callLater(showMs_, [notify] { notify(DISPLAYED); });
    life_.callLater(showMs_ + closeMs_, [notify] {
        notify(CLOSED);
        notify(DISMISSED);
    });
}

}  // namespace engine
