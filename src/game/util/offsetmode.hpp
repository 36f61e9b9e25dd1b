#pragma once

namespace tavlora {

// Offset-mode codes of relative placement. Callers in the game pass the bare numbers.
struct offsetmode {
    static constexpr int left = 0;
    static constexpr int right = 1;
    static constexpr int top = 2;
    static constexpr int bottom = 3;
    static constexpr int center = 4;
    static constexpr int in_left = 10;
    static constexpr int in_right = 11;
    static constexpr int in_top = 12;
    static constexpr int in_bottom = 13;
    static constexpr int centerx = 19;
    static constexpr int centery = 20;
};

}  // namespace tavlora
