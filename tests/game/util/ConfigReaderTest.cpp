/*
 * Checks how ConfigReader turns "key:value" files into a map and back into the same bytes.
 * readConfig fills two things that must agree: the map for lookups and a key list that holds the
 * file order. setValue updates both, GetSave flattens them into alternating keys and values, and
 * SaveConfig writes such a list as lines ended by CR LF. Tests that touch files do so through a
 * temporary storage, which also lets them compare the raw text.
 */
#include "game/util/ConfigReader.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../../support/GameTestSupport.hpp"

using tavlora::ConfigReader;
using tavlora::testing::ConsoleCapture;
using tavlora::testing::TempStorage;

namespace {

// One file text with what must come out of it. The keys are listed apart from the values because a
// std::map sorts its keys and would hide a wrong file order.
struct ReadCase {
    const char* name;
    std::string text;
    std::map<std::string, std::string> values;
    std::vector<std::string> keys;
};

}  // namespace

TEST(ConfigReader, ReadsLinesEndedByCrLfOrLfAndAnUnendedLastLine) {
    // The first colon parts key from value, so "b:x:y" gives b and "x:y". A CR is dropped only
    // right before an LF or at the end of the text. The byte-order mark is a literal of its own
    // because a hex escape takes in every hex digit after it, and the "a" of the key is one.
    const std::vector<ReadCase> cases = {
        {"value holding the separator; unended last line read", "a:1\r\nb:x:y\r\nc:2", {{"a", "1"}, {"b", "x:y"}, {"c", "2"}}, {"a", "b", "c"}},
        {"comments and empty lines skipped", "//a:1\r\n\r\nk:v\r\n", {{"k", "v"}}, {"k"}},
        {"leading space makes another key", " k:1\r\nk:2\r\n", {{" k", "1"}, {"k", "2"}}, {" k", "k"}},
        {"LF alone ends a line too", "a:1\nb:2\n", {{"a", "1"}, {"b", "2"}}, {"a", "b"}},
        {"line ends mixed, CR of an unended last line dropped", "a:1\nb:2\r\nc:3\r", {{"a", "1"}, {"b", "2"}, {"c", "3"}}, {"a", "b", "c"}},
        {"byte-order mark is not part of the first key", "\xEF\xBB\xBF" "a:1\r\n", {{"a", "1"}}, {"a"}},
        {"lone CR stays in the value", "a:1\r2\r\n", {{"a", "1\r2"}}, {"a"}},
        {"line without separator has the empty key", "whole line\r\n", {{"", "whole line"}}, {""}},
        {"later value wins, key keeps its first place", "a:1\r\nb:2\r\na:3\r\n", {{"a", "3"}, {"b", "2"}}, {"a", "b"}},
        {"empty value", "k:\r\n", {{"k", ""}}, {"k"}},
        {"empty file", "", {}, {}},
    };
    TempStorage storage;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        storage.write("case.stat", c.text);
        // A new reader for each case, so that no key or cursor is left from the case before.
        ConfigReader reader;
        reader.readConfig("case.stat");
        EXPECT_EQ(reader.config, c.values);
        EXPECT_EQ(reader.keys(), c.keys);
    }
}

TEST(ConfigReader, MissingFileReadsAsEmptyAndLookupsGiveDefaults) {
    TempStorage storage;
    storage.write("x.stat", "on:1\r\nword:true\r\n");
    ConfigReader reader;
    reader.readConfig("x.stat");
    EXPECT_TRUE(reader.tryGetBool("on", false));
    EXPECT_FALSE(reader.tryGetBool("word", true));  // only "1" is true
    EXPECT_TRUE(reader.tryGetBool("absent", true));
    EXPECT_EQ(reader.tryGet("absent", "dflt"), "dflt");

    reader.readConfig("nothing.stat");  // a second file replaces what was read
    EXPECT_TRUE(reader.config.empty());
    // The key list has to be emptied along with the map, or the old keys would be saved into the
    // next file with empty values.
    EXPECT_TRUE(reader.GetSave().empty());
    EXPECT_EQ(reader.tryGet("on", "dflt"), "dflt");
    // Bool writes the form that tryGetBool accepts as true.
    EXPECT_EQ(ConfigReader::Bool(true), "1");
    EXPECT_EQ(ConfigReader::Bool(false), "0");
}

TEST(ConfigReader, ReadLineWalksOneTextToItsEnd) {
    ConfigReader reader;
    std::string text = "one\r\n\r\ntwo\nrest";
    EXPECT_EQ(reader.ReadLine(text), "one");
    // An empty line is an empty string and the end of the text is nullopt. A loop must test for
    // nullopt, or it would stop at the first blank line.
    EXPECT_EQ(reader.ReadLine(text), "");
    EXPECT_EQ(reader.ReadLine(text), "two");
    EXPECT_EQ(reader.ReadLine(text), "rest");
    EXPECT_EQ(reader.ReadLine(text), std::nullopt);
    EXPECT_EQ(reader.ReadLine(text), std::nullopt);

    // The cursor follows the text, not where it is stored: an equal copy goes on, another text
    // starts again (long texts, so that each copy has its own storage).
    const std::string pad(64, 'x');
    const std::string first = pad + "1\r\n" + pad + "2\r\n", copy = first, other = pad + "3\r\n";
    EXPECT_EQ(reader.ReadLine(first), pad + "1");
    EXPECT_EQ(reader.ReadLine(copy), pad + "2");
    // One line was read through first and one through copy, so an equal third text is already at
    // its end.
    EXPECT_EQ(reader.ReadLine(std::string(first)), std::nullopt);
    EXPECT_EQ(reader.ReadLine(other), pad + "3");
}

TEST(ConfigReader, UpdateKeepsOtherKeysAndFileOrder) {
    TempStorage storage;
    // The keys are stored out of alphabetical order, so a save that followed the map would put a
    // before b and fail.
    storage.write("HelpState.dat", "b:1\r\na:0\r\n");
    ConfigReader reader;
    reader.readConfig("HelpState.dat");
    reader.setValue("a", "1");
    // A new key goes to the end, while a changed one such as a keeps its place.
    reader.setValue("c", "1");
    EXPECT_EQ(reader.GetSave(), (std::vector<std::string>{"b", "1", "a", "1", "c", "1"}));
    ASSERT_TRUE(reader.SaveConfig("HelpState.dat", reader.GetSave()));
    EXPECT_EQ(storage.read("HelpState.dat"), "b:1\r\na:1\r\nc:1\r\n");

    // The key list decides what is saved, whatever was done to the map itself.
    reader.config["d"] = "0";
    // The line above put d into the map but not into the key list. setValue must still add it to
    // the list, so a check for the key in the map alone would lose it.
    reader.setValue("d", "1");
    // b stays in the key list without a value, so it is saved with an empty one instead of being
    // left out.
    reader.config.erase("b");
    EXPECT_EQ(reader.GetSave(), (std::vector<std::string>{"b", "", "a", "1", "c", "1", "d", "1"}));
}

TEST(ConfigReader, SaveWritesExactBytesAndReplacesTheFile) {
    TempStorage storage;
    ConfigReader reader;
    ASSERT_TRUE(reader.SaveConfig("SaveState.dat", {"musicOn", "1", "effectsOn", "0"}));
    EXPECT_EQ(storage.read("SaveState.dat"), "musicOn:1\r\neffectsOn:0\r\n");
    // An empty list is a valid save: it empties the file and does not keep the old content.
    ASSERT_TRUE(reader.SaveConfig("SaveState.dat", {}));
    EXPECT_EQ(storage.read("SaveState.dat"), "");
}

TEST(ConfigReader, EntriesThatWouldReadBackDifferentlyAreDropped) {
    TempStorage storage;
    ConsoleCapture console;
    ConfigReader reader;
    // "bad:key" with 1 would read back as the key "bad" with the value "key:1", and the line end
    // inside the second value would add an entry "evil" of its own. "odd" is left without a
    // partner at the end of the list. The good entries around them are still written.
    reader.SaveConfig("a.stat", {"ok", "1", "bad:key", "1", "line", "x\r\nevil:1", "last", "2", "odd"});
    EXPECT_EQ(storage.read("a.stat"), "ok:1\r\nlast:2\r\n");
    EXPECT_TRUE(console.contains("3:[ERROR] Stat file entry that cannot be stored dropped,a.stat,bad:key"));
    EXPECT_TRUE(console.contains("3:[ERROR] Stat file entry that cannot be stored dropped,a.stat,line"));
    EXPECT_TRUE(console.contains("2:[WARNING] Stat file key without a value dropped,a.stat,odd"));
}
