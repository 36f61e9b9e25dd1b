/*
 * Draws the random numbers of the spelling rules from one replaceable source, shared by the whole
 * program.
 */
#include "game/screens/spellingscreen/rules/RuleRandom.hpp"

#include <cmath>

#include "engine/core/Random.hpp"

namespace tavlora {

namespace {

RuleRandom::Source& CurrentSource() {
    // Built on first use, so it is ready whenever SetSource or Next is first called.
    static RuleRandom::Source source;
    return source;
}

} // namespace

void RuleRandom::SetSource(Source source) {
    CurrentSource() = std::move(source);
}

double RuleRandom::Next() {
    const auto& source = CurrentSource();
    return source ? source() : engine::Random::global().next();
}

std::size_t RuleRandom::PickIndex(std::size_t count) {
    const double r = Next();
    if (!(r > 0.0)) { // also catches NaN
        return 0;
    }
    const double scaled = std::floor(r * static_cast<double>(count));
    // With count 4, 0.99 gives 3, but a source returning 1.0 would give 4.
    if (scaled >= static_cast<double>(count)) {
        return count - 1;
    }
    return static_cast<std::size_t>(scaled);
}

} // namespace tavlora
