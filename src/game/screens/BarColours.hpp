#pragma once
#include <cstdint>

namespace tavlora {

// The colours the bars beside a fitted canvas take next to each background, the tone it reads as
// at its sides: the middle of the blue bubbles' gradient, the menu's sky, the statistics' paper.
// (The load screen keeps the game's own blue, which the web page shows before the game starts.)
struct BarColours {
    static constexpr std::uint32_t BLUE = 0x56a6f0;
    static constexpr std::uint32_t MENU_SKY = 0x80d2ff;
    static constexpr std::uint32_t STATISTICS_PAPER = 0xfff6dd;
};

}  // namespace tavlora
