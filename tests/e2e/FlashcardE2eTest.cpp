// End-to-end: whole flashcard games through the real binary, started from the menu. The test
// drives the headless driver line by line (--script -): it reads each question's picture from
// `dump`, looks its English word up in the shipped word file, and plays what it means to play.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "../support/ScriptRun.hpp"

namespace {

namespace fs = std::filesystem;

// The game process with its standard input and output as pipes.
class Driver {
public:
    Driver(const fs::path& dir, const std::string& args) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            close(in[1]);
            close(out[0]);
            const std::string cmd = "cd '" + dir.string() + "' && exec " TAVLORA_BIN_DIR "/tavlora --headless --virtual-time " +
                                    "--data-dir data --device-lang en --os-locale en " + args + " --script - 2> err.txt";
            execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        to_ = fdopen(in[1], "w");
        from_ = fdopen(out[0], "r");
    }
    ~Driver() {
        if (to_) {
            std::fputs("quit\n", to_);
            std::fclose(to_);
        }
        if (from_) std::fclose(from_);
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
    }
    // Sends one command; returns every line it printed, the final "ok …" or "error …" last.
    std::vector<std::string> cmd(const std::string& c) {
        std::vector<std::string> lines;
        if (!to_ || !from_) return {"error no process"};
        std::fputs((c + "\n").c_str(), to_);
        std::fflush(to_);
        char buf[4096];
        std::string line;
        while (std::fgets(buf, sizeof buf, from_)) {
            line += buf;
            if (line.back() != '\n') continue;
            line.pop_back();
            lines.push_back(line);
            if (line.rfind("ok", 0) == 0 || line.rfind("error", 0) == 0) return lines;
            line.clear();
        }
        lines.push_back("error the game ended");
        return lines;
    }
    bool ok(const std::string& c) {
        auto l = cmd(c);
        EXPECT_EQ(l.back().rfind("ok", 0), 0u) << c << ": " << l.back();
        return l.back().rfind("ok", 0) == 0;
    }

private:
    pid_t pid_ = -1;
    std::FILE* to_ = nullptr;
    std::FILE* from_ = nullptr;
};

// The English word of every level-1 picture of the shipped word file.
std::map<std::string, std::string> englishWords() {
    std::ifstream in(fs::path(TAVLORA_SOURCE_DIR) / "assets/database/database_complete.csv");
    std::string header;
    std::getline(in, header);
    auto cells = [](const std::string& l) {
        std::vector<std::string> c;
        std::stringstream ss(l);
        for (std::string cell; std::getline(ss, cell, ';');) c.push_back(cell);
        return c;
    };
    auto h = cells(header);
    const auto col = [&](const std::string& name) { return std::find(h.begin(), h.end(), name) - h.begin(); };
    const auto pic = col("Picture"), level = col("Difficulty_all"), en = col("Word_EN");
    std::map<std::string, std::string> words;
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        auto c = cells(l);
        if (static_cast<std::ptrdiff_t>(c.size()) <= std::max({pic, level, en}) || c[static_cast<std::size_t>(level)] != "1") continue;
        std::string p = c[static_cast<std::size_t>(pic)];
        if (p.size() > 3 && p.ends_with(".ai")) p.resize(p.size() - 3);
        words[p] = c[static_cast<std::size_t>(en)];
    }
    return words;
}

// The key the desktop keyboard sends for one character of a word.
std::string keyFor(const std::string& ch) {
    if (ch == " ") return "Space";
    if (ch.size() == 1 && std::isalpha(static_cast<unsigned char>(ch[0])))
        return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(ch[0]))));
    return ch;
}

std::vector<std::string> characters(const std::string& s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        out.push_back(s.substr(i, len));
        i += len;
    }
    return out;
}

struct Question {
    std::string picture;
    std::map<std::string, std::pair<int, int>> firstRackTile;   // letter -> centre of its first rack tile
    std::pair<int, int> firstCell{0, 0};
};

// The question on screen, read from the display tree.
Question readQuestion(Driver& d) {
    Question q;
    const auto lines = d.cmd("dump");
    const std::regex node(R"re(^(\s*)name="([^"]*)" class=(\w+) x=(-?\d+) y=(-?\d+) w=(\d+) h=(\d+) visible=(\d))re");
    const std::regex text(R"re(text="((?:[^"\\]|\\.)*)")re");
    std::string inFrame, cell;
    std::size_t frameIndent = 0;
    for (const auto& l : lines) {
        std::smatch m;
        if (!std::regex_search(l, m, node)) continue;
        const std::size_t indent = m[1].length();
        const std::string name = m[2], cls = m[3];
        const int x = std::stoi(m[4]), y = std::stoi(m[5]), w = std::stoi(m[6]), h = std::stoi(m[7]);
        if (name == "0" && cls == "Node") {
            inFrame = "0";
            frameIndent = indent;
            continue;
        }
        if (!inFrame.empty() && indent <= frameIndent) inFrame.clear();
        if (!inFrame.empty() && indent == frameIndent + 2 && cls == "Node") q.picture = name;
        if (cls == "LetterCell") cell = name;
        if (name == "drop0" && cls == "LetterCell") q.firstCell = {x + w / 2, y + h / 2};
        if (name == "letter" && cell.rfind("slot", 0) == 0) {
            std::smatch t;
            if (std::regex_search(l, t, text) && !t[1].str().empty() && !q.firstRackTile.count(t[1]))
                q.firstRackTile[t[1]] = {x + w / 2, y + h / 2};
        }
    }
    return q;
}

void startFlashcardGameFromTheMenu(Driver& d) {
    ASSERT_TRUE(d.ok("until-screen MenuScreen 10000"));
    ASSERT_TRUE(d.ok("wait 100"));
    // The flashcard mode is left of the middle of the carousel: swipe it in and tap it.
    ASSERT_TRUE(d.ok("drag 200 900 900 900 300"));
    ASSERT_TRUE(d.ok("wait 1000"));
    ASSERT_TRUE(d.ok("tap-at 540 900"));
    ASSERT_TRUE(d.ok("until-screen LanguageSelectScreen 5000"));
    ASSERT_TRUE(d.ok("wait 500"));
    // English, easy: the first row of the level buttons.
    ASSERT_TRUE(d.ok("tap-at 352 270"));
    ASSERT_TRUE(d.ok("until-screen FlashcardGameScreen 5000"));
    ASSERT_TRUE(d.ok("wait 300"));
    ASSERT_TRUE(d.ok("tap-at 540 960"));   // the help, tapped away
}

void typeWord(Driver& d, const std::vector<std::string>& chars, std::size_t from) {
    for (std::size_t i = from; i < chars.size(); ++i) ASSERT_TRUE(d.ok("key " + keyFor(chars[i])));
}

}  // namespace

TEST(FlashcardE2e, AWholeEnglishLevelOneGameFromTheMenuIsRecordedWithThePercentageItsMovesEarned) {
    e2e::ScriptRun run("flashcard-game");
    const auto words = englishWords();
    int scored = 0, total = 0;
    std::string spoken;   // what the speech log must hold: each word as the word file writes it
    {
        Driver d(run.dir, "--seed 7 --speech-log speech.log");
        startFlashcardGameFromTheMenu(d);
        for (int q = 0; q < 20; ++q) {
            SCOPED_TRACE(q);
            ASSERT_TRUE(d.ok("expect-text " + std::to_string(q + 1) + "/20"));
            const Question question = readQuestion(d);
            ASSERT_TRUE(words.count(question.picture)) << question.picture;
            const std::string word = words.at(question.picture);
            if (q == 0) {
                // The speaker says the word before the player spells it.
                ASSERT_TRUE(d.ok("tap speakerbutton"));
                spoken += "en-GB\t" + word + "\n";
            }
            // Every decision says the right word as its feedback begins.
            spoken += "en-GB\t" + word + "\n";
            std::string lower;
            for (const auto& c : characters(word)) lower += c.size() == 1 ? std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(c[0])))) : c;
            const auto chars = characters(lower);
            const int n = static_cast<int>(chars.size());
            total += n;
            switch (q % 4) {
                case 0:   // spelled on the keyboard
                    typeWord(d, chars, 0);
                    scored += n;
                    break;
                case 1:   // one hint, then the rest
                    ASSERT_TRUE(d.ok("tap button_hint"));
                    typeWord(d, chars, 1);
                    scored += n - 1;
                    break;
                case 2:   // given up: submitted with the row empty
                    break;
                case 3:   // the first letter dragged into the row, the rest typed (a drag only once)
                    if (q == 3) {
                        ASSERT_TRUE(question.firstRackTile.count(chars[0]));
                        auto [x, y] = question.firstRackTile.at(chars[0]);
                        ASSERT_TRUE(d.ok("drag " + std::to_string(x) + " " + std::to_string(y) + " " +
                                         std::to_string(question.firstCell.first) + " " +
                                         std::to_string(question.firstCell.second) + " 200"));
                        typeWord(d, chars, 1);
                    } else {
                        typeWord(d, chars, 0);
                    }
                    scored += n;
                    break;
            }
            ASSERT_TRUE(d.ok("key Return"));
            ASSERT_TRUE(d.ok(q == 19 ? "until-screen GameOverScreen 5000" : "wait 2400"));
        }
        ASSERT_TRUE(d.ok("wait 500"));
    }
    const int percent = 100 * scored / total;
    std::printf("flashcard game: %d of %d letters, %d %%\n", scored, total, percent);
    const std::string today = run.data("ENtoday.stat");
    EXPECT_NE(today.find("stats:" + std::to_string(percent) + "\r\n"), std::string::npos) << today << " expected " << percent;
    EXPECT_NE(today.find("avg:" + std::to_string(percent) + "\r\n"), std::string::npos) << today;
    EXPECT_EQ(e2e::slurp(run.dir / "speech.log"), spoken);
    e2e::keepSpeechLogIfAsked(run.dir / "speech.log", "flashcards-EN.log");
}

TEST(FlashcardE2e, LeavingThroughTheQuitOverlayDuringTheLastFeedbackRecordsNothing) {
    e2e::ScriptRun run("flashcard-quit");
    {
        Driver d(run.dir, "--seed 11");
        startFlashcardGameFromTheMenu(d);
        for (int q = 0; q < 19; ++q) {
            ASSERT_TRUE(d.ok("key Return"));
            ASSERT_TRUE(d.ok("wait 2400"));
        }
        ASSERT_TRUE(d.ok("expect-text 20/20"));
        ASSERT_TRUE(d.ok("key Return"));
        ASSERT_TRUE(d.ok("wait 1000"));
        ASSERT_TRUE(d.ok("tap menubutton"));
        ASSERT_TRUE(d.ok("wait 300"));
        // The quit question's "yes", the top-most node of that name while the overlay shows.
        ASSERT_TRUE(d.ok("tap menubutton"));
        ASSERT_TRUE(d.ok("until-screen MenuScreen 3000"));
        ASSERT_TRUE(d.ok("wait 3000"));
        ASSERT_TRUE(d.ok("expect-screen MenuScreen"));
    }
    // The store keeps an empty day for the language; no result is in it.
    const std::string today = run.data("ENtoday.stat");
    EXPECT_NE(today.find("stats:\r\n"), std::string::npos) << today;
    EXPECT_NE(today.find("avg:-1\r\n"), std::string::npos) << today;
}
