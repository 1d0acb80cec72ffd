// The kept legacy Facebook identity: what it answers, that it refuses to sign in, and that a
// logout forgets it for good.
#include <gtest/gtest.h>

#include "core/logging/Log.h"
#include "services/accounts/external/DetachedFacebookAccount.h"
#include "tests/core/logging/RecordingTransport.h"
#include "tests/services/accounts/AccountFakes.h"
#include "tests/services/sync/cloud/SyncFakes.h"

namespace detached_facebook_test {

using namespace accounts_test;
namespace DFA = VantrelModules::DetachedFacebookAccount;
using VantrelModules::VantrelLogging::Log;

// KeepIdentity writes the stored record, Start composes the account over whatever is stored, and
// Entry looks at the record afterwards. The order matters: an identity has to be kept before Start
// for the account to find it.
class DetachedFacebookTest : public ::testing::Test {
protected:
    // Transports are registered statically, so TearDown has to take this one out again, or it
    // would go on receiving lines from later tests.
    void SetUp() override { Log::AddTransport(log); }
    void TearDown() override { Log::RemoveTransport(log); }

    // A separate object over the composer's own domain and key, so a test writes and checks the
    // very record the account uses.
    static std::shared_ptr<VantrelModules::VantrelPrefs::SignedPrefString> Entry() {
        return std::make_shared<VantrelModules::VantrelPrefs::SignedPrefString>(DFA::DetachedFacebookAccountSystemComposer::STORAGE_DOMAIN,
                                                                               DFA::DetachedFacebookAccountSystemComposer::STORAGE_KEY);
    }
    // What a start of the app finds: the composer registers the account over the stored record.
    std::shared_ptr<EAS::IExternalAccount> Start() {
        repository = std::make_shared<EAS::ExternalAccountRepository>(std::make_shared<EAS::AccountState>(accountTypes), nullptr);
        // The constructor does the registering; the composer itself is not needed afterwards.
        DFA::DetachedFacebookAccountSystemComposer composer(repository);
        // The repository is new, so the account just registered is the one at index 0. at() throws
        // if the composer registered nothing.
        return repository->GetRegisteredAccountTypes().at(0);
    }
    // The friends and permissions are there on purpose: the tests show that the account does not
    // offer the friend although the record has one.
    static void KeepIdentity() {
        Entry()->Save(R"({"cachedMe":{"name":"Old Face","first_name":"Old","last_name":"Face","username":"oface","gender":"x",)"
                      R"("id":"fb-1","installed":true,"email":"old@face.example"},"cachedFriends":[{"id":"fb-2"}],"cachedPermissions":["email"]})");
    }

    engine::Engine eng;
    synccloud_test::PrefsScope prefs;
    std::shared_ptr<logging_test::RecordingTransport> log = std::make_shared<logging_test::RecordingTransport>();
    std::shared_ptr<FakeAccountTypes> accountTypes = std::make_shared<FakeAccountTypes>();
    std::shared_ptr<EAS::ExternalAccountRepository> repository;
};

// With no record the account still registers, so the type is known, but it has no user and the
// repository reports no current account.
TEST_F(DetachedFacebookTest, WithoutAKeptIdentityItIsRegisteredButNeverCurrent) {
    const auto account = Start();
    EXPECT_EQ(account->AccountType(), "facebook");
    EXPECT_TRUE(repository->IsAccountTypeSupported("facebook"));
    EXPECT_FALSE(account->HasValidUser());
    EXPECT_FALSE(account->IsSessionValid());
    EXPECT_EQ(account->GetUser(), nullptr);
    EXPECT_EQ(repository->GetLoggedInAccountType(), std::nullopt);
}

TEST_F(DetachedFacebookTest, TheKeptIdentityIsTheUserWithoutTokenOrFriends) {
    KeepIdentity();
    const auto account = Start();
    ASSERT_TRUE(account->IsSessionValid());
    // Being detached is recognised by this interface and not by the account type's name.
    EXPECT_NE(dynamic_cast<EAS::IDetachedAccount*>(account.get()), nullptr);
    const auto user = account->GetUser();
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->DisplayName, "Old Face");
    EXPECT_EQ(user->FirstName, "Old");
    EXPECT_EQ(user->LastName, "Face");
    EXPECT_EQ(user->Id, "fb-1");
    EXPECT_EQ(user->Email, "old@face.example");
    EXPECT_EQ(user->AccessToken, std::nullopt);
    EXPECT_EQ(user->AccountType, "facebook");
    EXPECT_TRUE(account->GetFriendsUsers().empty());
}

TEST_F(DetachedFacebookTest, ASignInIsRefusedEvenWhenTheTypeIsEnabled) {
    KeepIdentity();
    // Enabling the type takes the configuration refusal out of the way, so the refusal seen here
    // is the account's own.
    accountTypes->Enable("facebook");
    Start();
    // Starts as true, so the false below shows that the refusal was written to it.
    Fibers::EnumeratorResult<bool> result(true);
    RunToEnd(repository->PerformLogin("facebook", result));
    EXPECT_FALSE(result.value());
    EXPECT_EQ(log->Count(DFA::DetachedFacebookAccount::kLoginRefused), 1);
    // Together with the count above: the refusal is the only line logged under this name.
    EXPECT_EQ(log->Messages("DetachedFacebookAccount").size(), 1u);
    EXPECT_TRUE(repository->IsSessionValid()) << "the identity is still kept";
}

TEST_F(DetachedFacebookTest, EitherLogoutForgetsTheIdentityAcrossARestart) {
    for (bool silent : {false, true}) {
        SCOPED_TRACE(silent ? "silent" : "everywhere");
        // Written anew on each pass, because the logout in the first pass erased the record the
        // second one needs.
        KeepIdentity();
        const auto account = Start();
        Fibers::EnumeratorResult<bool> result;
        if (silent) RunToEnd(account->DoSilentLogout(EAS::LogoutOptions{false, std::nullopt}, result));
        else RunToEnd(account->DoLogout(EAS::LogoutOptions{true, std::nullopt}, result));
        EXPECT_TRUE(result.value());
        EXPECT_EQ(account->GetUser(), nullptr);
        // The entry is removed altogether, not saved again without a user.
        EXPECT_FALSE(Entry()->Exists());
        // Composes a new repository and account over the same prefs, so this answer comes from
        // storage and not from the account's memory.
        EXPECT_FALSE(Start()->HasValidUser()) << "gone after a restart";
    }
}

}  // namespace detached_facebook_test
