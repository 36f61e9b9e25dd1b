#include "engine/core/Random.hpp"

namespace engine {

Random::Random() : gen_(std::random_device{}()) {}
Random::Random(std::uint64_t seed) : gen_(seed) {}

double Random::next() {
    // 53 random bits give every representable double in [0, 1) with the right weight.
    return static_cast<double>(gen_() >> 11) * 0x1.0p-53;
}

int Random::index(int count) {
    if (count <= 0) return 0;
    int i = static_cast<int>(next() * count);
    return i < count ? i : count - 1;
}

void Random::seed(std::uint64_t seed) { gen_.seed(seed); }

Random& Random::global() {
    static Random instance;
    return instance;
}

}  // namespace engine
