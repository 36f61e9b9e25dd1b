#include "game/screens/multipicture/data/HeaderName.hpp"

#include <functional>
#include <set>

namespace tavlora {

HeaderName::HeaderName(std::string_view name) {
    // Set nodes never move, so the pointers stay valid.
    static std::set<std::string, std::less<>> names;
    auto it = names.find(name);
    if (it == names.end()) it = names.emplace(name).first;
    name_ = &*it;
}

}  // namespace tavlora
