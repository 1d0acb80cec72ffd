// The account facade over the loopback game web service with the Google account composed as
// start-up composes it, over the OAuth plug-in stand-in: a login through the plug-in registers the
// Google person as the cloud user.
#include "platform/android/OAuthPlugin.h"
#include "services/accounts/google/GoogleExternalAccount.h"
#include "services/accounts/google/OAuthSignin.h"
#include "tests/services/accounts/FacadeOverPeer.h"

namespace google_over_peer_test {

using namespace facade_over_peer_test;
namespace GS = VantrelModules::GoogleSynchronization;
namespace GSI = VantrelModules::GoogleSignin;
using platform::android::OAuthPlugin;

class GoogleOverPeerTest : public FacadeOverPeerTest {
protected:
    // The external accounts with the Google account alone, composed over this device's records.
    void BeforeComposingUsers() override {
        NewRepository();
        signin = GSI::OAuthSigninFactory::Create(GSI::GoogleSigninSetupData{"1234-abc.apps.example.com", "openid email profile",
                                                                            "https://accounts.example.com"},
                                                 protectedStorage);
        googleModule = std::make_unique<GS::GoogleSynchronizationSystemBuilder>(repository, signin, cloud->cloudSynchronizer, lifeCycle,
                                                                                protectedStorage);
    }

    std::shared_ptr<GSI::OAuthSignin> signin;
    std::unique_ptr<GS::GoogleSynchronizationSystemBuilder> googleModule;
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
