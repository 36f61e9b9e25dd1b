/*
 * Loads word files as text into the multipicture database and checks which records, levels,
 * skipped lines and console messages come out. The texts are mostly short strings written in the
 * tests; others are a fixture file and the word file installed with the game. A scoped device is
 * set up before each load, and a console capture either keeps the output quiet or lets a test look
 * for exact messages. The tests go from line ends through cells, columns and accents to picture
 * files on disk, the one-time building of the database and the installed data.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../../../../support/ScopedDevice.hpp"
#include "../../../../support/TempDir.hpp"
#include "../../../../support/GameTestSupport.hpp"
#include "engine/device/DeviceInfo.hpp"
#include "game/screens/multipicture/data/MultiPictureDbHandler.hpp"
#include "game/util/CSVLoader.hpp"

using tavlora::CSVLoader;
using tavlora::MultiPictureDbHandler;
using tavlora::testing::ConsoleCapture;
using tavlora::testing::TempStorage;

namespace {

// Binary mode keeps CR LF as it is on every platform, which matters to a reader tested on line
// ends. A file that cannot be opened gives an empty string, so the failure shows up later in the
// record checks.
std::string readFixture(const std::string& name) {
    std::ifstream in(std::string(TAVLORA_FIXTURES_DIR) + "/game/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Names come in record order, so comparing the lists checks count and order as well as content.
std::vector<std::string> images(const MultiPictureDbHandler& db) {
    std::vector<std::string> out;
    for (const auto& r : db.GetRecords()) out.push_back(r.image);
    return out;
}

}  // namespace

TEST(WordFile, LinesEndedByCrLfOrLfAndAnUnendedLastLineAreRead) {
    testsupport::ScopedDevice device;
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> images;
    };
    // The header has three columns, so a row such as "a;1;" needs its closing semicolon: the empty
    // third cell keeps it from being skipped as too short.
    const std::string header = "Picture;Difficulty_all;Picture_synonym\r\n";
    // LF is what ends a line, and a CR directly before it is dropped. A CR elsewhere is data, so a
    // text with CR alone never finishes its header line and yields no records. A byte-order mark
    // left in place would make the first column name differ from "Picture".
    const std::vector<Case> cases = {
        {"last line without CR LF is read", header + "a;1;\r\nb;1;", {"a", "b"}},
        {"file ending with CR LF keeps every line", header + "a;1;\r\nb;1;\r\n", {"a", "b"}},
        {"LF alone ends a line, the last cell keeps no CR", "Picture;Difficulty_all\na;1\nb;1\r\n", {"a", "b"}},
        {"byte-order mark before the header", "\xEF\xBB\xBF" + header + "a;1;\r\n", {"a"}},
        {"lines ended by CR alone: no header", "Picture;Difficulty_all;Picture_synonym\ra;1;\r", {}},
        {"header without a line end", "Picture;Difficulty_all;Picture_synonym", {}},
        {"a lone CR stays inside the cell", header + "a\rb;1;\r\n", {"a\rb"}},
        {"header only", header, {}},
        {"empty text", "", {}},
    };
    ConsoleCapture quiet;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MultiPictureDbHandler db;
        db.LoadCSV(c.text);
        EXPECT_EQ(images(db), c.images);
    }
}

TEST(WordFile, FixtureRecordsLevelsAndSkippedLines) {
    testsupport::ScopedDevice device;
    ConsoleCapture console;
    MultiPictureDbHandler db;
    db.LoadCSV(readFixture("words_small.csv"));

    EXPECT_EQ(images(db), (std::vector<std::string>{"apple", "pear", "dog", "cat", "bird", "last"}));
    EXPECT_TRUE(db.lastLineUnended());
    const auto& apple = db.GetRecords()[0];
    EXPECT_EQ(apple.alts, (std::vector<std::string>{"apples", "fruit"}));
    // Words are kept under the full column name, "Word_EN", while GetWord takes the bare language
    // code. A language without an entry gives nullopt, not an empty word.
    EXPECT_EQ(apple.wordmap, (std::map<std::string, std::string>{{"Word_EN", "Apple"}, {"Word_NL", "appel"}}));
    EXPECT_EQ(apple.GetWord("EN"), "Apple");
    EXPECT_EQ(apple.GetWord(), "Apple");
    EXPECT_EQ(apple.GetWord("NL"), "appel");
    EXPECT_EQ(apple.GetWord("DE"), std::nullopt);
    // One empty text, not an empty list; a file without the synonym column gives the empty list
    // instead.
    EXPECT_EQ(db.GetRecords()[1].alts, (std::vector<std::string>{""}));

    // Levels are exact texts: " 2" is not "2".
    EXPECT_EQ(db.levelMap.size(), 3u);
    // The numbers are positions in GetRecords(). Skipped lines take no position, so the three
    // levels together cover 0 to 5 without a gap.
    EXPECT_EQ(db.levelMap.at("1"), (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(db.levelMap.at(" 2"), (std::vector<std::int32_t>{2}));
    EXPECT_EQ(db.levelMap.at("2"), (std::vector<std::int32_t>{3, 4, 5}));

    // The size is asserted first, because the checks below index the list.
    ASSERT_EQ(db.skippedLines().size(), 3u);
    EXPECT_EQ(db.skippedLines()[0].line, 4);
    EXPECT_EQ(db.skippedLines()[0].reason, "empty picture name");
    EXPECT_EQ(db.skippedLines()[1].line, 7);
    EXPECT_EQ(db.skippedLines()[1].reason, "fewer cells than the header (3 of 7)");
    EXPECT_EQ(db.skippedLines()[2].line, 8);
    EXPECT_EQ(db.skippedLines()[2].reason, "empty line");
    EXPECT_TRUE(console.contains("2:[WARNING] Word file line skipped,7,fewer cells than the header (3 of 7)"));
    // Levels too small for a game are named once each when the file is read.
    EXPECT_TRUE(console.contains(
        "3:[ERROR] Word file level cannot fill a multipicture game without repeats,level '2',3 distinct pictures of 80"));
    EXPECT_TRUE(console.contains("level '4',0 distinct pictures of 80"));
}

TEST(WordFile, PictureCellsLoseTheirFirstAi) {
    testsupport::ScopedDevice device;
    struct Case {
        const char* cell;
        const char* image;  // empty: the line is skipped
    };
    // The first ".ai" goes wherever it stands, not just at the end: "m.aid" becomes "md" and
    // "pie.ai.ai" keeps its second one. A cell that is empty afterwards, as ".ai" is, costs the
    // whole line.
    const Case cases[] = {{"apple.ai", "apple"}, {"apple", "apple"}, {".ai", ""},
                          {"pie.ai.ai", "pie.ai"}, {"m.aid", "md"}, {"mail", "mail"}, {"", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        MultiPictureDbHandler db;
        ConsoleCapture quiet;
        db.LoadCSV(std::string("Picture;Difficulty_all;Picture_synonym\r\n") + c.cell + ";1;x.ai,y\r\n");
        if (*c.image) {
            ASSERT_EQ(db.GetRecords().size(), 1u);
            EXPECT_EQ(db.GetRecords()[0].image, c.image);
            // The synonym cell "x.ai,y" is split at the comma, and its parts lose ".ai" as picture
            // names do.
            EXPECT_EQ(db.GetRecords()[0].alts, (std::vector<std::string>{"x", "y"}));
        } else {
            EXPECT_TRUE(db.GetRecords().empty());
        }
    }
}

TEST(WordFile, ColumnsAreFoundByNameAndMissingOnesAreReported) {
    testsupport::ScopedDevice device;
    ConsoleCapture console;
    {
        // Any order, "Word" anywhere in the name (case counts), a later duplicate header wins.
        MultiPictureDbHandler db;
        // "Keyword" with a small w is not taken as a word column, so its cell must be absent from
        // the word map. Of the two "Picture" columns the one at index 4 supplies the name.
        db.LoadCSV("Difficulty_all;KeyWord;Picture;Word_DE;Picture;Picture_synonym;Keyword\r\n"
                   "3;k;first;Straße;second;;not a word column\r\n");
        ASSERT_EQ(db.GetRecords().size(), 1u);
        EXPECT_EQ(db.GetRecords()[0].image, "second");
        EXPECT_EQ(db.GetRecords()[0].difficulty, "3");
        EXPECT_EQ(db.GetRecords()[0].wordmap,
                  (std::map<std::string, std::string>{{"KeyWord", "k"}, {"Word_DE", "Straße"}}));
    }
    {
        MultiPictureDbHandler db;
        // Without the picture or difficulty column no record can be built, so the load ends with
        // an error naming the column and leaves the database empty.
        db.LoadCSV("Picture;Word_EN;Picture_synonym\r\na;A;\r\n");
        EXPECT_TRUE(db.GetRecords().empty());
        EXPECT_TRUE(console.contains("3:[ERROR] Word file lacks a column, no records read,Difficulty_all"));
    }
    {
        MultiPictureDbHandler db;
        db.LoadCSV("Difficulty_all;Word_EN\r\n1;A\r\n");
        EXPECT_TRUE(db.GetRecords().empty());
        EXPECT_TRUE(console.contains("3:[ERROR] Word file lacks a column, no records read,Picture"));
    }
    {
        // Synonyms are not used by any game: their column may be missing.
        MultiPictureDbHandler db;
        db.LoadCSV("\xEF\xBB\xBFPicture;Difficulty_all\r\na.ai;1\r\n");
        ASSERT_EQ(db.GetRecords().size(), 1u);
        EXPECT_TRUE(db.GetRecords()[0].alts.empty());
        EXPECT_TRUE(console.contains("2:[WARNING] Word file lacks a column, records get no synonyms,Picture_synonym"));
    }
    {
        // LoadRecord on its own never reads past the cells it is given.
        MultiPictureDbHandler db;
        CSVLoader::Cells header = {"Picture", "Difficulty_all"};
        // The map places Difficulty_all at cell 5 while the line has two cells; the result must be
        // no record.
        CSVLoader::ColNames names = {{"Picture", 0}, {"Difficulty_all", 5}};
        EXPECT_FALSE(db.LoadRecord({"a", "1"}, names, header).has_value());
    }
}

TEST(WordFile, WordsAreStoredComposed) {
    testsupport::ScopedDevice device;
    MultiPictureDbHandler db;
    ConsoleCapture quiet;
    // The first word ends in a plain e followed by the combining acute accent, two code points
    // that must be stored as the single é. The ø has no decomposed form and must pass through
    // unchanged.
    db.LoadCSV("Picture;Difficulty_all;Picture_synonym;Word_FR;Word_DA\r\ncafe;1;;cafe\xCC\x81;\xC3\xB8l\r\n");
    ASSERT_EQ(db.GetRecords().size(), 1u);
    EXPECT_EQ(db.GetRecords()[0].GetWord("FR"), "caf\xC3\xA9");
    EXPECT_EQ(db.GetRecords()[0].GetWord("DA"), "\xC3\xB8l");
}

TEST(WordFile, CombiningMarksAreComposedWhereverTheyFallInTheLine) {
    testsupport::ScopedDevice device;
    // Lines are looked at eight bytes at a time: put the mark at every offset of those words,
    // near the line's end and in a short line.
    ConsoleCapture quiet;
    // Four bytes and the e come before the padding's end, so the two-byte mark starts at offset
    // pad + 5. With pad 2 it covers bytes 7 and 8 and straddles an eight-byte boundary; twenty
    // paddings reach every position in a word several times. In the second record the mark is the
    // last thing on the line.
    for (std::size_t pad = 0; pad < 20; ++pad) {
        SCOPED_TRACE(pad);
        const std::string x(pad, 'x');
        MultiPictureDbHandler db;
        db.LoadCSV("Picture;Difficulty_all;Word_FR;Word_EN\r\np;1;" + x + "e\xCC\x81;" + x + "\r\n" +
                   "p;1;" + x + ";e\xCC\x81\r\n");
        ASSERT_EQ(db.GetRecords().size(), 2u);
        EXPECT_EQ(db.GetRecords()[0].GetWord("FR"), x + "\xC3\xA9");
        // With pad 0 this cell is empty, and it must still come back as an empty word, not as
        // nullopt.
        EXPECT_EQ(db.GetRecords()[0].GetWord("EN"), x);
        EXPECT_EQ(db.GetRecords()[1].GetWord("EN"), "\xC3\xA9");
    }
}

TEST(WordFile, MissingPictureFilesCountOnlyUnderADebuggingRuntime) {
    testsupport::ScopedDevice scoped;
    namespace fs = std::filesystem;
    testsupport::TempDir assets("assets");
    const fs::path& root = assets.path;
    fs::create_directories(root / "assets/generic/clueimages");
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything is loaded. Its folder is the one the database uses as imagedir; ghost.png is left
    // out on purpose.
    std::ofstream(root / "assets/generic/clueimages/apple.png") << "png";
    TempStorage storage(root);
    const std::string text = "Picture;Difficulty_all;Picture_synonym\r\napple.ai;1;\r\nghost.ai;1;\r\n";

    engine::DeviceInfo& device = scoped.device;
    for (bool debugging : {false, true}) {
        SCOPED_TRACE(debugging);
        // The flag must be set before LoadCSV, since the search for picture files happens while
        // the lines are read.
        device.debuggingRuntime = debugging;
        ConsoleCapture console;
        MultiPictureDbHandler db;
        db.LoadCSV(text);
        const std::vector<std::string> kept = debugging ? std::vector<std::string>{"apple"}
                                                        : std::vector<std::string>{"apple", "ghost"};
        EXPECT_EQ(images(db), kept);
        EXPECT_EQ(console.contains("missing picture ghost.png"), debugging);
    }
}

TEST(WordFile, DatabaseIsBuiltOnceFromTheLoadedText) {
    testsupport::ScopedDevice device;
    int asked = 0;
    // Counts its calls, to show that a database that already exists is handed back without asking
    // for the text again.
    auto text = [&]() -> std::optional<std::string> {
        ++asked;
        return std::string("Picture;Difficulty_all;Picture_synonym\r\na.ai;1;\r\n");
    };
    ConsoleCapture console;
    auto db = MultiPictureDbHandler::InitDbHandlerIfNeeded(nullptr, text);
    ASSERT_TRUE(db);
    EXPECT_EQ(db->imagedir, "assets/generic/clueimages/");
    EXPECT_EQ(db->GetRecords().size(), 1u);
    EXPECT_EQ(MultiPictureDbHandler::InitDbHandlerIfNeeded(db, text), db);
    EXPECT_EQ(asked, 1);

    // A text that cannot be loaded still gives a usable handler, not null: it has no records, logs
    // an error, and draws games without questions.
    auto empty = MultiPictureDbHandler::InitDbHandlerIfNeeded(nullptr, [] { return std::optional<std::string>(); });
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->GetRecords().empty());
    EXPECT_TRUE(console.contains("3:[ERROR] Word file not loaded, the word database is empty,worddb"));
    EXPECT_TRUE(empty->CreateMultiPictureGameWordSet(20, 4, "1").pictureSets.empty());
}

TEST(WordFile, ShippedWordFileFillsAGameAtEveryLevel) {
    testsupport::ScopedDevice device;
    auto text = engine::Storage::readFile(std::filesystem::path(TAVLORA_ASSETS_DIR) / "database/database_complete.csv");
    ASSERT_TRUE(text) << "the word file is installed with the game";
    ConsoleCapture console;
    MultiPictureDbHandler db;
    db.LoadCSV(*text);
    EXPECT_TRUE(db.skippedLines().empty());
    // GoogleTest evaluates the streamed message only when the check fails, so front() is not
    // called on an empty list.
    EXPECT_TRUE(console.lines.empty()) << console.lines.front();
    for (const char* level : {"1", "2", "3", "4"}) {
        // 80 is 20 questions of 4 pictures, the least that fills a game without repeats. Distinct
        // names are counted, because records sharing a picture add nothing to the choice.
        EXPECT_GE(db.DistinctPictures(level), 80) << level;
        for (const char* lang : {"NL", "EN", "DE", "DA", "FR", "ES", "SV"})
            for (auto i : db.levelMap[level]) {
                auto word = db.GetRecords()[static_cast<std::size_t>(i)].GetWord(lang);
                // Every record of a level needs a word in all seven languages, since a draw picks
                // by level and may land on any of them.
                ASSERT_TRUE(word && !word->empty()) << level << " " << lang << " " << i;
            }
    }
}
