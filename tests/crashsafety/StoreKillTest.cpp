// Kills a writer of results and settings with SIGKILL at random moments, hundreds of times over
// one private folder, and checks after every kill that each file still parses, holds the content
// of one whole write (the last acknowledged or the one in flight), and that every result whose
// recording had returned before the kill is still there. Each round is a fresh process that starts
// from what the earlier rounds left, as the game does after a crash.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include "../support/TempDir.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/Console.hpp"
#include "engine/device/DeviceInfo.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "engine/storage/Storage.hpp"
#include "game/data/stats/PlayerStatistics.hpp"
#include "game/data/stats/StatsCalendar.hpp"
#include "game/util/ConfigReader.hpp"

namespace {

using tavlora::PlayerStatistics;
using tavlora::StatsCalendar;

// Result number i: its percentage and the day it is played on (six games a day from 1 Dec 2026).
std::int32_t percentOf(int i) { return (i * 37 + 11) % 101; }
engine::LocalDate dayOf(int i) {
    const std::int64_t start = StatsCalendar::localMidnightMs({2026, 12, 1}) + 12 * 3600 * 1000;
    return StatsCalendar::localDate(start + static_cast<std::int64_t>(i / 6) * StatsCalendar::kMillisecondsPerDay);
}
std::string dayText(int i) { return PlayerStatistics::DateToStr(dayOf(i)); }

// The settings file of version v, as the settings screen writes it.
std::vector<std::string> settingsOf(int v) {
    static const char* langs[] = {"NL", "EN", "DE", "DK", "FR", "SE", "ES"};
    return {"musicOn", v % 2 ? "1" : "0", "effectsOn", v % 3 ? "1" : "0", "uilang", langs[v % 7], "version",
            std::to_string(v)};
}
std::string settingsText(int v) {
    std::string out;
    auto pairs = settingsOf(v);
    for (std::size_t i = 0; i < pairs.size(); i += 2) out += pairs[i] + ":" + pairs[i + 1] + "\r\n";
    return out;
}

std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The writer: from result `nextResult` and settings version `nextSettings` on, records one game,
// writes the settings file and the settings store, and reports each on `ack` once it returned.
[[noreturn]] void writer(const std::filesystem::path& dir, int ack, int nextResult, int nextSettings) {
    engine::console::setSink([](const std::string&) {});
    engine::Storage storage(dir, dir);
    engine::Storage::setGlobal(&storage);
    engine::DeviceInfo device;
    int playing = nextResult;
    device.today = [&] { return dayOf(playing); };
    engine::DeviceInfo::setGlobal(&device);
    engine::VirtualClock wall;
    StatsCalendar::setClock(&wall);
    wall.set(StatsCalendar::localMidnightMs(dayOf(playing)) + 12 * 3600 * 1000);
    PlayerStatistics stats("EN");
    engine::KeyValueStore store(storage, "myApp");
    for (int i = nextResult, v = nextSettings;; ++i, ++v) {
        playing = i;
        wall.set(StatsCalendar::localMidnightMs(dayOf(i)) + 12 * 3600 * 1000);
        stats.GameCompleted(percentOf(i));
        std::string line = "R " + std::to_string(i) + "\n";
        (void)!::write(ack, line.data(), line.size());
        tavlora::ConfigReader().SaveConfig("SaveState.dat", settingsOf(v));
        store.set("sound_fx", static_cast<double>(v));
        line = "S " + std::to_string(v) + "\n";
        (void)!::write(ack, line.data(), line.size());
    }
}

struct Acks {
    int results = 0;   // results 0 .. results-1 were recorded
    int settings = 0;  // settings versions 0 .. settings-1 were written
    bool settingsAcked = false;  // this round acknowledged a settings write
};

class StoreKillTest : public ::testing::Test {
protected:
    testsupport::TempDir dir{"kill"};
    std::mt19937 random{20261224};
    std::vector<std::string> problems;

    // A new process for the writer. A busy machine may be short of processes for a moment
    // (EAGAIN): that passes, so the fork is tried again. -1 only when it keeps failing; a -1 must
    // never reach kill(), which would signal every process there is.
    static pid_t forkWriter() {
        for (int attempt = 0; attempt < 200; ++attempt) {
            const pid_t pid = ::fork();
            if (pid >= 0 || errno != EAGAIN) return pid;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return -1;
    }

    // Runs one writer round and kills it after a random moment; what it acknowledged comes back.
    // Without a pipe or a process there is no round: the test fails and nothing is killed.
    std::optional<Acks> round(int nextResult, int nextSettings) {
        int fds[2];
        if (::pipe(fds) != 0) {
            problems.push_back(std::string("no pipe for the writer: ") + std::strerror(errno));
            return std::nullopt;
        }
        pid_t pid = forkWriter();
        if (pid < 0) {
            problems.push_back(std::string("no process for the writer: ") + std::strerror(errno));
            ::close(fds[0]);
            ::close(fds[1]);
            return std::nullopt;
        }
        if (pid == 0) {
            ::close(fds[0]);
            writer(dir.path, fds[1], nextResult, nextSettings);
        }
        ::close(fds[1]);
        // Let the writer acknowledge a random number of writes first, so every round makes progress
        // however slow the disk or busy the machine, then kill it a random moment later: during a
        // write, between two, or before the next begins.
        std::string acks;
        char buf[4096];
        const int waitFor = std::uniform_int_distribution<int>(0, 3)(random);
        while (std::count(acks.begin(), acks.end(), '\n') < waitFor) {
            const ssize_t n = ::read(fds[0], buf, sizeof buf);
            if (n <= 0) break;
            acks.append(buf, static_cast<std::size_t>(n));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself";
        for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) acks.append(buf, static_cast<std::size_t>(n));
        ::close(fds[0]);
        Acks a{nextResult, nextSettings};
        std::istringstream in(acks);
        for (std::string kind; in >> kind;) {
            int n = 0;
            in >> n;
            (kind == "R" ? a.results : a.settings) = n + 1;
            if (kind == "S") a.settingsAcked = true;
        }
        return a;
    }

    // A stat file of whole CR LF lines "key:value"; its entries in file order.
    std::vector<std::pair<std::string, std::string>> strictEntries(const std::string& name, const std::string& text) {
        std::vector<std::pair<std::string, std::string>> out;
        std::size_t at = 0;
        while (at < text.size()) {
            auto end = text.find("\r\n", at);
            auto colon = text.find(':', at);
            if (end == std::string::npos || colon == std::string::npos || colon > end) {
                problems.push_back(name + " holds a damaged line at byte " + std::to_string(at));
                return out;
            }
            out.emplace_back(text.substr(at, colon - at), text.substr(colon + 1, end - colon - 1));
            at = end + 2;
        }
        return out;
    }

    // Checks the folder against the acknowledged writes; returns how many results it holds.
    int check(const Acks& a, std::optional<double> storeBefore) {
        const auto& d = dir.path;
        // Today: the results of its day, in order (no file yet only before the first write).
        if (a.results == 0 && !std::filesystem::exists(d / "ENtoday.stat")) return 0;
        auto today = strictEntries("ENtoday.stat", readAll(d / "ENtoday.stat"));
        std::map<std::string, std::string> t(today.begin(), today.end());
        if (today.size() != 3 || !t.count("stats") || !t.count("avg") || !t.count("date")) {
            problems.push_back("ENtoday.stat is not a whole today file");
            return a.results;
        }
        std::vector<std::int32_t> todayStats;
        std::istringstream s(t["stats"]);
        for (std::string p; std::getline(s, p, ',');) todayStats.push_back(PlayerStatistics::ToInt(p));
        // The first result of the file's day, and so how many results are on disk.
        int first = 0;
        while (dayText(first) != t["date"] && first < a.results + 1) ++first;
        const int held = first + static_cast<int>(todayStats.size());
        if (held < a.results || held > a.results + 1) {
            problems.push_back("the files hold " + std::to_string(held) + " results, " + std::to_string(a.results) +
                               " were recorded");
            return std::max(held, a.results);
        }
        std::int64_t sum = 0;
        for (int i = first; i < held; ++i) {
            sum += percentOf(i);
            if (todayStats[static_cast<std::size_t>(i - first)] != percentOf(i))
                problems.push_back("result " + std::to_string(i) + " changed in ENtoday.stat");
        }
        if (!todayStats.empty() && t["avg"] != std::to_string(sum / static_cast<std::int64_t>(todayStats.size())))
            problems.push_back("ENtoday.stat has the wrong average " + t["avg"]);
        // Days: every closed day with its average.
        auto days = strictEntries("ENdays.stat", readAll(d / "ENdays.stat"));
        std::map<std::string, std::string> dm(days.begin(), days.end());
        std::map<std::string, std::pair<std::int64_t, int>> want;
        for (int i = 0; i < first; ++i) {
            auto& w = want[dayText(i)];
            w.first += percentOf(i);
            ++w.second;
        }
        for (const auto& [day, w] : want)
            if (dm[day] != std::to_string(w.first / w.second))
                problems.push_back("day " + day + " lost or wrong in ENdays.stat: '" + dm[day] + "'");
        // Settings: the version last written or the one in flight, whole.
        const std::string settings = readAll(d / "SaveState.dat");
        if (!(a.settings > 0 && settings == settingsText(a.settings - 1)) && settings != settingsText(a.settings) &&
            !(a.settings == 0 && settings.empty()))
            problems.push_back("SaveState.dat holds neither the old nor the new settings");
        engine::Storage storage(d, d);
        engine::KeyValueStore store(storage, "myApp");
        auto v = store.get("sound_fx");
        const double want1 = a.settings - 1, want2 = a.settings;
        const double* got = v ? std::get_if<double>(&*v) : nullptr;
        // Without an acknowledged write in this round the store may still hold what it held before.
        const bool unchanged = !a.settingsAcked && ((!got && !storeBefore) || (got && storeBefore && *got == *storeBefore));
        if (a.settings > 0 && !unchanged && (!got || (*got != want1 && *got != want2)))
            problems.push_back("the settings store lost its value");
        return held;
    }
};

TEST_F(StoreKillTest, EveryKillLeavesWholeFilesAndNoRecordedResultLost) {
    int nextResult = 0, nextSettings = 0, kills = 0;
    for (; kills < 300 && problems.empty(); ++kills) {
        std::optional<double> storeBefore;
        {
            engine::Storage storage(dir.path, dir.path);
            auto v = engine::KeyValueStore(storage, "myApp").get("sound_fx");
            if (v && std::holds_alternative<double>(*v)) storeBefore = std::get<double>(*v);
        }
        const std::optional<Acks> ran = round(nextResult, nextSettings);
        if (!ran) break;
        const Acks& a = *ran;
        nextResult = check(a, storeBefore);
        // The settings write in flight may or may not have landed: go on from what is on disk.
        const std::string settings = readAll(dir.path / "SaveState.dat");
        nextSettings = settings == settingsText(a.settings) ? a.settings + 1 : a.settings;
        if (!problems.empty()) ADD_FAILURE() << "after kill " << kills + 1;
    }
    for (const auto& p : problems) ADD_FAILURE() << p;
    EXPECT_GT(nextResult, 60) << "the writer recorded too few results for the kills to mean much";
    // A killed write leaves no stray temporary files behind for good.
    int strays = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path))
        if (e.path().filename().string().find(".tmp") != std::string::npos) ++strays;
    EXPECT_LE(strays, 3) << "temporary files of killed writes pile up in the private folder";
    RecordProperty("kills", kills);
    RecordProperty("results", nextResult);
}

}  // namespace
