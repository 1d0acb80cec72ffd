// One synchronisation run against the loopback service: which requests it sends, what it caches,
// merges and attaches, and what it reports.
#include <gtest/gtest.h>

#include "tests/services/sync/usersettings/UserSettingsCloudFixture.h"

namespace usersettings_test {
namespace {

using Path = GameWebServicePeer;

// Runs the synchronizer in each state a device can bring to it and compares the requests sent with
// what ends up cached, merged and reported. Without a cached copy a run downloads and, if there is
// no record, creates one and reports false. With a cached copy, waiting local changes go out as a
// patch against its version, and without changes a session gets one download. A stale patch is
// merged with the service's record and tried once more. Most tests start from CreateRecord, which
// leaves record and cached copy at version 0.
class SynchronizerTest : public UserSettingsCloudTest {
protected:
    // Signed in as user-1 with a record created on the service by a first run.
    void CreateRecord(const std::string& user = "user-1") {
        SignIn(user);
        Levels()->Levels["0_1"].Stars = 2;
        Store().SaveLocalSettings();
        // False is the expected result here, because this run creates the record and merges
        // nothing.
        ASSERT_FALSE(Sync());
        ASSERT_TRUE(peer.UserSettingsRecord(user));
    }
    // Uses -1 for no cached copy, because 0 is the real version of a record just created.
    int CachedVersion() { return Store().CloudSettings() ? Store().CloudSettings()->Version : -1; }
};

TEST_F(SynchronizerTest, FirstRunWithoutRecordCreatesItWithTheLocalTablesAndReportsFalse) {
    SignIn("user-1");
    Levels()->Levels["0_3"].Stars = 3;
    Store().SaveLocalSettings();

    EXPECT_FALSE(Sync());

    // The get finds no record and the create follows within the same run.
    EXPECT_EQ(Paths(), (std::vector<std::string>{Path::kUserSettingsGetPath, Path::kUserSettingsCreatePath}));
    const JSON::HashtablePtr sent = Bodies(Path::kUserSettingsCreatePath).at(0)->getHashtable("userSettings");
    ASSERT_TRUE(sent);
    // The fallback of -1 tells a missing version from a version of 0.
    EXPECT_EQ(sent->getInt("version", -1), 0);
    // The upload names neither record nor user; the id in the cached copy below comes from the
    // answer.
    EXPECT_FALSE(sent->ContainsKey("_id"));
    EXPECT_FALSE(sent->ContainsKey("userId"));
    EXPECT_EQ(settings_test::Text(sent->getHashtable("privateSettings")), settings_test::Text(Store().GetPrivateSettings()));
    EXPECT_EQ(settings_test::Text(sent->getHashtable("publicSettings")), settings_test::Text(Store().GetPublicSettings()));
    // The answer is the cached copy, its user the attached one, and nothing was synchronised.
    ASSERT_TRUE(Store().CloudSettings());
    EXPECT_EQ(Store().CloudSettings()->Id, "settings-user-1");
    EXPECT_EQ(Store().CloudSettings()->Version, 0);
    EXPECT_EQ(Attached(), "user-1");
    EXPECT_EQ(StoredAttachedUser(), R"({"attachedUserId":"user-1"})");
    // A run that only creates the record raises no SettingsSynced, in line with its result of
    // false.
    EXPECT_EQ(syncedCount, 0);
    for (const char* message : {"No cached cloud data, downloading first time data...",
                                "Data for this user does not yet exist in the cloud, creating data in cloud",
                                "Successfully created user settings in the cloud."}) {
        EXPECT_TRUE(Logged(message)) << message;
    }
}

TEST_F(SynchronizerTest, RecordOfTheAttachedUserIsMergedWithoutAsking) {
    peer.SetUserSettingsRecord("user-1", ServiceRecord("user-1", 4, R"({"le":{"levels":{"0_5":{"stars":3,"points":90}},"map":5}})"));
    // Attached before the sign-in, so the downloaded record belongs to the user the local settings
    // already belong to. That is why no choice is asked for.
    system->userStore->SetAttachedUserId("user-1");
    SignIn("user-1");

    EXPECT_TRUE(Sync());

    // The downloaded levels are taken over and nothing is sent back, as this device had no changes
    // of its own.
    EXPECT_EQ(Paths(), std::vector<std::string>{Path::kUserSettingsGetPath});
    EXPECT_TRUE(provider->choices.empty());
    EXPECT_EQ(Levels()->Levels["0_5"].Stars, 3);
    EXPECT_EQ(CachedVersion(), 4);
    EXPECT_EQ(syncedCount, 1);
}

TEST_F(SynchronizerTest, ChangedInventoryIsPatchedAgainstTheCachedVersion) {
    CreateRecord();
    const std::size_t before = RequestCount();
    Inventory()->Items["Coin"] = 250;
    Store().SaveLocalSettings();

    EXPECT_TRUE(Sync());

    // The patch is the only request: with changes waiting, the run does not download for the
    // session first.
    ASSERT_EQ(RequestCount(), before + 1);
    const std::vector<JSON::HashtablePtr> patches = Bodies(Path::kUserSettingsPatchPath);
    ASSERT_EQ(patches.size(), 1u);
    // The version of the cached copy, 0 since the create, is what the service compares with its
    // own.
    EXPECT_EQ(patches[0]->getInt("version", -1), 0);
    const JSON::HashtablePtr set = patches[0]->getHashtable("set");
    // Checked for content first, because the loop below would pass on an empty table.
    ASSERT_TRUE(set && !set->empty());
    // A find from the end limited to position 0 is a test for a prefix. Each path lies in the
    // inventory's table, so the unchanged levels are not sent along.
    for (const auto& [path, value] : *set) EXPECT_EQ(path.rfind("privateSettings.in", 0), 0u) << path;
    // The answer becomes the cached copy, and with it nothing is left to patch.
    EXPECT_EQ(CachedVersion(), 1);
    EXPECT_EQ(peer.UserSettingsRecord("user-1")->getHashtable("privateSettings")->getHashtable("in")->getHashtable("items")->getInt("Coin"), 250);
    // Changes are measured against the cached copy, so taking over the answer settles them.
    EXPECT_FALSE(Store().AnyLocalChanges());
    EXPECT_EQ(syncedCount, 1);
}

TEST_F(SynchronizerTest, StaleVersionIsMergedAndPatchedOnceMore) {
    CreateRecord();
    // Another device moved the record on.
    JSON::HashtablePtr newer = peer.UserSettingsRecord("user-1");
    // The service is now at 6 while this device still caches 0, which makes its next patch stale.
    // Level 0_1 has 3 stars there and 2 here, 0_2 exists only there, and 0_3 is about to be played
    // only here.
    newer->set("version", 6);
    newer->getHashtable("privateSettings")->set("le", settings_test::Table(R"({"levels":{"0_1":{"stars":3,"points":0},"0_2":{"stars":1,"points":0}},"map":2})"));
    peer.SetUserSettingsRecord("user-1", newer);
    Levels()->Levels["0_3"].Stars = 2;
    Store().SaveLocalSettings();

    EXPECT_TRUE(Sync());

    const std::vector<JSON::HashtablePtr> patches = Bodies(Path::kUserSettingsPatchPath);
    ASSERT_EQ(patches.size(), 2u);
    EXPECT_EQ(patches[0]->getInt("version", -1), 0);
    // The refusal carries the service's record, so the second patch is made against version 6.
    // Accepted, it moves the record to 7, the cached version checked below.
    EXPECT_EQ(patches[1]->getInt("version", -1), 6);
    // Of 2 local and 3 remote stars the merge keeps 3.
    EXPECT_EQ(Levels()->Levels["0_1"].Stars, 3);
    EXPECT_EQ(Levels()->Levels["0_2"].Stars, 1);
    EXPECT_EQ(CachedVersion(), 7);
    EXPECT_TRUE(Logged("Local data too old. Merging new data and retrying patch."));
    // The service ends with the union: its own levels and the one played here.
    const JSON::HashtablePtr levels =
        peer.UserSettingsRecord("user-1")->getHashtable("privateSettings")->getHashtable("le")->getHashtable("levels");
    ASSERT_TRUE(levels);
    EXPECT_EQ(levels->getHashtable("0_1")->getInt("stars"), 3);
    EXPECT_EQ(levels->getHashtable("0_2")->getInt("stars"), 1);
    EXPECT_EQ(levels->getHashtable("0_3")->getInt("stars"), 2);
}

// A service that lost the record (its state file was damaged and set aside) answers the patch with
// an empty record at version 0 as the latest: the local settings are merged into it and uploaded.
TEST_F(SynchronizerTest, ARecordTheServiceLostIsUploadedAgainByTheNextPatch) {
    CreateRecord();
    // Removes the record on the service only; the device keeps its cached copy at version 0.
    peer.SetUserSettingsRecord("user-1", nullptr);
    Levels()->Levels["0_3"].Stars = 2;
    Store().SaveLocalSettings();

    EXPECT_TRUE(Sync());

    const std::vector<JSON::HashtablePtr> patches = Bodies(Path::kUserSettingsPatchPath);
    ASSERT_EQ(patches.size(), 2u);
    // The empty record given as the latest also has version 0, so the retry goes out against 0 and
    // its acceptance makes the record version 1.
    EXPECT_EQ(patches[1]->getInt("version", -1), 0);
    const JSON::HashtablePtr levels =
        peer.UserSettingsRecord("user-1")->getHashtable("privateSettings")->getHashtable("le")->getHashtable("levels");
    ASSERT_TRUE(levels);
    // Level 0_1 had been uploaded with the create and not touched since. Finding it again shows
    // that the retry also carries what the old cached copy already held.
    EXPECT_EQ(levels->getHashtable("0_1")->getInt("stars"), 2);
    EXPECT_EQ(levels->getHashtable("0_3")->getInt("stars"), 2);
    EXPECT_EQ(Levels()->Levels["0_1"].Stars, 2);
    EXPECT_EQ(CachedVersion(), 1);
}

// Refusals that must end the run with false after at most two patches, changing nothing on a
// failed merge or a refusal without a record.
TEST_F(SynchronizerTest, RefusedPatchesEndTheRunWithFalse) {
    using Steer = std::function<void(GameWebServicePeer&, const std::string& user)>;
    // One way to refuse a patch, with the number of patches the run may send and whether the local
    // levels must come through unchanged.
    struct Case {
        const char* name;
        // Runs after the record exists, so it disturbs the patch and not the create before it.
        Steer steer;
        std::size_t patches;
        bool localKept;  // the local levels as they were (no merge took place)
    };
    const std::vector<Case> cases = {
        {"always stale: no third attempt",
         [](GameWebServicePeer& service, const std::string& user) {
             // Takes the user by value, because the handler stays with the service after this call
             // and the reference would outlive its string.
             service.SetHandler(Path::kUserSettingsPatchPath, [user](const JSON::Hashtable&, JSON::Hashtable& answer) {
                 answer.set("returnCode", -8);
                 // This record does merge, so a second patch goes out and is refused as well. The
                 // run ends there, with the merged levels kept.
                 answer.set("userSettings", ServiceRecord(user, 9, R"({"le":{"levels":{"0_9":{"stars":1,"points":0}},"map":9}})"));
             });
         },
         2, false},
        {"stale without a record",
         [](GameWebServicePeer& service, const std::string&) {
             peers::PeerScript script;
             // The refusal brings no record, so there is nothing to merge and no reason for a
             // second patch.
             script.forcedReturnCode = -8;
             service.Script(Path::kUserSettingsPatchPath, script);
         },
         1, true},
        {"stale with a record that does not merge",
         [](GameWebServicePeer& service, const std::string& user) {
             JSON::HashtablePtr bad = service.UserSettingsRecord(user);
             bad->set("version", 3);
             // The negative item count makes the merge fail, while the levels set next to it are
             // valid. Level 0_7 must still not appear locally, which shows that a merge takes over
             // all tables or none.
             bad->getHashtable("privateSettings")->set("in", settings_test::Table(R"({"items":{"Bomb":-1}})"));
             bad->getHashtable("privateSettings")->set("le", settings_test::Table(R"({"levels":{"0_7":{"stars":3,"points":0}},"map":7})"));
             service.SetUserSettingsRecord(user, bad);
         },
         1, true},
        {"accepted without a record: the cached copy stays",
         [](GameWebServicePeer& service, const std::string&) {
             // Leaves the answer empty: no refusal, but also no record that could become the
             // cached copy.
             service.SetHandler(Path::kUserSettingsPatchPath, [](const JSON::Hashtable&, JSON::Hashtable&) {});
         },
         1, true},
        {"server failure",
         [](GameWebServicePeer& service, const std::string&) {
             peers::PeerScript script;
             script.httpStatus = 500;
             service.Script(Path::kUserSettingsPatchPath, script);
         },
         1, true},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // The service keeps its records across restarts, so a new user for each case makes sure
        // that the first run creates one.
        SCOPED_TRACE(c.name);
        // A fresh device and service state for each case.
        const std::string user = "user-" + std::to_string(i + 1);
        // Has to come before Restart, which gives the store to the new engine; otherwise the
        // cached copy of the case before would be read.
        prefs = std::make_shared<engine::PlayerPrefsStore>();
        account->user.reset();
        Restart();
        // Undoes the steering of the case before: ClearScript for a script, ServeUserSettings for
        // a replaced handler.
        peer.ClearScript(Path::kUserSettingsPatchPath);
        peer.ServeUserSettings();
        CreateRecord(user);
        c.steer(peer, user);
        // Gives the run something to patch; without a local change it would not reach the steered
        // path.
        Inventory()->Items["Coin"] = 5;
        Store().SaveLocalSettings();
        // Taken after the steering and right before the run, so a difference afterwards can only
        // come from the run.
        const std::string localLevels = settings_test::Text(Store().GetPrivateSettings()->getHashtable("le"));
        // Requests of earlier cases are still recorded, so only the increase counts.
        const std::size_t patchesBefore = Bodies(Path::kUserSettingsPatchPath).size();

        EXPECT_FALSE(Sync());

        EXPECT_EQ(Bodies(Path::kUserSettingsPatchPath).size() - patchesBefore, c.patches);
        EXPECT_EQ(syncedCount, 0);
        if (c.localKept) {
            EXPECT_EQ(settings_test::Text(Store().GetPrivateSettings()->getHashtable("le")), localLevels);
            // The cached copy stays at the created version 0. If it moved on, the unsent change
            // could no longer be told from what the service has.
            EXPECT_EQ(CachedVersion(), 0);
            // The same changes are still there for the next run.
            EXPECT_TRUE(Store().AnyLocalChanges());
        }
    }
}

TEST_F(SynchronizerTest, TwoRunsInOneFrameSendOneSequenceAndTheSecondReportsFalse) {
    peer.SetUserSettingsRecord("user-1", ServiceRecord("user-1", 2, "{}"));
    system->userStore->SetAttachedUserId("user-1");
    SignIn("user-1");
    Fibers::EnumeratorResult<bool> first(false);
    Fibers::EnumeratorResult<bool> second(false);
    // The manual bucket leaves both fibers to the loop below, which steps a first so that it is
    // the one to start the run.
    Fibers::Fiber a(system->userSettingsCloudSynchronizer->Synchronize(first), Fibers::FiberBucket::Manual);
    Fibers::Fiber b(system->userSettingsCloudSynchronizer->Synchronize(second), Fibers::FiberBucket::Manual);
    // Bounded so that a hang fails the test: 20000 rounds of at least 200 microseconds allow about
    // 4 seconds. The sleep gives the HTTP request real time to finish.
    for (int i = 0; i < 20000 && !(a.IsTerminated() && b.IsTerminated()); ++i) {
        a.Step();
        b.Step();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_TRUE(a.IsTerminated() && b.IsTerminated());

    EXPECT_TRUE(first.value());
    // The second run waits for the first and then ends without work of its own, so there is one
    // get and one SettingsSynced.
    EXPECT_FALSE(second.value()) << "the waiting run ran nothing";
    EXPECT_EQ(Paths(), std::vector<std::string>{Path::kUserSettingsGetPath});
    EXPECT_EQ(syncedCount, 1);
}

TEST_F(SynchronizerTest, DownloadsOncePerForegroundSession) {
    CreateRecord();
    Restart();  // a new start of the app has not downloaded yet
    const std::size_t before = RequestCount();

    EXPECT_TRUE(Sync());
    EXPECT_TRUE(Logged("Downloading cloud data for this session..."));
    // This session's download is done and no local change waits, so the run sends nothing and
    // reports false.
    EXPECT_FALSE(Sync());
    EXPECT_EQ(RequestCount(), before + 1);

    // Coming to the foreground starts a new session, which allows one more download.
    lifeCycle->willEnterForeground.Invoke();
    EXPECT_TRUE(Sync());
    EXPECT_FALSE(Sync());
    EXPECT_EQ(RequestCount(), before + 2);
    // One get from the run that created the record and one for each of the two sessions after it.
    EXPECT_EQ(Bodies(Path::kUserSettingsGetPath).size(), 3u);
}

TEST_F(SynchronizerTest, BlockedRunSendsNothing) {
    SignIn("user-1");
    // Written straight into the preferences and followed by a restart, so the block comes from the
    // stored text alone and not from an answer in this run of the app.
    VantrelModules::VantrelPrefs::SignedPrefString(US::CompatabilityStore::STORAGE_DOMAIN, US::CompatabilityStore::STORAGE_KEY)
        .Save(R"({"minCompatibleVersion":"9.0.0"})");
    Restart();

    EXPECT_FALSE(Sync());

    EXPECT_EQ(RequestCount(), 0u);
    EXPECT_TRUE(Logged("Syncing is blocked"));
    EXPECT_EQ(syncedCount, 0);
}

TEST_F(SynchronizerTest, CloudSynchronizerRunsItInEveryRunAndHoldsNothingBack) {
    SignIn("user-1");
    // The overall result is true both times, although the settings run inside the first one only
    // creates the record, which by itself reports false.
    for (bool newSession : {true, false}) {
        Fibers::EnumeratorResult<bool> result(false);
        Run(cloud->cloudSynchronizer->Synchronize(result, newSession));
        EXPECT_TRUE(result.value());
    }
    // The first run created the record, the second downloaded it for the session.
    EXPECT_EQ(Paths(), (std::vector<std::string>{Path::kUserSettingsGetPath, Path::kUserSettingsCreatePath,
                                                 Path::kUserSettingsGetPath}));
}

}  // namespace
}  // namespace usersettings_test
