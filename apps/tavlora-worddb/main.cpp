// tavlora-worddb: checks the word file and shows the games the word database would draw.
//
//   tavlora-worddb check [FILE]
//   tavlora-worddb draw --level L --alternatives K [--games N] [--seed S] [FILE]
//
// FILE defaults to the installed word file. Exit status: 0 fine, 1 the check found a fault in the
// header (no header line, a column missing, a language column missing or named twice), a level
// that cannot fill a multipicture game or a missing picture, 2 bad arguments or an unreadable file.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.hpp"
#include "engine/device/DeviceInfo.hpp"
#include "engine/platform/StartUp.hpp"
#include "engine/storage/Storage.hpp"
#include "game/screens/multipicture/data/MultiPictureDbHandler.hpp"

namespace fs = std::filesystem;
using tavlora::MultiPictureDbHandler;

namespace {

constexpr const char* kWordFile = "assets/database/database_complete.csv";

int usage() {
    std::fprintf(stderr,
                 "usage: tavlora-worddb check [FILE]\n"
                 "       tavlora-worddb draw --level L --alternatives K [--games N] [--seed S] [FILE]\n");
    return 2;
}

// The folder holding "assets/", found as every program of the game finds it.
fs::path defaultAssetRoot() { return engine::startup::assetRoot(); }

// A word file inside an asset folder (…/assets/database/x.csv) checks its pictures there.
fs::path assetRootFor(const fs::path& file) {
    fs::path dir = fs::absolute(file).lexically_normal().parent_path();
    if (dir.filename() == "database" && dir.parent_path().filename() == "assets") return dir.parent_path().parent_path();
    return defaultAssetRoot();
}

std::optional<MultiPictureDbHandler> load(const fs::path& file) {
    std::string why;
    auto text = engine::Storage::readFile(file, engine::Storage::kMaxAssetBytes, &why);
    if (!text) {
        std::fprintf(stderr, "cannot read word file %s: %s\n", file.c_str(), why.c_str());
        return std::nullopt;
    }
    MultiPictureDbHandler db;
    db.LoadCSV(*text);
    return db;
}

int check(const fs::path& file) {
    auto db = load(file);
    if (!db) return 2;
    const fs::path root = assetRootFor(file);
    const int needed = MultiPictureDbHandler::kPicturesPerGame;
    bool ok = true;

    std::printf("word file\t%s\n", file.c_str());
    std::printf("header problems\t%zu\n", db->headerProblems().size());
    for (const auto& problem : db->headerProblems()) std::printf("  %s\n", problem.c_str());
    if (!db->headerProblems().empty()) ok = false;
    std::printf("records\t%zu\n", db->GetRecords().size());
    for (const auto& level : db->LevelsToReport()) {
        auto it = db->levelMap.find(level);
        std::size_t records = it == db->levelMap.end() ? 0 : it->second.size();
        int distinct = db->DistinctPictures(level);
        bool asked = level.size() == 1 && level[0] >= '1' && level[0] <= '4';
        const char* verdict = !asked ? "not a level the game asks for" : distinct >= needed ? "ok" : "cannot fill a game";
        if (asked && distinct < needed) ok = false;
        std::printf("level \"%s\"\t%zu records\t%d distinct pictures\t%s\n", level.c_str(), records, distinct, verdict);
    }

    std::printf("skipped lines\t%zu\n", db->skippedLines().size());
    for (const auto& s : db->skippedLines()) std::printf("  line %d\t%s\n", s.line, s.reason.c_str());
    if (db->lastLineUnended()) std::printf("last line\tno line end after it (the record is read)\n");

    std::set<std::string> missing;
    for (const auto& record : db->GetRecords()) {
        std::string rel = db->imagedir + record.image + ".png";
        std::error_code ec;
        if (!fs::is_regular_file(root / rel, ec)) missing.insert(rel);
    }
    std::printf("asset folder\t%s\n", root.c_str());
    std::printf("missing pictures\t%zu\n", missing.size());
    for (const auto& m : missing) std::printf("  %s\n", m.c_str());
    if (!missing.empty()) ok = false;
    std::printf("result\t%s\n", ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}

bool parseInt(const std::string& text, long long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtoll(text.c_str(), &end, 10);
    return end && *end == '\0';
}

int draw(const std::vector<std::string>& args) {
    std::optional<std::string> level;
    long long alternatives = -1, games = 1, seed = 0;
    bool seeded = false;
    std::optional<fs::path> file;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        if (a == "--level") {
            level = value();
            if (!level) return usage();
        } else if (a == "--alternatives" || a == "--games" || a == "--seed") {
            auto v = value();
            long long n = 0;
            if (!v || !parseInt(*v, n)) return usage();
            if (a == "--alternatives") alternatives = n;
            else if (a == "--games") games = n;
            else seed = n, seeded = true;
        } else if (!a.starts_with("--") && !file) {
            file = a;
        } else {
            return usage();
        }
    }
    if (!level || alternatives < 0 || alternatives > 1000 || games < 0) return usage();
    if (seeded) engine::Random::global().seed(static_cast<std::uint64_t>(seed));
    auto db = load(file ? *file : defaultAssetRoot() / kWordFile);
    if (!db) return 2;
    for (long long g = 0; g < games; ++g) {
        if (g) std::printf("\n");
        auto game = db->CreateMultiPictureGameWordSet(MultiPictureDbHandler::kQuestionsPerGame,
                                                      static_cast<int>(alternatives), *level);
        for (const auto& q : game.pictureSets) {
            std::string line = q.record.image;
            for (const auto& image : q.images) line += "\t" + image;
            line += "\t" + std::to_string(q.correctbutton);
            std::printf("%s\n", line.c_str());
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The word database asks the device whether it runs under a debugging runtime; the tool is
    // not one (it counts missing pictures itself, in `check`).
    engine::DeviceInfo device;
    engine::DeviceInfo::setGlobal(&device);
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return usage();
    std::string command = args.front();
    args.erase(args.begin());
    if (command == "check") {
        if (args.size() > 1 || (args.size() == 1 && args[0].starts_with("--"))) return usage();
        return check(args.empty() ? defaultAssetRoot() / kWordFile : fs::path(args[0]));
    }
    if (command == "draw") return draw(args);
    return usage();
}
