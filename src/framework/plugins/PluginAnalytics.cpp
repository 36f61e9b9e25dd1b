/*
 * Sends page views, events and timings through one tracker shared by the whole class. Constructing
 * the plugin clears that tracker and subscribes to the bus; when the configuration has loaded,
 * init() reads the id and creates the tracker. Each report method checks canTrack() first, so
 * callers need no check of their own.
 */
#include "framework/plugins/PluginAnalytics.hpp"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/core/AsciiText.hpp"
#include "engine/services/Analytics.hpp"
#include "framework/SimpleGame.hpp"
#include "framework/SimpleGameEvent.hpp"
#include "framework/plugins/PluginConfig.hpp"
#include "framework/utils/Device.hpp"
#include "framework/utils/Trace.hpp"

namespace tavlora {

std::shared_ptr<engine::AnalyticsTracker> PluginAnalytics::tracker;

namespace {

// The number a text stands for, when it is one ("12", "-3", "0.5"); an empty text counts as 0.
std::optional<double> numberOf(const std::string& text) {
    std::string t = engine::ascii::trim(text);
    if (t.empty()) return 0.0;
    double v = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // The whole text must be used up, so "12px" is no number. from_chars also reads "inf" and
    // "nan", which the finite test rejects, and takes no leading plus, so "+5" counts as text.
    if (ec != std::errc() || p != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}
}  // namespace

// A new game starts without a tracker, so nothing it reports before "configLoaded" arrives.
PluginAnalytics::PluginAnalytics(SimpleGame&) {
    tracker.reset();
    attach(SimpleGame::events());
}

void PluginAnalytics::attach(engine::EventDispatcher& bus) {
    bus.subscribe(SimpleGameEvent::CONFIG_LOADED, [](engine::Event&) { init(); }, &tracker);
}

void PluginAnalytics::init() {
    auto& ext = engine::Analytics::global();
    if (!ext.isSupported()) return;
    std::string id = ReadId();
    Trace("Analytics init with: " + id);
    tracker = ext.createTracker(id);
}

std::string PluginAnalytics::ReadId() {
    auto doc = PluginConfig::xml();
    // Without a configuration an empty node is passed; pugixml lets child() and text() be called
    // on it and yields an empty id.
    if (!doc) return ReadId(pugi::xml_node(), Device::is_iOS());
    return ReadId(doc->document_element(), Device::is_iOS());
}

std::string PluginAnalytics::ReadId(const pugi::xml_node& root, bool ios) {
    std::string id = root.child("analyticsid").text().get();
    if (!id.empty()) return id;
    return root.child(ios ? "analyticsid_ios" : "analyticsid_android").text().get();
}

void PluginAnalytics::pageview(const std::string& name) {
    if (!canTrack()) return;
    Trace("Track pageview");
    engine::AnalyticsReport r;
    r.kind = engine::AnalyticsReport::Kind::PageView;
    r.name = name;
    tracker->send(r);
}

void PluginAnalytics::event(const std::string& cat, const std::string& action, const std::optional<std::string>& value) {
    if (!canTrack()) return;
    engine::AnalyticsReport r;
    r.kind = engine::AnalyticsReport::Kind::Event;
    r.category = cat;
    r.action = action;
    // Traced by example: "42" becomes the value 42, "0.5" and "abc" become labels, and "0" or a
    // blank text adds nothing, though the event itself is still sent.
    if (value) {
        auto n = numberOf(*value);
        if (!n) {
            r.label = *value;
        } else if (*n != 0) {
            // The bound lies just under 2^53 (about 9.007e15), up to which a double holds every
            // whole number exactly, so the cast neither overflows nor rounds. Larger numbers go
            // out as the label in their original spelling.
            if (std::floor(*n) == *n && std::abs(*n) < 9.0e15)
                r.value = static_cast<std::int64_t>(*n);
            else
                r.label = *value;
        }
    }
    tracker->send(r);
}

void PluginAnalytics::timing(const std::string& cat, const std::string& name, double timeelapsed) {
    if (!canTrack()) return;
    engine::AnalyticsReport r;
    r.kind = engine::AnalyticsReport::Kind::Timing;
    r.category = cat;
    r.name = name;
    // The elapsed time is passed on unconverted, so callers must give it in seconds.
    r.seconds = timeelapsed;
    tracker->send(r);
}

}  // namespace tavlora
