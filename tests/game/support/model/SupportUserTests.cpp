// Tests of the support user: its place per external account, what a restart finds, the name rules,
// the storage factory and damaged records.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/support/model/SupportUser.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "services/accounts/api/RecordingAccount.h"
#include "tests/game/support/model/SupportModelFakes.h"
#include "tests/runtime/config/TestSupport.h"

namespace support_user_test {

using namespace support_model_test;
using VantrelModules::AccountModule::CloudUser;
using VantrelModules::AccountModule::ExternalUser;
using VantrelModules::AccountModule::RecordingAccount;

// Checks where the support user's record is stored, what a restart reads back and how names are
// chosen and cut. Start begins a new process on the same simulated device and builds a new user,
// so whatever it then reads must have come from the stored preferences. The account object is
// shared by all users of a test, and tests change it to sign players in or give them a cloud name.
// The account's state when a user is constructed decides which record that user keeps.
class SupportUserTest : public ::testing::Test {
protected:
    SupportUserTest() : account(std::make_shared<RecordingAccount>()) { device.Start(); }

    // A new process on the same device.
    std::shared_ptr<US::User> Start() {
        device.Start();
        // Each user gets a storage factory of its own, so no storage object is carried over a
        // restart. The 50 is the name limit used by the name tests below.
        return std::make_shared<US::User>(std::make_shared<US::UserStorageFactory>(), account, 50);
    }
    // Sets only the external account and leaves the cloud user as it was, since the place of the
    // record depends on the external id alone.
    void SignInExternally(const std::string& id) {
        ExternalUser user;
        user.Id = id;
        account->externalUser = user;
    }

    SupportRegistry registry;
    config_test::Device device;
    std::shared_ptr<RecordingAccount> account;
};

TEST_F(SupportUserTest, AFreshInstallPrefersTranslationAndHasNoEmail) {
    auto user = Start();
    EXPECT_TRUE(user->PrefersTranslation());
    EXPECT_EQ(user->Email(), "");
    EXPECT_EQ(user->Name(), std::nullopt);
    EXPECT_EQ(user->StoredMessage(), std::nullopt);
    // Setting an e-mail changes neither what Email returns nor the stored preferences. The missing
    // key below also shows that the reads above did not create a record.
    user->SetEmail("a@b.c");
    EXPECT_EQ(user->Email(), "");
    EXPECT_FALSE(VantrelPrefStore::HasKey("UserSupport_User"));
}

// The external id goes between the two fixed parts of the key: "UserSupport" + "g-42" + "_User".
// Without an external account the middle is empty.
TEST_F(SupportUserTest, TheRecordIsNamedByTheExternalAccountAtConstruction) {
    struct Case {
        const char* what;
        std::optional<std::string> externalId;
        const char* place;
    };
    for (const Case& c : {Case{"no external account", std::nullopt, "UserSupport_User"},
                          Case{"signed in externally", "g-42", "UserSupportg-42_User"}}) {
        // Removes the external user of the previous case, so that each case starts from its own
        // sign-in state.
        account->externalUser.reset();
        if (c.externalId) SignInExternally(*c.externalId);
        auto user = Start();
        user->SetPrefersTranslation(false);
        EXPECT_TRUE(VantrelPrefStore::HasKey(c.place)) << c.what;
        EXPECT_NE(VantrelPrefStore::GetSignedString(c.place, "").find("\"translation\":false"), std::string::npos) << c.what;
        // Clear removes only the stored entry. The live object keeps its values, so the preference
        // set to false above still reads false.
        user->Clear();
        EXPECT_FALSE(VantrelPrefStore::HasKey(c.place)) << c.what;
        EXPECT_FALSE(user->PrefersTranslation()) << c.what << ": the record in memory stays";
    }
}

// The key is fixed in the constructor. Signing in afterwards does not move the record, so the name
// still goes to the entry without an id.
TEST_F(SupportUserTest, ALaterSignInKeepsTheRecordChosenAtConstruction) {
    auto user = Start();
    SignInExternally("g-7");
    user->SetName("Ann");
    EXPECT_TRUE(VantrelPrefStore::HasKey("UserSupport_User"));
    EXPECT_FALSE(VantrelPrefStore::HasKey("UserSupportg-7_User"));
    // After a restart the signed-in player reads another, fresh record.
    EXPECT_EQ(Start()->Name(), std::nullopt);
}

TEST_F(SupportUserTest, WhatIsSetSurvivesARestart) {
    auto user = Start();
    user->SetName("Ann");
    user->SetPrefersTranslation(false);
    auto restarted = Start();
    EXPECT_EQ(restarted->Name(), "Ann");
    EXPECT_FALSE(restarted->PrefersTranslation());
}

TEST_F(SupportUserTest, AReplyBeingTypedSurvivesARestartOnItsOwn) {
    // The temporary user is gone at the end of this statement, so the setter itself must have
    // written the text; there is no later save to rely on.
    Start()->SetStoredMessage("My coins are gone");
    auto restarted = Start();
    EXPECT_EQ(restarted->StoredMessage(), "My coins are gone");
    // Storing only a draft must not disturb the other members: the preference keeps its default of
    // true.
    EXPECT_TRUE(restarted->PrefersTranslation());
    restarted->SetStoredMessage(std::nullopt);
    EXPECT_EQ(Start()->StoredMessage(), std::nullopt);
}

// The limit applies on reading and not on storing, so a user built with a larger limit gets the
// whole name back.
TEST_F(SupportUserTest, ATypedNameIsStoredWholeAndReadToTheLimitInUtf16Units) {
    struct Case {
        const char* what;
        std::string typed;
        std::string read;
    };
    const std::string sixty(60, 'n');
    // "😀" is two UTF-16 units: a cut between them would split the character.
    const std::string faces = std::string(49, 'a') + "\xF0\x9F\x98\x80" + "b";
    // Each accented letter is two bytes but one UTF-16 unit: 49 + 1 + 1 = 51 units, so the last
    // letter is cut and 50 units, or 51 bytes, remain.
    const std::string accents = std::string(49, 'a') + "\xC3\xA9\xC3\xA9";
    // The face takes units 50 and 51. As only its first half would fit, it is dropped entirely,
    // and the result has 49 units instead of 50.
    const Case cases[] = {
        {"60 characters", sixty, std::string(50, 'n')},
        {"exactly 50", std::string(50, 'x'), std::string(50, 'x')},
        {"a pair straddling the limit", faces, std::string(49, 'a')},
        {"two-byte characters count one unit each", accents, std::string(49, 'a') + "\xC3\xA9"},
    };
    for (const Case& c : cases) {
        auto user = Start();
        user->SetName(c.typed);
        EXPECT_EQ(user->Name(), c.read) << c.what;
        device.Start();
        // A limit of 1000 is longer than any of the typed names, so this user returns the stored
        // text uncut.
        EXPECT_EQ(US::User(std::make_shared<US::UserStorageFactory>(), account, 1000).Name(), c.typed) << c.what << ": stored whole";
    }
}

// The cloud name is looked up on each read and does not overwrite the typed one. When it becomes
// empty, the same user object returns "Typed" again.
TEST_F(SupportUserTest, ACloudDisplayNameAlwaysWins) {
    auto user = Start();
    user->SetName("Typed");
    account->cloudUser = CloudUser{"c-1"};
    account->displayName = "Cloud Ann";
    EXPECT_EQ(user->Name(), "Cloud Ann");
    account->displayName = "";
    EXPECT_EQ(user->Name(), "Typed");
}

// Compares pointers: equal arguments return the same object, and a different second part gives
// another one.
TEST_F(SupportUserTest, TheFactoryMakesOneStorageObjectPerPlace) {
    US::UserStorageFactory factory;
    auto first = factory.GetStorage("UserSupport", "_User");
    EXPECT_EQ(factory.GetStorage("UserSupport", "_User"), first);
    EXPECT_NE(factory.GetStorage("UserSupport", "x_User"), first);
}

// All three kinds of damage read like a new install, with no name and translation preferred, and
// none of them stops the user from being constructed.
TEST_F(SupportUserTest, ADamagedRecordReadsFreshAndStaysUntilThePlayerChangesSomething) {
    struct Case {
        const char* what;
        const char* signedText;  // stored through the signed store, so its signature holds
        const char* raw;         // or written over the entry as an outside edit
    };
    for (const Case& c : {Case{"text that does not decode", "{\"name\":", nullptr},
                          Case{"a value of the wrong kind", "{\"translation\":\"yes\"}", nullptr},
                          Case{"a broken signature", nullptr, "{\"name\":\"Eve\"}0000"}}) {
        device.Start();
        // Going through the signed store keeps the signature valid, so what fails in these cases
        // is the decoding and not the signature check.
        if (c.signedText) VantrelPrefStore::SetSignedString("UserSupport_User", c.signedText);
        if (c.raw) device.Tamper("UserSupport_User", c.raw);
        // Taken before the user is built, so that a write made during construction or reading
        // would show as a difference.
        const std::string before = device.Raw("UserSupport_User");
        auto user = Start();
        EXPECT_EQ(user->Name(), std::nullopt) << c.what;
        EXPECT_TRUE(user->PrefersTranslation()) << c.what;
        // The stored bytes are compared only for the two validly signed texts; for the broken
        // signature the test checks just what is read.
        if (c.signedText) {
            EXPECT_EQ(device.Raw("UserSupport_User"), before) << c.what;
        }
        // The first change writes a complete new record over the damaged one, which the next start
        // reads normally.
        user->SetName("Bo");
        EXPECT_EQ(Start()->Name(), "Bo") << c.what;
    }
}

}  // namespace support_user_test
