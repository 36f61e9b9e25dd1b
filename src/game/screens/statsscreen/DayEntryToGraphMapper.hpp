#pragma once
#include <string>
#include <vector>

#include "engine/device/DeviceInfo.hpp"
#include "game/data/stats/DayEntry.hpp"
#include "game/data/stats/PlayerStatistics.hpp"
#include "game/screens/statsscreen/GraphItem.hpp"

namespace tavlora {

// Turns one language's stored days into the points of the statistics graph: the earlier days
// and today (once it has a result), in date order, with a filler point for every calendar day
// between them that has no entry. The graph ends at today and reaches back as far as the store
// keeps days (kKeepDays): entries after today (a clock that was once ahead) and older ones stay in
// the files but not in the graph, so a visit never makes more than kKeepDays + 1 points.
class DayEntryToGraphMapper {
public:
    static std::vector<GraphItem> Map(const PlayerStatistics& stats);

    // The earlier days, then today's entry when its average is not -1; only those dated from
    // kKeepDays days before today up to today.
    static std::vector<DayEntry> GetPointsFromStats(const PlayerStatistics& stats);
    // Ascending by date, the eight-digit texts compared as whole numbers; stable for equal dates.
    static void OrderByDate(std::vector<DayEntry>& entries);
    // `entries` sorted by date, with an entry of average -1 added for every calendar day missing
    // between two neighbours. Walks whole calendar days, never milliseconds, so days on which the
    // clock changes for summer time are neither doubled nor lost, and the walk ends for any two
    // dates (an entry without a readable date is kept as it is and fills nothing).
    static std::vector<DayEntry> PatchEmptyDays(const std::vector<DayEntry>& entries);
    // The point of `entry` at position `index`.
    static GraphItem GetPoint(const DayEntry& entry, int index);
    // The month label's text: the translated month name, a space and the four-digit year.
    static std::string GetMonth(const engine::LocalDate& date);
};

}  // namespace tavlora
