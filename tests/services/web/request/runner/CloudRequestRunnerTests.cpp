// The runner against scripted web requests on a fake clock: the authentication check, time-outs from
// the send, the retry on a stale nonce, the install id and the events.
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/fibers/Fiber.h"
#include "tests/services/web/request/RequestFakes.h"
#include "services/web/request/runner/CloudRequestRunner.h"

using namespace VantrelModules::VantrelCloud::RequestManagement;
namespace AP = VantrelModules::VantrelCloud::AuthenticationProviding;
namespace JSON = VantrelModules::JSON;
using RequestWrapper::ResponseHeaders;

namespace {

class FakeClock : public IDateTime {
public:
    runtime::util::DateTime now{2026, 12, 27, 10, 0, 0};
    runtime::util::DateTime UtcNow() override { return now; }
    void Advance(double seconds) { now = now.Add(runtime::util::TimeSpan::FromSeconds(seconds)); }
};

// One scripted answer; a stalled one never finishes.
struct Answer {
    std::string text;
    ResponseHeaders headers;
    bool stall = false;
};

class ScriptedWebRequest : public RequestWrapper::ICloudEngineWebRequest {
public:
    explicit ScriptedWebRequest(Answer answer) : answer(std::move(answer)) {}
    void Send() override { sent = true; }
    bool IsDone() override { return sent && !answer.stall; }
    std::optional<std::string> GetError() override { return std::nullopt; }
    std::string GetText() override { return answer.stall ? "" : answer.text; }
    const ResponseHeaders& GetResponseHeaders() override { return disposed ? answer.headers : none; }
    void Dispose() override {
        if (!disposed) abandoned = !IsDone();
        disposed = true;
    }
    Answer answer;
    bool sent = false, disposed = false, abandoned = false;
    ResponseHeaders none;
};

struct Sent {
    std::string url;
    std::string postData;
};

// Hands out the scripted answers in turn (the last one again when they run out).
class ScriptedFactory : public RequestWrapper::ICloudEngineWebRequestFactory {
public:
    std::deque<Answer> answers;
    std::vector<Sent> sent;
    std::vector<std::shared_ptr<ScriptedWebRequest>> made;
    std::shared_ptr<RequestWrapper::ICloudEngineWebRequest> Create(const std::string& url, const std::string& postData,
                                                                   const HeaderList&) override {
        Answer answer = answers.front();
        if (answers.size() > 1) answers.pop_front();
        sent.push_back({url, postData});
        made.push_back(std::make_shared<ScriptedWebRequest>(answer));
        return made.back();
    }
};

// Bodies carry a counting cnonce and the nonce the result handler stored last.
struct NonceStore {
    std::string nonce = "n0";
    int handled = 0;
};

class CountingBuilder : public IRequestBuilder {
public:
    explicit CountingBuilder(std::shared_ptr<NonceStore> store) : store(std::move(store)) {}
    std::string GetPostData(const JSON::HashtablePtr& body) override {
        return body->getString("cnonce") + "|" + body->getString("nonce");
    }
    HeaderList GetHeaders(AuthenticationMode, std::string_view, const JSON::HashtablePtr&) override { return {}; }
    JSON::HashtablePtr GetRequestBody(const JSON::JsonValue&, std::string_view) override {
        auto body = JSON::Hashtable::Make();
        body->set("cnonce", JSON::JsonValue("c" + std::to_string(++cnonces)));
        body->set("nonce", JSON::JsonValue(store->nonce));
        return body;
    }
    std::shared_ptr<NonceStore> store;
    int cnonces = 0;
};

class StoringResultHandler : public ICloudRequestResultHandler {
public:
    explicit StoringResultHandler(std::shared_ptr<NonceStore> store) : store(std::move(store)) {}
    void HandleResponse(const ICloudResponse& response, std::string_view) override {
        ++store->handled;
        const auto& data = response.GetDataAsObject();
        if (data && data->Nonce) store->nonce = data->Nonce->Value;
    }
    std::shared_ptr<NonceStore> store;
};

class SwitchableProvider : public AP::IAuthenticationProvider {
public:
    explicit SwitchableProvider(AuthenticationMode mode, bool available) : mode(mode), available(available) {}
    AuthenticationMode GetAuthorizationMode() override { return mode; }
    bool IsAvailable() override { return available; }
    std::string GetSecretPart() override { return "secret"; }
    AuthenticationMode mode;
    bool available;
};

class TestRequest : public CloudRequest<NoResult> {
public:
    TestRequest(std::shared_ptr<ICloudRequestRunner> runner, AuthenticationMode mode,
                RequestPriority priority = RequestPriority::Default)
        : CloudRequest<NoResult>(std::move(runner), JSON::JsonValue(JSON::Hashtable::Make()), priority), mode(mode) {}
    std::string Endpoint() const override { return "/game/v1/test"; }
    AuthenticationMode GetAuthenticationMode() const override { return mode; }
    AuthenticationMode mode;
};

const char* kOk = R"({"returnCode":0})";
const char* kStaleNonce = R"({"returnCode":-11,"errorInfo":"stale","nonce":{"session":"s","value":"fresh"}})";

class RunnerTest : public ::testing::Test {
protected:
    RunnerTest() {
        repository->Register(std::make_shared<SwitchableProvider>(AuthenticationMode::Device, true));
        repository->Register(user);
        RequestTimeoutSettings timeouts;
        timeouts.timeoutsInSeconds = {{RequestPriority::Default, 10}, {RequestPriority::Interactive, 30}};
        runner = MakeRunner("http://127.0.0.1:1/", timeouts);
        started = runner->OnRequestStarted().Subscribe([this](const RequestInfo& info) { startedUrls.push_back(info.Url()); });
        answered = runner->OnHeadersReceived().Subscribe([this](const ResponseInfo& info) { answeredCodes.push_back(info.ReturnCode()); });
    }

    std::shared_ptr<CloudRequestRunner> MakeRunner(std::string host, RequestTimeoutSettings timeouts) {
        return std::make_shared<CloudRequestRunner>(
            CloudRequestConfiguration(std::make_shared<webrequest_test::FakeSystemInfo>(), std::move(host), "secret"),
            std::make_shared<CountingBuilder>(store),
            std::make_shared<RequestQueue>(std::make_shared<RequestPriorityQueue>()),
            std::make_shared<StoringResultHandler>(store), std::make_shared<ResponseFiller>(), repository,
            std::make_shared<CloudRequestProcessor>(timeouts, factory, clock), installId);
    }

    // Steps until the fiber ends; the body is decoded on a worker, so real time passes between steps.
    static void Finish(Fibers::Fiber& fiber) {
        for (int i = 0; i < 5000 && !fiber.IsTerminated(); ++i) {
            fiber.Step();
            if (!fiber.IsTerminated()) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ASSERT_TRUE(fiber.IsTerminated());
    }

    std::shared_ptr<NonceStore> store = std::make_shared<NonceStore>();
    std::shared_ptr<ScriptedFactory> factory = std::make_shared<ScriptedFactory>();
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::shared_ptr<webrequest_test::MemoryInstallId> installId = std::make_shared<webrequest_test::MemoryInstallId>();
    std::shared_ptr<SwitchableProvider> user = std::make_shared<SwitchableProvider>(AuthenticationMode::User, false);
    std::shared_ptr<AP::AuthenticationProviderRepository> repository = std::make_shared<AP::AuthenticationProviderRepository>();
    std::shared_ptr<CloudRequestRunner> runner;
    std::vector<std::string> startedUrls;
    std::vector<ReturnCode> answeredCodes;
    engine::Subscription started, answered;
};

}  // namespace

TEST_F(RunnerTest, UserRequestWithoutSignedInUserEndsAtOnceUnqueuedAndUnannounced) {
    factory->answers = {{kOk}};
    TestRequest request(runner, AuthenticationMode::User);
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(request.Execute());
    Finish(fiber);
    ASSERT_NE(request.GetResponse(), nullptr);
    EXPECT_EQ(request.GetResponse()->GetReturnCode(), ReturnCode::AuthenticationFailed);
    EXPECT_EQ(request.GetResponse()->GetErrorInfo(), "Authentication unavailable, request aborted...");
    EXPECT_TRUE(factory->sent.empty());
    EXPECT_TRUE(startedUrls.empty());
    EXPECT_TRUE(answeredCodes.empty());
    EXPECT_EQ(store->handled, 0) << "no result handling";

    // It held no place in the queue: a Default request after it is sent in its first step.
    TestRequest next(runner, AuthenticationMode::None);
    Fibers::Fiber nextFiber(Fibers::FiberBucket::Manual);
    nextFiber.Start(next.Execute());
    nextFiber.Step();
    EXPECT_EQ(factory->sent.size(), 1u);
    Finish(nextFiber);
}

TEST_F(RunnerTest, SecondExecuteThrowsAndLeavesTheFirstRunAlone) {
    factory->answers = {{kOk}};
    TestRequest request(runner, AuthenticationMode::None);
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(request.Execute());
    try {
        Fibers::Coroutine again = request.Execute();
        FAIL() << "no exception";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "This request has already been executed. Create a new instance to run another request!");
    }
    Finish(fiber);
    ASSERT_NE(request.GetResponse(), nullptr);
    EXPECT_EQ(request.GetResponse()->GetReturnCode(), ReturnCode::NoError);
    EXPECT_EQ(factory->sent.size(), 1u);
}

TEST_F(RunnerTest, StaleNonceIsRetriedOnceWithTheNonceItBrought) {
    factory->answers = {{kStaleNonce}};
    TestRequest request(runner, AuthenticationMode::Device);
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(request.Execute());
    Finish(fiber);
    ASSERT_EQ(factory->sent.size(), 2u) << "there is no third POST";
    EXPECT_EQ(factory->sent[0].postData, "c1|n0");
    EXPECT_EQ(factory->sent[1].postData, "c2|fresh") << "a new cnonce and the nonce the -11 answer brought";
    EXPECT_EQ(request.GetResponse()->GetReturnCode(), ReturnCode::AuthenticationFailedInvalidNonce);
    EXPECT_EQ(answeredCodes.size(), 2u);
    EXPECT_EQ(startedUrls.size(), 2u);

    // A retry that succeeds ends the request with success.
    factory->answers = {{kStaleNonce}, {kOk}};
    factory->sent.clear();
    TestRequest second(runner, AuthenticationMode::Device);
    fiber.Start(second.Execute());
    Finish(fiber);
    EXPECT_EQ(factory->sent.size(), 2u);
    EXPECT_EQ(second.GetResponse()->GetReturnCode(), ReturnCode::NoError);
}

TEST_F(RunnerTest, TimeOutCountsFromTheSendNotFromTheQueue) {
    factory->answers = {{"", {}, true}};
    TestRequest first(runner, AuthenticationMode::None);
    TestRequest second(runner, AuthenticationMode::None);
    Fibers::Fiber a(Fibers::FiberBucket::Manual), b(Fibers::FiberBucket::Manual);
    a.Start(first.Execute());
    b.Start(second.Execute());
    a.Step();
    b.Step();
    ASSERT_EQ(factory->sent.size(), 1u) << "the second waits its turn";

    clock->Advance(9.9);
    a.Step();
    b.Step();
    EXPECT_FALSE(factory->made[0]->disposed) << "not yet timed out";
    clock->Advance(0.1);
    Finish(a);
    EXPECT_TRUE(factory->made[0]->abandoned) << "the transfer is given up";
    EXPECT_EQ(first.GetResponse()->GetReturnCode(), ReturnCode::ClientConnectionError);
    EXPECT_EQ(first.GetResponse()->GetErrorInfo(), "Client timeout. Request timed out...");

    b.Step();
    ASSERT_EQ(factory->sent.size(), 2u) << "sent once the first is done";
    clock->Advance(9.9);
    b.Step();
    EXPECT_FALSE(factory->made[1]->disposed) << "its 10 s count from its own send";
    clock->Advance(0.1);
    Finish(b);
    EXPECT_EQ(second.GetResponse()->GetReturnCode(), ReturnCode::ClientConnectionError);
}

TEST_F(RunnerTest, InteractiveRequestsGetThirtySeconds) {
    factory->answers = {{"", {}, true}};
    TestRequest request(runner, AuthenticationMode::None, RequestPriority::Interactive);
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(request.Execute());
    fiber.Step();
    clock->Advance(29.9);
    fiber.Step();
    EXPECT_FALSE(factory->made[0]->disposed);
    clock->Advance(0.1);
    Finish(fiber);
    EXPECT_EQ(request.GetResponse()->GetReturnCode(), ReturnCode::ClientConnectionError);
}

TEST_F(RunnerTest, InstallIdIsTakenOnlyFromTheHeaderInItsExactCase) {
    const struct {
        ResponseHeaders headers;
        std::optional<std::string> expected;
    } cases[] = {
        {{{"X-Vantrel-Install-Id", "other-case"}}, std::nullopt},
        {{}, std::nullopt},
        {{{"x-vantrel-install-id", "inst-1"}}, "inst-1"},
        {{{"x-vantrel-install-id", "inst-2"}}, "inst-1"},  // once set, it stays
    };
    for (const auto& c : cases) {
        factory->answers = {{kOk, c.headers}};
        TestRequest request(runner, AuthenticationMode::None);
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(request.Execute());
        Finish(fiber);
        EXPECT_EQ(installId->Get(), c.expected);
    }
}

TEST_F(RunnerTest, TheInstallIdIsSetBeforeTheResponseIsAnnounced) {
    factory->answers = {{kOk, {{"x-vantrel-install-id", "inst-9"}}}};
    std::optional<std::string> seen;
    engine::Subscription watch = runner->OnHeadersReceived().Subscribe([&](const ResponseInfo& info) {
        seen = installId->Get();
        EXPECT_EQ(info.ResponseHeaders()->getString("x-vantrel-install-id"), "inst-9");
    });
    TestRequest request(runner, AuthenticationMode::None);
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(request.Execute());
    Finish(fiber);
    EXPECT_EQ(seen, "inst-9");
}

TEST_F(RunnerTest, BaseUrlAndPathAreJoinedByExactlyOneSlash) {
    const std::pair<const char*, const char*> cases[] = {
        {"https://qrv-dev.vantrel.example/", "https://qrv-dev.vantrel.example/game/v1/test"},
        {"https://qrv-dev.vantrel.example", "https://qrv-dev.vantrel.example/game/v1/test"},
    };
    for (const auto& [host, url] : cases) {
        auto r = MakeRunner(host, {});
        EXPECT_EQ(r->BuildUrl("/game/v1/test"), url) << host;
    }
    factory->answers = {{kOk}};
    TestRequest request(runner, AuthenticationMode::None);
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(request.Execute());
    Finish(fiber);
    EXPECT_EQ(factory->sent.at(0).url, "http://127.0.0.1:1/game/v1/test");
    EXPECT_EQ(startedUrls, std::vector<std::string>{"http://127.0.0.1:1/game/v1/test"});
}
