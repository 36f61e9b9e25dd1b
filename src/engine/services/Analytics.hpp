#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {

// One report to a web-analytics service: a screen view, an event (with either a label or a
// numeric value, or neither) or a timing.
struct AnalyticsReport {
    enum class Kind { PageView, Event, Timing };
    Kind kind = Kind::PageView;
    std::string name;      // page view name, or the timing's variable name
    std::string category;  // event and timing
    std::string action;    // event
    std::optional<std::string> label;
    std::optional<std::int64_t> value;
    double seconds = 0;    // timing
};

// A tracker created for one tracker id. Sending never blocks the caller.
class AnalyticsTracker {
public:
    virtual ~AnalyticsTracker() = default;
    virtual void send(const AnalyticsReport& report) = 0;
};

// The analytics extension of the platform.
class Analytics {
public:
    virtual ~Analytics() = default;
    virtual bool isSupported() const = 0;
    virtual std::shared_ptr<AnalyticsTracker> createTracker(const std::string& trackerId) = 0;

    // The running game's extension; the desktop one without a log file when none was set.
    static Analytics& global();
    static void setGlobal(Analytics* a);
};

// Desktop: no analytics service exists, so the extension reports "not supported" unless a log
// file is given; then every report becomes one JSON line in that file.
class DesktopAnalytics final : public Analytics {
public:
    explicit DesktopAnalytics(std::optional<std::filesystem::path> logFile = std::nullopt);
    bool isSupported() const override { return logFile_.has_value(); }
    std::shared_ptr<AnalyticsTracker> createTracker(const std::string& trackerId) override;

private:
    std::optional<std::filesystem::path> logFile_;
};

// One JSON object per report, e.g. {"type":"timing","category":"load","name":"main","seconds":1.2}.
std::string analyticsReportJson(const AnalyticsReport& report, const std::string& trackerId);

}  // namespace engine
