// The stand-in external sign-in over the cloud user's module and the loopback game web service:
// the named player is the device's cloud user from the first synchronisation, without a
// registration, and its requests are signed with the secret the service issued.
#include "game/accounts/StandInExternalSignIn.h"

#include "tests/services/accounts/user/UserOverPeer.h"

namespace standin_signin_test {

using namespace user_over_peer_test;
namespace Accounts = Fablewick::Accounts;

class StandInExternalSignInTest : public UserOverPeerTest {
protected:
    void BeforeComposingUsers() override {
        peer.IssueAuthSecret("map-player", "secret-1");
        signIn = std::make_shared<Accounts::StandInSignIn>(Named());
        system = std::static_pointer_cast<Accounts::StandInExternalSignInSystem>(
            Accounts::StandInExternalSignInSystemBuilder(signIn, repository, repository, protectedStorage).Build());
    }
    virtual Accounts::StandInSignIn Named() const { return {"map-player", "secret-1"}; }

    std::shared_ptr<Accounts::StandInSignIn> signIn;
    std::shared_ptr<Accounts::StandInExternalSignInSystem> system;
};

TEST_F(StandInExternalSignInTest, TheNamedPlayerIsTheCloudUserWithoutARegistration) {
    ASSERT_NE(system->account, nullptr);
    EXPECT_EQ(repository->GetLoggedInAccountType(), Accounts::StandInExternalAccount::kAccountType);
    ASSERT_TRUE(Synchronize());
    EXPECT_EQ(CountOf(GameWebServicePeer::kUserCreateOrUpdatePath), 0) << "what is stored is what a registration would send";
    EXPECT_EQ(CountOf(GameWebServicePeer::kUserLogoutFromDevicePath), 0) << "the checker keeps the user";
    const US::CloudUserPtr user = users->userCache->GetUser();
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->CloudId, "map-player");
    EXPECT_EQ(user->AccountType, Accounts::StandInExternalAccount::kAccountType);

    // The logout from the device is signed as the user: the service accepts it only with its secret.
    Clear();
    EXPECT_EQ(acceptedLogouts.load(), 1);
    EXPECT_EQ(users->userCache->GetUser(), nullptr);
}

class NobodyNamedTest : public StandInExternalSignInTest {
protected:
    Accounts::StandInSignIn Named() const override { return {}; }
};

TEST_F(NobodyNamedTest, NothingIsSignedInOrStored) {
    EXPECT_EQ(system->account, nullptr);
    EXPECT_EQ(repository->GetRegisteredAccountTypes().size(), 1u) << "only the test's own account";
    EXPECT_FALSE(repository->IsSessionValid());
    ASSERT_TRUE(Synchronize());
    EXPECT_EQ(users->userCache->GetUser(), nullptr);
    EXPECT_EQ(CountOf(GameWebServicePeer::kUserCreateOrUpdatePath), 0);
}

}  // namespace standin_signin_test
