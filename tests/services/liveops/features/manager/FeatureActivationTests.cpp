// Activating and ending instances: the refusals, the saved settings, the lists of ended ids,
// local instances, expiry notifications and the upgrade of stored metadata.
#include <gtest/gtest.h>

#include <stdexcept>

#include "runtime/util/time/DateTimeExtensions.h"
#include "services/liveops/features/handlers/DummyFeatureHandler.h"
#include "tests/services/liveops/features/manager/ManagerFakes.h"

using namespace features_test;

namespace {

class FeatureActivationTest : public ManagerTest {
protected:
    // The star type allows one instance at a time and the shop type several, so together they
    // cover both rules.
    FeatureActivationTest() { manager->RegisterFeatureHandlers({star, shop}); }
    std::shared_ptr<StarHandler> star = std::make_shared<StarHandler>();
    std::shared_ptr<ShopHandler> shop = std::make_shared<ShopHandler>();
};

TEST_F(FeatureActivationTest, AnActivationStoresTheInstanceWithFreshCustomData) {
    auto feature = Feature("star-1", star->FeatureType());
    Offer({feature});
    // Activation needs a known server time. This value also becomes the activation timestamp
    // checked below.
    manager->ServerTimeUpdated(1000);
    ASSERT_TRUE(manager->CanActivateFeature(*star));
    auto instance = manager->ActivateFeature(*star);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->FeatureData(), feature) << "kept by reference";
    EXPECT_EQ(instance->FeatureInstanceActivationData->ActivationServerTimeStamp, 1000);
    // Three stars is what the handler's factory gives a new instance, so the custom data was
    // created and not left null.
    EXPECT_EQ(instance->GetCustomInstanceData(*star)->Stars, 3);
    // The stored element is the very instance returned, since shared pointers compare by address.
    EXPECT_EQ(State()->FeatureTypeDatas.at("star-tournament")->ActivatedFeatureInstanceDatas,
              std::vector<std::shared_ptr<ActivatedFeatureInstanceData>>{instance});
    EXPECT_EQ(managerAnalytics->Lines("featureStarted"), std::vector<std::string>{"featureStarted star-1"});
    EXPECT_FALSE(manager->CanActivateFeature(*star)) << "a single-instance type with a running instance";
}

TEST_F(FeatureActivationTest, Refusals) {
    auto feature = Feature("offer-1", shop->FeatureType());
    auto ended = Feature("offer-0", shop->FeatureType());
    Offer({feature, ended});
    // Marks offer-0 as already ended while the server list still contains it.
    State()->DeactivatedFeatures.push_back("offer-0");

    // These four checks must come before ServerTimeUpdated, as the missing clock is the reason
    // under test.
    EXPECT_FALSE(manager->CanActivateFeature(*shop, feature)) << "no server time yet";
    EXPECT_FALSE(manager->CanActivateFeature(*star));
    EXPECT_FALSE(manager->CanActivateLocalFeature(*shop));
    EXPECT_FALSE(manager->CanActivateLocalFeature(*star));

    manager->ServerTimeUpdated(1000);
    EXPECT_TRUE(manager->CanActivateFeature(*shop, feature));
    EXPECT_FALSE(manager->CanActivateFeature(*shop, ended));
    EXPECT_NE(manager->ActivateFeature(*shop, feature), nullptr);
    EXPECT_FALSE(manager->CanActivateFeature(*shop, feature)) << "already running";
    EXPECT_EQ(manager->ActivateFeature(*shop, feature), nullptr) << "a second activation";
    EXPECT_EQ(manager->ActivateFeature(*shop, ended), nullptr) << "ended before, though the server still lists it";
    // The star type is idle here, so the mismatch between the feature's type and the handler is
    // what causes the refusal.
    EXPECT_EQ(manager->ActivateFeature(*star, Feature("star-9", shop->FeatureType())), nullptr) << "another type";
    // Activating with null gives null back, while asking whether null can be activated throws.
    // Callers have to expect both behaviours.
    EXPECT_EQ(manager->ActivateFeature(*shop, nullptr), nullptr);
    EXPECT_THROW(manager->CanActivateFeature(*shop, nullptr), std::invalid_argument);
    // None of the refused activations left a second entry behind.
    EXPECT_EQ(State()->FeatureTypeDatas.at("special-offer")->ActivatedFeatureInstanceDatas.size(), 1u);

    // Makes the handler's factories fail, so the activation has no custom data to store.
    star->failFactories = true;
    Offer({Feature("star-1", star->FeatureType())});
    EXPECT_THROW(manager->ActivateFeature(*star), std::invalid_argument) << "no custom data";
    // The exception comes before the instance is stored, so a failed start leaves no half-built
    // entry.
    EXPECT_TRUE(State()->FeatureTypeDatas.at("star-tournament")->ActivatedFeatureInstanceDatas.empty());
}

TEST_F(FeatureActivationTest, SettingsAreSavedBeforeListenersHear) {
    std::vector<std::string> heard;
    auto onStart = manager->OnFeatureActivated().Subscribe([&](const auto& i) {
        // Captures the save count at the moment the event is raised. Notifying before saving would
        // show 0 here instead of 1.
        heard.push_back("started " + i->Id() + " after save " + std::to_string(settings->saves));
        EXPECT_EQ(State()->FeatureTypeDatas.at("special-offer")->ActivatedFeatureInstanceDatas.size(), 1u);
    });
    auto onEnd = manager->OnFeatureDeactivated().Subscribe([&](const auto& i) {
        heard.push_back("ended " + i->Id() + " after save " + std::to_string(settings->saves));
        // By the time listeners hear of the ending, the instance has left the active list and its
        // id is already among the ended ones, so a listener may query the state at once.
        EXPECT_TRUE(State()->FeatureTypeDatas.at("special-offer")->ActivatedFeatureInstanceDatas.empty());
        EXPECT_EQ(State()->DeactivatedFeatures, std::vector<std::string>{"offer-1"});
    });
    auto feature = Feature("offer-1", shop->FeatureType());
    Offer({feature});
    manager->ServerTimeUpdated(1000);
    auto instance = manager->ActivateFeature(*shop, feature);
    manager->DeactivateFeature(*shop, instance);
    // One save for the start and one for the end. Offering features and setting the time add none.
    EXPECT_EQ(heard, (std::vector<std::string>{"started offer-1 after save 1", "ended offer-1 after save 2"}));
    EXPECT_EQ(managerAnalytics->Lines("featureEnded"), std::vector<std::string>{"featureEnded offer-1"});
}

TEST_F(FeatureActivationTest, WhichListAnEndedIdJoins) {
    struct Case {
        std::int64_t end;
        std::int32_t maxDuration;
        bool permanent;
    };
    // An id becomes permanent when the end is the largest signed 32-bit value and a maximum
    // duration is set. The second row drops the duration and the last two use other ends, and each
    // sends the id to the ordinary list.
    const Case cases[] = {{2147483647, 600, true}, {2147483647, 0, false}, {0, 600, false}, {90000, 600, false}};
    manager->ServerTimeUpdated(1000);
    int n = 0;
    for (const Case& c : cases) {
        // Each row needs an id of its own, because an ended id cannot be activated again.
        const std::string id = "offer-" + std::to_string(++n);
        auto feature = Feature(id, shop->FeatureType(), 100, c.end, c.maxDuration);
        Offer({feature});
        manager->DeactivateFeature(*shop, manager->ActivateFeature(*shop, feature));
        const auto& permanent = State()->DeactivatedFeaturesPermanent;
        const auto& newest = State()->DeactivatedFeatures;
        EXPECT_EQ(std::count(permanent.begin(), permanent.end(), id), c.permanent ? 1 : 0) << id;
        // Checked along with the permanent list, so an id that landed in both lists or in neither
        // would fail.
        EXPECT_EQ(std::count(newest.begin(), newest.end(), id), c.permanent ? 0 : 1) << id;
    }
}

TEST_F(FeatureActivationTest, AnIdAlreadyListedIsNotAppendedAgain) {
    manager->ServerTimeUpdated(1000);
    auto feature = Feature("offer-1", shop->FeatureType());
    Offer({feature});
    auto instance = manager->ActivateFeature(*shop, feature);
    // Puts the id in the ended list while its instance still runs, so the ending meets an entry
    // that is already there.
    State()->DeactivatedFeatures = {"offer-1", "other"};
    manager->DeactivateFeature(*shop, instance);
    // The instance is no longer stored by now, and the repeated call must leave the list unchanged
    // too.
    manager->DeactivateFeature(*shop, instance);
    EXPECT_EQ(State()->DeactivatedFeatures, (std::vector<std::string>{"offer-1", "other"}));
}

TEST_F(FeatureActivationTest, ALocalFeature) {
    manager->ServerTimeUpdated(900);
    ASSERT_TRUE(manager->CanActivateLocalFeature(*star));
    auto instance = manager->ActivateLocalFeature(*star, 3600);
    ASSERT_NE(instance, nullptr);
    const FeatureData& data = *instance->FeatureData();
    // The id is "local-" plus the server time of the start, here 900.
    EXPECT_EQ(data.Id, "local-900");
    EXPECT_EQ(data.Type, "star-tournament");
    EXPECT_EQ(data.MinDuration, 0);
    // Both durations are zero, so the end time alone limits the run: 900 + 3600 = 4500.
    EXPECT_EQ(data.MaxDuration, 0);
    EXPECT_EQ(data.StartUnixTime, 900);
    EXPECT_EQ(data.EndUnixTime, 900 + 3600);
    EXPECT_EQ(data.MetaVersion, star->MetaDataVersion());
    EXPECT_TRUE(data.MetaData->getBool("isLocal"));
    ASSERT_NE(cache->Get("local-900"), nullptr);
    // The cache holds the same metadata object as the feature, not a copy of equal content.
    EXPECT_EQ(cache->Get("local-900")->MetaData, data.MetaData);
    // Saved during the activation itself, so the locally made metadata does not depend on a later
    // save.
    EXPECT_EQ(cache->saves, 1);
    EXPECT_EQ(manager->GetActivatedFeature(*star), instance) << "ready at once";
    EXPECT_FALSE(manager->CanActivateLocalFeature(*star));
    EXPECT_EQ(manager->ActivateLocalFeature(*star, 3600), nullptr) << "one instance of a single-instance type";
}

TEST_F(FeatureActivationTest, TwoLocalFeaturesInOneSecondGetIdsOfTheirOwn) {
    manager->ServerTimeUpdated(900);
    auto first = manager->ActivateLocalFeature(*shop, 60);
    // Same type and same second, so the plain id is taken and the next free suffix is 2.
    auto second = manager->ActivateLocalFeature(*shop, 60);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->Id(), "local-900");
    EXPECT_EQ(second->Id(), "local-900-2");
    // Ends the first instance to show that its id is not handed out again, as it would be if the
    // search looked at running instances alone.
    manager->DeactivateFeature(*shop, first);
    auto third = manager->ActivateLocalFeature(*shop, 60);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->Id(), "local-900-3") << "an ended id stays taken";
    EXPECT_EQ(cache->GetAllIds(), (std::vector<std::string>{"local-900", "local-900-2", "local-900-3"}));
    // Three were started and one ended. The cache nevertheless still lists all three ids.
    EXPECT_EQ(manager->GetActivatedFeatures(*shop).size(), 2u);
}

TEST_F(FeatureActivationTest, ExpiryNotifications) {
    FeatureNotificationSettings config;
    config.NotificationsEnabled = true;
    // Seconds before the end. With the end at 1007200 the first would fall at 920800, which is
    // already past at 1000000, so two of the three are scheduled.
    config.NotificationTimes = {86400, 3600, 60};
    shop->notifications = config;
    const std::int32_t now = 1000000;
    manager->ServerTimeUpdated(now);
    auto feature = Feature("offer-1", shop->FeatureType(), 100, now + 7200);
    Offer({feature});
    auto instance = manager->ActivateFeature(*shop, feature);

    ASSERT_EQ(scheduler->scheduled.size(), 2u);
    const auto epoch = [](std::int64_t seconds) { return runtime::util::DateTimeExtensions::ToDateTimeFromEpoch(seconds); };
    const Notification* hour = scheduler->Find("offer-1_expires_3600");
    const Notification* minute = scheduler->Find("offer-1_expires_60");
    ASSERT_NE(hour, nullptr);
    ASSERT_NE(minute, nullptr);
    EXPECT_EQ(hour->UtcWhen, epoch(now + 3600));
    // 7200 - 60 = 7140 seconds from now.
    EXPECT_EQ(minute->UtcWhen, epoch(now + 7140));
    EXPECT_EQ(hour->Body, "offer-1 ends in 3600 s");
    // Both badges are 1: the count does not grow with the number of notifications scheduled for
    // the instance.
    EXPECT_EQ(hour->BadgeCount, 1);
    EXPECT_EQ(minute->BadgeCount, 1);

    manager->DeactivateFeature(*shop, instance);
    // Cancelling goes through every configured time, including the day-ahead one that was never
    // scheduled, so it does not depend on remembering what was.
    EXPECT_EQ(scheduler->cancelled, (std::vector<std::string>{"offer-1_expires_86400", "offer-1_expires_3600", "offer-1_expires_60"}));
    EXPECT_TRUE(scheduler->scheduled.empty());
}

TEST_F(FeatureActivationTest, NoNotificationsWhenTheyAreSwitchedOffOrNotConfigured) {
    manager->ServerTimeUpdated(1000);
    FeatureNotificationSettings off;
    off.NotificationTimes = {60};
    int n = 0;
    // The first pass has no settings at all, the second has a time listed but notifications not
    // switched on.
    for (const std::optional<FeatureNotificationSettings>& config : {std::optional<FeatureNotificationSettings>(), std::optional(off)}) {
        shop->notifications = config;
        auto feature = Feature("offer-" + std::to_string(++n), shop->FeatureType());
        Offer({feature});
        manager->DeactivateFeature(*shop, manager->ActivateFeature(*shop, feature));
        EXPECT_TRUE(scheduler->scheduled.empty());
        // With notifications off, the ending does not send cancellations either.
        EXPECT_TRUE(scheduler->cancelled.empty());
    }
}

TEST_F(FeatureActivationTest, AnInstanceShouldEndWhenItsTimeIsUp) {
    manager->ServerTimeUpdated(1000);
    auto feature = Feature("star-1", star->FeatureType(), 100, 100000, 60);
    Offer({feature});
    auto instance = manager->ActivateFeature(*star);
    EXPECT_FALSE(manager->ShouldDeactivateFeature(*star));
    // One second of the 60 is left, so the instance must still run. The next single second reaches
    // the limit, which shows that zero seconds left already counts as expired.
    Advance(59);
    EXPECT_FALSE(manager->ShouldDeactivateFeature(*star, instance));
    Advance(1);
    EXPECT_TRUE(manager->ShouldDeactivateFeature(*star));
    // A null instance is an error in this overload, unlike the overload without an instance, which
    // looks up the running one.
    EXPECT_THROW(manager->ShouldDeactivateFeature(*star, nullptr), std::invalid_argument);
    manager->DeactivateFeature(*star);
    // Its time is still up, but an instance that has left the store has nothing to end.
    EXPECT_FALSE(manager->ShouldDeactivateFeature(*star, instance)) << "no longer stored";
}

TEST_F(FeatureActivationTest, EndingWithoutARunningInstanceIsOnlyReported) {
    // No instance was ever started, so the manager reports the handler's type and leaves both the
    // settings and the ended ids untouched.
    manager->DeactivateFeature(*star);
    EXPECT_EQ(managerAnalytics->Lines("EndingNullFeatureInstance"), std::vector<std::string>{"EndingNullFeatureInstance star-tournament"});
    EXPECT_EQ(settings->saves, 0);
    EXPECT_TRUE(State()->DeactivatedFeatures.empty());
}

TEST_F(FeatureActivationTest, TheBuiltInDummyHandlerActivatesThroughTheManager) {
    // The fixture registers just the star and shop handlers, so finding this one shows that the
    // manager supplies it.
    std::shared_ptr<DummyFeatureHandler> dummy = manager->GetFeatureHandler<DummyFeatureHandler>();
    ASSERT_NE(dummy, nullptr);
    Offer({Feature("dummy-1", "dummy"), Feature("dummy-2", "dummy"), Feature("star-1", "star-tournament")});
    manager->ServerTimeUpdated(1000);
    // Starts both offered dummy features in one call and leaves the star feature alone, as the
    // last check confirms.
    dummy->AttemptToActivateFeatures();
    ASSERT_EQ(manager->GetActivatedFeatures(*dummy).size(), 2u);
    dummy->FeatureRemovedFromDashboard(manager->GetActivatedFeatures(*dummy).front());
    EXPECT_EQ(State()->DeactivatedFeatures, std::vector<std::string>{"dummy-1"});
    // Both dummies are still offered, but dummy-1 is now in the ended list, so the count stays at
    // one.
    dummy->AttemptToActivateFeatures();
    EXPECT_EQ(manager->GetActivatedFeatures(*dummy).size(), 1u) << "an ended instance does not start again";
    EXPECT_FALSE(manager->HasActiveFeature(*star));
}

// Registration upgrades stored metadata; this fixture registers the handler itself.
class MetaDataUpgradeTest : public ManagerTest {
protected:
    // The type's state has to exist before registration, since registration is what walks the
    // stored instances and upgrades them.
    MetaDataUpgradeTest() { State()->FeatureTypeDatas.emplace("special-offer", std::make_shared<FeatureTypeData>(std::make_shared<StarTypeData>())); }
    // Stores a running instance and caches its metadata under the same id at the given version.
    // The "v" entry repeats that version, so a test can tell changed content from a changed
    // version number.
    std::shared_ptr<ActivatedFeatureInstanceData> StoreAt(const std::string& id, std::int32_t version) {
        auto feature = Feature(id, "special-offer");
        auto instance = Store(feature);
        cache->Set(id, JSON::Hashtable::Make({{"v", version}}), version);
        return instance;
    }
    // The current metadata version is 4, so stored entries below it are raised one step at a time
    // until they reach it.
    std::shared_ptr<ShopHandler> shop = std::make_shared<ShopHandler>("special-offer", true, 4);
};

TEST_F(MetaDataUpgradeTest, AVersionRaisedFromTwoToFourUpgradesTwiceAndSavesTheCacheOnce) {
    StoreAt("offer-1", 2);
    // Already at the current version, so it adds nothing to the list of upgrades.
    StoreAt("offer-2", 4);
    manager->RegisterFeatureHandler(shop);
    EXPECT_EQ(shop->upgrades, (std::vector<std::string>{"2->3", "3->4"}));
    // Two steps but one save: the cache is written after the upgrades and not after each step.
    EXPECT_EQ(cache->saves, 1);
    EXPECT_EQ(cache->Get("offer-1")->MetaDataVersion, 4);
    EXPECT_EQ(cache->Get("offer-1")->MetaData->getInt("v"), 4);
    EXPECT_EQ(manager->GetActivatedFeatures(*shop).size(), 2u);
}

TEST_F(MetaDataUpgradeTest, AnUpgradeThatThrowsOrGivesNothingEndsTheInstance) {
    StoreAt("throws", 2);
    StoreAt("gives-nothing", 3);
    StoreAt("fine", 3);
    StoreAt("no-meta", 1);
    cache->Get("throws")->MetaData->set("mode", "throw");
    cache->Get("gives-nothing")->MetaData->set("mode", "none");
    // The entry stays in the cache with its metadata removed, so there is nothing to upgrade even
    // though its version is old.
    cache->Get("no-meta")->MetaData = nullptr;
    shop->upgrade = [](JSON::HashtablePtr meta, std::int32_t) -> JSON::HashtablePtr {
        const std::string mode = meta->getString("mode");
        if (mode == "throw") throw std::runtime_error("bad metadata");
        // "fine" has no mode, so it falls through to here and gets its own metadata back, which
        // counts as a successful upgrade.
        return mode == "none" ? nullptr : meta;
    };
    std::vector<std::string> heard;
    // Subscribed before registration, because the failed instances are ended while the handler is
    // being registered.
    auto onEnd = manager->OnFeatureDeactivated().Subscribe([&](const auto& i) { heard.push_back(i->Id()); });
    manager->RegisterFeatureHandler(shop);

    // The exception is reported with the id and the version it started from. An upgrade that
    // returns null is not reported this way, though it ends the instance just the same.
    EXPECT_EQ(managerAnalytics->Lines("FailedUpgradingMetaData"), std::vector<std::string>{"FailedUpgradingMetaData throws 2"});
    // The endings follow the order in which the instances were stored.
    EXPECT_EQ(heard, (std::vector<std::string>{"throws", "gives-nothing"}));
    EXPECT_EQ(State()->DeactivatedFeatures, (std::vector<std::string>{"throws", "gives-nothing"}));
    EXPECT_EQ(managerAnalytics->Lines("featureEnded"), (std::vector<std::string>{"featureEnded throws", "featureEnded gives-nothing"}));
    std::vector<std::string> left;
    for (const auto& instance : State()->FeatureTypeDatas.at("special-offer")->ActivatedFeatureInstanceDatas) left.push_back(instance->Id());
    EXPECT_EQ(left, (std::vector<std::string>{"fine", "no-meta"})) << "an instance without metadata is left as it is";
    // The failures before it did not stop the loop: this later entry still went from 3 to 4.
    EXPECT_EQ(cache->Get("fine")->MetaDataVersion, 4);
}

}  // namespace

namespace {

TEST(RecordingNotificationScheduler, ANewIdReplacesABlankIdIsIgnored) {
    RecordingNotificationScheduler scheduler;
    const auto note = [](const std::string& id, const std::string& body) {
        Notification n(id);
        n.Body = body;
        return n;
    };
    scheduler.ScheduleNotification(note("a", "first"));
    scheduler.ScheduleNotification(note("b", "other"));
    // Reuses the id "a", so the new body takes the place of the first and the total stays at two.
    scheduler.ScheduleNotification(note("a", "second"));
    scheduler.ScheduleNotification(note("", "empty"));
    // Whitespace alone counts as blank, just like the empty id above.
    scheduler.ScheduleNotification(note(" \t", "blank"));
    ASSERT_EQ(scheduler.scheduled.size(), 2u);
    EXPECT_EQ(scheduler.Find("a")->Body, "second");
    scheduler.CancelNotification("a");
    // Cancelling an unknown id must do nothing, as the manager cancels times it never scheduled.
    scheduler.CancelNotification("never-scheduled");
    EXPECT_EQ(scheduler.Find("a"), nullptr);
    EXPECT_NE(scheduler.Find("b"), nullptr);
}

}  // namespace
