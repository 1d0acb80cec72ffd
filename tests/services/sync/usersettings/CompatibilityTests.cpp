// The block while the service wants a newer app: when it is set, what it stops, when it is lifted,
// and when the update notice is due.
#include <gtest/gtest.h>

#include "tests/services/sync/usersettings/UserSettingsCloudFixture.h"

namespace usersettings_test {
namespace {

using Path = GameWebServicePeer;

// Drives the compatibility block through real runs against the loopback service and reads it back
// from the stored text, the status events and what the provider was told. BlockThroughPatch brings
// a device into the blocked state, and Restart with a version name plays the next start of the
// app, old or updated. SetUp and Restart both subscribe after the module is built, because each
// build has its own status event. The version name is set before the build, and the boot event
// comes last so that its effects land in the fresh lists.
class CompatibilityTest : public UserSettingsCloudTest {
protected:
    void SetUp() override {
        fakes.systemInfo->versionName = "5.1.3";
        UserSettingsCloudTest::SetUp();
        statusSubscription = system->userSettingsStatus->CompatibilityStatusUpdated().Subscribe(
            [this](const US::CompatibilityStatus& status) { statuses.push_back(status); });
    }
    void Restart(const std::string& versionName) {
        // The order matters: the version is in place before the module is built, and the old
        // subscription is dropped so that taking the old module down adds nothing to statuses.
        fakes.systemInfo->versionName = versionName;
        statusSubscription = {};
        UserSettingsCloudTest::Restart();
        // The provider outlives the restart, but its notice state belongs to one run of the app,
        // so it starts afresh. The notification is built over that state and has to be replaced
        // with it.
        provider->state = std::make_shared<US::IncompatibilityState>();
        provider->notification = std::make_shared<US::IncompatibilityNotificationStatus>(provider->state);
        statuses.clear();
        statusSubscription = system->userSettingsStatus->CompatibilityStatusUpdated().Subscribe(
            [this](const US::CompatibilityStatus& status) { statuses.push_back(status); });
        // Raised after subscribing, so that a block lifted at boot is seen. It goes to the life
        // cycle the base Restart has just created.
        lifeCycle->BootWasCompleted();
    }
    // A record exists, a local change waits, and the service refuses the patch as too old.
    void BlockThroughPatch(JSON::JsonValue minCompatibleVersion) {
        SignIn("user-1");
        // The first run only creates the record and therefore reports false. It leaves a cached
        // copy, which makes the next run a patch.
        ASSERT_FALSE(Sync());
        Inventory()->Items["Coin"] = 3;
        Store().SaveLocalSettings();
        peer.AnswerIncompatible(Path::kUserSettingsPatchPath, std::move(minCompatibleVersion));
        EXPECT_FALSE(Sync());
        // Only the one patch is refused; later runs meet the normal service, so a run that sends
        // nothing is held back by the module itself.
        peer.ClearScript(Path::kUserSettingsPatchPath);
    }

    std::vector<US::CompatibilityStatus> statuses;
    engine::Subscription statusSubscription;
};

TEST_F(CompatibilityTest, IncompatiblePatchBlocksLaterRunsAndMakesTheNoticeDueOnce) {
    BlockThroughPatch("5.2.0");

    EXPECT_EQ(StoredCompatibility(), R"({"minCompatibleVersion":"5.2.0"})");
    ASSERT_EQ(statuses.size(), 1u);
    EXPECT_FALSE(statuses[0].IsSynchronizationEnabled);
    EXPECT_EQ(statuses[0].RequiredApplicationVersion, "5.2.0");
    EXPECT_EQ(provider->told, std::vector<std::optional<std::string>>{"5.2.0"});
    EXPECT_TRUE(provider->notification->ShouldNotifyAboutIncompatibility());
    provider->notification->MarkAsShown();
    EXPECT_FALSE(provider->notification->ShouldNotifyAboutIncompatibility());

    const std::size_t before = RequestCount();
    EXPECT_FALSE(Sync());
    EXPECT_EQ(RequestCount(), before);
    EXPECT_TRUE(Logged("Syncing is blocked"));
    EXPECT_EQ(provider->told.size(), 1u) << "a blocked run tells nothing again";
}

TEST_F(CompatibilityTest, StartOfAnAppThatReachesTheMinimumLiftsTheBlock) {
    BlockThroughPatch("5.2.0");

    Restart("5.1.3");
    EXPECT_TRUE(statuses.empty());
    // The notice state was new before boot, so the notice is due because boot told the provider
    // again. No status event came, as the block itself did not change.
    EXPECT_TRUE(provider->notification->ShouldNotifyAboutIncompatibility()) << "due again in this run of the app";
    EXPECT_FALSE(system->userSettingsStatus->GetCompatibilityStatus().IsSynchronizationEnabled);

    // Equal is enough: 5.2.0 against 5.2.0 compares as 0, while 5.1.3 compared as -1 and stayed
    // blocked.
    Restart("5.2.0");
    ASSERT_EQ(statuses.size(), 1u);
    EXPECT_TRUE(statuses[0].IsSynchronizationEnabled);
    EXPECT_EQ(statuses[0].RequiredApplicationVersion, std::nullopt);
    EXPECT_FALSE(provider->notification->ShouldNotifyAboutIncompatibility());
    const std::size_t before = RequestCount();
    EXPECT_TRUE(Sync()) << "the first run after the update synchronises";
    // The Coin change made before the block survived both restarts in the preferences, so this run
    // starts with a patch and not with the session download.
    EXPECT_EQ(Paths().at(before), Path::kUserSettingsPatchPath);
}

TEST_F(CompatibilityTest, LogoutLiftsTheBlockAndLeavesTheNoticeAsItWas) {
    BlockThroughPatch("5.2.0");
    Fibers::EnumeratorResult<bool> loggedOut(false);
    Run(account->DoLogout(loggedOut, {}));

    EXPECT_TRUE(loggedOut.value());
    EXPECT_EQ(StoredCompatibility(), "{}");
    // The first status is the block, the second its lifting. The provider hears nothing of the
    // logout, so a notice already due stays due.
    ASSERT_EQ(statuses.size(), 2u);
    EXPECT_TRUE(statuses[1].IsSynchronizationEnabled);
    EXPECT_TRUE(provider->notification->ShouldNotifyAboutIncompatibility());
}

TEST_F(CompatibilityTest, SessionDownloadAnsweredIncompatibleBlocksNothing) {
    SignIn("user-1");
    ASSERT_FALSE(Sync());
    // The cached copy stays in the preferences, but the new module has not downloaded yet. The
    // next get is thus a session download, unlike the first download in the following test.
    Restart("5.1.3");
    peer.AnswerIncompatible(Path::kUserSettingsGetPath, "5.2.0");

    EXPECT_FALSE(Sync());

    EXPECT_EQ(StoredCompatibility(), "");
    EXPECT_TRUE(statuses.empty());
    EXPECT_TRUE(provider->told.empty());
}

TEST_F(CompatibilityTest, FirstDownloadAnsweredIncompatibleBlocks) {
    SignIn("user-1");
    peer.AnswerIncompatible(Path::kUserSettingsGetPath, "6.0.0");

    EXPECT_FALSE(Sync());

    EXPECT_EQ(Paths(), std::vector<std::string>{Path::kUserSettingsGetPath});
    EXPECT_EQ(StoredCompatibility(), R"({"minCompatibleVersion":"6.0.0"})");
}

TEST_F(CompatibilityTest, AnswerWithoutATextVersionStoresNothingAndKeepsSyncing) {
    // A missing version and a number stand for answers whose minimum is not text.
    for (JSON::JsonValue version : {JSON::JsonValue(), JSON::JsonValue(52)}) {
        SCOPED_TRACE(JSON::MiniJSON::jsonEncode(version));
        // Replaced before Restart, which hands the preferences to the new engine. User, told list
        // and service record outlive a restart and are cleared by hand, so that the second case
        // also begins with creating a record.
        prefs = std::make_shared<engine::PlayerPrefsStore>();
        account->user.reset();
        provider->told.clear();
        peer.SetUserSettingsRecord("user-1", nullptr);
        Restart("5.1.3");
        BlockThroughPatch(version);

        EXPECT_EQ(StoredCompatibility(), "{}");
        ASSERT_EQ(statuses.size(), 1u);
        EXPECT_TRUE(statuses[0].IsSynchronizationEnabled);
        // The provider is still told, with no version, although syncing stays enabled.
        EXPECT_EQ(provider->told, std::vector<std::optional<std::string>>{std::nullopt});
        EXPECT_TRUE(Sync()) << "the next run patches";
    }
}

TEST(CompareVersionNames, ComparesMajorMinorAndPatchAsNumbers) {
    struct Case {
        const char* left;
        const char* right;
        int expected;
    };
    // Parts compare as numbers, so 5.10.0 is above 5.9.9 although text order says otherwise.
    // Missing or non-numeric parts count as 0 (5.2 equals 5.2.0, x.y equals 0.0.0), and a fourth
    // part is ignored.
    const Case cases[] = {
        {"5.1.3", "5.2.0", -1}, {"5.2.0", "5.2.0", 0}, {"5.10.0", "5.9.9", 1}, {"5.2", "5.2.0", 0},
        {"6", "5.99.99", 1},    {"x.y", "0.0.0", 0},   {"", "0.0.1", -1},      {"5.2.0.9", "5.2.0", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(US::CompareVersionNames(c.left, c.right), c.expected) << c.left << " vs " << c.right;
    }
}

}  // namespace
}  // namespace usersettings_test
