// Where the player's files go on the desktop: the XDG rules, with the last resort said loudly.
#include "engine/platform/DataFolder.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <map>

#include "../../support/TempDir.hpp"

namespace {

namespace fs = std::filesystem;
using engine::startup::chooseDataFolder;
using engine::startup::DataFolderEnvironment;

// Each case builds a fake environment, lets chooseDataFolder() pick and create a folder, then
// checks the path, the temporary flag, the permissions and the notes. The cases share one
// temporary tree, so several of them end in the same folder under "home" or "pw", and the later
// ones find it already made.
TEST(DataFolder, FollowsTheXdgRulesAndNeverFails) {
    testsupport::TempDir t("datafolder");
    const fs::path T = t.path;
    // A regular file where a folder is wanted: nothing can be created below it, whatever rights
    // the user running the test has.
    std::ofstream(T / "file") << "x";
    fs::create_directories(T / "tmp");
    fs::create_directories(T / "systemp");
    const std::string uid = std::to_string(::getuid());
    const fs::path app = fs::path("tavlora") / "tavlora";
    struct Case {
        const char* name;
        std::map<std::string, std::string> vars;
        std::optional<std::string> passwd;
        fs::path expected;
        bool temporary;
        const char* note;  // a part of one note, or nullptr for none at all
    };
    // Neither "home" nor "pw" is created here, so a choice below them has to make the whole chain
    // of folders.
    const std::string home = (T / "home").string(), pw = (T / "pw").string(), file = (T / "file").string();
    const Case cases[] = {
        {"XDG_DATA_HOME", {{"XDG_DATA_HOME", (T / "xdg").string()}, {"HOME", home}}, pw, T / "xdg" / app, false, nullptr},
        {"HOME", {{"HOME", home}}, pw, T / "home/.local/share" / app, false, nullptr},
        {"empty XDG_DATA_HOME", {{"XDG_DATA_HOME", ""}, {"HOME", home}}, pw, T / "home/.local/share" / app, false,
         "XDG_DATA_HOME is empty"},
        {"relative XDG_DATA_HOME", {{"XDG_DATA_HOME", "rel/xdg"}, {"HOME", home}}, pw, T / "home/.local/share" / app, false,
         "not an absolute path"},
        {"XDG_DATA_HOME under a file", {{"XDG_DATA_HOME", file + "/xdg"}, {"HOME", home}}, pw, T / "home/.local/share" / app,
         false, "cannot be made"},
        {"no HOME", {}, pw, T / "pw/.local/share" / app, false, nullptr},
        {"empty HOME", {{"HOME", ""}}, pw, T / "pw/.local/share" / app, false, nullptr},
        {"relative HOME", {{"HOME", "somewhere"}}, pw, T / "pw/.local/share" / app, false, nullptr},
        {"no HOME, no passwd entry", {{"TMPDIR", (T / "tmp").string()}}, std::nullopt, T / "tmp" / ("tavlora-data-" + uid),
         true, "does not survive a reboot"},
        {"no HOME, the passwd home a file, TMPDIR a file", {{"TMPDIR", file}}, file,
         T / "systemp" / ("tavlora-data-" + uid), true, "does not survive a reboot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataFolderEnvironment env;
        // Keeps unset and empty apart: a name not in the map gives nullopt, while an empty value
        // is handed on as an empty string. Only the empty XDG_DATA_HOME is expected to leave a
        // note.
        env.get = [&](const char* name) -> std::optional<std::string> {
            auto it = c.vars.find(name);
            return it == c.vars.end() ? std::nullopt : std::optional<std::string>(it->second);
        };
        env.passwdHome = [&] { return c.passwd; };
        // Reached only by the last case, where TMPDIR names a file.
        env.systemTemp = T / "systemp";
        auto choice = chooseDataFolder(env);
        EXPECT_EQ(choice.dir, c.expected);
        EXPECT_EQ(choice.temporary, c.temporary);
        EXPECT_TRUE(fs::is_directory(c.expected));
        struct ::stat st {};
        ASSERT_EQ(::stat(c.expected.c_str(), &st), 0);
        // The mask drops the file type bits; what remains must give the owner full access and
        // nobody else any.
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        if (c.note) {
            bool found = false;
            for (const auto& n : choice.notes) found = found || n.find(c.note) != std::string::npos;
            EXPECT_TRUE(found) << (choice.notes.empty() ? "no notes" : choice.notes.front());
        } else {
            // The streamed text is evaluated only when the check fails, so front() is not called
            // on an empty list.
            EXPECT_TRUE(choice.notes.empty()) << choice.notes.front();
        }
        // Nothing was made in the working folder by a relative path.
        EXPECT_FALSE(fs::exists("rel/xdg"));
        EXPECT_FALSE(fs::exists("somewhere"));
    }
}

}  // namespace
