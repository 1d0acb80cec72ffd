// The account facade over the loopback game web service with the Google account composed as
// start-up composes it, over the OAuth plug-in stand-in: a login through the plug-in registers the
// Google person as the cloud user.
#include "platform/android/OAuthPlugin.h"
#include "services/accounts/AccountSystem.h"
#include "services/accounts/google/GoogleExternalAccount.h"
#include "services/accounts/google/OAuthSignin.h"
#include "services/accounts/profile/ProfileSynchronization.h"
#include "services/sync/cloud/friends/FriendsSynchronization.h"
#include "tests/services/accounts/AccountFacadeFakes.h"
#include "tests/services/accounts/user/UserOverPeer.h"

namespace google_over_peer_test {

using namespace user_over_peer_test;
namespace AM = VantrelModules::AccountModule;
namespace PS = VantrelModules::ProfileSynchronization;
namespace FS = VantrelModules::FriendsSynchronization;
namespace GS = VantrelModules::GoogleSynchronization;
namespace GSI = VantrelModules::GoogleSignin;
using platform::android::OAuthPlugin;

class GoogleOverPeerTest : public UserOverPeerTest {
protected:
    void SetUp() override {
        UserOverPeerTest::SetUp();
        PS::RegisterAccountsProfileTypes(registry.Get());
        AM::RegisterAccountsTypes(registry.Get());
        peer.ServeProfiles();
        spinner->journal = sessionHandler->journal = journal;
        ComposeFacade();
    }

    void BeforeComposingUsers() override { ComposeGoogle(); }

    // The external accounts with the Google account alone, over what this device stores.
    void ComposeGoogle() {
        accountTypes->Enable("google");
        repository = std::make_shared<EAS::ExternalAccountRepository>(std::make_shared<EAS::AccountState>(accountTypes),
                                                                      std::make_shared<facade_test::QuietExternalAnalytics>());
        signin = GSI::OAuthSigninFactory::Create(GSI::GoogleSigninSetupData{"1234-abc.apps.example.com", "openid email profile",
                                                                            "https://accounts.example.com"},
                                                 protectedStorage);
        googleModule = std::make_unique<GS::GoogleSynchronizationSystemBuilder>(repository, signin, cloud->cloudSynchronizer, lifeCycle,
                                                                          protectedStorage);
    }

    void ComposeFacade() {
        friends = FS::FriendsSynchronizationSystemBuilder(factory, cloud->cloudSynchronizer).BuildSystem();
        profiles = PS::ProfileSynchronizationSystemBuilder(cloud->cloudSynchronizer, factory, analytics).BuildSystem();
        system = AM::AccountSystemBuilder(repository, spinner, users->userRegistrator, users->userState, users->userCache, users->userEvents,
                                          device->deviceCache, device->deviceState, device->deviceRegistrator, friends->friendsCache,
                                          friends->friendsEvents, friends->friendsDataDownloader, profiles->ProfileAccess,
                                          users->UserDeletion, analytics, notice, interceptor, lifeCycle, cloud->cloudSynchronizer,
                                          sessionHandler)
                     .BuildSystem();
        account = std::dynamic_pointer_cast<AM::Account>(system->account);
        watch.Clear();
        watch += account->LoggedIn().Subscribe([this] { raised.push_back("LoggedIn"); });
    }

    bool Login() {
        Fibers::EnumeratorResult<bool> result(false);
        Run(account->DoLogin("google", result));
        return result.value();
    }

    std::shared_ptr<std::vector<std::string>> journal = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<facade_test::FakeSpinner> spinner = std::make_shared<facade_test::FakeSpinner>();
    std::shared_ptr<facade_test::FakeRest> sessionHandler = std::make_shared<facade_test::FakeRest>();
    std::shared_ptr<facade_test::RecordingNotice> notice = std::make_shared<facade_test::RecordingNotice>();
    std::shared_ptr<facade_test::FakeLifeCycle> lifeCycle = std::make_shared<facade_test::FakeLifeCycle>();
    std::shared_ptr<GSI::OAuthSignin> signin;
    std::unique_ptr<GS::GoogleSynchronizationSystemBuilder> googleModule;
    std::shared_ptr<FS::FriendsSynchronizationSystem> friends;
    std::shared_ptr<PS::ProfileSynchronizationSystem> profiles;
    std::shared_ptr<AM::AccountSystem> system;
    std::shared_ptr<AM::Account> account;
    engine::Subscriptions watch;
    std::vector<std::string> raised;
};

TEST_F(GoogleOverPeerTest, ALoginThroughThePlugInRegistersTheGooglePersonAndASecondLoginGetsTheSameUser) {
    const OAuthPlugin::Account person = OAuthPlugin::Current().account;
    ASSERT_TRUE(Login());
    EXPECT_EQ(raised, std::vector<std::string>{"LoggedIn"});
    EXPECT_GE(OAuthPlugin::Current().Count("PerformTokenExchange"), 1);
    const std::optional<std::string> userId = peer.UserIdOf(person.subject);
    ASSERT_TRUE(userId) << "registered under the Google subject";
    EXPECT_EQ(account->GetCloudUser().CloudId, *userId);
    EXPECT_TRUE(account->IsUserLoggedIn());
    EXPECT_TRUE(account->IsLoggedInToPlatform("google"));
    EXPECT_TRUE(account->IsPlatformSupported("google"));
    EXPECT_FALSE(account->IsPlatformSupported("apple")) << "no Apple account on Android";
    const JSON::HashtablePtr body = LastBody(GameWebServicePeer::kUserCreateOrUpdatePath);
    ASSERT_NE(body, nullptr);
    EXPECT_NE(body->find("context"), nullptr);

    // Signed out, nothing of the sign-in is left on the device; the same person signs in again.
    Fibers::EnumeratorResult<bool> loggedOut(false);
    Run(account->DoLogout(loggedOut, std::nullopt));
    ASSERT_TRUE(loggedOut.value());
    EXPECT_EQ(protectedStorage->Get(GS::GoogleSigninStorage::kIdTokenKey), std::nullopt);
    EXPECT_EQ(protectedStorage->Get(GSI::AuthenticationStorage::kProtectedKey), std::nullopt);
    ASSERT_FALSE(account->IsUserLoggedIn());
    raised.clear();
    ASSERT_TRUE(Login());
    EXPECT_EQ(raised, std::vector<std::string>{"LoggedIn"});
    EXPECT_EQ(CountOf(GameWebServicePeer::kUserCreateOrUpdatePath), 2);
    EXPECT_EQ(account->GetCloudUser().CloudId, *userId) << "the same cloud user for the same Google person";
}

}  // namespace google_over_peer_test
