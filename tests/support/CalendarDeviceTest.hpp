#pragma once
// A test fixture whose device has one virtual clock for its wall time and its calendar date, in a
// zone with summer time (Europe/Amsterdam: in 2027 it begins in the night of 27 to 28 March, a
// night of 23 hours), and a private data folder. The zone the process had comes back afterwards.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <cstdint>
#include <optional>
#include <string>

#include "GameTestSupport.hpp"
#include "engine/core/Clock.hpp"
#include "engine/device/DeviceInfo.hpp"
#include "game/data/stats/StatsCalendar.hpp"

namespace tavlora::testing {

class CalendarDeviceTest : public ::testing::Test {
protected:
    static constexpr std::int64_t kHour = 3600000;

    // The local date and hour at which each test starts.
    explicit CalendarDeviceTest(int y, int m, int d, int hour) : start_{y, m, d, hour} {}

    void SetUp() override {
        const char* tz = ::getenv("TZ");
        oldTz_ = tz ? std::optional<std::string>(tz) : std::nullopt;
        ::setenv("TZ", "Europe/Amsterdam", 1);
        ::tzset();
        device_.today = [this] { return StatsCalendar::localDate(clock_.nowMs()); };
        engine::DeviceInfo::setGlobal(&device_);
        StatsCalendar::setClock(&clock_);
        setLocal(start_.y, start_.m, start_.d, start_.hour);
    }
    void TearDown() override {
        StatsCalendar::setClock(nullptr);
        engine::DeviceInfo::setGlobal(nullptr);
        if (oldTz_) ::setenv("TZ", oldTz_->c_str(), 1); else ::unsetenv("TZ");
        ::tzset();
    }
    // `hour` and `minute` of clock time after local midnight (on the day summer time begins the
    // wall shows an hour more).
    void setLocal(int y, int m, int d, int hour, int minute = 0) {
        clock_.set(StatsCalendar::localMidnightMs({y, m, d}) + hour * kHour + minute * 60000);
    }

    TempStorage storage_;
    engine::VirtualClock clock_;
    engine::DeviceInfo device_;

private:
    struct Start { int y, m, d, hour; } start_;
    std::optional<std::string> oldTz_;
};

}  // namespace tavlora::testing
