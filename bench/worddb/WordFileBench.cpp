// Parsing the word file against the least any parser must do: finding every line end and cell
// separator. The shipped file is used when it is present, else a generated one of 600 records.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Console.hpp"
#include "engine/storage/Storage.hpp"
#include "game/screens/multipicture/data/MultiPictureDbHandler.hpp"
#include "game/util/CSVLoader.hpp"

namespace {

std::string generated(int records) {
    // Accented words as in the Danish, German, French and Swedish columns.
    std::string text = "Id;Picture;Word_NL;Word_EN;Word_DE;Word_DA;Word_FR;Word_ES;Word_SV;Difficulty_all;Picture_synonym\r\n";
    for (int i = 0; i < records; ++i) {
        std::string n = std::to_string(i);
        text += n + ";picture" + n + ".ai;woord" + n + ";Word" + n + ";Stra\xC3\x9F" "e" + n + ";\xC3\xB8l" + n +
                ";caf\xC3\xA9" + n + ";palabra" + n + ";\xC3\xA5r" + n + ";" + std::to_string(1 + i % 4) + ";" +
                (i % 10 == 0 ? "other" + n + ".ai" : "") + "\r\n";
    }
    return text;
}

const std::string& wordFile() {
    static const std::string text = [] {
        auto shipped = engine::Storage::readFile(std::filesystem::path(TAVLORA_ASSETS_DIR) / "database/database_complete.csv");
        return shipped && !shipped->empty() ? *shipped : generated(600);
    }();
    return text;
}

void RawLineScan(benchmark::State& state) {
    const std::string& text = wordFile();
    for (auto _ : state) {
        std::size_t lines = 0, cells = 0, pos = 0;
        std::string_view view(text);
        while (true) {
            std::size_t end = view.find("\r\n", pos);
            if (end == std::string_view::npos) break;
            std::string_view line = view.substr(pos, end - pos);
            cells += 1 + static_cast<std::size_t>(std::count(line.begin(), line.end(), ';'));
            ++lines;
            pos = end + 2;
        }
        benchmark::DoNotOptimize(lines);
        benchmark::DoNotOptimize(cells);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(RawLineScan);

// The parser's own line and cell scan, without building records: what of ParseWordFile is
// reading the text rather than storing it.
void SplitWordFileLines(benchmark::State& state) {
    const std::string& text = wordFile();
    for (auto _ : state) {
        tavlora::CSVLoader loader;
        tavlora::CSVLoader::Cells cols;
        std::size_t lines = 0, cells = 0;
        loader.ReadHeader(text);
        while (loader.NextLine(cols)) {
            ++lines;
            cells += cols.size();
        }
        benchmark::DoNotOptimize(lines);
        benchmark::DoNotOptimize(cells);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(SplitWordFileLines);

void ParseWordFile(benchmark::State& state) {
    const std::string& text = wordFile();
    auto quiet = engine::console::setSink([](const std::string&) {});
    std::size_t records = 0;
    for (auto _ : state) {
        tavlora::MultiPictureDbHandler db;
        db.LoadCSV(text);
        records = db.GetRecords().size();
        benchmark::DoNotOptimize(records);
    }
    engine::console::setSink(std::move(quiet));
    state.counters["records"] = static_cast<double>(records);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ParseWordFile);

}  // namespace

BENCHMARK_MAIN();
