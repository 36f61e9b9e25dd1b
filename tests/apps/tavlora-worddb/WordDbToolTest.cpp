/*
 * Runs the built tavlora-worddb program on generated or fixture word files and checks its reports
 * and exit codes. AssetFolder supplies a complete folder with one known bad line, run() executes
 * the tool, and lines() and fields() split its tab-separated output. The check tests read its
 * fault reports; the draw test verifies the questions and their dependence on the seed.
 * Throughout, 0 is a good result, 1 means that the check found faults, and 2 means that the
 * command or file could not be used.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "../../support/DamagedFiles.hpp"
#include "../../support/TempDir.hpp"

namespace fs = std::filesystem;

namespace {

struct ToolRun {
    int status = -1;
    std::string out;
};

// `withErrors`: the tool's error output joins its output. `asAPlayer`: root runs the tool
// without the right to read files against their permission bits.
ToolRun run(const std::string& args, bool withErrors = false, bool asAPlayer = false) {
    std::string cmd = std::string(TAVLORA_BIN_DIR) + "/tavlora-worddb " + args + (withErrors ? " 2>&1" : " 2>/dev/null");
    // Root's capabilities override file permission bits, so an unreadable file would still open.
    // Dropping these two makes the permission cases behave as for an ordinary user, who needs no
    // prefix.
    if (asAPlayer && ::geteuid() == 0) cmd = "setpriv --bounding-set -dac_override,-dac_read_search " + cmd;
    ToolRun r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// Blank lines are kept, which the test of several games relies on, while a final line end adds no
// extra entry.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// Empty fields are kept, so a, tab, tab, b gives three. On the last field `at` is npos, and substr
// stops at the end of the line.
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        auto at = line.find('\t', start);
        out.push_back(line.substr(start, at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

// An installed-like asset folder: 85 pictures in each of the four levels, every picture file
// present except those named in `without`.
class AssetFolder {
    testsupport::TempDir dir_{"worddb-tool"};

public:
    // The stream is local, so the file is flushed and closed by the time a test hands it to the
    // tool.
    explicit AssetFolder(const std::set<std::string>& without = {}) {
        fs::create_directories(root / "assets/database");
        fs::create_directories(root / "assets/generic/clueimages");
        std::ofstream csv(root / "assets/database/database_complete.csv", std::ios::binary);
        csv << "Picture;Word_NL;Word_EN;Word_DE;Word_DA;Word_FR;Word_ES;Word_SV;Difficulty_all;Picture_synonym\r\n";
        for (int level = 1; level <= 4; ++level)
            for (int i = 0; i < 85; ++i) {
                // Names such as l2p7 carry their level and are unique across levels, so a test can
                // tell from a drawn name which level it came from.
                std::string name = "l" + std::to_string(level) + "p" + std::to_string(i);
                csv << name << ".ai;";
                // Seven language cells join the picture, level and empty synonym cells to make the
                // header's ten. Each word equals its picture's name.
                for (int language = 0; language < 7; ++language) csv << name << ";";
                csv << level << ";\r\n";
                if (!without.contains(name)) std::ofstream(root / "assets/generic/clueimages" / (name + ".png")) << "png";
            }
        csv << "broken line\r\n";
    }
    std::string file() const { return (root / "assets/database/database_complete.csv").string(); }
    // Declared after dir_ because it is initialised from it; members are set up in declaration
    // order, before the constructor's body uses root.
    const fs::path root = dir_.path;
};

}  // namespace

TEST(WordDbTool, CheckReportsLevelsSkippedLinesAndMissingPictures) {
    AssetFolder complete;
    ToolRun ok = run("check " + complete.file());
    EXPECT_EQ(ok.status, 0) << ok.out;
    EXPECT_NE(ok.out.find("records\t340\n"), std::string::npos) << ok.out;
    EXPECT_NE(ok.out.find("level \"3\"\t85 records\t85 distinct pictures\tok\n"), std::string::npos) << ok.out;
    EXPECT_NE(ok.out.find("header problems\t0\n"), std::string::npos) << ok.out;
    EXPECT_NE(ok.out.find("skipped lines\t1\n  line 342\tfewer cells than the header (1 of 10)\n"), std::string::npos)
        << ok.out;
    EXPECT_NE(ok.out.find("missing pictures\t0\n"), std::string::npos) << ok.out;

    // A single absent picture is enough to turn the exit code from 0 to 1, and the report must
    // name its path.
    AssetFolder gaps({"l2p7"});
    ToolRun missing = run("check " + gaps.file());
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.out.find("missing pictures\t1\n  assets/generic/clueimages/l2p7.png\n"), std::string::npos)
        << missing.out;

    ToolRun small = run(std::string("check ") + TAVLORA_FIXTURES_DIR + "/game/words_small.csv");
    EXPECT_EQ(small.status, 1);
    EXPECT_NE(small.out.find("level \"1\"\t2 records\t2 distinct pictures\tcannot fill a game\n"), std::string::npos)
        << small.out;
    // The level is compared with its leading space, so " 2" is reported as a level of its own and
    // not counted under 2.
    EXPECT_NE(small.out.find("level \" 2\"\t1 records\t1 distinct pictures\tnot a level the game asks for\n"),
              std::string::npos)
        << small.out;

    // A file that cannot be opened and an unknown command both give 2, unlike the 1 for a file
    // that was read and found faulty.
    EXPECT_EQ(run("check /nonexistent/words.csv").status, 2);
    EXPECT_EQ(run("frobnicate").status, 2);
}

TEST(WordDbTool, CheckNamesWhatIsWrongWithADamagedForeignOrHostileFile) {
    using testsupport::Damage;
    AssetFolder folder;
    // The intact text is read before the loop, as every case below writes to the same path and
    // must start from undamaged content.
    const std::string text = testsupport::fileText(folder.file());
    for (const auto& c : testsupport::damageCases()) {
        SCOPED_TRACE(c.name);
        testsupport::makeDamaged(folder.file(), c.damage, text);
        // Error output is joined in so that the refusal message is found whichever stream carries
        // it.
        ToolRun r = run("check " + folder.file(), true, true);
        if (c.readable()) {
            // Every record is read, the last one too; the line that is not a record is named.
            EXPECT_EQ(r.status, 0) << r.out;
            EXPECT_NE(r.out.find("records\t340\n"), std::string::npos) << r.out;
            EXPECT_NE(r.out.find("  line 342\tfewer cells than the header (1 of 10)\n"), std::string::npos) << r.out;
            // Compares two truth values: the notice must appear for the case without a last line
            // end and must be absent for the other readable ones.
            EXPECT_EQ(r.out.find("last line\tno line end after it") != std::string::npos, c.damage == Damage::NoLastLineEnd)
                << r.out;
        } else if (c.damage == Damage::RandomBytes || c.damage == Damage::Empty) {
            // These files can be opened but yield no records, so they count as faulty content with
            // 1 and not as unreadable with 2.
            EXPECT_EQ(r.status, 1) << r.out;
            EXPECT_NE(r.out.find(c.damage == Damage::Empty ? "  the file is empty\n" : "  no column Picture, no records read\n"),
                      std::string::npos)
                << r.out;
        } else {
            // Refused at once, with the reason: no open blocks, no endless read.
            EXPECT_EQ(r.status, 2) << r.out;
            EXPECT_NE(r.out.find("cannot read word file " + folder.file() + ": "), std::string::npos) << r.out;
        }
    }

    // The header's faults fail the check and are named: a language column missing or twice.
    std::string header = text.substr(0, text.find("\r\n"));
    // Renaming Word_DE to Word_EN makes a duplicate, and Word_SV to Word_SW leaves a required
    // column absent. The cell count stays at ten, so the records still match the header.
    for (const auto& [from, to, problem] :
         {std::tuple<std::string, std::string, std::string>{"Word_DE", "Word_EN", "two columns named Word_EN, the later one is used"},
          {"Word_SV", "Word_SW", "no column Word_SV, the game has no words in that language"}}) {
        SCOPED_TRACE(problem);
        std::string changed = header;
        changed.replace(changed.find(from), from.size(), to);
        testsupport::makeDamaged(folder.file(), Damage::CrLf, changed + text.substr(header.size()));
        ToolRun r = run("check " + folder.file());
        EXPECT_EQ(r.status, 1) << r.out;
        EXPECT_NE(r.out.find("\n  " + problem + "\n"), std::string::npos) << r.out;
    }
}

TEST(WordDbTool, DrawPrintsOneLinePerQuestionReproduciblyBySeed) {
    AssetFolder folder;
    ToolRun a = run("draw --level 2 --alternatives 4 --seed 1 " + folder.file());
    ASSERT_EQ(a.status, 0);
    auto rows = lines(a.out);
    ASSERT_EQ(rows.size(), 20u);
    std::set<std::string> pictures;
    for (const auto& row : rows) {
        auto f = fields(row);
        // The answer, four alternatives and the button number make six fields.
        ASSERT_EQ(f.size(), 6u) << row;
        int button = std::stoi(f[5]);
        ASSERT_GE(button, 0);
        ASSERT_LT(button, 4);
        // The button counts from 0 while the alternatives start at field 1, so button 2 points at
        // field 3, which must repeat the answer in field 0.
        EXPECT_EQ(f[1 + static_cast<std::size_t>(button)], f[0]) << row;
        for (std::size_t i = 1; i <= 4; ++i) {
            EXPECT_TRUE(f[i].starts_with("l2p")) << row;
            pictures.insert(f[i]);
        }
    }
    // Twenty questions with four alternatives use 80 pictures, so a full set means that none was
    // repeated within the game. The level's 85 leave five spare.
    EXPECT_EQ(pictures.size(), 80u);
    EXPECT_EQ(run("draw --level 2 --alternatives 4 --seed 1 " + folder.file()).out, a.out);
    EXPECT_NE(run("draw --level 2 --alternatives 4 --seed 2 " + folder.file()).out, a.out);

    ToolRun games = run("draw --level 1 --alternatives 0 --games 3 --seed 9 " + folder.file());
    ASSERT_EQ(games.status, 0);
    auto all = lines(games.out);
    // Three games of 20 rows with a blank line between them make 62. The blanks fall at index 20
    // and, after another 20 rows, at 41.
    ASSERT_EQ(all.size(), 62u);
    EXPECT_EQ(all[20], "");
    EXPECT_EQ(all[41], "");
    // Without alternatives a row shrinks to three fields, and the last one is 0.
    EXPECT_EQ(fields(all[0]).size(), 3u);
    EXPECT_EQ(fields(all[0])[2], "0");

    // Leaving out the level is a usage error, as is an alternatives count that is not a number.
    EXPECT_EQ(run("draw --alternatives 4 " + folder.file()).status, 2);
    EXPECT_EQ(run("draw --level 2 --alternatives x " + folder.file()).status, 2);
}
