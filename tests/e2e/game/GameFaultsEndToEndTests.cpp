// `bubbles game` against what a device meets: a play folder that cannot store, a service that
// never answers or answers badly, a damaged service record or device clock, a second run over a
// folder in use. Each run is a process of its own; the services are loopback ones the test starts.
#include "core/reflection/Constants.h"
#include "engine/scene/Engine.h"
#include "engine/storage/PlayerPrefs.h"
#include "peers/StateFile.h"
#include "tests/e2e/support/GameProcess.h"
#include "tests/e2e/support/GameSharedSecret.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "peers/GameWebServicePeer.h"

namespace {

namespace fs = std::filesystem;

using e2e::GameOutput;
using e2e::ReadFile;

void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary | std::ios::trunc) << text; }

// Every file under `folder` by its relative path, with its bytes.
std::map<std::string, std::string> Files(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).string()] = ReadFile(entry.path());
    return files;
}

std::string LastLine(const std::string& text) {
    std::string trimmed = text;
    while (!trimmed.empty() && trimmed.back() == '\n') trimmed.pop_back();
    return trimmed.substr(trimmed.rfind('\n') == std::string::npos ? 0 : trimmed.rfind('\n') + 1);
}

int Lines(const std::string& text) {
    int lines = 0;
    for (const char c : text) lines += c == '\n' ? 1 : 0;
    return lines;
}

// A listener on 127.0.0.1 that takes connections and never answers; closed with the test.
class SilentService {
public:
    SilentService() {
        socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(socket_, 64) != 0 ||
            ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
    }
    ~SilentService() {
        if (socket_ >= 0) ::close(socket_);
    }
    // The kernel completes each connection into the backlog; nobody reads or writes on it.
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    bool Listening() const { return port_ > 0; }

private:
    int socket_ = -1;
    int port_ = 0;
};

// A port where nothing listens: bound, then closed.
int FreePort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(s, reinterpret_cast<sockaddr*>(&address), length);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(s);
    return ntohs(address.sin_port);
}

class GameFaults : public e2e::GameProcessTest {
protected:
    GameFaults() : GameProcessTest("game-faults") {}
};


// A run that cannot store what it played says so on stderr (the file and why), ends its summary
// with a line saying so and exits 4; the files an earlier run stored are kept as they were.
TEST_F(GameFaults, ARunThatCannotStoreSaysSoExitsFourAndKeepsWhatWasStored) {
    const struct {
        const char* name;
        // Makes the folder refuse what the run writes; false when this machine cannot.
        std::function<bool(const fs::path&)> breakFolder;
        const char* prefix;
        const char* file;
    } cases[] = {
        {"file-size limit", [](const fs::path&) { return true; }, "trap '' XFSZ; ulimit -f 2", "playerprefs.dat"},
        {"the preferences' temporary file is a folder",
         [](const fs::path& folder) { return fs::create_directories(folder / "playerprefs.dat.bak.tmp"); }, "", "playerprefs.dat"},
        {"immutable preferences",
         [](const fs::path& folder) {
             return std::system(("chattr +i " + (folder / "playerprefs.dat.bak").string() + " " + (folder / "playerprefs.dat").string() +
                                 " 2>/dev/null")
                                    .c_str()) == 0;
         },
         "", "playerprefs.dat"},
        {"the clock's new file is a folder", [](const fs::path& folder) { return fs::create_directories(folder / "device-clock.txt.new"); },
         "", "device-clock.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = Folder("play");
        Clear(folder);
        const GameOutput first = Game("--levels 1 --data " + folder.string());
        ASSERT_EQ(first.status, 0) << first.out << first.err;
        const std::string prefs = ReadFile(folder / "playerprefs.dat");
        const std::string clock = ReadFile(folder / "device-clock.txt");
        if (!c.breakFolder(folder)) {
            std::printf("skipped on this machine: %s\n", c.name);
            continue;
        }

        const GameOutput failed = Game("--levels 1 --data " + folder.string(), c.prefix);
        EXPECT_EQ(failed.status, 4) << failed.out << failed.err;
        EXPECT_LINE(failed, "\nlevel  Main 3  Completed ");
        EXPECT_TRUE(std::regex_search(failed.err, std::regex(std::string("game: progress could not be stored in [^\n]*") + c.file + ": [^\n]+\n")))
            << failed.err;
        // One line for each file the run could not store (under a file-size limit the service's
        // record of the player fails too), and nothing else.
        std::istringstream errorLines(failed.err);
        for (std::string line; std::getline(errorLines, line);)
            EXPECT_EQ(line.rfind("game: progress could not be stored in ", 0), 0u) << failed.err;
        EXPECT_EQ(LastLine(failed.out).rfind("stored  NOT STORED: progress was not stored (", 0), 0u) << failed.out;
        EXPECT_EQ(failed.out.find("Completed\n"), std::string::npos);
        // What the first run stored is still there, byte for byte.
        if (std::string(c.file) == "playerprefs.dat") {
            EXPECT_TRUE(ReadFile(folder / "playerprefs.dat") == prefs);
        } else {
            EXPECT_EQ(ReadFile(folder / "device-clock.txt"), clock);
        }
    }
}

// With the game web service outside the process taking connections and never answering, the
// levels play at the speed of a run with no service at all and the requests end on their time-outs.
TEST_F(GameFaults, AServiceThatNeverAnswersDoesNotHoldTheGame) {
    SilentService silent;
    ASSERT_TRUE(silent.Listening());
    const GameOutput run = Game("--levels 1 --data " + Folder("play").string() + " --service " + silent.Url());
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_LINE(run, "\nlevel  Main 2  Completed ");
    // The device's registration times out, so the player never signs in and no user-settings request goes out.
    EXPECT_LINE(run, "\nservice  settings version unknown  last sync none sent\n");
    // Without the fix every request waits out its libcurl time-out before the next frame: minutes.
    EXPECT_LT(run.seconds, 60.0) << run.out;
}

using e2e::GameSharedSecret;

// The sync line names what happened to the last user-settings request; "ok" only for an answer the
// client accepted.
TEST_F(GameFaults, TheSyncLineNamesWhatEndedTheLastSynchronisation) {
    const struct {
        const char* name;
        std::function<void(peers::PeerScript&)> script;
        const char* line;
    } cases[] = {
        {"HTTP 500", [](peers::PeerScript& s) { s.httpStatus = 500; }, "last sync failed \\(HTTP 500\\)"},
        {"garbage body", [](peers::PeerScript& s) { s.rawBody = "<html>garbage"; }, "last sync failed \\(bad answer: [^\n]+\\)"},
        {"truncated body", [](peers::PeerScript& s) { s.rawBody = "{\"returnCode\":0,\"userSettings\":{\"ver"; },
         "last sync failed \\(bad answer: [^\n]+\\)"},
        {"refused by the service", [](peers::PeerScript& s) { s.forcedReturnCode = -10; },
         "last sync failed \\(service error AuthenticationFailed\\)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Clear(Folder("play"));
        // The game's own shared secret: the device registers, and the named player signs in through
        // the service, so the user-settings requests go out to fail as scripted.
        peers::GameWebServicePeer service(GameSharedSecret());
        service.ServeUsersAndFriends();
        service.ServeUserSettings();
        peers::PeerScript script;
        c.script(script);
        for (const char* path : {peers::GameWebServicePeer::kUserSettingsGetPath, peers::GameWebServicePeer::kUserSettingsCreatePath,
                                 peers::GameWebServicePeer::kUserSettingsPatchPath})
            service.Script(path, script);
        ASSERT_GT(service.Start(0), 0);
        const GameOutput run = Game("--levels 1 --data " + Folder("play").string() + " --service " + service.BaseUrl());
        ASSERT_EQ(run.status, 0) << run.out << run.err;
        EXPECT_LINE(run, std::string("\nservice  settings version unknown  ") + c.line + "\n");
    }
    SCOPED_TRACE("nothing listening");
    Clear(Folder("play"));
    const GameOutput refused = Game("--levels 1 --data " + Folder("play").string() + " --service http://127.0.0.1:" + std::to_string(FreePort()));
    ASSERT_EQ(refused.status, 0) << refused.out << refused.err;
    // The device cannot register, so the player never signs in and no user-settings request goes out.
    EXPECT_LINE(refused, "\nservice  settings version unknown  last sync none sent\n");
}

// A service a quarter of a second away, as one across a network is: each request waits out its
// delay within its time-out. The run's frames go far faster than a device's, and the time-outs count
// the game's clock: without a bound on how far the frames run ahead of real time while a request is
// under way, ten seconds of time-out passed before the answer and every request was abandoned.
TEST_F(GameFaults, AServiceAQuarterSecondAwayServesTheRun) {
    peers::GameWebServicePeer service(GameSharedSecret());
    service.ServeUsersAndFriends();
    service.ServeUserSettings();
    peers::PeerScript distant;
    distant.delayMilliseconds = 250;
    for (const char* path : {peers::GameWebServicePeer::kDeviceRegistrationPath, peers::GameWebServicePeer::kUserCreateOrUpdatePath,
                             peers::GameWebServicePeer::kUserSettingsGetPath, peers::GameWebServicePeer::kUserSettingsCreatePath,
                             peers::GameWebServicePeer::kUserSettingsPatchPath})
        service.Script(path, distant);
    ASSERT_GT(service.Start(0), 0);
    const GameOutput run = Game("--levels 1 --data " + Folder("play").string() + " --service " + service.BaseUrl());
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_LINE(run, "\naccount  google  user [^ ]+  signed in this run\n");
    EXPECT_LINE(run, "\nservice  settings version [^ ]+  last sync ok \\(HTTP 200\\)\n");
    service.Stop();
}

// A damaged record of the in-process service is set aside beside itself with one line, and the
// next synchronisation uploads the player's settings into a fresh one.
TEST_F(GameFaults, ADamagedServiceRecordIsSetAsideAndTheSettingsUploadedAgain) {
    for (const char* damage : {"{{{", "[1,2,3]"}) {
        SCOPED_TRACE(damage);
        const fs::path folder = Folder("play");
        Clear(folder);
        const GameOutput first = Game("--levels 1 --data " + folder.string());
        ASSERT_EQ(first.status, 0) << first.out << first.err;
        const fs::path record = folder / "game-web-service" / "user-settings-by-user.json";
        ASSERT_TRUE(fs::exists(record));
        WriteFile(record, damage);

        const GameOutput second = Game("--levels 1 --data " + folder.string());
        ASSERT_EQ(second.status, 0) << second.out << second.err;
        EXPECT_EQ(Lines(second.err), 1) << second.err;
        EXPECT_NE(second.err.find("user-settings-by-user.json was damaged"), std::string::npos) << second.err;
        EXPECT_EQ(ReadFile(folder / "game-web-service" / "user-settings-by-user.json.corrupt"), damage);
        EXPECT_LINE(second, "\nlevel  Main 3  Completed ");
        EXPECT_LINE(second, "\nservice  settings version [0-9]+  last sync ok \\(HTTP 200\\)\n");
        // Both levels reached the service: the one before the damage and the one after.
        const std::string kept = ReadFile(record);
        EXPECT_NE(kept.find("\"0_1\""), std::string::npos) << kept;
        EXPECT_NE(kept.find("\"0_2\""), std::string::npos) << kept;
    }
    SCOPED_TRACE("the service's own state");
    const fs::path folder = Folder("play");
    Clear(folder);
    ASSERT_EQ(Game("--levels 1 --data " + folder.string()).status, 0);
    WriteFile(folder / "game-web-service" / "game-web-service.json", "{{{");
    const GameOutput run = Game("--levels 1 --data " + folder.string());
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(Lines(run.err), 1) << run.err;
    EXPECT_NE(run.err.find("game-web-service.json was damaged"), std::string::npos) << run.err;
    EXPECT_LINE(run, "\nservice  settings version [0-9]+  last sync ok \\(HTTP 200\\)\n");
}

// The service's other files, each damaged at once, are each set aside beside themselves with a line
// of their own, rather than left for the run's next write to replace; the run plays on.
TEST_F(GameFaults, TheServicesOtherDamagedFilesAreEachSetAsideAndTheRunPlaysOn) {
    const fs::path folder = Folder("play");
    ASSERT_EQ(Game("--levels 1 --data " + folder.string()).status, 0);
    const char* files[] = {"users.json", "profiles.json", "leaderboards.json", "generic-tournaments.json", "ranked-tournaments.json",
                           "scheduled-features.json"};
    for (const char* file : files) {
        ASSERT_TRUE(fs::exists(folder / "game-web-service" / file)) << file;
        WriteFile(folder / "game-web-service" / file, std::string("{{{") + file);
    }
    const GameOutput run = Game("--levels 1 --data " + folder.string());
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    for (const char* file : files) {
        SCOPED_TRACE(file);
        EXPECT_NE(run.err.find(std::string("game: the game web service's ") + file + " was damaged (not JSON); kept as " + file + ".corrupt"),
                  std::string::npos)
            << run.err;
        EXPECT_EQ(ReadFile(folder / "game-web-service" / (std::string(file) + ".corrupt")), std::string("{{{") + file);
    }
    EXPECT_LINE(run, "\nlevel  Main 3  Completed ");
    EXPECT_LINE(run, "\nservice  settings version [0-9]+  last sync ok \\(HTTP 200\\)\n");
}

// Damaged stored preferences are read from their last good copy: the run resumes where the last
// one ended and tells the recovery in one line.
TEST_F(GameFaults, DamagedPreferencesAreRecoveredAndToldInOneLine) {
    const fs::path folder = Folder("play");
    ASSERT_EQ(Game("--levels 1 --data " + folder.string()).status, 0);
    WriteFile(folder / "playerprefs.dat", "garbage");
    const GameOutput run = Game("--levels 1 --data " + folder.string());
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(Lines(run.err), 1) << run.err;
    EXPECT_EQ(run.err.rfind("game: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find("playerprefs.dat"), std::string::npos) << run.err;
    EXPECT_LINE(run, "\nlevel  Main 3  Completed ");
}

// A device clock that is no number of ticks or lies outside a date's range is refused with one line;
// the run starts at the fresh folder's instant, plays, and keeps a sound clock.
TEST_F(GameFaults, ADamagedDeviceClockIsReplacedAndTheRunGoesOn) {
    const fs::path folder = Folder("play");
    const GameOutput first = Game("--levels 1 --data " + folder.string());
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    for (const char* clock : {"9223372036854775807", "99999999999999999999", "-5", "0", "tomorrow", "3155378975999999999"}) {
        SCOPED_TRACE(clock);
        WriteFile(folder / "device-clock.txt", std::string(clock) + "\n");
        const GameOutput run = Game("--levels 1 --data " + folder.string());
        EXPECT_EQ(run.status, 0) << run.out << run.err;
        EXPECT_EQ(Lines(run.err), 1) << run.err;
        EXPECT_NE(run.err.find("game: the device clock kept in"), std::string::npos) << run.err;
        const std::string kept = ReadFile(folder / "device-clock.txt");
        EXPECT_GT(std::stoll(kept), 638'000'000'000'000'000LL) << kept;  // 2022 onwards
        EXPECT_LT(std::stoll(kept), 639'500'000'000'000'000LL) << kept;  // before 2028
    }
}

// Everything a run stores derives from the seed and the simulated clock.
TEST_F(GameFaults, TheSameSeedOnAFreshFolderStoresTheSameBytes) {
    const GameOutput a = Game("--seed 5 --data " + Folder("a").string());
    const GameOutput b = Game("--seed 5 --data " + Folder("b").string());
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_EQ(b.status, 0) << b.err;
    const auto one = Files(Folder("a"));
    const auto two = Files(Folder("b"));
    EXPECT_GT(one.size(), 3u);
    for (const auto& [file, bytes] : one) {
        const auto other = two.find(file);
        if (other == two.end()) {
            ADD_FAILURE() << file << " is only in the first folder";
            continue;
        }
        EXPECT_TRUE(bytes == other->second) << file << " differs";
    }
    for (const auto& [file, bytes] : two) EXPECT_TRUE(one.count(file)) << file << " is only in the second folder";
}

// Each level's line comes as the level ends: a run stopped after its first level has shown it (and
// the lines before it), and nothing of the summary that follows.
TEST_F(GameFaults, EachLevelsLineComesAsTheLevelEnds) {
    const std::string command = "exec " + std::string(BUBBLES_EXE) + " game --levels 3 --data " + Folder("play").string() + " 2>/dev/null";
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::dup2(out[1], 1);
        ::close(out[0]);
        ::close(out[1]);
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    std::string seen;
    char buffer[4096];
    // Read until the first level's line is in; the run has two more levels to play.
    while (seen.find("\nlevel  Main 2 ") == std::string::npos || seen.find('\n', seen.find("\nlevel  Main 2 ") + 1) == std::string::npos) {
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        seen.append(buffer, static_cast<std::size_t>(n));
    }
    ::kill(child, SIGKILL);
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) seen.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the run ended before it was stopped:\n" << seen;
    EXPECT_EQ(seen.rfind("composed  ", 0), 0u) << seen;
    EXPECT_NE(seen.find("\nstart  story, played, first shot saved a kitten\n"), std::string::npos) << seen;
    EXPECT_NE(seen.find("\nlevel  Main 2  Completed "), std::string::npos) << seen;
    EXPECT_EQ(seen.find("\nprogress  "), std::string::npos) << seen;

    // The stored preferences are written off the frame, by a thread of their own; killed between
    // any two of its writes, each file it left is whole, and the next run reads them without a
    // word of damage and plays on.
    for (const char* name : {"playerprefs.dat", "playerprefs.dat.bak"}) {
        const fs::path file = Folder("play") / name;
        if (fs::exists(file)) {
            EXPECT_TRUE(engine::PlayerPrefsStore::Parse(ReadFile(file)).has_value()) << name << " is not whole";
        }
    }
    // So is the in-process service's state, written by the peers' own writer: each file it left
    // reads as a whole table.
    const fs::path service = Folder("play") / "game-web-service";
    int stateFiles = 0;
    for (const auto& entry : fs::directory_iterator(service)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".json") continue;
        ++stateFiles;
        EXPECT_TRUE(peers::ReadStateFile(service.string(), name)) << name << " is not whole";
    }
    EXPECT_GT(stateFiles, 0);
    const GameOutput next = Game("--levels 1 --data " + Folder("play").string());
    EXPECT_EQ(next.status, 0) << next.err;
    EXPECT_EQ(next.err, "");
    EXPECT_LINE(next, "\nlevel  Main [0-9]+  Completed ");
}

// A second run over a folder in use is refused with one line before it touches anything.
TEST_F(GameFaults, ASecondRunOverAFolderInUseIsRefused) {
    const fs::path folder = Folder("play");
    fs::create_directories(folder);
    const int held = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    const GameOutput run = Game("--levels 1 --data " + folder.string());
    ::close(held);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(Lines(run.err), 1) << run.err;
    EXPECT_NE(run.err.find("another run is using the play folder"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(folder / "playerprefs.dat"));
    // Once the first lets go, the folder plays.
    EXPECT_EQ(Game("--levels 1 --data " + folder.string()).status, 0);
}

}  // namespace
