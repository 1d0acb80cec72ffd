// The repository of external accounts: registration, which account is current, the sign-in
// refusals in their order, sign-out, and what each reports to analytics.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "core/logging/Log.h"
#include "core/reflection/Registry.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/json/MiniJSON.h"
#include "services/accounts/external/RegisterAccountsExternalTypes.h"
#include "services/accounts/external/DetachedFacebookAccount.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "tests/core/logging/RecordingTransport.h"
#include "tests/services/accounts/AccountFakes.h"
#include "tests/services/sync/cloud/SyncFakes.h"

namespace external_repository_test {

using namespace accounts_test;
using VantrelModules::VantrelLogging::Log;
namespace DFA = VantrelModules::DetachedFacebookAccount;

// Writes each call as name=value, for example "user_registered=google", so a test can compare
// plain strings. A value that is not a string appears as "?", which matches no expected entry.
class RecordingExternalAnalytics : public VantrelModules::Analytics::IExternalAnalytics {
public:
    void RegisterListener(std::shared_ptr<VantrelModules::Analytics::IExternalAnalyticsListener>) override {}
    void Track(const std::string& eventName, const VantrelModules::Analytics::ExternalValue& value) override {
        // Gives null when the variant holds another type, where std::get would throw.
        const std::string* text = std::get_if<std::string>(&value);
        tracked.push_back(eventName + "=" + (text ? *text : std::string("?")));
    }
    std::vector<std::string> tracked;
};

// The real repository over fake accounts, with recorders for the log and for both analytics. A
// test registers accounts, sets their state directly and then asks the repository, so every answer
// under test is the repository's own.
class RepositoryTest : public ::testing::Test {
protected:
    void SetUp() override { Log::AddTransport(log); }
    void TearDown() override { Log::RemoveTransport(log); }

    // Returns the fake so that the test can steer it after registration. The exception for a type
    // that is already registered passes through to the caller.
    std::shared_ptr<FakeAccount> Register(const std::string& type) {
        auto account = std::make_shared<FakeAccount>(type);
        repository->RegisterExternalAccount(account);
        return account;
    }
    // A detached identity kept on the device, registered as the composer does.
    void RegisterKeptFacebookIdentity() {
        // The record is stored before the composer runs, since the account it registers reads what
        // is on the device.
        DFA::PersistableStateContainer kept;
        kept.UserMe = DFA::FacebookUser{"Old Face", "Old", "Face", {}, {}, "fb-1", true, {}};
        // A friend is kept along with the user so that a test can show it is left out of
        // GetFriendsUsers.
        kept.UserFriends.push_back(DFA::FacebookUser{"Friend", {}, {}, {}, {}, "fb-2", true, {}});
        Store(kept);
        DFA::DetachedFacebookAccountSystemComposer composer(repository);
    }
    // Saves through the same serialised, signed entry that the composer opens; another domain or
    // key would leave the account without a user.
    static void Store(const DFA::PersistableStateContainer& kept) {
        VantrelModules::VantrelPrefs::LocalStorageJSONObject<DFA::PersistableStateContainer>(
            std::make_shared<VantrelModules::VantrelPrefs::SignedPrefString>(DFA::DetachedFacebookAccountSystemComposer::STORAGE_DOMAIN,
                                                                            DFA::DetachedFacebookAccountSystemComposer::STORAGE_KEY))
            .Save(kept);
    }
    bool Login(const std::string& type) {
        Fibers::EnumeratorResult<bool> result;
        // RunToEnd finishes the whole routine before the result is read, so the value is the final
        // one.
        RunToEnd(repository->PerformLogin(type, result));
        return result.value();
    }

    engine::Engine eng;
    synccloud_test::PrefsScope prefs;
    std::shared_ptr<logging_test::RecordingTransport> log = std::make_shared<logging_test::RecordingTransport>();
    std::shared_ptr<VantrelModules::Analytics::RecordingAnalytics> analytics = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<RecordingExternalAnalytics> externalAnalytics = std::make_shared<RecordingExternalAnalytics>();
    std::shared_ptr<FakeAccountTypes> accountTypes = std::make_shared<FakeAccountTypes>();
    // Declared last because its initialiser uses accountTypes, analytics and externalAnalytics,
    // and members are initialised in the order of declaration. Moved above them, it would read
    // pointers that are not yet constructed.
    std::shared_ptr<EAS::ExternalAccountRepository> repository = std::make_shared<EAS::ExternalAccountRepository>(
        std::make_shared<EAS::AccountState>(accountTypes), std::make_shared<EAS::Analytics::AnalyticsReporter>(analytics, externalAnalytics));
};

TEST_F(RepositoryTest, ASecondAccountOfATypeIsRefusedAndTheRegisteredListIsACopy) {
    // With no accounts there is nothing to wait for, so the answer is true and start-up is not
    // held up.
    EXPECT_TRUE(repository->AreAllInitialized()) << "nothing registered";
    Register("google");
    // Caught by hand and not with a throw macro so that the text can be checked as well; FAIL
    // covers the case where nothing is thrown.
    try {
        Register("google");
        FAIL() << "a second google account was registered";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "External account type of google already registered!");
    }
    // Adding to the returned list must not register anything: the copy grows to 2 while the
    // repository still reports 1 account and no "apple".
    std::vector<std::shared_ptr<EAS::IExternalAccount>> copy = repository->GetRegisteredAccountTypes();
    copy.push_back(std::make_shared<FakeAccount>("apple"));
    EXPECT_EQ(repository->GetRegisteredAccountTypes().size(), 1u);
    EXPECT_FALSE(repository->IsAccountTypeSupported("apple"));

    auto apple = Register("apple");
    // A single account that is not ready is enough: google is initialised, apple is not, and the
    // answer is false.
    apple->initialized = false;
    EXPECT_FALSE(repository->AreAllInitialized());
}

TEST_F(RepositoryTest, ALiveSignInWinsOverTheKeptIdentityWhichIsCurrentOnlyAlone) {
    // Both accounts have a user in the first half, so the choice of google is a real preference
    // and not the lack of an alternative.
    auto google = Register("google");
    RegisterKeptFacebookIdentity();

    google->SignIn("g-1");
    EXPECT_EQ(repository->GetLoggedInAccountType(), "google");
    EXPECT_FALSE(repository->IsAccountDetached());
    EXPECT_EQ(repository->GetUser()->Id, "g-1");

    // Only the session ends; google keeps its user. The repository decides by the valid session,
    // so the kept identity becomes current even though g-1 is still there.
    google->sessionValid = false;
    EXPECT_EQ(repository->GetLoggedInAccountType(), "facebook");
    EXPECT_TRUE(repository->IsAccountDetached());
    EXPECT_TRUE(repository->IsSessionValid());
    EXPECT_EQ(repository->GetUser()->DisplayName, "Old Face");
    EXPECT_TRUE(repository->GetFriendsUsers().empty()) << "the kept friends are not used";
}

TEST_F(RepositoryTest, AValidSessionOnAnUnsupportedPlatformIsNeverCurrent) {
    auto apple = Register("apple");
    apple->SignIn("a-1");
    // The user and the session stay valid, so the platform check alone keeps the account from
    // being current.
    apple->supported = false;
    EXPECT_EQ(repository->GetLoggedInAccountType(), std::nullopt);
    EXPECT_FALSE(repository->HasValidUser());
    EXPECT_EQ(repository->GetUser(), nullptr);
    EXPECT_TRUE(repository->IsAccountTypeSupported("apple")) << "registered, whatever the platform";
}

// The refusals come in a fixed order: no accounts at all, type not registered, type not supported
// on the platform, type not enabled. Each stops the sign-in with its own message before the
// account is called.
TEST_F(RepositoryTest, ARefusedSignInLogsWhyNeverStartsAndStaysFalse) {
    struct Case {
        const char* what;
        bool registerGoogle;
        bool supported;
        std::optional<bool> enabled;  // the "AccountTypes" entry; none: no entry
        bool noSection;
        const char* type;
        const char* message;
    };
    // Each row passes the checks ahead of the one it aims at. The "not supported here" row, for
    // example, registers and enables google, so only the platform can refuse it. The last three
    // rows share one message: a missing entry, a false entry and a missing section all count as
    // disabled.
    const Case cases[] = {
        {"nothing registered", false, true, true, false, "google", "No external account types registered!"},
        {"type not registered", true, true, true, false, "apple", "External account type of apple not registered!"},
        {"not supported here", true, false, true, false, "google", "External account type of google not supported!"},
        {"no entry", true, true, std::nullopt, false, "google", "External account type of google is disabled from live-ops configuration!"},
        {"disabled", true, true, false, false, "google", "External account type of google is disabled from live-ops configuration!"},
        {"no section", true, true, true, true, "google", "External account type of google is disabled from live-ops configuration!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new repository for each row, since registering google twice in the same one throws.
        repository = std::make_shared<EAS::ExternalAccountRepository>(std::make_shared<EAS::AccountState>(accountTypes),
                                                                      std::make_shared<EAS::Analytics::AnalyticsReporter>(analytics, externalAnalytics));
        // A new section as well, so that an entry enabled by one row does not carry over into the
        // "no entry" row.
        accountTypes->section = std::make_shared<EAS::Configuration::ExternalAccountsSynchronizationConfiguration>();
        if (c.enabled) accountTypes->Enable("google", *c.enabled);
        // Set after Enable, so the entry made for this row is dropped along with the section.
        if (c.noSection) accountTypes->section = nullptr;
        std::shared_ptr<FakeAccount> google;
        if (c.registerGoogle) {
            google = Register("google");
            google->supported = c.supported;
            google->SignIn("g-1");
            // The user stays but the session is over, as for someone who has to sign in again.
            // With nextUser set, a sign-in that did start would have a user to return, and the
            // logins counter would show it.
            google->sessionValid = false;
            google->nextUser = google->user;
        }
        // Leaves only the lines of the sign-in itself for the two counts below.
        log->lines.clear();
        EXPECT_FALSE(Login(c.type));
        EXPECT_EQ(log->Count(c.message), 1);
        // Exactly one line in all, so the first check that fails ends the attempt and later ones
        // add no message of their own.
        EXPECT_EQ(log->Messages("ExternalAccountsSynchronization").size(), 1u);
        if (google) {
            EXPECT_EQ(google->logins, 0) << "the sign-in never started";
        }
        // The recorder is shared by all the rows and not cleared, so this also covers the rows
        // before it.
        EXPECT_TRUE(analytics->events.empty());
    }
}

TEST_F(RepositoryTest, ASignInReportsTheRegisteredUserToBothAnalytics) {
    // A disabled entry for another type sits beside google's, so the check has to go by the
    // requested type.
    accountTypes->Enable("facebook", false);
    accountTypes->Enable("google");
    auto google = Register("google");
    google->nextUser = std::make_shared<EAS::ExternalUser>();
    google->nextUser->Id = "g-1";
    google->nextUser->AccountType = "google";

    EXPECT_TRUE(Login("google"));
    EXPECT_EQ(analytics->Names(), std::vector<std::string>{"externalUserRegistered"});
    EXPECT_EQ(analytics->events[0].Param("AccountType"), "google");
    // The same registration goes to the second recorder under its own event name, with the account
    // type as a plain string.
    EXPECT_EQ(externalAnalytics->tracked, std::vector<std::string>{"user_registered=google"});

    // An account that reports success without a user breaks its contract: nobody is reported.
    auto apple = Register("apple");
    accountTypes->Enable("apple");
    apple->loginSucceedsWithoutUser = true;
    // The result is passed on as the account gave it; only the report is skipped, so the event
    // count stays at 1 from the google sign-in.
    EXPECT_TRUE(Login("apple"));
    EXPECT_EQ(analytics->events.size(), 1u);
}

TEST_F(RepositoryTest, ALogoutReportsTheUserTakenBeforeTheAccountLetGoOfIt) {
    auto google = Register("google");
    google->SignIn("g-1");
    Fibers::EnumeratorResult<bool> result;
    // No type is named in the options, so the logout goes to the current account, here google.
    RunToEnd(repository->PerformLogout(EAS::LogoutOptions{false, std::nullopt}, result));
    EXPECT_TRUE(result.value());
    // The account receives the caller's choice unchanged: false in the options arrives as
    // everywhere=false.
    EXPECT_EQ(google->logouts, std::vector<std::string>{"logout everywhere=false"});
    ASSERT_EQ(analytics->Names(), std::vector<std::string>{"externalUserDeregistered"});
    // The event still carries the type although the account has no user by now, so the user has to
    // be read before the logout runs.
    EXPECT_EQ(analytics->events[0].Param("AccountType"), "google");

    // Nothing current now: nothing to log out of, nothing reported.
    Fibers::EnumeratorResult<bool> none(true);
    RunToEnd(repository->PerformLogout(EAS::LogoutOptions::Default, none));
    EXPECT_FALSE(none.value());
    EXPECT_EQ(analytics->events.size(), 1u);
}

TEST_F(RepositoryTest, ASilentLogoutOfANamedTypeWithoutAUserReportsTheClientError) {
    auto google = Register("google");
    auto apple = Register("apple");
    google->SignIn("g-1");
    Fibers::EnumeratorResult<bool> result;
    // A named type takes precedence over the current account: google is signed in, yet apple is
    // the one logged out and google is not touched.
    RunToEnd(repository->PerformSilentLogout(EAS::LogoutOptions{false, std::string("apple")}, result));
    // Having no user does not stop the logout, which runs and succeeds. It only changes the report
    // from a deregistration to a client error.
    EXPECT_TRUE(result.value());
    EXPECT_EQ(apple->logouts, std::vector<std::string>{"silent everywhere=false"});
    EXPECT_TRUE(google->logouts.empty());
    ASSERT_EQ(analytics->Names(), std::vector<std::string>{"clientError"});
    EXPECT_EQ(analytics->events[0].Param("errorName"), "ExternalUserLogoutExternallyNoUser");

    // With the default options the target is the current account again. google has a user, so the
    // silent form of the deregistration event is reported with its type.
    RunToEnd(repository->PerformSilentLogout(EAS::LogoutOptions::Default, result));
    ASSERT_EQ(analytics->events.size(), 2u);
    EXPECT_EQ(analytics->events[1].EventName, "externalUserDeregisteredExternally");
    EXPECT_EQ(analytics->events[1].Param("AccountType"), "google");

    // An account with no user again, this time through the ordinary logout, which reports an error
    // name different from the silent one.
    Register("facebook");
    RunToEnd(repository->PerformLogout(EAS::LogoutOptions{true, std::string("facebook")}, result));
    EXPECT_EQ(analytics->events.back().Param("errorName"), "ExternalUserLogoutNoUser");
}

TEST_F(RepositoryTest, APlatformLogoutIsRaisedWithTheAccountsType) {
    auto google = Register("google");
    auto apple = Register("apple");
    std::vector<std::string> raised;
    // One subscription covers all the accounts. raised is declared first and so outlives the
    // subscription whose handler writes to it.
    engine::Subscription subscription = repository->AccountLoggedOut().Subscribe([&](const std::string& type) { raised.push_back(type); });
    // The account's own notice carries no type; the repository adds the type of the account it
    // came from, which is how a listener tells them apart.
    apple->loggedOut();
    google->loggedOut();
    EXPECT_EQ(raised, (std::vector<std::string>{"apple", "google"}));
}

}  // namespace external_repository_test

namespace external_repository_test {

// The shipped "AccountTypes" section, read by its registered keys: Google and Apple may sign in,
// the legacy Facebook identity may not.
TEST(ShippedAccountTypesTest, GoogleAndAppleAreOnAndFacebookIsOff) {
    ::JsonSerializer::Reset();
    // The types have to be registered before the decode further down, which maps the JSON keys to
    // fields through them. The scope keeps the registration within this test.
    core::reflection::ScopedRegistry registry;
    EAS::RegisterAccountsExternalTypes(registry.Get());
    std::ifstream file(std::string(BUBBLES_DATA_DIR) + "/Configuration/configuration.json", std::ios::binary);
    // Stops at once if the file cannot be opened, instead of failing later on an empty document.
    ASSERT_TRUE(file);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto document = VantrelModules::JSON::MiniJsonExtensions::hashtableFromJson(text);
    ASSERT_NE(document, nullptr);
    // The fake only carries the decoded section to AccountState, so the answers below come from
    // the shipped values and not from Enable.
    auto types = std::make_shared<FakeAccountTypes>();
    // The decoder takes text, so the one section is picked out of the parsed document, written
    // back to JSON and decoded into its type. The rest of the configuration needs no registered
    // types this way.
    types->section = JsonSerializer::Decode<std::shared_ptr<EAS::Configuration::ExternalAccountsSynchronizationConfiguration>>(
        VantrelModules::JSON::MiniJsonExtensions::toJson(
            document->get(EAS::Configuration::ExternalAccountsSynchronizationConfiguration::SectionName)));
    // Without a section every type counts as disabled, and the facebook check would then pass for
    // the wrong reason.
    ASSERT_NE(types->section, nullptr);
    EAS::AccountState state(types);
    EXPECT_TRUE(state.IsAccountTypeEnabled("google"));
    EXPECT_TRUE(state.IsAccountTypeEnabled("apple"));
    EXPECT_FALSE(state.IsAccountTypeEnabled("facebook"));
    // Differs from the enabled "google" only in its capital letter, so the sign-in code must use
    // the exact lower-case type.
    EXPECT_FALSE(state.IsAccountTypeEnabled("Google")) << "types are compared exactly";
    ::JsonSerializer::Reset();
}

}  // namespace external_repository_test
