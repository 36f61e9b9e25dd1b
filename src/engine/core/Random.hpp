#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The game's one uniform generator in [0, 1). Unseeded (drawn from the OS) unless seeded,
// so `--seed N` makes a whole run reproducible.
class Random {
public:
    Random();
    explicit Random(std::uint64_t seed);

    double next();                       // uniform in [0, 1)
    int index(int count);                // integer part of next() * count; 0 when count <= 0
    void seed(std::uint64_t seed);

    static Random& global();             // the game's generator

private:
    std::mt19937_64 gen_;
};

}  // namespace engine
