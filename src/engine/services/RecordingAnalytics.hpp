/*
 * Keeps tracker ids and reports in one `Shared` block that the extension and its trackers own
 * together. A tracker can therefore outlive the extension, and reports sent through different
 * trackers end up in one list in sending order.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/services/Analytics.hpp"

namespace engine {

// Test double: a supported extension whose trackers keep every report, in order.
class RecordingAnalytics final : public Analytics {
public:
    struct Shared {
        std::vector<std::string> trackerIds;
        std::vector<AnalyticsReport> reports;
    };

    bool supported = true;

    bool isSupported() const override { return supported; }
    // Records the id even when `supported` is false or the id was used before. Reports do not
    // carry the id, so they cannot be told apart by tracker.
    std::shared_ptr<AnalyticsTracker> createTracker(const std::string& trackerId) override {
        shared_->trackerIds.push_back(trackerId);
        return std::make_shared<Tracker>(shared_);
    }
    const std::vector<AnalyticsReport>& reports() const { return shared_->reports; }
    const std::vector<std::string>& trackerIds() const { return shared_->trackerIds; }
    // Forgets the reports but keeps the tracker ids; existing trackers go on writing to the same
    // block.
    void clear() { shared_->reports.clear(); }

private:
    struct Tracker final : AnalyticsTracker {
        explicit Tracker(std::shared_ptr<Shared> s) : shared(std::move(s)) {}
        void send(const AnalyticsReport& r) override { shared->reports.push_back(r); }
        std::shared_ptr<Shared> shared;
    };
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

}  // namespace engine
