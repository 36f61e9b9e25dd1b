#pragma once
#include <sstream>
#include <string>

#include "engine/core/Console.hpp"

namespace tavlora::gamelog {

// Console lines in the game's log format ("2:[WARNING] a,b", "3:[ERROR] a,b", traces as "a,b"),
// for the word database and the statistics store.
template <class... Values>
std::string join(const Values&... values) {
    std::ostringstream out;
    bool first = true;
    ((out << (first ? "" : ",") << values, first = false), ...);
    return out.str();
}

template <class... Values>
void warning(const Values&... values) {
    engine::console::write("2:[WARNING] " + join(values...));
}

template <class... Values>
void error(const Values&... values) {
    engine::console::write("3:[ERROR] " + join(values...));
}

template <class... Values>
void trace(const Values&... values) {
    engine::console::write(join(values...));
}

}  // namespace tavlora::gamelog
