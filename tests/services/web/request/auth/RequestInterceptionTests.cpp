// The interceptor: a device registration before any request while the install has no install id.
#include "services/web/request/auth/RequestInterception.h"
#include "tests/services/web/request/runner/RunnerFixture.h"

using namespace VantrelModules::VantrelCloud::RequestManagement::RequestInterception;

namespace {

// The endpoint is one that the gate lets through without an install id. With a path the gate holds
// back, the registration would itself wait for a registration. Mode None means that no
// authentication provider has to exist.
class RegistrationRequest : public CloudRequest<NoResult> {
public:
    using CloudRequest<NoResult>::CloudRequest;
    std::string Endpoint() const override { return "/devices/v1/create-or-update"; }
    AuthenticationMode GetAuthenticationMode() const override { return AuthenticationMode::None; }
};

// A path that the gate holds back until an install id is known, which makes it the ordinary
// request in these tests.
class AbTestsRequest : public TestRequest {
public:
    using TestRequest::TestRequest;
    std::string Endpoint() const override { return "/game/v1/ab-tests/get"; }
};

// Stand-in for the device registration module: one registration request through the interceptor.
class RegistratorStandIn : public IClientDeviceRegistrator {
public:
    // Must be set before Register runs, since the registration request is built on it.
    std::shared_ptr<ICloudRequestRunner> runner;
    int registrations = 0;
    Fibers::Coroutine Register() override {
        // Counted before anything is sent, so a registration that fails counts as well.
        ++registrations;
        // The shared pointer lives in the coroutine frame and keeps the request alive while its
        // run is carried on over many steps.
        auto request = std::make_shared<RegistrationRequest>(runner, JSON::JsonValue(JSON::Hashtable::Make()),
                                                             RequestPriority::Default);
        Fibers::Coroutine run = request->Execute();
        // The fiber works through the yielded run before Register comes to its end, which is what
        // puts the registration ahead of the request that caused it.
        co_yield std::move(run);
    }
};

class InterceptorTest : public RunnerTest {
protected:
    InterceptorTest() {
        // The gate looks at the same install id object that the tests set and that a
        // registration's answer fills, so a new id counts from the gate's next check on.
        interceptor = std::make_shared<CloudRequestRunnerInterceptor>(runner, std::make_shared<DeviceRegistrationRequestGate>(installId));
        // The registration goes through the interceptor and not the plain runner, so it meets the
        // gate and the events too. The registrator is not attached here: each test calls
        // SetDeviceRegistrator when it wants one.
        registrator->runner = interceptor;
        seen = interceptor->OnRequestStarted().Subscribe([this](const RequestInfo& info) { seenUrls.push_back(info.Url()); });
        heard = interceptor->OnHeadersReceived().Subscribe([this](const ResponseInfo&) { ++answers; });
    }
    // Carries one request to its end on a manual fiber, so a test can look at the results right
    // after the call. The request is taken by reference and has to outlive the fiber, which ends
    // with this scope.
    void Run(CloudRequest<NoResult>& request) {
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(request.Execute());
        Finish(fiber);
    }
    std::shared_ptr<CloudRequestRunnerInterceptor> interceptor;
    std::shared_ptr<RegistratorStandIn> registrator = std::make_shared<RegistratorStandIn>();
    std::vector<std::string> seenUrls;
    int answers = 0;
    // Declared last and therefore destroyed first, before the list and the counter that their
    // handlers write to.
    engine::Subscription seen, heard;
};

}  // namespace

TEST_F(InterceptorTest, FreshInstallRegistersFirstAndTheRequestCarriesTheInstallId) {
    interceptor->SetDeviceRegistrator(registrator);
    // Answers are used in sending order: the first goes to the registration and brings the install
    // id in a header, the second to the request itself.
    factory->answers = {{kOk, {{"x-vantrel-install-id", "inst-1"}}}, {kOk}};
    AbTestsRequest request(interceptor, AuthenticationMode::None);
    Run(request);
    EXPECT_EQ(registrator->registrations, 1) << "the registration itself is not intercepted again";
    // An ASSERT, because the lines below index both entries and must not run on a shorter list.
    ASSERT_EQ(factory->sent.size(), 2u);
    EXPECT_EQ(factory->sent[0].url, "http://127.0.0.1:1/devices/v1/create-or-update");
    EXPECT_EQ(factory->sent[1].url, "http://127.0.0.1:1/game/v1/ab-tests/get");
    // Two bodies were built, one for the registration and one for the request, and each drew its
    // own client nonce.
    EXPECT_EQ(builder->cnonces, 2);
    EXPECT_EQ(installId->Get(), "inst-1");
    EXPECT_EQ(seenUrls, (std::vector<std::string>{factory->sent[0].url, factory->sent[1].url}))
        << "the interceptor re-raises the registration's attempts too";
    EXPECT_EQ(answers, 2);
}

TEST_F(InterceptorTest, RequestBodyIsBuiltAfterTheRegistration) {
    interceptor->SetDeviceRegistrator(registrator);
    factory->answers = {{kOk, {{"x-vantrel-install-id", "inst-7"}}}, {kOk}};
    std::vector<bool> carried;
    // Looks at each body at the moment its attempt starts. The first entry is the registration,
    // sent before an id exists; the second is the request. If the request's body were built before
    // the registration ran, the second entry would be false too.
    engine::Subscription watch = interceptor->OnRequestStarted().Subscribe(
        [&](const RequestInfo& info) { carried.push_back(info.Body()->ContainsKey("installId")); });
    AbTestsRequest request(interceptor, AuthenticationMode::None);
    Run(request);
    EXPECT_EQ(carried, (std::vector<bool>{false, true}));
}

TEST_F(InterceptorTest, NothingIsRegisteredWithTheInstallIdSetOrWithoutARegistrator) {
    factory->answers = {{kOk}};
    AbTestsRequest before(interceptor, AuthenticationMode::None);
    Run(before);
    EXPECT_EQ(factory->sent.size(), 1u) << "no registrator yet: straight through";

    interceptor->SetDeviceRegistrator(registrator);
    // The registrator is attached by now, so the zero count below is owed to the install id and
    // not to a missing registrator.
    installId->Set("inst-0");
    AbTestsRequest after(interceptor, AuthenticationMode::None);
    Run(after);
    EXPECT_EQ(registrator->registrations, 0);
    EXPECT_EQ(factory->sent.size(), 2u);
}

TEST_F(InterceptorTest, FailedRegistrationDoesNotHoldTheRequestAndTheNextTriesAgain) {
    interceptor->SetDeviceRegistrator(registrator);
    // This one answer serves all four sends. It reports an error and has no install id header, so
    // the gate is still shut when the second request arrives.
    factory->answers = {{R"({"returnCode":-1,"errorInfo":"down"})"}};
    AbTestsRequest first(interceptor, AuthenticationMode::None);
    Run(first);
    AbTestsRequest second(interceptor, AuthenticationMode::None);
    Run(second);
    EXPECT_EQ(registrator->registrations, 2);
    // Twice a registration followed by its request: the failed registration neither stops the
    // request nor keeps the next one from trying.
    EXPECT_EQ(factory->sent.size(), 4u);
}

TEST_F(InterceptorTest, TwoFreshInstallRequestsAtOnceEachRegisterAndTheQueueSendsThemInTurn) {
    // Registrations are not coordinated: each request that finds no install id runs its own; the
    // queue sends them one after another, and the second already carries the id the first brought.
    interceptor->SetDeviceRegistrator(registrator);
    // The first registration's answer is held back until both requests have started.
    factory->answers = {{kOk, {{"x-vantrel-install-id", "inst-1"}}, true}, {kOk}};
    std::vector<bool> carried;
    engine::Subscription watch = interceptor->OnRequestStarted().Subscribe(
        [&](const RequestInfo& info) { carried.push_back(info.Body()->ContainsKey("installId")); });
    AbTestsRequest first(interceptor, AuthenticationMode::None);
    AbTestsRequest second(interceptor, AuthenticationMode::None);
    Fibers::Fiber a(Fibers::FiberBucket::Manual), b(Fibers::FiberBucket::Manual);
    a.Start(first.Execute());
    b.Start(second.Execute());
    // One step each is enough for both fibers to find no install id and enter their registrations,
    // before the first answer can arrive.
    a.Step();
    b.Step();
    EXPECT_EQ(registrator->registrations, 2);
    ASSERT_EQ(factory->sent.size(), 1u) << "the second registration waits for the first";
    // Lets the held answer of the first transfer through, which frees the queue for the second
    // registration.
    factory->made[0]->answer.stall = false;
    // At most 5000 rounds with a pause of at least 200 microseconds, so about one second or more.
    // The limit turns a hang into a failure of the ASSERT after the loop.
    for (int i = 0; i < 5000 && !(a.IsTerminated() && b.IsTerminated()); ++i) {
        // The two fibers may end in different rounds, so each is stepped only while it is still
        // running.
        if (!a.IsTerminated()) a.Step();
        if (!b.IsTerminated()) b.Step();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_TRUE(a.IsTerminated() && b.IsTerminated());
    EXPECT_EQ(registrator->registrations, 2);
    std::vector<std::string> paths;
    for (const Sent& sent : factory->sent) paths.push_back(sent.url.substr(std::string("http://127.0.0.1:1").size()));
    // Both registrations were in the queue before either request could follow, so they are sent
    // first.
    EXPECT_EQ(paths, (std::vector<std::string>{"/devices/v1/create-or-update", "/devices/v1/create-or-update",
                                               "/game/v1/ab-tests/get", "/game/v1/ab-tests/get"}));
    // Only the first registration starts without the id. The second starts after the first answer
    // has brought inst-1, and both requests come later still.
    EXPECT_EQ(carried, (std::vector<bool>{false, true, true, true}));
    EXPECT_EQ(installId->Get(), "inst-1");
    EXPECT_EQ(first.GetResponse()->GetReturnCode(), ReturnCode::NoError);
    EXPECT_EQ(second.GetResponse()->GetReturnCode(), ReturnCode::NoError);
}

TEST(DeviceRegistrationGateTest, RegistrationPathsPassAndOthersWaitForTheInstallId) {
    auto installId = std::make_shared<webrequest_test::MemoryInstallId>();
    DeviceRegistrationRequestGate gate(installId);
    // A version segment has to stand between the two fixed parts: v1 and v2 pass, a missing one
    // does not, and v-1 fails on its dash. A host in front of the path does no harm.
    const std::pair<const char*, bool> cases[] = {
        {"/devices/v1/create-or-update", true},
        {"https://host/devices/v2/create-or-update", true},
        {"/devices/create-or-update", false},
        {"/devices/v-1/create-or-update", false},
        {"/game/v1/ab-tests/get", false},
    };
    for (const auto& [endpoint, passes] : cases) EXPECT_EQ(gate.CanBeProcessed(endpoint), passes) << endpoint;
    installId->Set("inst");
    // The same path was refused in the table above; with an id set, the gate no longer minds which
    // endpoint it is.
    EXPECT_TRUE(gate.CanBeProcessed("/game/v1/ab-tests/get"));
}
