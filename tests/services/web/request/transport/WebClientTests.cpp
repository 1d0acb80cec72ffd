// The small web client: one request at a time on its own fiber, form bodies, and how answers arrive.
#include <gtest/gtest.h>

#include "core/fibers/FiberCtrl.h"
#include "engine/scene/Engine.h"
#include "engine/web/WebRequest.h"
#include "services/web/request/transport/WebClient.h"

#include <chrono>
#include <future>
#include <thread>

using namespace Vantrel::WebClient;

namespace {

class WebClientTest : public ::testing::Test {
protected:
    std::shared_ptr<engine::MemoryTransport> Answering(engine::HttpResponse answer) {
        auto transport = std::make_shared<engine::MemoryTransport>([answer](const engine::HttpRequest&) { return answer; });
        eng.SetHttpTransport(transport);
        return transport;
    }
    // Frames until the callbacks have run. The worker answers from memory, but on its own thread:
    // each frame leaves it a moment, so a loaded machine cannot run out the frames before it is
    // scheduled (at most about ten seconds).
    void RunUntil(const std::function<bool()>& done) {
        for (int frame = 0; frame < 100000 && !done(); ++frame) {
            eng.Step(0.016f);
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    }
    HttpRequest Backup() {
        HttpRequest request;
        request.Url = "http://127.0.0.1:1/save";
        request.Form = std::make_shared<WebForm>();
        request.Form->AddField("installId", "i-1");
        request.Form->AddField("game", "bubbles");
        request.Form->AddBinaryData("userSettings", {0x1f, 0x8b}, "userSettings.gzip", "application/gzip");
        request.Headers = {{{"x-vantrel-backup-signature", "ab"}}};
        return request;
    }

    engine::Engine eng;
    Fibers::FiberCtrl& ctrl = Fibers::FiberCtrl::instance();
    std::vector<HttpResponse> answers;
    ResponseCallback record = [this](HttpResponse response) { answers.push_back(std::move(response)); };
};

TEST_F(WebClientTest, PostsTheFormAndASecondSendInTheSameFrameFailsAsANetworkError) {
    // The worker holds the first answer until both sends are made, so the first is surely still
    // running when the second comes (from memory it could otherwise end inside its own send).
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    auto transport = std::make_shared<engine::MemoryTransport>([released](const engine::HttpRequest&) {
        released.wait();
        return engine::HttpResponse{200, {}, R"({"returnCode":0})"};
    });
    eng.SetHttpTransport(transport);
    auto client = WebClientFactory::Create();
    client->Send(Backup(), record);
    client->Send(Backup(), record);
    // The second is answered at once, before the first is let go, and is never sent.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].WasNetworkError);
    release.set_value();
    RunUntil([&] { return answers.size() == 2; });
    for (int frame = 0; frame < 5; ++frame) eng.Step(0.016f);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1].StatusCode, 200);
    EXPECT_EQ(answers[1].Body, R"({"returnCode":0})");
    EXPECT_TRUE(answers[1].WasSuccessful());

    const auto requests = transport->requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_NE(requests[0].body.find("name=\"installId\"\r\n\r\ni-1\r\n"), std::string::npos);
    EXPECT_LT(requests[0].body.find("name=\"game\""), requests[0].body.find("filename=\"userSettings.gzip\""));
    EXPECT_EQ(requests[0].headers.back(), (std::pair<std::string, std::string>{"x-vantrel-backup-signature", "ab"}));

    client->Send(Backup(), record);
    RunUntil([&] { return answers.size() == 3; });
    ASSERT_EQ(answers.size(), 3u) << "free again once the first has ended";
    EXPECT_EQ(answers[2].StatusCode, 200);
    EXPECT_EQ(transport->requests().size(), 2u);
}

TEST_F(WebClientTest, HttpErrorsArriveAsStatusesAndTransportFailuresAsNetworkErrors) {
    Answering({500, {}, "boom"});
    auto client = WebClientFactory::Create();
    client->Send(Backup(), record);
    RunUntil([&] { return !answers.empty(); });
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].WasNetworkError);
    EXPECT_TRUE(answers[0].HasFailed());
    EXPECT_EQ(answers[0].Body, "boom");

    Answering({0, {}, "", "Connection refused"});
    client->Send(Backup(), record);
    RunUntil([&] { return answers.size() == 2; });
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_TRUE(answers[1].WasNetworkError);
    EXPECT_EQ(answers[1].StatusCode, -1);
    EXPECT_EQ(answers[1].Body, std::nullopt);
}

TEST_F(WebClientTest, OnlyPostIsSupportedAndFieldNamesAreUnique) {
    auto transport = Answering({200, {}, ""});
    EngineWebRequestSender sender;
    HttpRequest get = Backup();
    get.Method = "GET";
    try {
        sender.SendRequest(get, record);
        FAIL() << "a GET was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Method GET is not supported yet.");
    }
    EXPECT_TRUE(transport->requests().empty());
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(sender.IsBusy());

    WebForm form;
    form.AddField("a", "1");
    EXPECT_THROW(form.AddField("a", "2"), std::invalid_argument);
    form.AddBinaryData("f", {1}, "one", "x/y");
    form.AddBinaryData("g", {2}, "two", "x/y");
    EXPECT_EQ(form.Binary->FieldName, "g") << "one file part; the later replaces";
}

}  // namespace
