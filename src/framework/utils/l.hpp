#pragma once
#include <string>

namespace tavlora {

// The translation of a dotted key in the current interface language.
std::string l(const std::string& key);

}  // namespace tavlora
