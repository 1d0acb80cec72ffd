// Two installations of the game, each with a preferences folder, device id and protected storage of
// its own, sign in with the same Google person through the OAuth plug-in's stand-in and register
// with the loopback game web service: both are the same cloud user.
#include <filesystem>

#include "core/fibers/FiberCtrl.h"
#include "platform/android/OAuthPlugin.h"
#include "services/accounts/google/GoogleExternalAccount.h"
#include "services/accounts/google/OAuthSignin.h"
#include "tests/services/accounts/AccountFacadeFakes.h"
#include "tests/services/accounts/user/UserOverPeer.h"
// After the request core's headers, which it takes as read.
#include "tests/e2e/support/PeerInstallation.h"

namespace google_two_devices_test {

using namespace user_over_peer_test;
namespace GS = VantrelModules::GoogleSynchronization;
namespace GSI = VantrelModules::GoogleSignin;
namespace CS = VantrelModules::CloudSynchronization;
namespace DS = VantrelModules::DeviceSynchronization;

// Plays two app starts against one loopback service and compares the cloud user each ends with.
// The service peer, the enabled account types and the small fakes belong to the fixture and are
// shared by both starts, while SignInAndRegister builds the request core, the protected storage
// and the modules anew on each call. A value that must survive from the first start to the second
// can therefore come only through the peer or the installation passed in. The fixture has to be
// constructed first, because the types must be registered and the peer running before an
// installation is given its base URL.
class GoogleSigninTwoDevicesEndToEnd : public e2e_test::DevicesTest {
protected:
    // The serializer's state is static, so it is cleared before this fixture's types are
    // registered and again in the destructor, which keeps one test's state from reaching the next.
    GoogleSigninTwoDevicesEndToEnd() : DevicesTest("bubbles-google-two-devices") {
        ::JsonSerializer::Reset();
        Api::RegisterWebRecordsTypes(registry.Get());
        CS::RegisterSyncCloudTypes(registry.Get());
        US::RegisterAccountsUserTypes(registry.Get());
        peer.ServeUsersAndFriends();
        peer.Start(0);
        // The same key that PerformLogin is given later.
        accountTypes->Enable("google");
    }
    ~GoogleSigninTwoDevicesEndToEnd() override { ::JsonSerializer::Reset(); }

    // A first start of the app on `device`, composed as start-up composes the modules involved; the
    // player signs in with Google and the user is registered. The cloud user id, and the device id
    // the registration was signed with.
    std::pair<std::string, std::string> SignInAndRegister(e2e_test::Installation& device, std::int32_t seed) {
        run.Open(device);
        webrequest_test::CoreOverPeerFakes fakes;
        // The request core gets its own set of fakes, so the installation's device id is copied
        // over; without it the two runs would not register under their own ids. This and the next
        // two settings come before the core is made from the fakes.
        fakes.systemInfo->deviceId = device.fakes.systemInfo->deviceId;
        fakes.fixedDeviceProviders = false;
        fakes.random->answers = {seed};
        const auto interceptor = webrequest_test::MakeCoreOverPeer(peer.BaseUrl(), fakes);
        const auto factory = std::make_shared<Api::RequestFactory>(interceptor);
        // New and empty on each call, and shared by the sign-in, Google and user modules, so the
        // second device starts with nothing the first one stored.
        const auto secrets = std::make_shared<platform::InMemoryProtectedStorage>();
        const auto cloud = CS::CloudSynchronizableSystemBuilder(fakes.repository, analytics, application).BuildSystem();
        const auto devices = DS::DeviceSynchronizationSystemBuilder(
                                 factory, push, fakes.repository, cloud->cloudSynchronizer, targeting, fakes.systemInfo,
                                 std::make_shared<VantrelModules::VantrelCloud::DeviceRegistratorPropertyInjector>(interceptor),
                                 fakes.installId, analytics, interceptor, clock)
                                 .BuildSystem();
        const auto repository = std::make_shared<EAS::ExternalAccountRepository>(std::make_shared<EAS::AccountState>(accountTypes),
                                                                                 std::make_shared<facade_test::QuietExternalAnalytics>());
        const auto signin = GSI::OAuthSigninFactory::Create(
            GSI::GoogleSigninSetupData{"1234-abc.apps.example.com", "openid email profile", "https://accounts.example.com"}, secrets);
        const GS::GoogleSynchronizationSystemBuilder google(repository, signin, cloud->cloudSynchronizer, lifeCycle, secrets);
        const auto users = US::UserSynchronizationSystemBuilder(factory, cloud->cloudSynchronizer, fakes.repository, fakes.contextDecorator,
                                                                repository, notification, analytics, secrets)
                               .BuildSystem();
        webrequest_test::PumpPoolUntilIdle();

        // Starts as false, so a login that ends without setting a result fails the expectation
        // below. That expectation does not stop the run: registration is still attempted.
        Fibers::EnumeratorResult<bool> signedIn(false);
        webrequest_test::RunOverPeer(repository->PerformLogin("google", signedIn));
        EXPECT_TRUE(signedIn.value());
        Fibers::EnumeratorResult<std::shared_ptr<UR::SynchronizeResult>> registered;
        webrequest_test::RunOverPeer(users->userRegistrator->CreateOrUpdateUser(UR::CreateOrUpdateUserOptions{false}, registered));
        // The outcome is read from the user cache; the result object of the registration is not
        // examined.
        const US::CloudUserPtr user = users->userCache->GetUser();
        std::string deviceUid;
        // The peer serves both runs, so its log can hold the earlier device's registration too.
        // Each match overwrites the last, leaving the newest: after the tablet's run, the tablet's
        // id.
        for (const auto& request : peer.Requests()) {
            if (request.path != GameWebServicePeer::kUserCreateOrUpdatePath) continue;
            const JSON::HashtablePtr body = JSON::MiniJSON::jsonDecode(request.body).tryHashtable();
            const JSON::HashtablePtr context = body ? body->getHashtable("context") : nullptr;
            if (context) deviceUid = context->getString("deviceUid");
        }
        // Fibers are stopped while the modules they may use are still alive, and before the
        // installation is closed.
        Fibers::FiberCtrl::TerminateAll();
        run.Close();
        // "none" stands for a missing user or cloud id; the device id stays empty when no
        // registration carried a context.
        return {user && user->CloudId ? *user->CloudId : std::string("none"), deviceUid};
    }

    core::reflection::ScopedRegistry registry;
    std::shared_ptr<synccloud_test::FakeApplication> application = std::make_shared<synccloud_test::FakeApplication>();
    std::shared_ptr<synccloud_test::FakeClock> clock = std::make_shared<synccloud_test::FakeClock>();
    std::shared_ptr<synccloud_test::FakePush> push = std::make_shared<synccloud_test::FakePush>();
    std::shared_ptr<VantrelModules::VantrelCloud::TargetingParameters::TargetingParametersHandler> targeting =
        std::make_shared<VantrelModules::VantrelCloud::TargetingParameters::TargetingParametersHandler>();
    std::shared_ptr<FakeAccountTypes> accountTypes = std::make_shared<FakeAccountTypes>();
    std::shared_ptr<EAS::RecordingUserNotification> notification = std::make_shared<EAS::RecordingUserNotification>();
    std::shared_ptr<facade_test::FakeLifeCycle> lifeCycle = std::make_shared<facade_test::FakeLifeCycle>();
};

TEST_F(GoogleSigninTwoDevicesEndToEnd, TheSameGooglePersonIsTheSameCloudUserOnASecondDevice) {
    e2e_test::Installation phone((root / "phone").string(), "device-phone", peer.BaseUrl());
    e2e_test::Installation tablet((root / "tablet").string(), "device-tablet", peer.BaseUrl());
    const auto [first, firstDevice] = SignInAndRegister(phone, 42);
    const auto [second, secondDevice] = SignInAndRegister(tablet, 43);
    // Two failed registrations would both give "none" and compare equal, so this is checked first.
    ASSERT_NE(first, "none");
    EXPECT_EQ(second, first);
    EXPECT_NE(secondDevice, firstDevice) << "registered from two devices";
    // Ties the shared id to the plug-in's default account, which neither run changes, and not
    // merely to the two answers agreeing.
    EXPECT_EQ(peer.UserIdOf(platform::android::OAuthPlugin::Account{}.subject), first);
}

}  // namespace google_two_devices_test
