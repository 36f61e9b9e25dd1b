// The files the game writes and reads back: a learning language's today and days files and the
// settings store. The input holds the three files, separated by NUL bytes. Each is read as the
// game reads it at start, one result is recorded and one setting stored, and a fresh read must
// then give back exactly what the game holds: what was written is what the next run finds.
#include <cstdlib>
#include <filesystem>
#include <map>

#include "FuzzSupport.hpp"
#include "engine/core/Clock.hpp"
#include "engine/device/DeviceInfo.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "engine/storage/Storage.hpp"
#include "game/data/stats/PlayerStatistics.hpp"
#include "game/data/stats/StatsCalendar.hpp"
#include "game/util/ConfigReader.hpp"

namespace {

engine::Storage* storage = nullptr;
engine::DeviceInfo device;
engine::VirtualClock wallClock;

std::map<std::string, std::int32_t> days(const tavlora::PlayerStatistics& s) {
    std::map<std::string, std::int32_t> out;
    for (const auto& d : s.daystats) out[d.date] = d.average;
    return out;
}

// Equal maps, a stored NaN counting as itself.
bool same(const std::map<std::string, engine::KeyValueStore::Value>& a,
          const std::map<std::string, engine::KeyValueStore::Value>& b) {
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
        if (i->first != j->first || i->second.index() != j->second.index()) return false;
        if (const double* x = std::get_if<double>(&i->second)) {
            const double y = std::get<double>(j->second);
            if (!(*x == y || (*x != *x && y != y))) return false;
        } else if (i->second != j->second) {
            return false;
        }
    }
    return true;
}

void put(const std::string& name, std::string_view content) {
    // Written plainly, not through the game's writer: the input stands for whatever a crash,
    // an editor or another system left behind.
    auto path = storage->privateDir() / name;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    std::fwrite(content.data(), 1, content.size(), f);
    std::fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietConsole();
    storage = new engine::Storage(fuzzsupport::scratchDir() / "stats", fuzzsupport::scratchDir());
    engine::Storage::setGlobal(storage);
    // Christmas Eve 2026 at noon, local time.
    device.today = [] { return engine::LocalDate{2026, 12, 24}; };
    engine::DeviceInfo::setGlobal(&device);
    wallClock.set(tavlora::StatsCalendar::localMidnightMs({2026, 12, 24}) + 12 * 3600 * 1000);
    tavlora::StatsCalendar::setClock(&wallClock);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::reseed();
    std::string_view in = fuzzsupport::text(data, size);
    std::string_view part[3];
    for (int i = 0; i < 3; ++i) {
        auto nul = in.find('\0');
        part[i] = in.substr(0, nul);
        in = nul == std::string_view::npos ? std::string_view() : in.substr(nul + 1);
    }
    // Each input starts from an empty private folder: copies that earlier inputs kept aside
    // would otherwise pile up until no name for another is left, and the store then rightly
    // refuses to write over a damaged file it could not keep.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(storage->privateDir(), ec))
        std::filesystem::remove_all(e.path(), ec);
    put("ENtoday.stat", part[0]);
    put("ENdays.stat", part[1]);
    put("myApp.kv", part[2]);

    // The statistics: load, record a game, and read everything back.
    const std::int32_t percent = size ? data[0] % 101 : 50;
    tavlora::PlayerStatistics stats("EN");
    const std::string oldToday = stats.today;
    const auto before = days(stats);
    stats.GameCompleted(percent);
    if (stats.todayStats.empty() || stats.todayStats.back() != percent) std::abort();
    tavlora::PlayerStatistics again("EN");
    if (again.today != stats.today || again.todayStats != stats.todayStats || again.todayAvg != stats.todayAvg)
        std::abort();
    const auto after = days(again);
    if (after != days(stats)) std::abort();
    // No earlier day is lost, except one that the new game closed again (the later entry holds)
    // and those past the kept span.
    const std::int32_t cutoff = stats.GetCutOffDateInt();
    for (const auto& [date, avg] : before) {
        if (date == oldToday || tavlora::PlayerStatistics::ToInt(date) < cutoff) continue;
        auto it = after.find(date);
        if (it == after.end() || it->second != avg) std::abort();
    }

    // A stat file read and written by the shared reader comes back the same.
    tavlora::ConfigReader first;
    first.readText(part[0]);
    if (first.SaveConfig("round.stat", first.GetSave())) {
        tavlora::ConfigReader second;
        second.readConfig("round.stat");
        if (second.config != first.config) std::abort();
    }

    // The settings store: one change, then a fresh read holds every value.
    {
        engine::KeyValueStore kv(*storage, "myApp");
        kv.set("sound_fx", std::string("true"));
        engine::KeyValueStore back(*storage, "myApp");
        if (!same(back.all(), kv.all())) std::abort();
    }
    return 0;
}
