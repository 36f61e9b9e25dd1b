/*
 * Holds the installed SDK factory in a function-local static; obtain gives null without one and
 * otherwise calls it every time.
 */
#include "engine/services/Advertising.hpp"


namespace engine {

namespace {
Advertising::Provider& provider() {
    static Advertising::Provider p;
    return p;
}
}  // namespace

std::shared_ptr<Advertising> Advertising::obtain() {
    auto& p = provider();
    return p ? p() : nullptr;
}

void Advertising::setProvider(Provider p) { provider() = std::move(p); }

}  // namespace engine
