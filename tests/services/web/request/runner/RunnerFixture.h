// Scripted web requests on a fake clock, and a runner built around them, for the runner's and the
// interceptor's tests.
#pragma once

#include <chrono>
#include <deque>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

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
    Answer(std::string text, ResponseHeaders headers = {}, bool stall = false)
        : text(std::move(text)), headers(std::move(headers)), stall(stall) {}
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
        // Stands for the context's "installId": present once the install id is set.
        if (installId && installId->IsSet()) body->set("installId", JSON::JsonValue(*installId->Get()));
        return body;
    }
    std::shared_ptr<NonceStore> store;
    std::shared_ptr<webrequest_test::MemoryInstallId> installId;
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

constexpr const char* kOk = R"({"returnCode":0})";
[[maybe_unused]] constexpr const char* kStaleNonce = R"({"returnCode":-11,"errorInfo":"stale","nonce":{"session":"s","value":"fresh"}})";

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
            builder,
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
    std::shared_ptr<CountingBuilder> builder = [this] {
        auto b = std::make_shared<CountingBuilder>(store);
        b->installId = installId;
        return b;
    }();
    std::shared_ptr<SwitchableProvider> user = std::make_shared<SwitchableProvider>(AuthenticationMode::User, false);
    std::shared_ptr<AP::AuthenticationProviderRepository> repository = std::make_shared<AP::AuthenticationProviderRepository>();
    std::shared_ptr<CloudRequestRunner> runner;
    std::vector<std::string> startedUrls;
    std::vector<ReturnCode> answeredCodes;
    engine::Subscription started, answered;
};

}  // namespace
