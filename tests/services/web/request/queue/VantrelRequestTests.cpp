// The general request queue on fake frames: the cap and the interactive pass, time-outs, the pause,
// the bad configuration, terminated fibers, and disposal one per frame.
#include <gtest/gtest.h>

#include "core/fibers/Fiber.h"
#include "engine/scene/Engine.h"
#include "services/web/request/queue/VantrelRequest.h"

using namespace VantrelModules::VantrelRequest;

namespace {

// Done when the test says so.
class FakeRequest : public IWebRequest {
public:
    explicit FakeRequest(std::string url) : url(std::move(url)) {}
    std::string Error() override { return error; }
    std::string Text() override { return "text"; }
    std::string Url() override { return url; }
    bool IsDone() override { return done; }
    std::vector<std::uint8_t> Bytes() override { return {}; }
    Headers ResponseHeaders() override { return {}; }
    void Dispose() override { ++disposed; }
    // Yields once per step until the test sets done, and ends without yielding if it is set
    // already.
    Fibers::Coroutine WaitForCompletion() override {
        while (!done) co_yield nullptr;
    }
    std::string url;
    std::string error;
    bool done = false;
    // A count and not a flag, so that a second disposal would show up as 2.
    int disposed = 0;
};

// All four ways to create a request end in Make, so the list holds every request the queue
// created, in that order.
class FakeFactory : public IWebRequestFactory {
public:
    std::shared_ptr<IWebRequest> CreateRequest(const std::string& url) override { return Make(url); }
    std::shared_ptr<IWebRequest> CreateRequest(const std::string& url, const engine::MultipartForm&) override { return Make(url); }
    std::shared_ptr<IWebRequest> CreateRequest(const std::string& url, const std::string&) override { return Make(url); }
    std::shared_ptr<IWebRequest> CreateRequest(const std::string& url, const std::string&, const Headers&) override {
        return Make(url);
    }
    // Null means that the queue has not created a request for this URL yet, which the tests use to
    // ask whether it has started. With equal URLs the first one is found.
    std::shared_ptr<FakeRequest> Made(const std::string& url) {
        for (const auto& request : made)
            if (request->url == url) return request;
        return nullptr;
    }
    // Shares ownership, so a test can still steer and inspect a request that the queue has
    // finished with.
    std::vector<std::shared_ptr<FakeRequest>> made;

private:
    std::shared_ptr<IWebRequest> Make(const std::string& url) {
        made.push_back(std::make_shared<FakeRequest>(url));
        return made.back();
    }
};

class QueueTest : public ::testing::Test {
protected:
    // All events go into one log, which lets the tests check their order. Events are noted by the
    // queue's id, such as r1, while callbacks are noted by URL.
    QueueTest() {
        subscriptions.push_back(queue->RequestEnteredQueue().Subscribe([this](std::string id) { log.push_back("entered " + id); }));
        subscriptions.push_back(queue->RequestStarted().Subscribe([this](std::string id) { log.push_back("started " + id); }));
        subscriptions.push_back(queue->RequestCompleted().Subscribe(
            [this](std::string id, std::shared_ptr<IWebRequest>) { log.push_back("completed " + id); }));
        subscriptions.push_back(queue->RequestTimedOut().Subscribe(
            [this](std::string id, std::shared_ptr<IWebRequest>) { log.push_back("timedOut " + id); }));
    }
    // One fiber per request, named by its URL; the callback notes what it got.
    void Start(const std::string& url, RequestPriority priority = RequestPriority::Default) {
        auto fiber = std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Update);
        // The URL is captured by value because the callback runs in a later frame, when the
        // argument of Start may be gone.
        fiber->Start(queue->Run(url, [this, url](std::shared_ptr<IWebRequest> r) {
            // The queue passes null after a time-out, and the log entry then ends in " null".
            log.push_back("callback " + url + (r ? "" : " null"));
        }, priority));
        // Starting the same URL twice would replace the first fiber, so each test uses different
        // ones.
        fibers[url] = std::move(fiber);
    }
    void Frames(int n) {
        // A frame is a tenth of a second of engine time, so ten calls make a second without any
        // real waiting.
        for (int i = 0; i < n; ++i) eng.Step(0.1f);
    }

    // Declared first and so destroyed last, after the queue and the fibers that run on its frames.
    engine::Engine eng;
    int ids = 0;
    bool paused = false;
    std::shared_ptr<FakeFactory> factory = std::make_shared<FakeFactory>();
    // Two slots for default requests. The pause is a function that reads the field afresh, so a
    // test can flip it between frames, and the ids count up from r1 in each test.
    std::shared_ptr<VantrelRequest> queue = std::make_shared<VantrelRequest>(
        factory, VantrelRequestConfiguration(30.0f, 30.0f, 2, [this] { return paused; }),
        [this] { return "r" + std::to_string(++ids); });
    std::vector<std::string> log;
    std::vector<engine::Subscription> subscriptions;
    std::map<std::string, std::unique_ptr<Fibers::Fiber>> fibers;
};

TEST_F(QueueTest, TwoDefaultSlotsAndTheThirdStartsTheFrameAfterOneFrees) {
    Start("a");
    Start("b");
    Start("c");
    // Enough frames for the third request to start if the cap let it; it must still be waiting.
    Frames(3);
    EXPECT_EQ(factory->made.size(), 2u);
    EXPECT_EQ(queue->RequestsRunning(), 2);

    Start("i", RequestPriority::Interactive);
    Frames(2);
    EXPECT_TRUE(factory->Made("i")) << "interactive passes the cap";
    // The interactive request runs but is not counted, so it takes no slot from the default ones.
    EXPECT_EQ(queue->RequestsRunning(), 2);

    factory->Made("a")->done = true;
    // Minus one means not seen yet; both are set to the first frame in which the event shows.
    int callbackFrame = -1;
    int cFrame = -1;
    // Ends as soon as c has been created, or after ten frames, in which case cFrame stays at -1
    // and the comparison below fails.
    for (int frame = 0; frame < 10 && cFrame < 0; ++frame) {
        eng.Step(0.1f);
        if (callbackFrame < 0 && std::find(log.begin(), log.end(), "callback a") != log.end()) callbackFrame = frame;
        if (factory->Made("c")) cFrame = frame;
    }
    ASSERT_GE(callbackFrame, 0);
    // The slot is handed back one frame after the callback; c takes it at its next check.
    EXPECT_GT(cFrame, callbackFrame);
    // Up to two frames later: one until the slot is handed back and at most one more until c looks
    // again.
    EXPECT_LE(cFrame, callbackFrame + 2);
    EXPECT_EQ(queue->RequestsRunning(), 2);
}

TEST_F(QueueTest, ATimedOutRequestGetsNullAndIsDisposedOnlyWhenItFinishes) {
    Start("slow");
    Frames(2);
    ASSERT_EQ(queue->RequestsRunning(), 1);
    // At 0.1 seconds a frame this passes the limit of 30 seconds by one, while the request never
    // reports that it is done.
    Frames(310);  // 31 s
    EXPECT_NE(std::find(log.begin(), log.end(), "timedOut r1"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "callback slow null"), log.end());
    // The slot is free from the time-out on, although the transfer still runs. The request has
    // moved to the disposal list, where it waits for its end.
    EXPECT_EQ(queue->RequestsRunning(), 0);
    EXPECT_EQ(queue->RequestsToDispose(), 1u);
    EXPECT_EQ(factory->Made("slow")->disposed, 0) << "the transfer goes on";
    factory->Made("slow")->done = true;
    Frames(2);
    EXPECT_EQ(factory->Made("slow")->disposed, 1);
    EXPECT_EQ(queue->RequestsToDispose(), 0u);
}

TEST_F(QueueTest, PauseHoldsEntryAndCallbacks) {
    paused = true;
    Start("a");
    Frames(3);
    EXPECT_TRUE(log.empty()) << "nothing enters the queue while paused";
    paused = false;
    // One id only: the fiber started during the pause had not drawn one, and now it enters and
    // starts.
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"entered r1", "started r1"}));
    paused = true;
    factory->Made("a")->done = true;
    Frames(3);
    // The pause does not hold back the completed event, only the callback after it.
    EXPECT_EQ(log.back(), "completed r1") << "the callback waits";
    paused = false;
    Frames(2);
    EXPECT_EQ(log.back(), "callback a");
}

TEST_F(QueueTest, TerminatingARunningRequestFreesItsSlotWithoutCallback) {
    Start("a");
    Frames(2);
    ASSERT_EQ(queue->RequestsRunning(), 1);
    fibers["a"]->Terminate();
    // Checked without another frame in between: ending the fiber gives the slot back at once.
    EXPECT_EQ(queue->RequestsRunning(), 0);
    // The request is still running, so it is put on the disposal list and disposed only after it
    // is done.
    EXPECT_EQ(queue->RequestsToDispose(), 1u);
    factory->Made("a")->done = true;
    Frames(2);
    EXPECT_EQ(factory->Made("a")->disposed, 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "callback a"), 0);
}

TEST_F(QueueTest, AtMostOneDisposalPerFrame) {
    for (const char* url : {"a", "b"}) Start(url);
    Frames(2);
    fibers["a"]->Terminate();
    fibers["b"]->Terminate();
    // Both are ready in the same frame, so only the queue's own limit can spread their disposal
    // over two.
    factory->Made("a")->done = factory->Made("b")->done = true;
    eng.Step(0.1f);
    // The sum is checked because the test leaves open which of the two goes first.
    EXPECT_EQ(factory->Made("a")->disposed + factory->Made("b")->disposed, 1);
    eng.Step(0.1f);
    EXPECT_EQ(factory->Made("a")->disposed + factory->Made("b")->disposed, 2);
}

TEST(QueueConfiguration, NoSlotsIsRefused) {
    engine::Engine eng;
    try {
        // Refused while the queue is being built. With no slots at all, a default request could
        // wait forever.
        VantrelRequest queue(std::make_shared<FakeFactory>(), VantrelRequestConfiguration(30, 30, 0, nullptr));
        FAIL() << "built";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "maxRequests has to be 1 or higher!");
    }
}

}  // namespace
