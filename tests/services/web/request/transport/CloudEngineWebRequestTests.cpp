// The request core's wrapper of an engine web request: what it sends, and what it keeps after disposal.
#include <gtest/gtest.h>

#include <thread>

#include "engine/scene/Engine.h"
#include "engine/web/WorkerPool.h"
#include "services/web/request/transport/CloudEngineWebRequest.h"

using namespace VantrelModules::VantrelCloud::RequestManagement;
using RequestWrapper::CloudEngineWebRequest;

namespace {

// Holds every request until the caller gives up on it.
class StallingTransport : public engine::IHttpTransport {
public:
    std::atomic<bool> entered{false};
    engine::HttpResponse Send(const engine::HttpRequest&, const std::atomic<bool>& aborted) override {
        entered = true;
        while (!aborted) std::this_thread::yield();
        return {0, {}, "", "aborted"};
    }
};

class WrapperTest : public ::testing::Test {
protected:
    void WaitDone(CloudEngineWebRequest& request) {
        while (!request.IsDone()) std::this_thread::yield();
    }
    engine::Engine eng;
};

TEST_F(WrapperTest, PostsTheTextWithItsHeadersAndKeepsTheAnswerAfterDisposal) {
    auto transport = std::make_shared<engine::MemoryTransport>([](const engine::HttpRequest&) {
        return engine::HttpResponse{200, {{"x-vantrel-install-id", "i-1"}, {"Content-Type", "application/json"}},
                                    R"({"returnCode":0})"};
    });
    eng.SetHttpTransport(transport);
    CloudEngineWebRequest request("http://127.0.0.1:1/game/v1/x", R"({"a":"é"})",
                                  HeaderList{{"Content-Type", "application/json"}, {"x-cloud-signature", "ab"}});
    EXPECT_TRUE(request.GetResponseHeaders().empty());
    request.Send();
    WaitDone(request);
    request.Dispose();
    EXPECT_EQ(request.GetText(), R"({"returnCode":0})");
    EXPECT_EQ(request.GetError(), std::nullopt);
    EXPECT_EQ(request.GetResponseHeaders().at("x-vantrel-install-id"), "i-1") << "case kept";
    EXPECT_EQ(request.GetResponseHeaders().count("X-Vantrel-Install-Id"), 0u);

    const std::vector<engine::HttpRequest> requests = transport->requests();
    ASSERT_EQ(requests.size(), 1u);
    const engine::HttpRequest& sent = requests[0];
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.body, R"({"a":"é"})");
    EXPECT_EQ(sent.headers, (engine::HeaderList{{"Content-Type", "application/json"}, {"x-cloud-signature", "ab"}}));
}

TEST_F(WrapperTest, ErrorTextsOfTheEngineAreKeptAndWhiteSpaceIsNoError) {
    const std::pair<engine::HttpResponse, std::optional<std::string>> cases[] = {
        {{0, {}, "", " \t\n"}, std::nullopt},
        {{0, {}, "", "Connection refused"}, "Connection refused"},
        {{500, {}, "oops"}, "HTTP/1.1 500"},
        {{200, {}, ""}, std::nullopt},
    };
    for (const auto& [answer, error] : cases) {
        eng.SetHttpTransport(std::make_shared<engine::MemoryTransport>([answer](const engine::HttpRequest&) { return answer; }));
        CloudEngineWebRequest request("http://127.0.0.1:1/x", "{}", {});
        request.Send();
        WaitDone(request);
        EXPECT_EQ(request.GetError(), error) << answer.transportError;
        request.Dispose();
        EXPECT_EQ(request.GetError(), error) << "after disposal";
    }
}

TEST_F(WrapperTest, DisposingARequestInFlightAbandonsIt) {
    auto transport = std::make_shared<StallingTransport>();
    eng.SetHttpTransport(transport);
    CloudEngineWebRequest request("http://127.0.0.1:1/x", "{}", {});
    request.Send();
    while (!transport->entered) std::this_thread::yield();
    EXPECT_FALSE(request.IsDone());
    request.Dispose();
    EXPECT_TRUE(request.IsDone());
    EXPECT_EQ(request.GetText(), "");
    eng.workers().WaitIdle();
}

}  // namespace
