#pragma once
// Runs a committed script of tests/e2e/scripts through the real `tavlora` binary, headless on
// virtual time, inside a run folder of its own: the script's relative paths (snapshots) land
// there, and its private storage is the folder's "data", kept across runs of the same object so
// that a second run is a restart of the game on the same device.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FileText.hpp"
#include "TempDir.hpp"

namespace e2e {

namespace fs = std::filesystem;

// Keeps a copy of a run's speech log in the folder TAVLORA_SPEECH_LOG_DIR names, to read.
inline void keepSpeechLogIfAsked(const fs::path& log, const std::string& name) {
    if (const char* dir = std::getenv("TAVLORA_SPEECH_LOG_DIR")) {
        std::error_code ec;
        fs::copy_file(log, fs::path(dir) / name, fs::copy_options::overwrite_existing, ec);
    }
}

class ScriptRun {
public:
    explicit ScriptRun(const std::string& tag) : dir(testsupport::freshDir("e2e-" + tag)) {
        fs::create_directories(dir / "data");
    }
    ~ScriptRun() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    ScriptRun(const ScriptRun&) = delete;
    ScriptRun& operator=(const ScriptRun&) = delete;

    fs::path dir;
    int status = -1;
    std::string out, err;

    static fs::path script(const std::string& name) { return fs::path(TAVLORA_SOURCE_DIR) / "tests/e2e/scripts" / name; }

    // Runs `name` (a file of tests/e2e/scripts) with `args` added; returns the exit status.
    int run(const std::string& name, const std::string& args = "") {
        const std::string cmd = "cd '" + dir.string() + "' && " + TAVLORA_BIN_DIR "/tavlora --headless --virtual-time" +
                                " --data-dir data --device-lang en --os-locale en " + args + " --script '" + script(name).string() +
                                "' > out.txt 2> err.txt";
        const int rc = std::system(cmd.c_str());
        status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
        out = readFile(dir / "out.txt");
        err = readFile(dir / "err.txt");
        return status;
    }

    std::string data(const std::string& file) const { return readFile(dir / "data" / file); }
    bool hasData(const std::string& file) const { return fs::exists(dir / "data" / file); }
    std::string file(const std::string& name) const { return readFile(dir / name); }
    void writeData(const std::string& file, const std::string& text) const {
        std::ofstream(dir / "data" / file, std::ios::binary) << text;
    }
    std::vector<std::string> lines(const std::string& text) const {
        std::vector<std::string> v;
        std::istringstream in(text);
        for (std::string l; std::getline(in, l);) v.push_back(l);
        return v;
    }
    // The standard output when the run failed, for the assertion message.
    std::string report() const { return "status " + std::to_string(status) + "\n" + out + "\n" + err; }
};

}  // namespace e2e
