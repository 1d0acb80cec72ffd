// A new set of server lists in the feature manager: replacement, ambiguous offers, order, running
// instances refreshed or withdrawn; the manager's own refresh, the sync-point step and the single
// manager.
#include <gtest/gtest.h>

#include "runtime/util/time/DateTimeExtensions.h"
#include "services/liveops/features/manager/FeatureInstanceDataUpdater.h"
#include "tests/services/liveops/features/manager/ManagerFakes.h"

using namespace features_test;

namespace {

// The order is kept, so comparing with the result also checks the sorting by start time.
std::vector<std::string> IdsOf(const std::vector<std::shared_ptr<FeatureData>>& features) {
    std::vector<std::string> ids;
    for (const auto& f : features) ids.push_back(f->Id);
    return ids;
}

// Holds a manager with one single-instance and one multi-instance type, its clock at 1000, and a
// counter for list updates. Deliver hands it a server answer directly, without a request; the
// tests of the manager's own refresh go through the fake cloud instead. Instances put in with
// Store are the running ones that an answer can refresh or withdraw.
class FeatureListUpdateTest : public ManagerTest {
public:
    FeatureListUpdateTest() {
        manager->RegisterFeatureHandlers({star, tours});
        manager->ServerTimeUpdated(1000);
        // The callback captures this and raises a counter, so a test can tell one notification per
        // delivery from none or several.
        updated = manager->OnFeatureListUpdated().Subscribe([this] { ++listUpdates; });
    }
    // Delivers lists as the synchronisation does, with `running` reported as running.
    void Deliver(std::vector<std::shared_ptr<FeatureData>> available, std::vector<std::string> running = {},
                 std::vector<std::shared_ptr<FeatureData>> unavailable = {}, std::vector<std::shared_ptr<FeatureData>> upcoming = {}) {
        // Only available features get a cache entry here; a test that needs one for a running
        // instance sets it itself. This has to come before the move below, which leaves nothing in
        // the vector to walk over.
        for (const auto& f : available) cache->Set(*f);
        auto data = std::make_shared<SynchronizationData>();
        data->reportedRunningFeatureInstances = std::move(running);
        // The three lists are set even when they are empty. An answer that lacks a list altogether
        // is a separate case, built by hand in its own test.
        data->cloudAvailableFeatures = std::move(available);
        data->cloudUnavailableFeatures = std::move(unavailable);
        data->cloudUpcomingFeatures = std::move(upcoming);
        manager->OnReceiveFeaturesFromServer(data);
    }

    std::shared_ptr<StarHandler> star = std::make_shared<StarHandler>();                      // single instance
    std::shared_ptr<StarHandler> tours = std::make_shared<StarHandler>("tours", true);        // many instances
    int listUpdates = 0;
    engine::Subscription updated;
};

TEST_F(FeatureListUpdateTest, TakingInNewLists) {
    struct Case {
        const char* what;
        std::vector<std::shared_ptr<FeatureData>> available;
        std::vector<std::string> expected;
    };
    auto f = [this](const char* id, const std::string& type, std::int64_t start = 100) { return Feature(id, type, start); };
    // When two offers compete for a single-instance type neither is kept, since nothing says which
    // one is meant. In the last row the starts 300, 100, 200 come back as 100, 200, 300. Offers
    // with equal starts are expected in the order they were delivered.
    const Case cases[] = {
        {"two offers of a single-instance type both leave", {f("s1", "star-tournament"), f("s2", "star-tournament"), f("t1", "tours")},
         {"t1"}},
        {"one offer of a single-instance type stays", {f("s1", "star-tournament"), f("t1", "tours")}, {"s1", "t1"}},
        {"several offers of a multi-instance type stay", {f("t1", "tours"), f("t2", "tours")}, {"t1", "t2"}},
        {"ordered by start", {f("c", "tours", 300), f("a", "tours", 100), f("b", "tours", 200)}, {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        // The rows share one manager and each delivery replaces the list before it, so the counter
        // is compared with its value just before the call. Dropping an offer must not cost or add
        // a notification.
        const int before = listUpdates;
        Deliver(c.available);
        EXPECT_EQ(IdsOf(manager->GetAllCloudAvailableFeatures()), c.expected) << c.what;
        EXPECT_EQ(listUpdates, before + 1) << c.what;
    }
    // Every list is ordered, not only the available one.
    Deliver({}, {}, {f("u3", "tours", 300), f("u1", "tours", 100), f("u2", "tours", 200)},
            {f("p3", "tours", 3000), f("p1", "tours", 1001), f("p2", "tours", 2000)});
    EXPECT_EQ(IdsOf(manager->GetAllCloudUnavailableFeatures()), (std::vector<std::string>{"u1", "u2", "u3"}));
    EXPECT_EQ(IdsOf(manager->GetAllCloudUpcomingFeatures()), (std::vector<std::string>{"p1", "p2", "p3"}));
    EXPECT_EQ(managerAnalytics->Lines("featureDisappeared").size(), 5u);
}

TEST_F(FeatureListUpdateTest, AnAnswerWithoutAListReadsItAsEmpty) {
    // Fills the available list first, so that finding it empty later proves that the missing list
    // replaced it.
    Deliver({Feature("t1", "tours")});
    auto data = std::make_shared<SynchronizationData>();
    // Only the upcoming list is set; the other two remain without a value, which is not the same
    // as an empty vector.
    data->cloudUpcomingFeatures = std::vector<std::shared_ptr<FeatureData>>{Feature("p1", "tours", 5000)};
    manager->OnReceiveFeaturesFromServer(data);
    EXPECT_TRUE(manager->GetAllCloudAvailableFeatures().empty());
    EXPECT_EQ(IdsOf(manager->GetAllCloudUpcomingFeatures()), (std::vector<std::string>{"p1"}));
}

TEST_F(FeatureListUpdateTest, RunningInstancesTheServerNoLongerLists) {
    auto withdrawn = Store(Feature("t-gone", "tours"));
    Store(Feature("local-900", "tours"));
    // The isLocal entry marks an instance made by the client. The server never lists such an
    // instance, so its absence from the lists must not count as a withdrawal.
    cache->Set("local-900", JSON::Hashtable::Make({{"isLocal", true}}), 0);
    auto late = Store(Feature("t-late", "tours"));  // started after the request was made
    // "t-late" is left out: the server did not hear of it with this request, so its absence from
    // the answer says nothing about it.
    const std::vector<std::string> reported{"t-gone", "local-900"};

    // The same answer is delivered twice while "t-gone" is still running, and the handler is told
    // each time.
    Deliver({}, reported);
    Deliver({}, reported);
    ASSERT_EQ(tours->removed.size(), 2u) << "once per update, until the handler ends it";
    EXPECT_EQ(tours->removed[0], withdrawn);
    EXPECT_EQ(managerAnalytics->Lines("featureRemovedFromDashboard"),
              (std::vector<std::string>{"featureRemovedFromDashboard t-gone", "featureRemovedFromDashboard t-gone"}));
    // The manager leaves the ending to the handler.
    EXPECT_EQ(manager->GetActiveFeaturesForHandler(*tours)->size(), 3u);

    manager->DeactivateFeature(*tours, withdrawn);
    // "t-gone" is still reported as running, but its instance has ended by now, so the handler is
    // not called a third time.
    Deliver({}, reported);
    EXPECT_EQ(tours->removed.size(), 2u);
    (void)late;
}

TEST_F(FeatureListUpdateTest, AListedRunningInstanceTakesTheNewSchedule) {
    auto feature = Feature("t1", "tours", 100, 5000, 600, 60);
    feature->MetaVersion = 1;
    auto instance = Store(feature);
    cache->Set(*feature);  // where running instances keep their metadata
    // Kept so that the check below can compare the table itself and not just its contents.
    const JSON::HashtablePtr oldMeta = feature->MetaData;

    auto later = Feature("t1", "tours", 200, 9000, 900, 90);
    later->MetaData = JSON::Hashtable::Make();  // empty: the old metadata stays
    later->MetaVersion = 4;
    // Placed ahead of the right entry in the delivered list. Matching by id alone would pick this
    // one and set start 300 and end 7000.
    auto sameIdOtherType = Feature("t1", "star-tournament", 300, 7000);
    // The match is delivered in the unavailable list, as a running instance is refreshed from
    // there too and does not have to be on offer.
    Deliver({}, {"t1"}, {sameIdOtherType, later});

    // Read through the stored instance, which shows that its own data was changed in place.
    const FeatureData& now = *instance->FeatureData();
    EXPECT_EQ(now.StartUnixTime, 200);
    EXPECT_EQ(now.EndUnixTime, 9000);
    EXPECT_EQ(now.MaxDuration, 900);
    EXPECT_EQ(now.MinDuration, 90);
    EXPECT_EQ(now.MetaData, oldMeta);
    // The version stays with its table: as the empty table was not taken, the delivered version 4
    // is not taken either.
    EXPECT_EQ(now.MetaVersion, 1);
    EXPECT_EQ(now.Type, "tours");
    EXPECT_TRUE(tours->removed.empty());
}

TEST(FeatureInstanceDataUpdaterTest, EndsAndMetadata) {
    struct Case {
        const char* what;
        std::int64_t newEnd;
        JSON::HashtablePtr newMeta;
        std::int64_t expectedEnd;
        bool takesMeta;
    };
    // The old end is 100 in each row. An end of 9000 is copied as it is, while 0 and -5 are both
    // stored as -1. Metadata is replaced only by a table that has at least one entry; null and
    // empty tables leave the old one in place.
    const Case cases[] = {
        {"a later end", 9000, nullptr, 9000, false},
        {"no end stays no end", 0, nullptr, -1, false},
        {"a negative end stays no end", -5, nullptr, -1, false},
        {"metadata with an entry replaces", 9000, JSON::Hashtable::Make({{"k", 1}}), 9000, true},
        {"empty metadata keeps the old", 9000, JSON::Hashtable::Make(), 9000, false},
    };
    for (const Case& c : cases) {
        auto old = MakeFeature("a", "tours", 10, 100);
        old->MetaData = JSON::Hashtable::Make({{"old", true}});
        // The activation data shares the feature object with old, so the checks below can read the
        // result of the update from old.
        FeatureInstanceActivationData activation(old, 10);
        // Has a different id and type on purpose: the updater takes over the schedule, but the
        // identity of the running instance must remain "a" and "tours".
        auto next = MakeFeature("b", "other", 20, c.newEnd, 5, 1);
        next->MetaData = c.newMeta;
        FeatureInstanceActivationData& result = FeatureInstanceDataUpdater::Update(activation, *next);
        // The address is compared because the updater changes the object it was given and returns
        // a reference to it, not to a copy.
        EXPECT_EQ(&result, &activation) << c.what;
        EXPECT_EQ(old->EndUnixTime, c.expectedEnd) << c.what;
        // An end below 1 reads as NoEnd, so the stored -1 must give true here and 9000 must give
        // false.
        EXPECT_EQ(old->CorrectedEndUnixTime() == FeatureData::NoEnd, c.expectedEnd < 1) << c.what;
        // Compares table pointers. In the rows with a null newMeta the old table is still there,
        // so the comparison is false, as takesMeta says.
        EXPECT_EQ(old->MetaData == c.newMeta, c.takesMeta) << c.what;
        EXPECT_EQ(old->Id, "a") << c.what;
        EXPECT_EQ(old->Type, "tours") << c.what;
    }
}

TEST_F(FeatureListUpdateTest, AListedRunningInstanceHasItsNotificationsScheduledForTheNewEnd) {
    auto shop = std::make_shared<ShopHandler>("shop", true, 1);
    FeatureNotificationSettings config;
    config.NotificationsEnabled = true;
    // Seconds before the end of the feature at which a notification is due.
    config.NotificationTimes = {3600};
    shop->notifications = config;
    manager->RegisterFeatureHandler(shop);
    // With this end the notification would be due at 2000 - 3600 = -1600, so the time expected
    // below can only come from the new end.
    auto feature = Feature("o1", "shop", 100, 2000);
    Store(feature, 100);
    Deliver({}, {"o1"}, {Feature("o1", "shop", 100, 90000)});
    // The notification id is made of the instance id and the lead time. With an end of 90000 it is
    // due at 90000 - 3600 = 86400.
    const Notification* scheduled = scheduler->Find("o1_expires_3600");
    ASSERT_NE(scheduled, nullptr);
    EXPECT_EQ(runtime::util::DateTimeExtensions::ToUtcEpoch(scheduled->UtcWhen), 90000 - 3600);
}

TEST_F(FeatureListUpdateTest, AFailedRequestChangesNothing) {
    Deliver({Feature("t1", "tours")});
    // Both counters are read after the first delivery, which may itself have changed them, so that
    // only the failed request is measured.
    const int savesBefore = settings->saves;
    const int updatesBefore = listUpdates;
    featuresCloud->error = "Failed to get upcoming features: down";
    // Collected in a list and not in a single variable, so a second answer to the same request
    // would be noticed.
    std::vector<std::optional<std::string>> answers;
    manager->UpdateFeatureLists([&answers](const std::optional<std::string>& error) { answers.push_back(error); });
    Frames(2);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], "Failed to get upcoming features: down");
    EXPECT_EQ(IdsOf(manager->GetAllCloudAvailableFeatures()), (std::vector<std::string>{"t1"}));
    EXPECT_EQ(settings->saves, savesBefore);
    EXPECT_EQ(listUpdates, updatesBefore);
}

TEST_F(FeatureListUpdateTest, TheOwnRefreshSendsOneRequestAtATime) {
    Store(Feature("t-run", "tours"));
    // Keeps the request open, so that the second call and the waiting fiber both meet an update in
    // progress.
    featuresCloud->hold = true;
    featuresCloud->available = {Feature("t2", "tours")};
    int successes = 0;
    manager->UpdateFeatureLists([&successes](const std::optional<std::string>& error) { successes += !error; });
    // Sends no request of its own, and its callback never reports success: at the end there is one
    // request and one success for the two calls.
    manager->UpdateFeatureLists([&successes](const std::optional<std::string>& error) { successes += !error; });
    EXPECT_TRUE(manager->IsUpdatingFeatureList());
    EXPECT_EQ(featuresCloud->requests, 1);

    Fibers::Fiber waiter;
    bool waited = false;
    // Gets the manager and the flag as parameters, because the captures of a coroutine lambda live
    // in the lambda object and not in the coroutine's frame.
    auto wait = [](FeatureManager& m, bool& done) -> Fibers::Coroutine {
        Fibers::Coroutine inner = m.WaitForFeatureListUpdate();
        co_yield std::move(inner);
        done = true;
    };
    waiter.Start(wait(*manager, waited));
    // While the answer is held back, passing frames alone must not end the wait.
    Frames(3);
    EXPECT_FALSE(waited);

    featuresCloud->hold = false;
    Frames(3);
    EXPECT_TRUE(waited);
    EXPECT_FALSE(manager->IsUpdatingFeatureList());
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(featuresCloud->requests, 1);
    EXPECT_EQ(IdsOf(manager->GetAllCloudAvailableFeatures()), (std::vector<std::string>{"t2"}));
}

TEST_F(FeatureListUpdateTest, TheSyncPointStep) {
    std::vector<std::string> order;
    star->onFade = [&order] { order.push_back("star"); };
    tours->onFade = [&order] { order.push_back("tours"); };
    Deliver({Feature("t1", "tours"), Feature("s1", "star-tournament", 5000)});
    // Known only as an ended id and in none of the delivered lists, yet it must still lead to a
    // removal.
    State()->DeactivatedFeatures.push_back("ended-1");
    manager->FadedToBlack();
    // The handlers are called in the order in which the fixture registered them.
    EXPECT_EQ(order, (std::vector<std::string>{"star", "tours"}));
    // "s1" is updated before "t1" although it was delivered after it, and the removal of the ended
    // id comes last.
    EXPECT_EQ(availabilityModel->log, (std::vector<std::string>{"update s1 0 1 1", "update t1 1 1 1", "remove ended-1"}));
}

TEST_F(FeatureListUpdateTest, ThereIsOneManager) {
    // A lambda, so that the constructor runs inside the try block below, while the fixture's
    // manager is alive.
    auto second = [this] {
        return std::make_shared<FeatureManager>(timeSystem->TimeTracker, getter, settings, assetBundles, urlFiles, availabilityModel,
                                                featuresCloud, managerAnalytics, scheduler, cache);
    };
    try {
        second();
        ADD_FAILURE() << "a second manager was made";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "FeatureManager Instance already exists!");
    }
    // The refused attempt must leave the first manager in place as the instance.
    EXPECT_EQ(FeatureManager::Instance(), manager.get());
    IFeatureManager* asManager = manager.get();
    IUnfilteredFeatures* asUnfiltered = manager.get();
    // Pointers to two bases of one object may hold different addresses, so both are cast back to
    // the full type before they are compared.
    EXPECT_EQ(dynamic_cast<FeatureManager*>(asManager), dynamic_cast<FeatureManager*>(asUnfiltered));
}

}  // namespace

namespace {

// A picture the system removed from the temporary cache is noticed when the app returns to the
// foreground or at the next list update, not only in the next session.
TEST_F(FeatureListUpdateTest, ARemovedPictureIsNoticedOnReturnToTheForegroundAndAtAListUpdate) {
    auto shop = std::make_shared<ShopHandler>("shop", true, 1);
    manager->RegisterFeatureHandler(shop);
    const std::string url = "https://cdn.example/o1.png";
    auto feature = Feature("o1", "shop");
    shop->urls["o1"] = {url};
    cache->Set(*feature);
    auto cacher = cacherFactory->Cacher("shop");
    // Puts the file name straight into the fake cacher, which then counts the picture as cached
    // without any download.
    cacher->files.insert(cacher->GetCachePath(url));
    auto instance = Store(feature);

    struct Case {
        const char* what;
        std::function<void(FeatureListUpdateTest&)> notice;
    };
    // The second row lists "o1" both as running and in the unavailable list, so it is treated as a
    // running instance to refresh and not as a withdrawn one.
    const Case cases[] = {
        {"back in the foreground", [](FeatureListUpdateTest& t) { t.manager->ApplicationWillEnterForeground(); }},
        {"a list update", [](FeatureListUpdateTest& t) { t.Deliver({}, {"o1"}, {t.Feature("o1", "shop")}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the picture back after the previous row. IsReady then answers true without a
        // further notice, so a negative answer is not remembered the way a positive one is.
        cacher->files.insert(cacher->GetCachePath(url));
        ASSERT_TRUE(manager->IsReady(*shop, *instance));
        cacher->files.clear();
        EXPECT_TRUE(manager->IsReady(*shop, *instance)) << "the answer is remembered";
        c.notice(*this);
        EXPECT_FALSE(manager->IsReady(*shop, *instance));
    }
}

}  // namespace
