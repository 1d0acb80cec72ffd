// The runner against scripted web requests on a fake clock: the authentication check, time-outs from
// the send, the retry on a stale nonce, the install id, the events and the log.
#include <algorithm>

#include "core/logging/ITransport.h"
#include "core/logging/Log.h"
#include "tests/services/web/request/runner/RunnerFixture.h"


TEST_F(RunnerTest, UserRequestWithoutSignedInUserEndsAtOnceUnqueuedAndUnannounced) {
    // The script would answer with success, so the failure below can come from the authentication
    // check alone.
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
    // One step has to reach the send. Had the refused request kept a place, this one would still
    // be waiting and nothing would be sent.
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
        // The exception must come from the call itself: the returned coroutine is not given to a
        // fiber, so an error raised on its first step would go unnoticed here.
        Fibers::Coroutine again = request.Execute();
        FAIL() << "no exception";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "This request has already been executed. Create a new instance to run another request!");
    }
    Finish(fiber);
    ASSERT_NE(request.GetResponse(), nullptr);
    EXPECT_EQ(request.GetResponse()->GetReturnCode(), ReturnCode::NoError);
    // One send in total shows that the rejected call neither restarted nor duplicated the first
    // run.
    EXPECT_EQ(factory->sent.size(), 1u);
}

TEST_F(RunnerTest, StaleNonceIsRetriedOnceWithTheNonceItBrought) {
    // The one scripted answer serves both sends, so the retry is refused as well and the second
    // -11 becomes the final result.
    factory->answers = {{kStaleNonce}};
    TestRequest request(runner, AuthenticationMode::Device);
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(request.Execute());
    Finish(fiber);
    ASSERT_EQ(factory->sent.size(), 2u) << "there is no third POST";
    // The part before the bar is the cnonce and the part after it the nonce. Going from "c1|n0" to
    // "c2|fresh" shows that the body is built again for the retry, after the first answer's nonce
    // was stored.
    EXPECT_EQ(factory->sent[0].postData, "c1|n0");
    EXPECT_EQ(factory->sent[1].postData, "c2|fresh") << "a new cnonce and the nonce the -11 answer brought";
    EXPECT_EQ(request.GetResponse()->GetReturnCode(), ReturnCode::AuthenticationFailedInvalidNonce);
    // Both events are raised per attempt, so listeners also see the failed first answer.
    EXPECT_EQ(answeredCodes.size(), 2u);
    EXPECT_EQ(startedUrls.size(), 2u);

    // A retry that succeeds ends the request with success.
    factory->answers = {{kStaleNonce}, {kOk}};
    factory->sent.clear();
    TestRequest second(runner, AuthenticationMode::Device);
    // A finished fiber can be started again with a new coroutine, but the request has to be a new
    // object, since a second Execute throws.
    fiber.Start(second.Execute());
    Finish(fiber);
    EXPECT_EQ(factory->sent.size(), 2u);
    EXPECT_EQ(second.GetResponse()->GetReturnCode(), ReturnCode::NoError);
}

TEST_F(RunnerTest, TimeOutCountsFromTheSendNotFromTheQueue) {
    // The last field keeps the transfer unfinished, so nothing but the time-out can end these
    // requests.
    factory->answers = {{"", {}, true}};
    TestRequest first(runner, AuthenticationMode::None);
    TestRequest second(runner, AuthenticationMode::None);
    Fibers::Fiber a(Fibers::FiberBucket::Manual), b(Fibers::FiberBucket::Manual);
    a.Start(first.Execute());
    b.Start(second.Execute());
    a.Step();
    b.Step();
    ASSERT_EQ(factory->sent.size(), 1u) << "the second waits its turn";

    // The default limit is 10 s: at 9.9 s the request must still be running, and 0.1 s later it is
    // over, so reaching the limit is enough.
    clock->Advance(9.9);
    a.Step();
    b.Step();
    EXPECT_FALSE(factory->made[0]->disposed) << "not yet timed out";
    clock->Advance(0.1);
    Finish(a);
    EXPECT_TRUE(factory->made[0]->abandoned) << "the transfer is given up";
    EXPECT_EQ(first.GetResponse()->GetReturnCode(), ReturnCode::ClientConnectionError);
    EXPECT_EQ(first.GetResponse()->GetErrorInfo(), "Client timeout. Request timed out...");

    // The second request is sent at 10 s on the fake clock. Counted from when it was queued, its
    // time would be up already; counted from the send, it runs to 20 s.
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
    // This step does the send. Time that passes before it would not count towards the limit.
    fiber.Step();
    // At 29.9 s the default limit of 10 s is long past, so a request still running proves that the
    // priority picks the limit.
    clock->Advance(29.9);
    fiber.Step();
    EXPECT_FALSE(factory->made[0]->disposed);
    clock->Advance(0.1);
    Finish(fiber);
    EXPECT_EQ(request.GetResponse()->GetReturnCode(), ReturnCode::ClientConnectionError);
}

TEST_F(RunnerTest, InstallIdIsTakenOnlyFromTheHeaderInItsExactCase) {
    // The rows depend on their order because all share one installId: the first two must leave it
    // unset, the third sets it, and the fourth brings another id that must be ignored.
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
        // The id is read inside the callback, since a check after the run could not tell whether
        // it was set before or after the announcement. If the event were not raised at all, seen
        // would stay empty and the last check would fail.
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
    // The path starts with a slash, so the first host would give two if simply joined, and the
    // second shows that the one slash is not lost.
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
    // at(0) throws if nothing was sent, which ends the test with a clear failure instead of
    // reading past the end of the vector.
    EXPECT_EQ(factory->sent.at(0).url, "http://127.0.0.1:1/game/v1/test");
    EXPECT_EQ(startedUrls, std::vector<std::string>{"http://127.0.0.1:1/game/v1/test"});
}

// A missing provider is treated differently from a missing user: it raises an exception out of
// Step, whereas the missing user gets an AuthenticationFailed response.
TEST_F(RunnerTest, ModeWithoutProviderRaisesOnTheCallersFiberAndSendsNothing) {
    TestRequest request(runner, AuthenticationMode::DeviceRegistration);
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(request.Execute());
    try {
        while (!fiber.IsTerminated()) fiber.Step();
        // FAIL records the failure and returns from the test, so the catch below does not swallow
        // it.
        FAIL() << "no exception";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "No authentication provider for DeviceRegistration is registered!");
    }
    EXPECT_TRUE(factory->sent.empty());
}

// A body that cannot be built (a duplicate key) is a programming error; it must not leave the
// queue blocked for every later request.
TEST_F(RunnerTest, RequestThatRaisesAfterTakingItsPlaceFreesTheQueue) {
    class ThrowingOnce : public CountingBuilder {
    public:
        using CountingBuilder::CountingBuilder;
        bool thrown = false;
        JSON::HashtablePtr GetRequestBody(const JSON::JsonValue& p, std::string_view e) override {
            // Just the first call throws, so the same runner and builder can serve the second
            // request, which shows whether the queue was freed.
            if (!thrown) {
                thrown = true;
                throw std::logic_error("Key duplication: context");
            }
            return CountingBuilder::GetRequestBody(p, e);
        }
    };
    factory->answers = {{kOk}};
    RequestTimeoutSettings timeouts;
    timeouts.timeoutsInSeconds = {{RequestPriority::Default, 10}};
    auto throwing = std::make_shared<ThrowingOnce>(store);
    // The runner is assembled by hand to take the throwing builder. It has its own queue, but
    // shares the factory, clock and store with the fixture, so the checks on factory->sent still
    // apply.
    auto r = std::make_shared<CloudRequestRunner>(
        CloudRequestConfiguration(std::make_shared<webrequest_test::FakeSystemInfo>(), "http://h/", "secret"), throwing,
        std::make_shared<RequestQueue>(std::make_shared<RequestPriorityQueue>()),
        std::make_shared<StoringResultHandler>(store), std::make_shared<ResponseFiller>(), repository,
        std::make_shared<CloudRequestProcessor>(timeouts, factory, clock), installId);
    {
        TestRequest bad(r, AuthenticationMode::None);
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(bad.Execute());
        // The exception passes through Step to the caller. If the fiber ended quietly the loop
        // would stop, and EXPECT_THROW would fail for want of an exception.
        EXPECT_THROW(while (!fiber.IsTerminated()) fiber.Step(), std::logic_error);
    }
    TestRequest next(r, AuthenticationMode::None);
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(next.Execute());
    Finish(fiber);
    // The single send belongs to the second request: the first raised while its body was being
    // built, before anything went out.
    EXPECT_EQ(factory->sent.size(), 1u);
    ASSERT_NE(next.GetResponse(), nullptr);
    EXPECT_EQ(next.GetResponse()->GetReturnCode(), ReturnCode::NoError);
}

TEST_F(RunnerTest, FiberTerminatedInFlightAbandonsTheTransferAndFreesItsPlace) {
    // The first transfer stays open so that it can be cut off in flight; the second answer is for
    // the request waiting behind it.
    factory->answers = {{"", {}, true}, {kOk}};
    TestRequest inFlight(runner, AuthenticationMode::None);
    TestRequest waiting(runner, AuthenticationMode::None);
    Fibers::Fiber a(Fibers::FiberBucket::Manual), b(Fibers::FiberBucket::Manual);
    a.Start(inFlight.Execute());
    b.Start(waiting.Execute());
    a.Step();
    b.Step();
    ASSERT_EQ(factory->sent.size(), 1u);

    // The checks that follow run without another step of this fiber, so Terminate itself has to
    // dispose of the transfer and give back the place in the queue.
    a.Terminate();
    EXPECT_TRUE(factory->made[0]->disposed);
    EXPECT_TRUE(factory->made[0]->abandoned) << "nobody is left to read the answer";
    EXPECT_EQ(inFlight.GetResponse(), nullptr) << "no response is made up for it";
    EXPECT_TRUE(answeredCodes.empty());
    EXPECT_EQ(store->handled, 0);

    b.Step();
    ASSERT_EQ(factory->sent.size(), 2u) << "its place is free: the next is sent in its next step";
    Finish(b);
    EXPECT_EQ(waiting.GetResponse()->GetReturnCode(), ReturnCode::NoError);
}

namespace {

class RecordingTransport : public VantrelModules::VantrelLogging::ITransport {
public:
    std::vector<std::string> lines;
    void Log(VantrelModules::VantrelLogging::Level, std::string_view category, std::string_view message,
             VantrelModules::VantrelLogging::LogContext) override {
        // Lines of other categories are dropped here, so the test also fails if the runner logs
        // under a different one.
        if (category == "Vantrel QRV Core") lines.emplace_back(message);
    }
};

}  // namespace

TEST_F(RunnerTest, EachStepIsLoggedUnderTheRequestCoresCategory) {
    namespace Logging = VantrelModules::VantrelLogging;
    auto log = std::make_shared<RecordingTransport>();
    // The level is read before it is changed, so that Restore can put it back.
    const Logging::Level level = Logging::Log::LogLevel();
    Logging::Log::SetLogLevel(Logging::Level::Trace);
    Logging::Log::AddTransport(log);
    // Level and transport list belong to the static Log. Undoing them in a destructor also covers
    // an early exit by exception, so later tests do not inherit the Trace level.
    struct Restore {
        std::shared_ptr<RecordingTransport> log;
        Logging::Level level;
        ~Restore() {
            Logging::Log::RemoveTransport(log);
            Logging::Log::SetLogLevel(level);
        }
    } restore{log, level};

    factory->answers = {{kStaleNonce}, {kOk}};
    TestRequest retried(runner, AuthenticationMode::Device);
    TestRequest refused(runner, AuthenticationMode::User, RequestPriority::Interactive);
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(retried.Execute());
    Finish(fiber);
    fiber.Start(refused.Execute());
    Finish(fiber);

    // The queue lines appear once although the first request is sent twice: a retry logs no second
    // pass through the queue. The refused request logs no queue line at all, since it ends at the
    // authentication check.
    const std::vector<std::string> expected = {
        "Starting request for '/game/v1/test' with priority 'Default'",
        "Request '/game/v1/test' entering queue with priority 'Default'",
        "Request '/game/v1/test' completed queue with priority 'Default'",
        "Request '/game/v1/test' completed with failure, response return code: 'AuthenticationFailedInvalidNonce', error: 'stale'",
        "Retrying request /game/v1/test",
        "Request '/game/v1/test' completed with success, response return code: 'NoError'",
        "Starting request for '/game/v1/test' with priority 'Interactive'",
        "Authentication unavailable for endpoint '/game/v1/test'. 'User' is required for this endpoint!",
    };
    // The result handler logs the failed answer under the same category; only the runner's lines are compared.
    std::vector<std::string> runnerLines;
    for (const std::string& line : log->lines) {
        // Filtering keeps order and duplicates, so a runner line logged twice or out of turn still
        // breaks the comparison. A line with changed wording is filtered out and shows up as
        // missing, which is why the whole log is printed on failure.
        if (std::find(expected.begin(), expected.end(), line) != expected.end()) runnerLines.push_back(line);
    }
    EXPECT_EQ(runnerLines, expected) << ::testing::PrintToString(log->lines);
}
