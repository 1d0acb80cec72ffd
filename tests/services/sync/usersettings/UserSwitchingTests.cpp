// The attached user and the switch to an account whose record belongs to another user: what the
// player is asked, what each choice keeps, its analytics, and when the cached copy is cleared.
#include <gtest/gtest.h>

#include "tests/services/sync/usersettings/UserSettingsCloudFixture.h"

namespace usersettings_test {
namespace {

using Path = GameWebServicePeer;

class UserSwitchingTest : public UserSettingsCloudTest {
protected:
    // User A ("user-a") attached with a record of its own; user B ("user-b") has a record with
    // other progress.
    void AttachA() {
        SignIn("user-a");
        Levels()->Levels["0_1"].Stars = 1;
        Store().SaveLocalSettings();
        ASSERT_FALSE(Sync());
        ASSERT_EQ(Attached(), "user-a");
        peer.SetUserSettingsRecord("user-b", ServiceRecord("user-b", 12, R"({"le":{"levels":{"0_8":{"stars":3,"points":70}},"map":8}})",
                                                          "{}"));
    }
    // B signs in on A's device.
    void SignInB() {
        SignIn("user-b");
        EXPECT_FALSE(Store().HasCachedData()) << "the user change clears the cached copy";
    }
    std::vector<std::string> EventNames() const { return analytics->Names(); }
};

TEST_F(UserSwitchingTest, ContinueTakesTheOtherUsersRecordAndQuitsASecondAfterConfirmation) {
    AttachA();
    const std::string localPrivate = settings_test::Text(Store().GetPrivateSettings());
    SignInB();
    provider->pick = US::LoginPickResult::Continue;
    int saves = 0;
    engine::Subscription saved = Store().SettingsSaved().Subscribe([&saves] { ++saves; });

    EXPECT_TRUE(Sync());

    ASSERT_EQ(provider->choices.size(), 1u);
    EXPECT_EQ(settings_test::Text(provider->choices[0].local), localPrivate);
    EXPECT_EQ(settings_test::Text(provider->choices[0].remote),
              settings_test::Text(peer.UserSettingsRecord("user-b")->getHashtable("privateSettings")));
    EXPECT_EQ(Levels()->Levels.count("0_1"), 0u) << "B's objects replace the local ones, unmerged";
    EXPECT_EQ(Levels()->Levels["0_8"].Stars, 3);
    EXPECT_EQ(Attached(), "user-b");
    EXPECT_EQ(Store().CloudSettings()->Version, 12);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(provider->quitViewsConfirmed, 1);
    ASSERT_EQ(EventNames(), std::vector<std::string>{"loginSwitchUser"});
    EXPECT_EQ(analytics->events[0].Param("NewUserId"), "user-b");
    EXPECT_EQ(analytics->events[0].Category, "UserSettings");

    // The quit waits a second of real time after the confirmation.
    Fibers::FiberCtrl::ForceUpdate();
    eng->AdvanceRealtime(0.9);
    Fibers::FiberCtrl::ForceUpdate();
    EXPECT_EQ(application->quits, 0);
    eng->AdvanceRealtime(0.2);
    PumpPool();
    EXPECT_EQ(application->quits, 1);

    // The next start loads B's tables and B's cached copy.
    Restart();
    EXPECT_EQ(Levels()->Levels["0_8"].Stars, 3);
    EXPECT_EQ(Store().CloudSettings()->UserId, "user-b");
}

TEST_F(UserSwitchingTest, CancelLogsOutSilentlyAndKeepsTheLocalDataAndTheCachedCopy) {
    for (bool logoutSucceeds : {true, false}) {
        SCOPED_TRACE(logoutSucceeds ? "logout succeeds" : "logout fails");
        prefs = std::make_shared<engine::PlayerPrefsStore>();
        account->user.reset();
        account->logouts.clear();
        account->logoutSucceeds = logoutSucceeds;
        analytics->events.clear();
        log->lines.clear();
        peer.SetUserSettingsRecord("user-a", nullptr);
        Restart();
        AttachA();
        const std::string localPrivate = settings_test::Text(Store().GetPrivateSettings());
        const int cachedVersion = Store().CloudSettings()->Version;
        SignInB();
        provider->pick = US::LoginPickResult::Cancel;

        EXPECT_FALSE(Sync());

        EXPECT_EQ(syncedCount, 0);
        ASSERT_EQ(account->logouts.size(), 1u);
        EXPECT_TRUE(account->logouts[0].SilentLogout);
        EXPECT_FALSE(account->logouts[0].LogoutEverywhere);
        ASSERT_EQ(EventNames(), std::vector<std::string>{"loginCancelSwitchUser"});
        EXPECT_EQ(analytics->events[0].Param("NewUserId"), "user-b");
        EXPECT_EQ(Attached(), "user-a");
        EXPECT_EQ(settings_test::Text(Store().GetPrivateSettings()), localPrivate);
        // A's copy is back, so the next run does not ask again and its merge has its last copy.
        ASSERT_TRUE(Store().HasCachedData());
        EXPECT_EQ(Store().CloudSettings()->UserId, "user-a");
        EXPECT_EQ(Store().CloudSettings()->Version, cachedVersion);
        EXPECT_EQ(Logged("Logging out after a cancelled user switch failed"), !logoutSucceeds);
        EXPECT_EQ(application->quits, 0);
    }
}

TEST_F(UserSwitchingTest, DeviceWithoutAttachedUserMergesWithoutAsking) {
    peer.SetUserSettingsRecord("user-b", ServiceRecord("user-b", 3, R"({"le":{"levels":{"0_4":{"stars":2,"points":0}},"map":4}})"));
    Levels()->Levels["0_1"].Stars = 1;
    Store().SaveLocalSettings();
    SignIn("user-b");

    EXPECT_TRUE(Sync());

    EXPECT_TRUE(provider->choices.empty());
    EXPECT_EQ(Levels()->Levels["0_1"].Stars, 1);
    EXPECT_EQ(Levels()->Levels["0_4"].Stars, 2);
    EXPECT_EQ(Attached(), "user-b");
}

TEST_F(UserSwitchingTest, UserChangeKeepsTheCachedCopyWithoutEitherId) {
    struct Case {
        const char* name;
        bool attached;
        std::optional<std::string> newCloudId;
        bool kept;
    };
    const std::vector<Case> cases = {
        {"another user", true, "user-b", false},
        {"the same user", true, "user-a", true},
        {"a user without a cloud id", true, std::nullopt, true},
        {"no attached user", false, "user-b", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prefs = std::make_shared<engine::PlayerPrefsStore>();
        Restart();
        Store().Set(settings_test::Record("{}", "{}"));
        if (c.attached) system->userStore->SetAttachedUserId("user-a");
        CloudUser changed;
        changed.CloudId = c.newCloudId;
        account->userChanged.Invoke(changed);
        EXPECT_EQ(Store().HasCachedData(), c.kept);
    }
}

TEST_F(UserSwitchingTest, LoginStartsARun) {
    SignIn("user-a");
    PumpPool();
    EXPECT_EQ(Paths(), (std::vector<std::string>{Path::kUserSettingsGetPath, Path::kUserSettingsCreatePath}));
}

TEST_F(UserSwitchingTest, AttachedUserIsStoredAndReadBackAtTheNextStart) {
    for (const char* stored : {"", "not json", R"({"attachedUserId":7})"}) {
        SCOPED_TRACE(stored);
        VantrelModules::VantrelPrefs::SignedPrefString(US::UserStore::STORAGE_DOMAIN, US::UserStore::STORAGE_KEY).Save(stored);
        Restart();
        EXPECT_EQ(Attached(), std::nullopt);
    }
    system->userStore->SetAttachedUserId("user-z");
    Restart();
    EXPECT_EQ(Attached(), "user-z");
}

}  // namespace
}  // namespace usersettings_test
