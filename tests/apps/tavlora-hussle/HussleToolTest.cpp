/*
 * Runs the built tavlora-hussle program as a separate process and checks its exit status and exact
 * output. Each test goes through Hussle(), which assembles a shell command, feeds it optional
 * input and returns a ToolRun. Since the command passes through a shell, arguments and input must
 * already be written for shell quoting.
 */
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <set>
#include <string>

#include <gtest/gtest.h>

namespace {

// A status of -1 means that the pipe could not be opened or the command did not exit normally; no
// test expects it.
struct ToolRun {
    std::string out;
    int status = -1;
};

// Runs the tool through the shell with `args` (already quoted as needed),
// capturing standard output; standard error goes to `errFile` when given.
ToolRun Hussle(const std::string& args, const std::string& input = "", const std::string& errFile = "/dev/null") {
    std::string command = "'" TAVLORA_BIN_DIR "/tavlora-hussle' " + args + " 2>" + errFile;
    if (!input.empty()) {
        // The input becomes printf's format inside single quotes, so printf expands its backslash
        // escapes. A single quote or a bare percent sign in it would change the command or the
        // output.
        command = "printf '" + input + "' | " + command;
    } else {
        // Gives immediate end of input, so a run without words cannot wait on the terminal of
        // whoever started the tests.
        command += " </dev/null";
    }
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 4096> buf{};
    std::size_t n = 0;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) {
        run.out.append(buf.data(), n);
    }
    // Called after the output is read to its end: pclose waits for the command, which could itself
    // be blocked on a full pipe.
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

TEST(HussleTool, PrintsTheWordAndItsMisspellingsPerLine) {
    const ToolRun run = Hussle("DE name katze plan");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "name\tnahme\tnamme\tnaame\n"
                       "katze\tkaze\tkattze\tkatzer\n"
                       "plan\tpran\tplän\tpran\n");
}

TEST(HussleTool, LeavesEmptyFieldsWhenNoRuleApplies) {
    // The three tabs remain, so a row keeps its four columns even with nothing to put in them.
    EXPECT_EQ(Hussle("EN a").out, "a\t\t\t\n");
}

TEST(HussleTool, LowerCasesTheWordAndHonoursCalls) {
    EXPECT_EQ(Hussle("--calls 4 DE NAME").out, "name\tnahme\tnamme\tnaame\tnamer\n");
    // Zero calls leave the word alone, without a trailing tab.
    EXPECT_EQ(Hussle("--calls 0 DA Kat").out, "kat\n");
    EXPECT_EQ(Hussle("SV 'HUS'").out, "hus\thuse\thos\thuz\n");
}

TEST(HussleTool, ReadsWordsFromStandardInputWithoutArguments) {
    // CR LF endings and blank lines are tolerated; decomposed letters are composed.
    const ToolRun run = Hussle("FR", "Fleur\\r\\n\\nTable\\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "fleur\tflœur\tfleurre\tfluer\n"
                       "table\ttabl\ttables\ttablee\n");
    // The octal escapes are the bytes of the combining acute accent, which follows the plain e.
    // Composed, the prefix is five bytes: one for p, two for é, one for z and one for the tab.
    EXPECT_EQ(Hussle("ES", "pe\\314\\201z\\n").out.substr(0, 5), "péz\t");
}

TEST(HussleTool, RejectsAnUnknownLanguageNamingTheKnownOnes) {
    const std::string errFile = ::testing::TempDir() + "hussle_err.txt";
    const ToolRun run = Hussle("XX word", "", errFile);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    FILE* f = std::fopen(errFile.c_str(), "r");
    ASSERT_NE(f, nullptr);
    std::string err;
    for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f)) {
        err.push_back(static_cast<char>(c));
    }
    std::fclose(f);
    std::remove(errFile.c_str());
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
    for (const char* code : {"NL", "EN", "DE", "DA", "FR", "ES", "SV"}) {
        EXPECT_NE(err.find(code), std::string::npos) << code;
    }
}

TEST(HussleTool, RejectsBadUsage) {
    EXPECT_EQ(Hussle("").status, 2);
    EXPECT_EQ(Hussle("--calls -1 DE name").status, 2);
    EXPECT_EQ(Hussle("--seed x DE name").status, 2);
    EXPECT_EQ(Hussle("--frobnicate DE name").status, 2);
    const ToolRun help = Hussle("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("tavlora-hussle [--seed N] [--calls K] LANG [WORD...]"), std::string::npos);
}

TEST(HussleTool, ASeedMakesTheRandomChoicesReproducible) {
    // "ice cream" becomes "ice-cream" or "icecream" at random on its third call.
    std::set<std::string> outputs;
    for (int seed = 1; seed <= 20; ++seed) {
        const std::string args = "--seed " + std::to_string(seed) + " DE 'ice cream' wolf";
        const ToolRun run = Hussle(args);
        // The same arguments are run twice within each round; the set then collects what differs
        // between seeds.
        EXPECT_EQ(Hussle(args).out, run.out) << "seed " << seed;
        outputs.insert(run.out);
    }
    EXPECT_GT(outputs.size(), 1u) << "the seed must reach the random choices";
}

} // namespace
