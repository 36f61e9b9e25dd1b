/*
 * Turns analytics reports into lines of JSON and writes them to a log file. A DesktopAnalytics
 * with a log path hands out trackers that each gather their own text and save it on every send.
 * Analytics::global gives the installed instance, or a built-in fallback when there is none.
 */
#include "engine/services/Analytics.hpp"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/services/JsonText.hpp"
#include "engine/storage/Storage.hpp"

namespace engine {

namespace {
Analytics* g_analytics = nullptr;

// Writes the whole log again on every report (atomic replace), so a reader never sees half a
// line; a run sends a few dozen reports at most.
class JsonLineTracker final : public AnalyticsTracker {
public:
    // Empties the file at once, so lines from an earlier run are gone even before the first
    // report.
    JsonLineTracker(std::filesystem::path file, std::string id) : file_(std::move(file)), id_(std::move(id)) {
        Storage::writeFileAtomic(file_, "");
    }
    void send(const AnalyticsReport& report) override {
        text_ += analyticsReportJson(report, id_);
        text_ += '\n';
        Storage::writeFileAtomic(file_, text_);
    }

private:
    std::filesystem::path file_;
    std::string id_;
    std::string text_;
};
}  // namespace

std::string analyticsReportJson(const AnalyticsReport& r, const std::string& trackerId) {
    std::string o = "{\"tracker\":" + json::quote(trackerId) + ",\"type\":";
    switch (r.kind) {
        case AnalyticsReport::Kind::PageView:
            o += "\"pageview\",\"name\":" + json::quote(r.name);
            break;
        case AnalyticsReport::Kind::Event:
            o += "\"event\",\"category\":" + json::quote(r.category) + ",\"action\":" + json::quote(r.action);
            // Absent fields are left out rather than written as null, while a value of 0 is still
            // written: category ui, action tap and value 0 end in "action":"tap","value":0.
            if (r.label) o += ",\"label\":" + json::quote(*r.label);
            if (r.value) o += ",\"value\":" + std::to_string(*r.value);
            break;
        case AnalyticsReport::Kind::Timing:
            o += "\"timing\",\"category\":" + json::quote(r.category) + ",\"name\":" + json::quote(r.name) +
                 ",\"seconds\":" + json::number(r.seconds);
            break;
    }
    return o + "}";
}

DesktopAnalytics::DesktopAnalytics(std::optional<std::filesystem::path> logFile) : logFile_(std::move(logFile)) {}

std::shared_ptr<AnalyticsTracker> DesktopAnalytics::createTracker(const std::string& trackerId) {
    // Without a log file there is no tracker, so callers must be ready for null.
    if (!logFile_) return nullptr;
    return std::make_shared<JsonLineTracker>(*logFile_, trackerId);
}

Analytics& Analytics::global() {
    if (g_analytics) return *g_analytics;
    static DesktopAnalytics unsupported;
    return unsupported;
}

// The pointer is not owned: the object must outlive its use through global(), and passing null
// brings the fallback back.
void Analytics::setGlobal(Analytics* a) { g_analytics = a; }

}  // namespace engine
