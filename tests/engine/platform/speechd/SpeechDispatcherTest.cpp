// The desktop speech against a real speech-dispatcher, started by the test in a private folder
// with the espeak-ng output module; its log shows what reached the module.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "../../../support/TempDir.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/Console.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/platform/speechd/SpeechDispatcher.hpp"

extern char** environ;

#if defined(__SANITIZE_ADDRESS__)
// libspeechd reads the service's voice list (thousands of espeak-ng voices) with strstr over the
// rest of the reply; AddressSanitizer's strstr check measures that rest on every call, which
// makes the reading take minutes. The check is left out for this program only.
extern "C" const char* __asan_default_options() { return "intercept_strstr=0"; }
#endif

namespace fs = std::filesystem;

namespace {

constexpr const char* SERVER = "/usr/bin/speech-dispatcher";
const fs::path MODULES = "/usr/lib/speech-dispatcher-modules";

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Turns the scheduler until `done` holds; the service answers in real time, so this also waits
// in real time, up to a limit far beyond what a start takes.
bool until(engine::Scheduler& s, const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < end) {
        s.advanceFrame();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// A speech-dispatcher of this test only: its socket, configuration and logs in a fresh folder.
class PrivateServer {
public:
    explicit PrivateServer(const fs::path& dir) : dir_(dir) {
        fs::create_directories(dir / "conf/modules");
        fs::create_directories(dir / "log");
        fs::create_directories(dir / "run");
        // The module speaks each utterance into ALSA's null device: the test never sounds on a
        // developer's machine, and the service's audio path still runs as it does for a player.
        std::ofstream(dir / "conf/speechd.conf") << "LogLevel 5\n"
                                                     "AddModule \"espeak-ng\" \"sd_espeak-ng\" \"espeak-ng.conf\"\n"
                                                     "DefaultModule \"espeak-ng\"\n"
                                                     "AudioOutputMethod \"alsa\"\n"
                                                     "AudioALSADevice \"null\"\n";
        std::ofstream(dir / "conf/modules/espeak-ng.conf") << "";
        std::vector<std::string> args = {SERVER, "-s", "-t", "0", "-l", "5", "-L", (dir / "log").string(), "-C",
                                         (dir / "conf").string(), "-m", MODULES.string(), "-c", "unix_socket", "-S",
                                         socket().string(), "-P", (dir / "run/pid").string()};
        std::vector<std::string> env = {"XDG_RUNTIME_DIR=" + (dir / "run").string(), "HOME=" + dir.string(),
                                        "XDG_CONFIG_HOME=" + (dir / "conf").string(), "PATH=/usr/bin:/bin"};
        std::vector<char*> argv, envp;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        const std::string out = (dir / "server.txt").string();
        posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&fa, 1, 2);
        if (posix_spawn(&pid_, SERVER, &fa, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&fa);
    }
    ~PrivateServer() {
        if (pid_ <= 0) return;
        // Asked to end, then made to: a server whose audio hangs would keep the test waiting.
        kill(pid_, SIGCONT);
        kill(pid_, SIGTERM);
        for (int i = 0; i < 200; ++i) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    bool started() const { return pid_ > 0; }
    // Stops the server where it stands (it answers nothing) and lets it go on again.
    void freeze() const { kill(pid_, SIGSTOP); }
    void thaw() const { kill(pid_, SIGCONT); }
    fs::path socket() const { return dir_ / "run/speechd.sock"; }
    std::string log() const { return readAll(dir_ / "log/speech-dispatcher.log"); }
    std::string output() const { return readAll(dir_ / "server.txt"); }

private:
    fs::path dir_;
    pid_t pid_ = -1;
};

struct ConsoleLines {
    std::vector<std::string> lines;
    engine::console::Sink old = engine::console::setSink([this](const std::string& l) { lines.push_back(l); });
    ~ConsoleLines() { engine::console::setSink(old); }
    bool has(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

}  // namespace

TEST(SpeechDispatcher, AnUtteranceReachesTheOutputModuleInItsLanguage) {
    if (!fs::exists(SERVER) || !fs::exists(MODULES / "sd_espeak-ng"))
        GTEST_SKIP() << "speech-dispatcher with its espeak-ng module is not installed (scripts/deps.sh installs it)";
    testsupport::TempDir dir("speechd");
    PrivateServer server(dir.path);
    ASSERT_TRUE(server.started());
    ConsoleLines console;
    engine::VirtualClock clock;
    engine::Scheduler scheduler(clock);
    // The socket appears once the server listens; the game would start it itself, the test not.
    ASSERT_TRUE(until(scheduler, [&] { return fs::exists(server.socket()); })) << server.output();

    int changes = 0;
    auto speech = engine::speechd::createSpeechDispatcher(scheduler.poster(), {"unix_socket:" + server.socket().string(), false});
    speech->events().subscribe(engine::Speech::VOICES_CHANGED, [&](engine::Event&) { ++changes; });
    EXPECT_FALSE(speech->hasVoice("nl-NL"));   // not before the connection is taken over
    ASSERT_TRUE(until(scheduler, [&] { return changes > 0; })) << server.output();
    ASSERT_TRUE(speech->hasVoice("nl-NL")) << server.log();
    EXPECT_TRUE(speech->hasVoice("sv-SE"));
    EXPECT_FALSE(speech->hasVoice("tlh")) << "espeak-ng has no Klingon voice";
    EXPECT_TRUE(console.has("speech-dispatcher connected"));

    speech->speak("paraplu", "nl-NL");
    ASSERT_TRUE(until(scheduler, [&] { return server.log().find("|paraplu|") != std::string::npos; })) << server.log();
    speech->speak("Regenschirm", "de-DE");
    ASSERT_TRUE(until(scheduler, [&] {
        const std::string log = server.log();
        return log.find("|Regenschirm|") != std::string::npos && log.find("language=de-de") != std::string::npos;
    })) << server.log();
    const std::string log = server.log();
    // Each text after its own language, both given to the module.
    const auto nl = log.find("SET SELF LANGUAGE nl-NL"), paraplu = log.find("DATA:|paraplu");
    const auto de = log.find("SET SELF LANGUAGE de-DE"), schirm = log.find("DATA:|Regenschirm");
    ASSERT_NE(nl, std::string::npos);
    ASSERT_NE(de, std::string::npos);
    EXPECT_LT(nl, paraplu);
    EXPECT_LT(paraplu, de);
    EXPECT_LT(de, schirm);
    speech->stop();
    ASSERT_TRUE(until(scheduler, [&] { return server.log().find("DATA:|CANCEL SELF") != std::string::npos ||
                                              server.log().find("|CANCEL SELF") != std::string::npos; }))
        << server.log();
}

TEST(SpeechDispatcher, WithoutTheServiceNoLanguageHasAVoiceAndOneLineSaysWhy) {
    testsupport::TempDir dir("speechd-none");
    ConsoleLines console;
    engine::VirtualClock clock;
    engine::Scheduler scheduler(clock);
    auto speech = engine::speechd::createSpeechDispatcher(
        scheduler.poster(), {"unix_socket:" + (dir.path / "nobody.sock").string(), false});
    ASSERT_TRUE(until(scheduler, [&] { return console.has("Speech:"); }));
    EXPECT_FALSE(speech->hasVoice("en-GB"));
    speech->speak("umbrella", "en-GB");   // nothing to say it with: no error, no wait
    speech->stop();
    int lines = 0;
    for (const auto& l : console.lines) lines += l.find("Speech:") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST(SpeechDispatcher, AServiceThatStopsAnsweringHoldsUpNothingAndHearsOnlyTheLatestWordWhenItGoesOn) {
    if (!fs::exists(SERVER) || !fs::exists(MODULES / "sd_espeak-ng"))
        GTEST_SKIP() << "speech-dispatcher with its espeak-ng module is not installed (scripts/deps.sh installs it)";
    testsupport::TempDir dir("speechd-frozen");
    PrivateServer server(dir.path);
    ASSERT_TRUE(server.started());
    engine::VirtualClock clock;
    engine::Scheduler scheduler(clock);
    ASSERT_TRUE(until(scheduler, [&] { return fs::exists(server.socket()); })) << server.output();
    auto speech = engine::speechd::createSpeechDispatcher(scheduler.poster(), {"unix_socket:" + server.socket().string(), false});
    ASSERT_TRUE(until(scheduler, [&] { return speech->hasVoice("en-GB"); })) << server.output();

    // Frozen, the service answers nothing: these calls must come back at once, as the game's
    // frames and taps go on between them (before, the first waited for the reply).
    server.freeze();
    speech->speak("umbrella", "en-GB");
    speech->stop();
    speech->speak("apple", "en-GB");
    speech->speak("giraffe", "en-GB");
    EXPECT_TRUE(speech->hasVoice("en-GB"));

    // Going on again, it gets the one wish the worker had taken when it froze and the latest
    // word; the wishes between were replaced, not queued.
    server.thaw();
    ASSERT_TRUE(until(scheduler, [&] { return server.log().find("|giraffe|") != std::string::npos; })) << server.log();
    const std::string log = server.log();
    const int earlier = (log.find("|umbrella|") != std::string::npos) + (log.find("|apple|") != std::string::npos);
    EXPECT_LE(earlier, 1) << log;

    // Destroyed while the service is frozen again: nothing waits for it.
    server.freeze();
    speech->speak("banana", "en-GB");
    speech.reset();
    server.thaw();
}
