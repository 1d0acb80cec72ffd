// The game web service stand-in over real HTTP: requests built and signed by the request core are
// accepted, a changed byte or a stale nonce is refused, and scripted failures read as the client expects.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/fibers/Fiber.h"
#include "core/logging/Log.h"
#include "engine/scene/Engine.h"
#include "engine/web/WebRequest.h"
#include "peers/GameWebServicePeer.h"
#include "runtime/json/MiniJSON.h"
#include "services/web/request/envelope/BodyParts.h"
#include "services/web/request/envelope/CloudRequestConfiguration.h"
#include "services/web/request/envelope/RequestBuilder.h"
#include "services/web/request/envelope/RequestSignature.h"
#include "services/web/request/response/ResponseHandling.h"
#include "services/web/request/transport/CloudEngineWebRequest.h"
#include "tests/services/web/request/RequestFakes.h"
#include "tests/support/UniqueTestFolder.h"

using namespace webrequest_test;
using namespace VantrelModules::VantrelCloud::RequestManagement;
namespace JSON = VantrelModules::JSON;
using VantrelModules::VantrelCloud::AuthenticationProviding::AuthenticationProviderRepository;

namespace {

namespace Logging = VantrelModules::VantrelLogging;

// Keeps only the message text; level, context and the other view are dropped. Each message is
// copied, because a string_view need not outlive the call.
class RecordingTransport : public Logging::ITransport {
public:
    std::vector<std::string> lines;
    void Log(Logging::Level, std::string_view, std::string_view message, Logging::LogContext) override {
        lines.emplace_back(message);
    }
};

constexpr const char* kPath = "/game/v1/ab-tests/get";

// Drives the request core by hand, without the runner: Send builds, signs, sends and reads one
// request. The persisted state links one Send to the next, since the handler writes the nonce and
// server time there and the builder takes the next nonce from it.
class PeerTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng.SetHttpTransport(std::make_shared<engine::CurlTransport>());
        peer.SetMode(kPath, peers::PeerAuthMode::Device);
        peer.SetHandler(kPath, [](const JSON::Hashtable&, JSON::Hashtable& answer) {
            answer.set("abTests", JSON::ArrayList::Make({JSON::JsonValue("t1")}));
        });
        peer.Start(0);
        // The builder already holds this repository through its secret generator, so a provider
        // registered now is still found when the first request is signed.
        repository->Register(std::make_shared<FixedProvider>(AuthenticationMode::Device, systemInfo->deviceId));
        // These become client nonces. All of them begin with 4, which the tampering in the first
        // test relies on to find its place in the text.
        random->answers = {42, 43, 44, 45};
        // The log's transports are shared by the whole process, so TearDown has to take this one
        // out again or later tests would go on writing to it.
        Logging::Log::AddTransport(log);
    }
    void TearDown() override { Logging::Log::RemoveTransport(log); }

    // Builds, signs and sends one request; `tamper` may change the text after it was signed.
    std::shared_ptr<CloudResponse<JSON::HashtablePtr>> Send(std::function<void(std::string&)> tamper = nullptr) {
        return Send(tamper, nullptr);
    }
    // One full round trip, blocking until the answer is read. If headersOut is given it receives
    // the response headers. The path is used for the body, the signature and the address alike, so
    // the three cannot disagree.
    std::shared_ptr<CloudResponse<JSON::HashtablePtr>> Send(std::function<void(std::string&)> tamper,
                                                            RequestWrapper::ResponseHeaders* headersOut,
                                                            const std::string& path = kPath) {
        auto body = builder.GetRequestBody(JSON::MiniJSON::jsonDecode(R"({"running":[]})"), path);
        std::string text = builder.GetPostData(body);
        // The signature is made over the finished text rather than the body table, so it covers
        // exactly the bytes that are sent. Any change to the text after this line must make the
        // peer refuse it.
        const HeaderList headers = builder.GetHeadersForText(AuthenticationMode::Device, path, text);
        if (tamper) tamper(text);
        auto request = std::make_shared<RequestWrapper::CloudEngineWebRequest>(peer.BaseUrl() + path, text, headers);
        request->Send();
        while (!request->IsDone()) std::this_thread::yield();
        request->Dispose();
        if (headersOut) *headersOut = request->GetResponseHeaders();
        auto response = std::make_shared<CloudResponse<JSON::HashtablePtr>>();
        // Reading the answer is a coroutine. The manual bucket leaves the stepping to this method,
        // so it runs to its end here without a game loop.
        Fibers::Fiber fiber(ResponseFiller().FillResponse(response, request, std::nullopt), Fibers::FiberBucket::Manual);
        fiber.StepUntilTerminated();
        // Stores the answer's nonce and time in the shared state, for refusals too. Without this
        // step the next Send would sign with an old nonce.
        handler.HandleResponse(*response, path);
        return response;
    }
    // The "time" member of the answer as sent.
    static std::int64_t TimeOf(const CloudResponse<JSON::HashtablePtr>& response) {
        // Gives -1 both for an answer that is not a JSON object and for one without a time, so
        // neither can pass for a real instant.
        const JSON::HashtablePtr answer = JSON::MiniJSON::jsonDecode(response.Body()).tryHashtable();
        return answer ? answer->getInt64("time", -1) : -1;
    }

    // The members below are built in the order they are declared, and later ones take earlier ones
    // as arguments: configuration needs systemInfo, builder needs configuration, state, random and
    // repository, and handler needs state. Moving builder or handler up would hand them empty
    // pointers.
    engine::Engine eng;
    std::shared_ptr<RecordingTransport> log = std::make_shared<RecordingTransport>();
    peers::GameWebServicePeer peer{kSharedSecret};
    std::shared_ptr<FakeSystemInfo> systemInfo = std::make_shared<FakeSystemInfo>();
    std::shared_ptr<MemoryPersistedState> state = std::make_shared<MemoryPersistedState>();
    std::shared_ptr<ScriptedRandom> random = std::make_shared<ScriptedRandom>();
    std::shared_ptr<AuthenticationProviderRepository> repository = std::make_shared<AuthenticationProviderRepository>();
    // The secret must be the one the peer was given, or no signature would match. Send takes the
    // address from the peer, not from here.
    std::shared_ptr<CloudRequestConfiguration> configuration =
        std::make_shared<CloudRequestConfiguration>(systemInfo, "unused", kSharedSecret);
    RequestBuilder builder{std::make_shared<RequestMetaDataDecoratorRegistry>(),
                           std::make_shared<RequestSignature>(
                               std::make_shared<SharedSecretGenerator>(configuration, state, repository),
                               std::make_shared<HmacHashGenerator>()),
                           std::make_shared<RequestBodyPartFactory>(configuration, state, random,
                                                                    std::make_shared<FixedBuildProperties>(),
                                                                    std::make_shared<SignatureHasher>(systemInfo),
                                                                    std::make_shared<MemoryInstallId>()),
                           std::make_shared<ContextDecorator>()};
    CloudRequestResultHandler handler{std::make_shared<ErrorMessages>(), std::make_shared<Nonce>(state),
                                      std::make_shared<ServerTime>(state, std::make_shared<SystemDateTime>())};
};

TEST_F(PeerTest, ASignedDeviceRequestIsAcceptedAndOneChangedByteIsRefused) {
    auto accepted = Send();
    EXPECT_EQ(accepted->GetReturnCode(), ReturnCode::NoError) << accepted->Body();
    ASSERT_TRUE(accepted->GetResult());
    EXPECT_EQ(JSON::MiniJsonExtensions::toJson(JSON::JsonValue((*accepted->GetResult())->getArrayList("abTests"))),
              R"(["t1"])");
    // The pair's second half is the nonce text, the part the client stores.
    EXPECT_EQ(state->value, peer.LastNonce().second) << "the answer's nonce is kept for the next request";
    EXPECT_EQ(state->serverTime, 1700000000);

    // The second request carries the nonce of the first answer and signs with it.
    EXPECT_EQ(Send()->GetReturnCode(), ReturnCode::NoError);

    // The searched text is 10 characters long, so adding 10 lands on the digit after the 4: a
    // nonce of 44 would become 49. The text keeps its length and stays valid JSON, which leaves
    // the signature as the only thing wrong with it.
    auto refused = Send([](std::string& text) { text[text.find("\"cnonce\":4") + 10] = '9'; });
    EXPECT_EQ(refused->GetReturnCode(), ReturnCode::AuthenticationFailed) << refused->Body();
    // The refusal is logged with its body; neither secret nor any part of the key is.
    ASSERT_FALSE(log->lines.empty());
    for (const std::string& line : log->lines) {
        EXPECT_EQ(line.find(kSharedSecret), std::string::npos) << line;
        EXPECT_EQ(line.find("01234567-89ab-cdef"), std::string::npos) << line;
        EXPECT_EQ(line.find("ef12-0123-456789abcdef"), std::string::npos) << line;
    }

    const auto requests = peer.Requests();
    // The refused request is counted as well: the peer records what arrives, not only what it
    // accepts.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, kPath);
    bool signed_ = false;
    // The name is compared exactly, so it has to be recorded in lower case. The |= keeps the flag
    // set once one header has matched.
    for (const auto& [name, value] : requests[0].headers) signed_ |= name == "x-cloud-signature" && value.size() == 64;
    EXPECT_TRUE(signed_);
}

TEST_F(PeerTest, AnAcceptedRequestWithoutInstallIdGetsOneInAResponseHeader) {
    // The fixture's install id store starts out empty, which is what makes the peer issue an id.
    RequestWrapper::ResponseHeaders headers;
    ASSERT_EQ(Send(nullptr, &headers)->GetReturnCode(), ReturnCode::NoError);
    EXPECT_EQ(headers["x-vantrel-install-id"], "install-1");
}

TEST_F(PeerTest, AStaleNonceIsAnsweredWithMinusElevenAndAFreshNonce) {
    ASSERT_EQ(Send()->GetReturnCode(), ReturnCode::NoError);
    const auto handedOut = peer.LastNonce();
    // Overwrites the nonce the first answer left, so the next request is correctly signed but
    // carries a nonce the peer never handed out.
    state->value = "stale";
    auto stale = Send();
    EXPECT_EQ(stale->GetReturnCode(), ReturnCode::AuthenticationFailedInvalidNonce);
    EXPECT_NE(peer.LastNonce(), handedOut);
    // The refusal brought a new nonce and the handler kept it, which is why the next Send succeeds
    // without any repair by the test.
    EXPECT_EQ(state->value, peer.LastNonce().second);
    EXPECT_EQ(Send()->GetReturnCode(), ReturnCode::NoError) << "the fresh nonce is accepted";
}

TEST_F(PeerTest, ScriptedFailuresReadAsTheClientExpects) {
    struct Case {
        const char* what;
        peers::PeerScript script;
        int code;
    };
    // The scripts are filled by position: HTTP status, body, a flag, forced return code, and last
    // the connection reset. A field added in between would shift these rows. A bad status or a
    // reset reads as -10000, an unreadable body as -1, and a forced code comes through unchanged.
    const Case cases[] = {
        {"HTTP 500", {500, std::nullopt, false, std::nullopt}, -10000},
        {"HTTP 404", {404, std::nullopt, false, std::nullopt}, -10000},
        {"empty", {std::nullopt, std::string(), false, std::nullopt}, -1},
        {"not JSON", {std::nullopt, std::string("<html>"), false, std::nullopt}, -1},
        {"forced", {std::nullopt, std::nullopt, false, -9}, -9},
        {"reset", {std::nullopt, std::nullopt, false, std::nullopt, true}, -10000},
    };
    for (const Case& c : cases) {
        // Replaces the script of the row before, so no clearing is needed between rows.
        peer.Script(kPath, c.script);
        EXPECT_EQ(static_cast<int>(Send()->GetReturnCode()), c.code) << c.what;
    }
    peer.ClearScript(kPath);
    // Dropping session and nonce puts the client back to where it has never had an answer.
    state->session.reset();
    state->value.reset();
    EXPECT_EQ(Send()->GetReturnCode(), ReturnCode::NoError) << "a fresh install's empty nonce passes";
}

// The clock is read on the peer's thread while the test moves it, as the game moves its device
// clock between frames.
TEST_F(PeerTest, EveryAnswerCarriesTheTimeOfTheClockGivenWhenTheRequestArrives) {
    EXPECT_EQ(TimeOf(*Send()), peers::GameWebServicePeer::kDefaultTime) << "no clock given: the fixed instant";

    std::atomic<std::int64_t> now{1800000000};
    // The lambda refers to the local counter, so the peer must not be asked for anything after
    // this test's body ends. The counter is atomic because the peer reads it from another thread.
    peer.SetClock([&now] { return now.load(); });
    auto accepted = Send();
    ASSERT_EQ(accepted->GetReturnCode(), ReturnCode::NoError) << accepted->Body();
    EXPECT_EQ(TimeOf(*accepted), 1800000000);
    EXPECT_EQ(state->serverTime, 1800000000) << "the client takes it as the server time";

    // Moves the counter only; the peer follows without a new SetClock, giving 1800000000 + 3600 =
    // 1800003600.
    now += 3600;
    EXPECT_EQ(TimeOf(*Send()), 1800003600);
    // Refusals carry it too: the client takes the server time from every answer.
    state->value = "stale";
    auto refused = Send();
    EXPECT_EQ(refused->GetReturnCode(), ReturnCode::AuthenticationFailedInvalidNonce);
    EXPECT_EQ(TimeOf(*refused), 1800003600);

    peer.SetTime(1750000000);
    // The old clock would now say 1800007200, so an answer still read from it would show.
    now += 3600;
    EXPECT_EQ(TimeOf(*Send()), 1750000000) << "SetTime fixes the clock";
    // An empty clock goes back to the default instant, not to the time SetTime gave last.
    peer.SetClock({});
    EXPECT_EQ(TimeOf(*Send()), peers::GameWebServicePeer::kDefaultTime);
}

TEST(GameWebServicePeerClock, AClockGivenAtConstructionIsTheOneItAnswersBy) {
    std::atomic<std::int64_t> now{1234567890};
    // The counter is declared before the peer and so outlives it, which the captured reference
    // needs.
    peers::GameWebServicePeer peer(kSharedSecret, {}, [&now] { return now.load(); });
    // With no authentication asked for, a bare "{}" without envelope or signature is accepted. The
    // path has no handler, yet its answer still carries the time.
    peer.SetMode("/open", peers::PeerAuthMode::None);
    peer.Start(0);
    engine::HttpRequest request;
    request.method = "POST";
    request.url = peer.BaseUrl() + "/open";
    request.body = "{}";
    request.timeoutSeconds = 10;
    std::atomic<bool> aborted{false};
    const engine::HttpResponse response = engine::CurlTransport().Send(request, aborted);
    const JSON::HashtablePtr answer = JSON::MiniJSON::jsonDecode(response.body).tryHashtable();
    ASSERT_TRUE(answer) << response.body;
    EXPECT_EQ(answer->getInt64("time"), 1234567890);
}

// One schedule entry, with the id doubling as its name. Only the times matter to these tests; an
// endAt of 0 means it has no end.
JSON::HashtablePtr Timed(const std::string& id, std::int64_t startAt, std::int64_t endAt) {
    return JSON::Hashtable::Make({{"id", id}, {"type", "dummy"}, {"name", id}, {"startAt", startAt}, {"endAt", endAt},
                                  {"maxDuration", 0}, {"minDuration", 0}, {"meta", JSON::Hashtable::Make()}, {"metaVersion", 0}});
}

// The ids of each list of a scheduled-features answer, as "available:a,b upcoming: ...".
std::string ListsOf(const JSON::Hashtable& answer) {
    // Writes the four lists in a fixed order, whatever their order in the answer. An empty list
    // leaves just its name, as in "upcoming:", while an absent one ends the text with "(missing)",
    // so the two cannot be confused.
    std::string text;
    for (const char* list : {"available", "upcoming", "unavailable", "unsupported"}) {
        text += std::string(text.empty() ? "" : " ") + list + ":";
        const JSON::ArrayListPtr features = answer.getArrayList(list);
        if (!features) return text + "(missing)";
        for (std::size_t i = 0; i < features->size(); ++i) text += (i ? "," : "") + (*features)[i].tryHashtable()->getString("id");
    }
    return text;
}

// A timetable: "week" runs from 1000 to 2000, "open" from 500 with no end; where the schedule
// files them does not matter, except for what it calls unsupported.
TEST_F(PeerTest, ByClockAnInstanceIsUpcomingThenAvailableThenUnavailableAsTheClockPassesItsTimes) {
    std::atomic<std::int64_t> now{0};
    peer.SetClock([&now] { return now.load(); });
    peer.ServeScheduledFeatures(peers::GameWebServicePeer::ScheduleLists::ByClock);
    // Both timed entries are filed where the clock will mostly contradict them: "open" stands
    // under unavailable but is available from 500 on. Only "new-kind" has to stay in its list.
    peer.SetSchedule(JSON::Hashtable::Make({{"upcoming", JSON::ArrayList::Make({Timed("week", 1000, 2000)})},
                                            {"unavailable", JSON::ArrayList::Make({Timed("open", 500, 0)})},
                                            {"unsupported", JSON::ArrayList::Make({Timed("new-kind", 0, 0)})}}));
    struct Case {
        std::int64_t now;
        const char* lists;
    };
    // The rows sit on both sides of each limit. The start belongs to the run and the end does not:
    // "week" is upcoming at 999, available at 1000 and 1999, and unavailable at 2000. The last row
    // goes back in time to show that the lists are worked out afresh for each request.
    const Case cases[] = {
        {499, "available: upcoming:week,open unavailable: unsupported:new-kind"},
        {999, "available:open upcoming:week unavailable: unsupported:new-kind"},
        {1000, "available:week,open upcoming: unavailable: unsupported:new-kind"},
        {1999, "available:week,open upcoming: unavailable: unsupported:new-kind"},
        {2000, "available:open upcoming: unavailable:week unsupported:new-kind"},
        {1500, "available:week,open upcoming: unavailable: unsupported:new-kind"},  // a clock set back
    };
    for (const Case& c : cases) {
        // Set before sending, because the peer reads the clock when the request arrives.
        now = c.now;
        auto answer = Send(nullptr, nullptr, peers::GameWebServicePeer::kScheduledFeaturesGetPath);
        ASSERT_EQ(answer->GetReturnCode(), ReturnCode::NoError) << answer->Body();
        ASSERT_TRUE(answer->GetResult());
        EXPECT_EQ(ListsOf(**answer->GetResult()), c.lists) << "at " << c.now;
        EXPECT_EQ(TimeOf(*answer), c.now) << "the answer's time is the one it sorted by";
    }

    // As given, the same schedule at the same moment answers its lists as they stand.
    peer.ServeScheduledFeatures();
    // The clock still stands at 1500, where sorting by clock had put both "week" and "open" under
    // available, so the difference comes from the mode alone.
    auto asGiven = Send(nullptr, nullptr, peers::GameWebServicePeer::kScheduledFeaturesGetPath);
    ASSERT_TRUE(asGiven->GetResult());
    EXPECT_EQ(ListsOf(**asGiven->GetResult()), "available: upcoming:week unavailable:open unsupported:new-kind");
}

TEST(GameWebServicePeerState, IsKeptInItsFolderAcrossRestarts) {
    // The folder is emptied first, so a file left by an earlier run cannot make the checks below
    // pass.
    const std::filesystem::path folder = test_support::UniqueTestFolder("peer-state");
    std::filesystem::remove_all(folder);
    {
        // The inner scope destroys the peer before the folder is looked at, so the checks see what
        // remains after a shutdown.
        peers::GameWebServicePeer first(kSharedSecret, folder.string());
        first.IssueAuthSecret("u1", "secret-1");
    }
    EXPECT_TRUE(std::filesystem::exists(folder / "game-web-service.json"));
    // A leftover temporary file would mean that a write was never completed.
    EXPECT_FALSE(std::filesystem::exists(folder / "game-web-service.json.tmp"));
    std::filesystem::remove_all(folder);
}

// A damaged state file is kept beside itself and told, the service starts fresh and keeps its new
// state in a new file.
TEST(GameWebServicePeerState, ADamagedStateFileIsSetAsideAndReplaced) {
    const std::filesystem::path folder = test_support::UniqueTestFolder("peer-damaged-state");
    std::filesystem::remove_all(folder);
    // An ofstream does not create folders, so without this the damaged file would never be
    // written.
    std::filesystem::create_directories(folder);
    // The unnamed stream closes at the end of the statement, so the bytes are on disk before the
    // peer reads them.
    std::ofstream(folder / "game-web-service.json") << "{{{";
    {
        peers::GameWebServicePeer peer(kSharedSecret, folder.string());
        // The report is ready straight after construction, since the state file is read there.
        EXPECT_EQ(peer.StateReport(), "game-web-service.json was damaged (not JSON); kept as game-web-service.json.corrupt; starting without it");
        // Gives the peer something to save, so that a new state file takes the place of the one
        // set aside.
        peer.IssueAuthSecret("u1", "secret-1");
    }
    // Read back byte for byte: the damaged content must survive both the renaming and the new
    // save.
    std::ifstream kept(folder / "game-web-service.json.corrupt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "{{{");
    peers::GameWebServicePeer again(kSharedSecret, folder.string());
    // An empty report means that the replacement file was read without complaint.
    EXPECT_EQ(again.StateReport(), "");
    std::filesystem::remove_all(folder);
}

}  // namespace
