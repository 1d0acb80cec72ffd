// The runner and its interceptor spoken to the loopback service over real HTTP: a fresh install
// registers its device first, requests reach the service signed, and a stale nonce is retried once.
#include <gtest/gtest.h>


#include "core/fibers/Fiber.h"
#include "engine/scene/Engine.h"
#include "peers/GameWebServicePeer.h"
#include "runtime/json/MiniJSON.h"
#include "services/web/request/auth/RequestInterception.h"
#include "services/web/request/runner/CloudRequestRunner.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/prefs/SignedPrefString.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "runtime/prefs/VantrelPrefsExtensions.h"
#include "services/web/request/setup/CloudUrl.h"
#include "services/web/request/setup/VantrelQrvCoreSystem.h"
#include "tests/peers/CoreOverPeer.h"
#include "tests/services/web/request/RequestFakes.h"

using namespace webrequest_test;
using namespace VantrelModules::VantrelCloud::RequestManagement;
using namespace VantrelModules::VantrelCloud::RequestManagement::RequestInterception;
namespace JSON = VantrelModules::JSON;
using VantrelModules::VantrelCloud::AuthenticationProviding::AuthenticationProviderRepository;

namespace {

constexpr const char* kPath = "/game/v1/ab-tests/get";

class PathRequest : public CloudRequest<JSON::HashtablePtr> {
public:
    PathRequest(std::shared_ptr<ICloudRequestRunner> runner, std::string path, AuthenticationMode mode)
        : CloudRequest<JSON::HashtablePtr>(std::move(runner), JSON::JsonValue(JSON::Hashtable::Make()), RequestPriority::Default),
          path(std::move(path)), mode(mode) {}
    std::string Endpoint() const override { return path; }
    AuthenticationMode GetAuthenticationMode() const override { return mode; }
    std::string path;
    AuthenticationMode mode;
};

class Registrator : public IClientDeviceRegistrator {
public:
    std::shared_ptr<ICloudRequestRunner> runner;
    std::shared_ptr<PathRequest> last;
    Fibers::Coroutine Register() override {
        last = std::make_shared<PathRequest>(runner, peers::GameWebServicePeer::kDeviceRegistrationPath,
                                            AuthenticationMode::DeviceRegistration);
        Fibers::Coroutine run = last->Execute();
        co_yield std::move(run);
    }
};

class RunnerOverPeerTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng.SetHttpTransport(std::make_shared<engine::CurlTransport>());
        peer.SetMode(kPath, peers::PeerAuthMode::Device);
        peer.Start(0);
        fakes.random->answers = {42, 43, 44, 45, 46};
        interceptor = MakeCoreOverPeer(peer.BaseUrl(), fakes);
        registrator->runner = interceptor;
        interceptor->SetDeviceRegistrator(registrator);
        answers = interceptor->OnHeadersReceived().Subscribe([this](const ResponseInfo& info) {
            const auto& data = info.Response()->GetDataAsObject();
            answerNonces.push_back(data && data->Nonce ? data->Nonce->Value : std::string());
        });
        bodies = interceptor->OnRequestStarted().Subscribe([this](const RequestInfo& info) { started.push_back(info.Body()); });
    }

    void Run(Fibers::Coroutine code) { RunOverPeer(std::move(code)); }

    engine::Engine eng;
    peers::GameWebServicePeer peer{kSharedSecret};
    CoreOverPeerFakes fakes;
    std::shared_ptr<FakeSystemInfo> systemInfo = fakes.systemInfo;
    std::shared_ptr<MemoryInstallId> installId = fakes.installId;
    std::shared_ptr<CloudRequestRunnerInterceptor> interceptor;
    std::shared_ptr<Registrator> registrator = std::make_shared<Registrator>();
    std::vector<JSON::HashtablePtr> started;
    std::vector<std::string> answerNonces;
    engine::Subscription bodies, answers;
};

}  // namespace

TEST_F(RunnerOverPeerTest, FreshInstallRegistersThenSendsSignedWithItsInstallId) {
    PathRequest request(interceptor, kPath, AuthenticationMode::Device);
    Run(request.Execute());
    ASSERT_NE(request.GetResponse(), nullptr);
    EXPECT_EQ(request.GetResponse()->GetReturnCode(), ReturnCode::NoError) << request.GetResponse()->Body();

    const auto requests = peer.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].path, "/devices/v1/create-or-update") << "one slash between base URL and path";
    EXPECT_EQ(requests[1].path, kPath);
    EXPECT_EQ(installId->Get(), "install-1");
    ASSERT_TRUE(registrator->last && registrator->last->GetResponse() && registrator->last->GetResponse()->GetResult());
    const JSON::HashtablePtr device = (*registrator->last->GetResponse()->GetResult())->getHashtable("device");
    ASSERT_TRUE(device);
    EXPECT_EQ(device->getString("installId"), "install-1");
    for (const char* key : {"_id", "pushEnabled", "countryCode"}) EXPECT_TRUE(device->ContainsKey(key)) << key;

    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[1]->getHashtable("context")->getString("installId"), "install-1")
        << "the body is built after the registration";

    // With the install id set, the next request goes straight out and gets no new id.
    PathRequest next(interceptor, kPath, AuthenticationMode::Device);
    Run(next.Execute());
    EXPECT_EQ(next.GetResponse()->GetReturnCode(), ReturnCode::NoError);
    EXPECT_EQ(peer.Requests().size(), 3u);
    EXPECT_EQ(installId->Get(), "install-1");
}

TEST_F(RunnerOverPeerTest, StaleNonceIsRetriedOnceAndThereIsNoThirdPost) {
    installId->Set("install-0");
    peers::PeerScript script;
    script.forcedReturnCode = -11;
    peer.Script(kPath, script);
    PathRequest request(interceptor, kPath, AuthenticationMode::Device);
    Run(request.Execute());
    EXPECT_EQ(request.GetResponse()->GetReturnCode(), ReturnCode::AuthenticationFailedInvalidNonce);
    EXPECT_EQ(peer.Requests().size(), 2u);
    ASSERT_EQ(started.size(), 2u);
    EXPECT_NE(started[0]->getInt64("cnonce"), started[1]->getInt64("cnonce"));
    ASSERT_EQ(answerNonces.size(), 2u);
    EXPECT_EQ(started[1]->getString("nonceValue"), answerNonces[0]) << "the nonce the -11 answer brought";
}

namespace {

class FixedInstallTime : public VantrelModules::InstallTimeTracking::IInstallTime {
public:
    int GetSecondsSinceFirstInstall() override { return 60; }
};

}  // namespace

TEST(QrvCoreSystemOverPeerTest, ComposedCoreRegistersThenReachesTheStoredOverrideSigned) {
    namespace Setup = VantrelModules::VantrelCloud::GameWebServiceRequest;
    namespace Url = VantrelModules::VantrelCloud::CloudUrlProviding;
    engine::Engine eng;
    ::VantrelPrefStore::ResetForNewRun();
    ::VantrelPrefsExtensions::SetGameSecretSource([] { return std::string("test-secret"); });
    struct ResetPrefs {
        ~ResetPrefs() {
            ::VantrelPrefsExtensions::SetGameSecretSource({});
            ::VantrelPrefStore::ResetForNewRun();
        }
    } resetPrefs;
    eng.SetHttpTransport(std::make_shared<engine::CurlTransport>());
    peers::GameWebServicePeer peer{kSharedSecret};
    peer.SetMode(kPath, peers::PeerAuthMode::Device);
    peer.Start(0);
    // The built-in URL points nowhere; the stored override (with its trailing "/") names the peer.
    VantrelModules::VantrelPrefs::LocalStorageJSONObject<Url::PersistableCloudUrl>(
        std::make_shared<VantrelModules::VantrelPrefs::SignedPrefString>(Url::PersistableCloudUrl::DOMAIN,
                                                                         Url::PersistableCloudUrl::KEY))
        .Save(Url::PersistableCloudUrl{peer.BaseUrl() + "/"});

    auto systemInfo = std::make_shared<FakeSystemInfo>();
    auto installId = std::make_shared<MemoryInstallId>();
    Setup::VantrelQrvCoreSystemBuilder builder(std::make_shared<FixedInstallTime>(), systemInfo,
                                               std::make_shared<FixedBuildProperties>(),
                                               Setup::QrvCoreSetupData{"http://127.0.0.1:1", kSharedSecret, 10, 30}, installId);
    std::shared_ptr<Setup::VantrelQrvCoreSystem> system = builder.BuildSystem();
    ASSERT_TRUE(std::dynamic_pointer_cast<CloudRequestRunnerInterceptor>(system->cloudRequestRunner)) << "modules get the interceptor";
    system->authenticationProviderRepository->Register(std::make_shared<FixedProvider>(AuthenticationMode::Device, systemInfo->deviceId));
    system->authenticationProviderRepository->Register(
        std::make_shared<FixedProvider>(AuthenticationMode::DeviceRegistration, systemInfo->deviceId));
    auto registrator = std::make_shared<Registrator>();
    registrator->runner = system->cloudRequestRunner;
    system->deviceRegistratorPropertyInjector->SetDeviceRegistrator(registrator);

    PathRequest request(system->cloudRequestRunner, kPath, AuthenticationMode::Device);
    ASSERT_NO_FATAL_FAILURE(RunOverPeer(request.Execute()));
    EXPECT_EQ(request.GetResponse()->GetReturnCode(), ReturnCode::NoError) << request.GetResponse()->Body();
    const auto requests = peer.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].path, "/devices/v1/create-or-update");
    EXPECT_EQ(requests[1].path, kPath);
    EXPECT_EQ(installId->Get(), "install-1");
    EXPECT_NE(system->serverInformation->GetServerTime(), 0) << "the answer's server time is kept";
    EXPECT_EQ(system->targetingParametersHandler->GetTargetingParameters()->size(), 5u);
}
