// The friends download against the loopback service: what replaces the stored lists, what is never
// kept, what survives a restart, and the user-authenticated switch.
#include <gtest/gtest.h>

#include "runtime/prefs/VantrelPrefStore.h"
#include "services/sync/settings/PublicUserSettings.h"
#include "services/sync/settings/RegisterSyncSettingsTypes.h"
#include "services/sync/settings/SettingsRegistry.h"
#include "services/sync/settings/UserSettingsManager.h"
#include "tests/services/sync/cloud/CloudOverPeer.h"

using namespace synccloud_test;

namespace {

// Used both to script a failing answer and to count requests, so the count of downloads and the
// scripted failure concern the same endpoint.
const char* kFriendsPath = peers::GameWebServicePeer::kFriendsDataPath;
// Must be the name the friends cache stores under. With another name, the search for secrets in
// the stored text would find nothing and pass without having looked at the real entry.
const std::string kStoredName = "UserSettingsFriendData";

// The secret is built from the id, so "f1" carries "secret-of-f1". The shared prefix lets one
// search of the stored text cover every friend made here.
JSON::HashtablePtr Friend(const std::string& id, const std::string& externalId) {
    return JSON::Hashtable::Make({{"_id", id},
                                  {"externalId", externalId},
                                  {"displayName", "Name of " + id},
                                  {"accountType", "facebook"},
                                  {"authSecret", "secret-of-" + id},
                                  {"pushEnabled", true}});
}

// Takes the record's id and the user's id separately, so a test can tell which of the two ends up
// as CloudId. The level lands at publicSettings, "lePublic", "l"; the version is fixed at 3.
JSON::HashtablePtr Settings(const std::string& recordId, const std::string& userId, int level) {
    return JSON::Hashtable::Make({{"_id", recordId},
                                  {"userId", userId},
                                  {"publicSettings", JSON::Hashtable::Make({{"lePublic", JSON::Hashtable::Make({{"l", level}})}})},
                                  {"version", 3}});
}

// The store's own synchronizer is not what these tests look at.
class IdleSettingsSynchronizer : public Vantrel::IUserSettingsCloudSynchronizer {
public:
    engine::EventView<> SettingsSynced() override { return engine::EventView<>(synced); }
    // Ends at once and leaves the result as the caller initialised it.
    Fibers::Coroutine Synchronize(Fibers::EnumeratorResult<bool>) override { co_return; }
    engine::Event<> synced;
};

class FriendsSynchronizationTest : public CloudOverPeerTest {
protected:
    void SetUp() override {
        CloudOverPeerTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(PumpPool());  // the device is registered
        SignIn();
        // Subscribed after registration and sign-in, so the counter starts at zero for whatever
        // the test itself triggers.
        synchronized = friends->friendsEvents->FriendsAndSettingsSynchronized().Subscribe([this] { ++events; });
    }

    // Goes straight to the downloader, not through a synchronizer run, so the new lists and the
    // event are there on return, with no Deliver call.
    void UpdateNow() { Run(friends->friendsDataDownloader->UpdateFriendDataNow()); }

    // Two friends and one friend's settings, stored.
    void StoreTwoFriends() {
        // Only f1 gets settings, which makes the two lists differ in length (2 and 1), so mixing
        // them up would show.
        peer.SetFriendsAnswer(JSON::ArrayList::Make({Friend("f1", "ext-1"), Friend("f2", "ext-2")}),
                              JSON::ArrayList::Make({Settings("rec-1", "f1", 12)}));
        UpdateNow();
        // A failed ASSERT leaves only this helper, not the test that called it. Callers therefore
        // wrap the call in ASSERT_NO_FATAL_FAILURE, or they would go on with lists that were never
        // filled.
        ASSERT_EQ(friends->friendsCache->GetFriendsCloudUser()->size(), 2u);
        ASSERT_EQ(friends->friendsCache->GetFriendsSettings()->size(), 1u);
    }

    engine::Subscription synchronized;
    int events = 0;
};

}  // namespace

TEST_F(FriendsSynchronizationTest, AnAnswerReplacesBothListsKeyedByUserIdWithoutAnySecret) {
    ASSERT_NO_FATAL_FAILURE(StoreTwoFriends());
    EXPECT_EQ(events, 1);
    const auto& settings = friends->friendsCache->GetFriendsSettings()->front();
    EXPECT_EQ(settings.CloudId, "f1");  // the friend's user id, not the record's "_id"
    EXPECT_EQ(settings.Version, 3);
    ASSERT_NE(settings.PublicSettings, nullptr);
    EXPECT_EQ(settings.PublicSettings->getHashtable("lePublic")->getInt("l"), 12);
    const auto& first = friends->friendsCache->GetFriendsCloudUser()->front();
    EXPECT_EQ(first.CloudId, "f1");
    EXPECT_EQ(first.ExternalId, "ext-1");
    EXPECT_EQ(first.DisplayName, "Name of f1");
    EXPECT_EQ(first.AccountType, "facebook");
    EXPECT_TRUE(first.PushEnabled);
    // The answer did carry a secret for f1, so an unset value here means it was dropped on the way
    // into the cache.
    EXPECT_FALSE(first.AuthSecret.has_value());
    // Looks at the raw stored text, because a secret could be missing from the objects in memory
    // and still have been written out.
    EXPECT_EQ(::VantrelPrefStore::GetString(kStoredName).find("secret-of"), std::string::npos);

    // One friend and no settings: both lists replaced, the settings now empty.
    peer.SetFriendsAnswer(JSON::ArrayList::Make({Friend("f3", "ext-3")}), nullptr);
    UpdateNow();
    EXPECT_EQ(events, 2);
    ASSERT_EQ(friends->friendsCache->GetFriendsCloudUser()->size(), 1u);
    EXPECT_EQ(friends->friendsCache->GetFriendsCloudUser()->front().CloudId, "f3");
    // A null settings list beside a non-empty friends list counts as "no settings": the one entry
    // stored before is cleared, not kept.
    EXPECT_TRUE(friends->friendsCache->GetFriendsSettings()->empty());
}

TEST_F(FriendsSynchronizationTest, AnAnswerWithNeitherFriendsNorSettingsChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(StoreTwoFriends());
    // Empty lists and null lists are separate cases with the same outcome. Compare the previous
    // test, where a null settings list did clear the settings because a friend came with it.
    for (auto [friendsList, settingsList] : {std::pair{JSON::ArrayList::Make(), JSON::ArrayList::Make()},
                                             std::pair{JSON::ArrayListPtr(), JSON::ArrayListPtr()}}) {
        peer.SetFriendsAnswer(friendsList, settingsList);
        UpdateNow();
        // The one event is from StoreTwoFriends; an ignored answer raises none, so listeners are
        // not told of a change that did not happen.
        EXPECT_EQ(events, 1);
        EXPECT_EQ(friends->friendsCache->GetFriendsCloudUser()->size(), 2u);
        EXPECT_EQ(friends->friendsCache->GetFriendsSettings()->size(), 1u);
    }
    // A failed download leaves them too.
    peer.Script(kFriendsPath, Http500());
    UpdateNow();
    EXPECT_EQ(events, 1);
    EXPECT_EQ(friends->friendsCache->GetFriendsCloudUser()->size(), 2u);
}

TEST_F(FriendsSynchronizationTest, AStoredFriendWithoutExternalIdIsGoneAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(StoreTwoFriends());
    peer.SetFriendsAnswer(JSON::ArrayList::Make({Friend("f1", "ext-1"), Friend("f2", ""),
                                                 JSON::Hashtable::Make({{"_id", "f4"}})}),
                          nullptr);
    UpdateNow();
    EXPECT_EQ(friends->friendsCache->GetFriendsCloudUser()->size(), 3u);  // kept as answered until the restart
    // Builds a second cache from what was stored. Of the three friends, f2 has an empty external
    // id and f4 has none at all; both are left out on reading, so 3 becomes 1.
    const auto restarted = RestartedFriendsCache();
    ASSERT_EQ(restarted->GetFriendsCloudUser()->size(), 1u);
    EXPECT_EQ(restarted->GetFriendsCloudUser()->front().CloudId, "f1");
}

TEST_F(FriendsSynchronizationTest, ResetEmptiesBothListsAlsoAcrossARestartAndRaisesNothing) {
    ASSERT_NO_FATAL_FAILURE(StoreTwoFriends());
    friends->friendsDataDownloader->ResetData();
    // Still the single event from StoreTwoFriends. Code that shows friends cannot rely on this
    // event to notice a reset.
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(friends->friendsCache->GetFriendsCloudUser()->empty());
    EXPECT_TRUE(friends->friendsCache->GetFriendsSettings()->empty());
    const auto restarted = RestartedFriendsCache();
    EXPECT_TRUE(restarted->GetFriendsCloudUser()->empty());
    EXPECT_TRUE(restarted->GetFriendsSettings()->empty());

    // A tampered entry reads as two empty lists as well.
    ASSERT_NO_FATAL_FAILURE(StoreTwoFriends());
    ::VantrelPrefStore::SetString(kStoredName, "{\"friendsUsers\":[{\"externalId\":\"x\"}]}" + std::string(64, '0'));
    // The friend in the tampered text has an external id, so the rule that drops friends without
    // one cannot explain the empty list; the entry as a whole is refused.
    EXPECT_TRUE(RestartedFriendsCache()->GetFriendsCloudUser()->empty());
}

TEST_F(FriendsSynchronizationTest, WithUserEntriesOffRunsSkipTheDownloadButAnUpdateNowStillDownloads) {
    peer.SetFriendsAnswer(JSON::ArrayList::Make({Friend("f1", "ext-1")}), nullptr);
    cloud->cloudSynchronizer->ToggleSynchronizationForUserAuthenticatedSynchronisers(false);
    // The run reports success although the friends entry was skipped: a skipped entry is not a
    // failure.
    ASSERT_TRUE(Synchronize(true));
    EXPECT_EQ(CountOf(kFriendsPath), 0);
    EXPECT_TRUE(log->Contains("Skipping FriendsDataDownloader due to disabled user authenticated synchronizers"));

    // The switch is consulted by the synchronizer's runs, not by a direct update, so this makes
    // the first request and applies its answer at once.
    UpdateNow();
    EXPECT_EQ(CountOf(kFriendsPath), 1);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(friends->friendsCache->GetFriendsCloudUser()->size(), 1u);
}

TEST_F(FriendsSynchronizationTest, ANewSessionRunHoldsTheAnswerBackUntilDelivery) {
    peer.SetFriendsAnswer(JSON::ArrayList::Make({Friend("f1", "ext-1")}), nullptr);
    ASSERT_TRUE(Synchronize(true));
    EXPECT_EQ(CountOf(kFriendsPath), 1);
    // The request has been made, but its result waits in the distributor. Neither the cache nor
    // the event may change before Deliver, so that a run does not alter the lists at a moment of
    // its own choosing.
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(friends->friendsCache->GetFriendsCloudUser()->empty());
    cloud->cloudSynchronizableDataDistributor->Deliver();
    EXPECT_EQ(events, 1);
    EXPECT_EQ(friends->friendsCache->GetFriendsCloudUser()->size(), 1u);

    // A resume run does not download friends.
    ASSERT_TRUE(Synchronize(false));
    // The count stays at 1 from the new-session run, which shows that the entry did not take part.
    EXPECT_EQ(CountOf(kFriendsPath), 1);
}

TEST_F(FriendsSynchronizationTest, TheSettingsStoreReadsAFriendsPublicSettingsFromTheDownload) {
    // Has to come before the store decodes anything into PublicUserSettings, which is described
    // through the reflection registry.
    Vantrel::RegisterSyncSettingsTypes(registry.Get());
    peer.SetFriendsAnswer(JSON::ArrayList::Make({Friend("f1", "ext-1")}),
                          JSON::ArrayList::Make({JSON::Hashtable::Make(
                              {{"_id", "rec-1"},
                               {"userId", "f1"},
                               {"publicSettings", JSON::Hashtable::Make({{"commonPublic", JSON::Hashtable::Make({{"vip", true}, {"sp", 4}})}})},
                               {"version", 2}})}));
    UpdateNow();
    // The store is given the live friends cache, so it reads the downloaded settings from there
    // without a synchronization of its own.
    Vantrel::UserSettingsManager store(Vantrel::SettingsRegistry::Game(), 0, friends->friendsCache,
                                       std::make_shared<IdleSettingsSynchronizer>());
    // A copy, so changing its CloudId further down leaves the cached friend as it was.
    Api::CloudUser friendUser = friends->friendsCache->GetFriendsCloudUser()->front();
    auto settings = store.GetFriendSettings<Vantrel::PublicUserSettings>(friendUser);
    ASSERT_NE(settings, nullptr);
    // "vip" and "sp" under "commonPublic" in the answer arrive as UserIsVip and SessionsPlayed, so
    // the lookup covers both the match by user id and the decoding.
    EXPECT_TRUE(settings->UserIsVip);
    EXPECT_EQ(settings->SessionsPlayed, 4);
    friendUser.CloudId = "rec-1";  // the record's own id names no friend
    EXPECT_EQ(store.GetFriendSettings<Vantrel::PublicUserSettings>(friendUser), nullptr);
}
