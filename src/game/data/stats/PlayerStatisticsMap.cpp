/*
 * Holds one PlayerStatistics for each code in kLanguages and passes a finished game on to the one
 * it belongs to.
 */
#include "game/data/stats/PlayerStatisticsMap.hpp"

#include "framework/utils/Log.hpp"

namespace tavlora {

PlayerStatisticsMap::PlayerStatisticsMap() {
    // Each construction reads that language's two files and may already write a new day file.
    for (const char* code : kLanguages) map.emplace(code, PlayerStatistics(code));
}

void PlayerStatisticsMap::GameCompleted(const std::string& lang, std::int32_t percent) {
    auto it = map.find(lang);
    if (it == map.end()) {
        Log::warning("Game result for an unknown language ignored", lang, percent);
        return;
    }
    it->second.GameCompleted(percent);
}

}  // namespace tavlora
