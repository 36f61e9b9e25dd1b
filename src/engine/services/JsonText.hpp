#pragma once
#include <string>

namespace engine::json {

// A JSON string literal for `s` (UTF-8 passes through; control characters are escaped).
std::string quote(const std::string& s);
// A JSON number in shortest round-trip form; non-finite values become 0.
std::string number(double v);

}  // namespace engine::json
