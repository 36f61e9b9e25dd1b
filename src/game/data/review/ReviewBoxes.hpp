#pragma once
#include <array>
#include <optional>

#include "engine/device/DeviceInfo.hpp"

namespace tavlora {

// How a question of a game ended, as far as the review of missed words is concerned.
enum class ReviewAnswer {
    Wrong,    // a wrong answer, or given up
    Hinted,   // right, but only with the help of a hint (flashcards)
    Right,    // right without help
};

// Where a word stands in the review: its box (1 to 5) and the calendar day from which it is due.
struct ReviewEntry {
    int box = 1;
    engine::LocalDate due;
    friend bool operator==(const ReviewEntry&, const ReviewEntry&) = default;
};

// The review boxes: a missed word goes to box 1, due the same day; a due word answered right
// moves up a box and waits that box's interval in calendar days; right in the last box retires
// it. Days are whole local calendar days, so summer time neither adds nor loses one.
class ReviewBoxes {
public:
    static constexpr int kBoxes = 5;
    // Days a word waits in each box before it is due again (box 1 first).
    static constexpr std::array<int, kBoxes> kIntervalDays = {0, 1, 3, 7, 14};

    static int intervalDays(int box) { return kIntervalDays.at(static_cast<std::size_t>(box - 1)); }
    static engine::LocalDate addDays(engine::LocalDate date, int days);
    // Whole calendar days from `from` to `to` (negative when `to` is earlier).
    static long daysBetween(const engine::LocalDate& from, const engine::LocalDate& to);
    static bool isDue(const ReviewEntry& entry, const engine::LocalDate& today);

    // Where a word stands after `answer` on `today`, given where it stood (none: not in the
    // review). None: the word is not (or no longer) in the review.
    static std::optional<ReviewEntry> next(const std::optional<ReviewEntry>& current, ReviewAnswer answer,
                                           const engine::LocalDate& today);
};

}  // namespace tavlora
