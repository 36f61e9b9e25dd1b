#include "engine/core/Scheduler.hpp"
#include "engine/services/Advertising.hpp"

namespace engine {

void FakeDesktopAdvertising::showInterstitial(const std::string& location) {
    std::weak_ptr<int> alive = alive_;
    auto notify = [this, alive, location](const char* type) {
        if (alive.expired()) return;
        Event e(type, location);
        events().dispatch(e);
    };
    auto& s = Scheduler::global();
    s.callLater(showMs_, [notify] { notify(DISPLAYED); });
    s.callLater(showMs_ + closeMs_, [notify] {
        notify(CLOSED);
        notify(DISMISSED);
    });
}

}  // namespace engine
