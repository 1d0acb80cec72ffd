// The game web service stand-in over real HTTP: requests built and signed by the request core are
// accepted, a changed byte or a stale nonce is refused, and scripted failures read as the client expects.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "core/fibers/Fiber.h"
#include "core/logging/Log.h"
#include "engine/scene/Engine.h"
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

class RecordingTransport : public Logging::ITransport {
public:
    std::vector<std::string> lines;
    void Log(Logging::Level, std::string_view, std::string_view message, Logging::LogContext) override {
        lines.emplace_back(message);
    }
};

constexpr const char* kPath = "/game/v1/ab-tests/get";

class PeerTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng.SetHttpTransport(std::make_shared<engine::CurlTransport>());
        peer.SetMode(kPath, peers::PeerAuthMode::Device);
        peer.SetHandler(kPath, [](const JSON::Hashtable&, JSON::Hashtable& answer) {
            answer.set("abTests", JSON::ArrayList::Make({JSON::JsonValue("t1")}));
        });
        peer.Start(0);
        repository->Register(std::make_shared<FixedProvider>(AuthenticationMode::Device, systemInfo->deviceId));
        random->answers = {42, 43, 44, 45};
        Logging::Log::AddTransport(log);
    }
    void TearDown() override { Logging::Log::RemoveTransport(log); }

    // Builds, signs and sends one request; `tamper` may change the text after it was signed.
    std::shared_ptr<CloudResponse<JSON::HashtablePtr>> Send(std::function<void(std::string&)> tamper = nullptr) {
        return Send(tamper, nullptr);
    }
    std::shared_ptr<CloudResponse<JSON::HashtablePtr>> Send(std::function<void(std::string&)> tamper,
                                                            RequestWrapper::ResponseHeaders* headersOut) {
        auto body = builder.GetRequestBody(JSON::MiniJSON::jsonDecode(R"({"running":[]})"), kPath);
        std::string text = builder.GetPostData(body);
        const HeaderList headers = builder.GetHeadersForText(AuthenticationMode::Device, kPath, text);
        if (tamper) tamper(text);
        auto request = std::make_shared<RequestWrapper::CloudEngineWebRequest>(peer.BaseUrl() + kPath, text, headers);
        request->Send();
        while (!request->IsDone()) std::this_thread::yield();
        request->Dispose();
        if (headersOut) *headersOut = request->GetResponseHeaders();
        auto response = std::make_shared<CloudResponse<JSON::HashtablePtr>>();
        Fibers::Fiber fiber(ResponseFiller().FillResponse(response, request, std::nullopt), Fibers::FiberBucket::Manual);
        fiber.StepUntilTerminated();
        handler.HandleResponse(*response, kPath);
        return response;
    }

    engine::Engine eng;
    std::shared_ptr<RecordingTransport> log = std::make_shared<RecordingTransport>();
    peers::GameWebServicePeer peer{kSharedSecret};
    std::shared_ptr<FakeSystemInfo> systemInfo = std::make_shared<FakeSystemInfo>();
    std::shared_ptr<MemoryPersistedState> state = std::make_shared<MemoryPersistedState>();
    std::shared_ptr<ScriptedRandom> random = std::make_shared<ScriptedRandom>();
    std::shared_ptr<AuthenticationProviderRepository> repository = std::make_shared<AuthenticationProviderRepository>();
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
    EXPECT_EQ(state->value, peer.LastNonce().second) << "the answer's nonce is kept for the next request";
    EXPECT_EQ(state->serverTime, 1700000000);

    // The second request carries the nonce of the first answer and signs with it.
    EXPECT_EQ(Send()->GetReturnCode(), ReturnCode::NoError);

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
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, kPath);
    bool signed_ = false;
    for (const auto& [name, value] : requests[0].headers) signed_ |= name == "x-cloud-signature" && value.size() == 64;
    EXPECT_TRUE(signed_);
}

TEST_F(PeerTest, AnAcceptedRequestWithoutInstallIdGetsOneInAResponseHeader) {
    RequestWrapper::ResponseHeaders headers;
    ASSERT_EQ(Send(nullptr, &headers)->GetReturnCode(), ReturnCode::NoError);
    EXPECT_EQ(headers["x-vantrel-install-id"], "install-1");
}

TEST_F(PeerTest, AStaleNonceIsAnsweredWithMinusElevenAndAFreshNonce) {
    ASSERT_EQ(Send()->GetReturnCode(), ReturnCode::NoError);
    const auto handedOut = peer.LastNonce();
    state->value = "stale";
    auto stale = Send();
    EXPECT_EQ(stale->GetReturnCode(), ReturnCode::AuthenticationFailedInvalidNonce);
    EXPECT_NE(peer.LastNonce(), handedOut);
    EXPECT_EQ(state->value, peer.LastNonce().second);
    EXPECT_EQ(Send()->GetReturnCode(), ReturnCode::NoError) << "the fresh nonce is accepted";
}

TEST_F(PeerTest, ScriptedFailuresReadAsTheClientExpects) {
    struct Case {
        const char* what;
        peers::PeerScript script;
        int code;
    };
    const Case cases[] = {
        {"HTTP 500", {500, std::nullopt, false, std::nullopt}, -10000},
        {"HTTP 404", {404, std::nullopt, false, std::nullopt}, -10000},
        {"empty", {std::nullopt, std::string(), false, std::nullopt}, -1},
        {"not JSON", {std::nullopt, std::string("<html>"), false, std::nullopt}, -1},
        {"forced", {std::nullopt, std::nullopt, false, -9}, -9},
        {"reset", {std::nullopt, std::nullopt, false, std::nullopt, true}, -10000},
    };
    for (const Case& c : cases) {
        peer.Script(kPath, c.script);
        EXPECT_EQ(static_cast<int>(Send()->GetReturnCode()), c.code) << c.what;
    }
    peer.ClearScript(kPath);
    state->session.reset();
    state->value.reset();
    EXPECT_EQ(Send()->GetReturnCode(), ReturnCode::NoError) << "a fresh install's empty nonce passes";
}

TEST(GameWebServicePeerState, IsKeptInItsFolderAcrossRestarts) {
    const std::filesystem::path folder = test_support::UniqueTestFolder("peer-state");
    std::filesystem::remove_all(folder);
    {
        peers::GameWebServicePeer first(kSharedSecret, folder.string());
        first.IssueAuthSecret("u1", "secret-1");
    }
    EXPECT_TRUE(std::filesystem::exists(folder / "game-web-service.json"));
    EXPECT_FALSE(std::filesystem::exists(folder / "game-web-service.json.tmp"));
    std::filesystem::remove_all(folder);
}

// A damaged state file is kept beside itself and told, the service starts fresh and keeps its new
// state in a new file.
TEST(GameWebServicePeerState, ADamagedStateFileIsSetAsideAndReplaced) {
    const std::filesystem::path folder = test_support::UniqueTestFolder("peer-damaged-state");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "game-web-service.json") << "{{{";
    {
        peers::GameWebServicePeer peer(kSharedSecret, folder.string());
        EXPECT_EQ(peer.StateReport(), "game-web-service.json was damaged (not JSON); kept as game-web-service.json.corrupt; starting without it");
        peer.IssueAuthSecret("u1", "secret-1");
    }
    std::ifstream kept(folder / "game-web-service.json.corrupt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "{{{");
    peers::GameWebServicePeer again(kSharedSecret, folder.string());
    EXPECT_EQ(again.StateReport(), "");
    std::filesystem::remove_all(folder);
}

}  // namespace
