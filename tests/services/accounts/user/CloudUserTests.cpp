// The cloud user on the device: the hash of what is registered, the first name, where the secret
// is kept (never in the preferences file or the log), what an old or damaged entry reads as, and
// the signing and context pieces over what is stored.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include "core/logging/Log.h"
#include "services/accounts/user/UserRegistrator.h"
#include "tests/core/logging/RecordingTransport.h"
#include "tests/services/accounts/AccountFakes.h"
#include "tests/services/sync/cloud/SyncFakes.h"

namespace cloud_user_test {

namespace US = VantrelModules::UserSynchronization;
namespace Api = VantrelModules::VantrelCloud::Api;
namespace fs = std::filesystem;

// The defaults for type and migration origin let the hash cases vary one part at a time.
Api::UserInformationDTO Info(std::string externalId, std::string token, std::vector<std::string> friends, std::string name,
                             std::optional<std::string> type = "google", std::optional<std::string> migrateFrom = std::nullopt) {
    Api::UserInformationDTO info;
    info.ExternalId = std::move(externalId);
    info.AccessToken = std::move(token);
    info.FriendIds = std::move(friends);
    info.DisplayName = std::move(name);
    info.AccountType = std::move(type);
    info.MigrateFromExternalId = std::move(migrateFrom);
    return info;
}

TEST(UserInfoHashTest, TheHashCoversIdTokenFriendsInOrderAndNameOnly) {
    US::UserInfoHashBuilder hash;
    const Api::UserInformationDTO base = Info("e1", "t1", {"f1", "f2"}, "Ann");
    // A literal digest pins the hash itself. The comparisons below would still pass if every hash
    // changed in the same way, but hashes already stored on devices would then no longer match.
    EXPECT_EQ(hash.BuildHash(base), "057553445eec1a88781ad7e0ea0da540e5e6a282");
    struct Case {
        const char* what;
        Api::UserInformationDTO other;
        bool same;
    };
    // The parts are joined with no separator, so "e1" with "t1" and "e" with "1t1" both give
    // "e1t1" and the same hash. Account type and migration origin are not part of it, and friends
    // count in the order given.
    const Case cases[] = {
        {"another account type", Info("e1", "t1", {"f1", "f2"}, "Ann", "apple"), true},
        {"a migration origin", Info("e1", "t1", {"f1", "f2"}, "Ann", "google", "old"), true},
        {"a character moved from the id to the token", Info("e", "1t1", {"f1", "f2"}, "Ann"), true},
        {"the friends reordered", Info("e1", "t1", {"f2", "f1"}, "Ann"), false},
        {"a new token", Info("e1", "t2", {"f1", "f2"}, "Ann"), false},
        {"a friend fewer", Info("e1", "t1", {"f1"}, "Ann"), false},
        {"another name", Info("e1", "t1", {"f1", "f2"}, "Anne"), false},
    };
    for (const Case& c : cases) EXPECT_EQ(hash.BuildHash(c.other) == hash.BuildHash(base), c.same) << c.what;
    Api::UserInformationDTO empty;
    EXPECT_EQ(hash.BuildHash(empty), "da39a3ee5e6b4b0d3255bfef95601890afd80709") << "missing parts add nothing";
}

TEST(CloudUserFirstNameTest, TheFirstWordCutToTheLimit) {
    struct Case {
        std::optional<std::string> displayName;
        std::size_t maxLength;
        std::string expected;
    };
    // The name ends at the first space, so a leading space gives an empty one. The limit then
    // counts characters, not bytes: "Maximiliana-Josephina" has 21 and loses its last letter at
    // 20, and "Zoë" fits a limit of 3 though it takes four bytes in UTF-8.
    const Case cases[] = {
        {"Ann Lee", 20, "Ann"},          {"Ann", 20, "Ann"},
        {" Ann", 20, ""},                {"Maximiliana-Josephina Lee", 20, "Maximiliana-Josephin"},
        {"Zoë  Two", 3, "Zoë"},          {"日本語の名前 x", 2, "日本"},
        {std::nullopt, 20, ""},          {"", 20, ""},
    };
    for (const Case& c : cases) {
        US::CloudUser user;
        user.DisplayName = c.displayName;
        EXPECT_EQ(user.GetFirstName(c.maxLength), c.expected) << c.displayName.value_or("(none)");
    }
}

class StoredUserTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(folder);
        // The store writes into the test's own folder, and the protected file lies beside it, so
        // both can be read back as files.
        eng.SetPlayerPrefs(std::make_shared<engine::PlayerPrefsStore>((folder / "playerprefs.dat").string()));
        VantrelModules::VantrelLogging::Log::AddTransport(log);
    }
    void TearDown() override {
        VantrelModules::VantrelLogging::Log::RemoveTransport(log);
        // With an error code remove_all does not throw, so a failed cleanup cannot fail the test.
        std::error_code error;
        fs::remove_all(folder, error);
    }
    // A new object on the same key at each call, so tests can read or overwrite the raw entry
    // without going through the handler.
    static std::shared_ptr<VantrelModules::VantrelPrefs::SignedPrefString> Entry() {
        return std::make_shared<VantrelModules::VantrelPrefs::SignedPrefString>("UserAccounts", "GeneralPersistedState");
    }
    // The handler as a start of the app makes it.
    std::shared_ptr<US::PersistedStateHandler> Start() {
        // Each call builds a new handler over the same entry and the same protected storage. What
        // a second one returns has therefore been read from storage, not from the first one's
        // memory.
        return std::make_shared<US::PersistedStateHandler>(
            std::make_shared<VantrelModules::VantrelPrefs::LocalStorageJSONObject<US::Persistance::PersistedState>>(Entry()),
            platform::ProtectedStorageBesidePrefs());
    }
    // The secret may be nullopt, which stands for a user whose entry survived while the secret did
    // not.
    static US::CloudUserPtr User(std::string id, std::optional<std::string> secret) {
        auto user = std::make_shared<US::CloudUser>();
        user->CloudId = std::move(id);
        user->ExternalId = "g-1";
        user->AccountType = "google";
        user->DisplayName = "Ann Lee";
        user->AuthSecret = std::move(secret);
        return user;
    }
    // Reads the raw bytes. A file that cannot be opened gives an empty string, in which any search
    // finds nothing, so check for content before relying on a failed search.
    std::string FileText(const std::string& name) const {
        std::ifstream in(folder / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool LogMentions(const std::string& text) const {
        for (const auto& line : log->lines) {
            if (line.message.find(text) != std::string::npos) return true;
        }
        return false;
    }

    // The process id and the test name keep runs side by side out of each other's files.
    fs::path folder = fs::temp_directory_path() / ("accounts-user-" + std::to_string(::getpid()) + "-" +
                                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
    engine::Engine eng;
    synccloud_test::PrefsScope prefs;
    std::shared_ptr<logging_test::RecordingTransport> log = std::make_shared<logging_test::RecordingTransport>();
};

TEST_F(StoredUserTest, TheSecretIsKeptInProtectedStorageAloneAndSurvivesARestart) {
    const std::string secret = "s3cr3t-of-the-user";
    {
        // The handler lives only in this block, so nothing below can be answered from its memory.
        auto handler = Start();
        handler->SetCachedUser(User("user-1", secret));
        handler->SetUserHash("hash");
        handler->SetPreviousExternalId("g-1");
    }
    // The entry has to be in the file before the search for the secret can mean anything; hence
    // also the check that the text is not empty.
    ASSERT_TRUE(eng.prefs().Save());
    const std::string prefsFile = FileText("playerprefs.dat");
    ASSERT_FALSE(prefsFile.empty());
    EXPECT_EQ(prefsFile.find(secret), std::string::npos) << "the preferences file holds the secret";
    // The secret is stored there but not as plain text: the search for it must fail, while the
    // restarted handler below still gets it back.
    EXPECT_EQ(FileText(platform::FileProtectedStorage::kFileName).find(secret), std::string::npos) << "readable in the protected file";
    EXPECT_FALSE(LogMentions(secret));

    const auto restarted = Start();
    const US::CloudUserPtr user = restarted->GetCachedUser();
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->CloudId, "user-1");
    // The user is put together from two places: the secret from protected storage, the rest from
    // the preferences entry.
    EXPECT_EQ(user->AuthSecret, secret);
    EXPECT_EQ(restarted->GetUserHash(), "hash");
    EXPECT_EQ(restarted->GetPreviousExternalId(), "g-1");

    // Storing no user also removes the secret from protected storage, so it does not outlive its
    // user.
    restarted->SetCachedUser(nullptr);
    EXPECT_EQ(platform::ProtectedStorageBesidePrefs()->Get(US::PersistedStateHandler::kAuthSecretKey), std::nullopt)
        << "no user, no secret kept";
}

TEST_F(StoredUserTest, AnOlderEntryWithTheSecretIsReadAndTheSecretMovesAtTheNextSave) {
    // The older form has authSecret inside the JSON. It is saved through the signed entry, so its
    // signature matches and only the layout is old.
    Entry()->Save(R"({"cloudUser":{"_id":"user-7","externalId":"g-7","accountType":"google","displayName":"Old",)"
                  R"("authSecret":"old-secret","pushEnabled":true},"cloudUserHash":"h","previousExternalId":"g-7"})");
    auto handler = Start();
    ASSERT_NE(handler->GetCachedUser(), nullptr);
    EXPECT_EQ(handler->GetCachedUser()->AuthSecret, "old-secret");
    EXPECT_TRUE(handler->GetCachedUser()->PushEnabled);

    // Setting the hash does not touch the user, but it saves the whole state, and that save takes
    // the secret out of the entry and into protected storage.
    handler->SetUserHash("h2");
    EXPECT_EQ(Entry()->Load().find("old-secret"), std::string::npos);
    EXPECT_EQ(platform::ProtectedStorageBesidePrefs()->Get(US::PersistedStateHandler::kAuthSecretKey), "old-secret");
    // A further start finds the secret in its new place.
    EXPECT_EQ(Start()->GetCachedUser()->AuthSecret, "old-secret");
}

TEST_F(StoredUserTest, ADamagedEntryReadsAsNoUser) {
    // A good entry comes first, because the first case leaves the text alone and changes only the
    // secret it is checked with.
    Start()->SetCachedUser(User("user-1", "secret"));
    struct Case {
        const char* what;
        std::function<void()> damage;
    };
    // The order matters: the last two cases overwrite the good entry the first one needs. They
    // save with the test's secret back in place, so their signatures match and it is the content
    // that is refused.
    const Case cases[] = {
        {"signed with another secret", [] { ::VantrelPrefsExtensions::SetGameSecretSource([] { return std::string("other"); }); }},
        {"not JSON", [] { Entry()->Save("{not json"); }},
        {"not an object", [] { Entry()->Save("[1,2]"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.damage();
        // Built after the damage, since a handler that had already read the user could still
        // answer from memory.
        const auto handler = Start();
        EXPECT_FALSE(handler->HasValidUser());
        EXPECT_EQ(handler->GetCachedUser(), nullptr);
        ::VantrelPrefsExtensions::SetGameSecretSource([] { return std::string("test-secret"); });
    }
}

TEST_F(StoredUserTest, SigningAndTheContextFollowWhatIsStored) {
    auto handler = Start();
    // Provider and decorator share the handler and are built once, so the cases also show that
    // they follow each change of the stored user.
    US::UserAuthenticationProvider provider(handler);
    US::ContextUserIdDecorator decorator(handler);
    EXPECT_EQ(provider.GetAuthorizationMode(), VantrelModules::VantrelCloud::RequestManagement::AuthenticationMode::User);
    struct Case {
        const char* what;
        US::CloudUserPtr user;
        bool available;
        std::string secret, key, value;
    };
    // Availability hangs on the secret alone: a user without an id still counts as available, and
    // one without a secret does not. The context key is empty only when there is no user; an empty
    // id keeps the key and gives an empty value.
    const Case cases[] = {
        {"nobody", nullptr, false, "", "", ""},
        {"a user with its secret", User("user-1", "s"), true, "s", "userId", "user-1"},
        {"a user whose secret is lost", User("user-1", std::nullopt), false, "", "userId", "user-1"},
        {"a user without an id", User("", "s"), true, "s", "userId", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        handler->SetCachedUser(c.user);
        EXPECT_EQ(provider.IsAvailable(), c.available);
        EXPECT_EQ(provider.GetSecretPart(), c.secret);
        EXPECT_EQ(decorator.GetKey(), c.key);
        EXPECT_EQ(decorator.GetValue(), c.value);
    }
}

}  // namespace cloud_user_test
