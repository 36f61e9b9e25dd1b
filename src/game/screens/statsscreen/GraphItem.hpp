#pragma once
#include <memory>
#include <string>

#include "engine/display/Node.hpp"

namespace tavlora {

// One point of the statistics graph: one calendar day of one learning language.
struct GraphItem {
    int val = -1;              // the day's average percentage, -1 for a day without a result
    int time = 0;              // position on the time axis: the point's index, one unit per day
    std::string subtext;       // weekday label ("Mon")
    std::string subtext2;      // day of the month ("7")
    bool skippoint = false;    // a day without a result: no dot, and the line passes it by
    // The month label shown above the axis at this point (the first point, and every first of a
    // month), or none.
    std::shared_ptr<engine::Node> extradisplay;
};

}  // namespace tavlora
