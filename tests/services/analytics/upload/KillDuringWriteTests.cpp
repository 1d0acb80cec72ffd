// A kill during a write loses nothing added and leaves nothing half-written: a writer program
// appends numbered records through the real store and is killed mid-write; the store is opened
// again and uploaded to the loopback collector.
#include "engine/scene/Engine.h"
#include "peers/AnalyticsCollectorPeer.h"
#include "runtime/json/MiniJSON.h"
#include "services/analytics/upload/EventsUploader.h"
#include "tests/services/analytics/events/AnalyticsFakes.h"
#include "tests/services/analytics/upload/UploadFixtures.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <map>
#include <sstream>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace A = VantrelModules::Analytics;
namespace JSON = VantrelModules::JSON;
using namespace upload_test;

namespace {

const std::string kSecret = "01234567-89ab-cdef-0123-456789abcdef";

// The numbers the writer printed before it died: whole lines only.
std::vector<int> Printed(const std::string& output) {
    std::vector<int> numbers;
    std::size_t start = 0;
    for (std::size_t end = output.find('\n'); end != std::string::npos; start = end + 1, end = output.find('\n', start))
        numbers.push_back(std::stoi(output.substr(start, end - start)));
    return numbers;
}

// Runs the writer over `folder` (with `mode` as its second argument when given) and kills it once
// it has printed `lines` lines, in the middle of whatever it does then; gives all it printed.
std::string OutputOfKilledWriter(const TempFolder& folder, const char* mode, int lines) {
    int pipeEnds[2];
    EXPECT_EQ(::pipe(pipeEnds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    const std::string writer = KILL_WRITER_PATH;
    const std::string root = folder.path.string();
    const std::string modeArgument = mode ? mode : "";
    char* arguments[] = {const_cast<char*>(writer.c_str()), const_cast<char*>(root.c_str()),
                         mode ? const_cast<char*>(modeArgument.c_str()) : nullptr, nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, writer.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    // Without a writer there is nobody to kill: a kill of process 0 would end this test's whole
    // process group, the shell or ctest that started it included.
    if (spawned != 0 || pid <= 0) {
        ADD_FAILURE() << "could not start the writer " << writer << ": " << std::strerror(spawned);
        ::close(pipeEnds[0]);
        return {};
    }

    std::string output;
    char buffer[4096];
    while (std::count(output.begin(), output.end(), '\n') < lines) {
        const ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (got <= 0) {
            ADD_FAILURE() << "the writer ended early";
            break;
        }
        output.append(buffer, static_cast<std::size_t>(got));
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) output.append(buffer, static_cast<std::size_t>(got));
    ::close(pipeEnds[0]);
    return output;
}

// Opens the store over `folder` again as the game would, adds the record -1, uploads everything to
// a loopback collector and counts the arrivals of each record number; every post is whole JSON and
// taken, and nothing is left to send.
std::map<int, int> ArrivalsAfterRestart(const TempFolder& folder) {
    engine::Engine eng;
    peers::AnalyticsCollectorPeer collector({"fablewick", "vantrel", kSecret, "TESTSIG"});
    collector.Start(0);
    auto installId = std::make_shared<analytics_test::MemoryInstallId>();
    installId->id = "install-k";
    auto generator = std::make_shared<A::AndroidSignatureHeadersGenerator>(A::SigningSecret{"vantrel", kSecret}, "TESTSIG");
    auto headers = std::make_shared<A::UploadHeadersBuilderWithInstallId>(A::PackageFacts{"com.example.bubbles", "5.1.3", "412", "TESTSIG"},
                                                                           generator, installId);
    A::EventsUploader::Setup setup;
    setup.uploadRunner = std::make_shared<A::UploadRequestRunner>(headers, "production", 10.0);
    setup.installId = installId;
    setup.environment = "production";
    setup.appId = "fablewick";
    setup.userId = "abc";
    setup.collectUrls = {collector.CollectUrl()};
    setup.fileSystem = FileSystemOver(folder.path);
    setup.clock = std::make_shared<VantrelModules::RuntimeTools::VantrelDateTime>();
    auto uploader = A::EventsUploader::Create(setup);

    // A later add follows the last complete record cleanly.
    EXPECT_TRUE(RunToEnd(uploader->DoStoreEvent(JSON::MiniJSON::jsonDecode(R"({"eventName":"after","n":-1})").tryHashtable())));
    EXPECT_TRUE(RunToEnd(uploader->UploadEvents(), 20000));
    // Nothing is left to send: at most the pool the last record went to, emptied after its answer.
    EXPECT_LE(uploader->Store().Pools().size(), 1u);
    for (const auto& pool : uploader->Store().Pools()) EXPECT_TRUE(pool->IsEmpty());

    std::map<int, int> arrived;
    for (const auto& post : collector.Posts()) {
        EXPECT_EQ(post.rc, 0);
        EXPECT_TRUE(JSON::MiniJSON::jsonDecodeStrict(post.body)) << post.body.substr(0, 200);
    }
    for (const std::string& event : collector.AcceptedEvents())
        ++arrived[static_cast<int>(JSON::MiniJSON::jsonDecode(event).tryHashtable()->get("n").asDouble())];
    return arrived;
}

}  // namespace

TEST(KillDuringWrite, EveryPrintedRecordArrivesOnceAndLaterAddsFollowCleanly) {
    TempFolder folder;
    const std::vector<int> printed = Printed(OutputOfKilledWriter(folder, nullptr, 400));
    ASSERT_GE(printed.size(), 400u);

    std::map<int, int> arrived = ArrivalsAfterRestart(folder);
    for (int n : printed) EXPECT_EQ(arrived[n], 1) << n;
    EXPECT_EQ(arrived[-1], 1);
    // Besides those: at most the record in flight at the kill, whole.
    std::size_t extra = 0;
    for (const auto& [n, count] : arrived) {
        if (n == -1 || std::find(printed.begin(), printed.end(), n) != printed.end()) continue;
        EXPECT_EQ(n, printed.back() + 1);
        EXPECT_EQ(count, 1);
        ++extra;
    }
    EXPECT_LE(extra, 1u);
}

// A collector that takes each pool at once: the store empties the pool's file in place after each
// answer. Killed anywhere in that, a restart sends every record stored since the last answer once,
// never a record an earlier answer took, and the records of the last answer only if the kill came
// before the store let them go.
TEST(KillDuringWrite, RecordsTakenByTheCollectorAreNotSentAgainAndLaterOnesArriveOnce) {
    TempFolder folder;
    const std::string output = OutputOfKilledWriter(folder, "accepting", 700);
    std::vector<int> stored;
    int lastTaken = -1, takenBefore = -1;
    bool letGo = false;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line == "t") {
            letGo = true;
        } else if (line.rfind("a ", 0) == 0) {
            takenBefore = lastTaken;
            lastTaken = std::stoi(line.substr(2));
            letGo = false;
        } else {
            stored.push_back(std::stoi(line));
        }
    }
    ASSERT_GE(stored.size(), 400u);

    std::map<int, int> arrived = ArrivalsAfterRestart(folder);
    EXPECT_EQ(arrived[-1], 1);
    for (int n : stored) {
        if (n > lastTaken) EXPECT_EQ(arrived[n], 1) << n;
        else if (n > takenBefore && !letGo) EXPECT_LE(arrived[n], 1) << n;
        else EXPECT_EQ(arrived[n], 0) << n << " was taken before";
    }
    std::size_t extra = 0;
    for (const auto& [n, count] : arrived) {
        if (n == -1 || n <= stored.back()) continue;
        EXPECT_EQ(n, stored.back() + 1);
        EXPECT_EQ(count, 1);
        ++extra;
    }
    EXPECT_LE(extra, 1u);
}
