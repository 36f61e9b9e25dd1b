#pragma once

#include <cstddef>
#include <functional>

namespace tavlora {

// The uniform generator behind every random choice of the spelling rules.
// By default it is the game's generator (engine::Random::global()), so a run
// seeded there is reproducible; tests install fixed sequences instead.
class RuleRandom {
public:
    using Source = std::function<double()>;

    // An empty source restores the game's generator.
    static void SetSource(Source source);

    // A uniform value in [0, 1).
    static double Next();

    // The integer part of Next() * count, kept inside [0, count) even when a
    // source misbehaves. count must be at least 1.
    static std::size_t PickIndex(std::size_t count);
};

} // namespace tavlora
