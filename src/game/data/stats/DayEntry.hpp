#pragma once
#include <cstdint>
#include <string>

namespace tavlora {

// One earlier day of a language's statistics.
struct DayEntry {
    std::string date;           // eight-digit date YYYYMMDD
    std::int32_t average = -1;  // mean percentage of the day's games; -1 for a day without one

    // The moment (ms since the Unix epoch) of local midnight at the start of `date`.
    std::int64_t GetDate() const;
};

}  // namespace tavlora
