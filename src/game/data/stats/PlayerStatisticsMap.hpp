#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "game/data/stats/PlayerStatistics.hpp"

namespace tavlora {

// The statistics of the seven learning languages, loaded once at start-up.
class PlayerStatisticsMap {
public:
    static constexpr const char* kLanguages[] = {"NL", "FR", "ES", "EN", "DE", "DA", "SV"};

    PlayerStatisticsMap();
    // Records a finished game of `lang`; an unknown code is logged and ignored.
    void GameCompleted(const std::string& lang, std::int32_t percent);

    std::map<std::string, PlayerStatistics> map;
};

}  // namespace tavlora
