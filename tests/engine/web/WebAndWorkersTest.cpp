// Worker jobs and web requests complete while frames are stepped; failures come back as errors.
#include "engine/scene/Engine.h"
#include "engine/storage/Resources.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace engine {
namespace {

// Steps frames until the operation is done. The work happens on real threads, so the bound is
// wall time (generous, for slow machines); the loop only yields, it never sleeps.
bool StepUntilDone(Engine& engine, const AsyncOperation& op) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!op.isDone() && std::chrono::steady_clock::now() < deadline) {
        engine.Step();
        std::this_thread::yield();
    }
    return op.isDone();
}

TEST(Workers, JobCompletesAndFaultIsRaisedOnTheMainThread) {
    Engine engine;
    int result = 0;
    auto ok = engine.workers().Run([&result] { result = 42; });
    auto bad = engine.workers().Run([] { throw std::runtime_error("worker failed"); });
    ASSERT_TRUE(StepUntilDone(engine, *ok));
    ASSERT_TRUE(StepUntilDone(engine, *bad));
    EXPECT_EQ(result, 42);
    EXPECT_FALSE(ok->faulted());
    EXPECT_NO_THROW(ok->RethrowIfFaulted());
    EXPECT_TRUE(bad->faulted());
    EXPECT_THROW(bad->RethrowIfFaulted(), std::runtime_error);
    EXPECT_EQ(bad->progress(), 1.0f);
}

TEST(Workers, StoppingPoolCancelsQueuedJobs) {
    std::shared_ptr<WorkerJob> queued;
    std::atomic<bool> release{false};
    {
        WorkerPool pool(1);
        pool.Run([&] {
            while (!release) std::this_thread::yield();
        });
        queued = pool.Run([] {});
        release = true;
    }
    ASSERT_TRUE(queued->isDone());
    // Either it ran before the stop or it was cancelled; never left pending.
    if (queued->cancelled()) {
        EXPECT_TRUE(queued->faulted());
    }
}

TEST(Workers, LogLinesFromWorkersReachListenersOnTheMainThread) {
    Engine engine;
    std::thread::id heardOn;
    const engine::Subscription hearing = engine.console().logMessageReceived().Subscribe(
        [&](const std::string&, const std::string&, LogType) {
            heardOn = std::this_thread::get_id();
        });
    auto job = engine.workers().Run([] { Debug::LogWarning("from a worker"); });
    engine.workers().WaitIdle();
    EXPECT_EQ(heardOn, std::thread::id());
    engine.Step();
    EXPECT_EQ(heardOn, std::this_thread::get_id());
}

TEST(Web, MemoryTransportAnswersAndClassifiesErrors) {
    Engine engine;
    auto transport = std::make_shared<MemoryTransport>([](const HttpRequest& r) -> HttpResponse {
        if (r.url.ends_with("/ok")) return {200, {{"X-Echo", r.body}}, "fine", ""};
        if (r.url.ends_with("/missing")) return {404, {}, "nope", ""};
        return {0, {}, "", "Could not resolve host"};
    });
    engine.SetHttpTransport(transport);
    struct Case {
        const char* path;
        WebRequest::Result result;
        long status;
        bool networkError;
        const char* error;
    };
    const Case cases[] = {
        {"/ok", WebRequest::Result::Success, 200, false, ""},
        {"/missing", WebRequest::Result::ProtocolError, 404, false, "HTTP/1.1 404"},
        {"/down", WebRequest::Result::ConnectionError, 0, true, "Could not resolve host"},
    };
    for (const auto& c : cases) {
        auto request = WebRequest::Post(std::string("https://peer.example") + c.path, "{\"a\":1}")->SendWebRequest();
        ASSERT_TRUE(StepUntilDone(engine, *request)) << c.path;
        EXPECT_EQ(request->result(), c.result) << c.path;
        EXPECT_EQ(request->responseCode(), c.status) << c.path;
        EXPECT_EQ(request->isNetworkError(), c.networkError) << c.path;
        EXPECT_EQ(request->error(), c.error) << c.path;
    }
    auto sent = transport->requests();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].headers, (HeaderList{{"Content-Type", "application/json"}}));
    EXPECT_EQ(sent[0].body, "{\"a\":1}");
}

TEST(Web, DisposeAbandonsARequestInFlight) {
    Engine engine;
    std::atomic<bool> release{false};
    engine.SetHttpTransport(std::make_shared<MemoryTransport>([&](const HttpRequest&) -> HttpResponse {
        while (!release) std::this_thread::yield();
        return {200, {}, "late", ""};
    }));
    auto request = WebRequest::Get("http://peer/slow")->SendWebRequest();
    request->Dispose();
    EXPECT_TRUE(request->isDone());
    EXPECT_TRUE(request->isNetworkError());
    EXPECT_EQ(request->error(), "Request aborted");
    release = true;
    engine.webWorkers().WaitIdle();
    EXPECT_EQ(request->text(), "");
}

class LoopbackPeer {
public:
    LoopbackPeer() {
        server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("X-Vantrel-Install-Id", "install-1");
            res.set_content("echo:" + req.body + ":" + req.get_header_value("x-cloud-signature"), "text/plain");
        });
        server_.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("{\"returnCode\":-1}", "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~LoopbackPeer() {
        server_.stop();
        thread_.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

TEST(Web, LoopbackRequestCompletesWhileFramesAreStepped) {
    LoopbackPeer peer;
    Engine engine;
    auto request = WebRequest::Post(peer.url("/echo"), "{\"nonceValue\":\"n\"}");
    request->SetRequestHeader("x-cloud-signature", "abc123");
    request->SetTimeout(5);
    request->SendWebRequest();
    EXPECT_FALSE(request->isDone());
    ASSERT_TRUE(StepUntilDone(engine, *request));
    EXPECT_EQ(request->result(), WebRequest::Result::Success) << request->error();
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->text(), "echo:{\"nonceValue\":\"n\"}:abc123");
    EXPECT_EQ(request->GetResponseHeader("x-vantrel-install-id"), "install-1");
    EXPECT_GT(Time::frameCount(), 0);

    auto failing = WebRequest::Get(peer.url("/fail"))->SendWebRequest();
    ASSERT_TRUE(StepUntilDone(engine, *failing));
    EXPECT_EQ(failing->responseCode(), 500);
    EXPECT_TRUE(failing->isHttpError());
    EXPECT_FALSE(failing->isNetworkError());
    EXPECT_EQ(failing->text(), "{\"returnCode\":-1}");
}

TEST(Web, RefusedConnectionReportsAnErrorNotACrash) {
    // Take a free port, then close it, so nothing listens there.
    int port = 0;
    {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        ::close(fd);
    }
    Engine engine;
    auto request = WebRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/x");
    request->SetTimeout(2);
    request->SendWebRequest();
    ASSERT_TRUE(StepUntilDone(engine, *request));
    EXPECT_TRUE(request->isNetworkError());
    EXPECT_FALSE(request->error().empty());
    EXPECT_EQ(request->responseCode(), 0);
}

TEST(ResourcesFolder, LoadsByExtensionlessPathInStableOrder) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / "bubbles-resources-test";
    fs::remove_all(root);
    fs::create_directories(root / "Effects" / "Deep");
    std::ofstream(root / "Effects" / "b.json") << "{\"b\":1}";
    std::ofstream(root / "Effects" / "a.txt") << "alpha";
    std::ofstream(root / "Effects" / "Deep" / "c.json") << "[]";
    std::ofstream(root / "Effects" / "ignored.png") << "x";
    std::ofstream(root / "secret.txt") << "outside";

    Engine engine;
    engine.application().dataPath = root.string();
    auto a = Resources::LoadText("Effects/a");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->text, "alpha");
    EXPECT_EQ(a->name, "a");
    EXPECT_FALSE(Resources::LoadText("Effects/missing"));
    for (const char* unsafe : {"../bubbles-resources-test/secret", "/etc/passwd", "Effects/../secret", "Effects\\a", ""})
        EXPECT_FALSE(Resources::LoadText(unsafe)) << unsafe;

    auto all = Resources::LoadAll("Effects/");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].path, "Effects/a");
    EXPECT_EQ(all[1].path, "Effects/b");
    EXPECT_EQ(Resources::LoadAll("Effects", true).size(), 3u);
    EXPECT_TRUE(Resources::LoadAll("Nothing").empty());
    fs::remove_all(root);
}

}  // namespace
}  // namespace engine
