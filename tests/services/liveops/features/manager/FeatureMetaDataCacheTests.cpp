// The stored metadata cache: signed storage, refresh and pruning after a list update, and the
// entries of client-made instances at boot completion.
#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "runtime/prefs/VantrelPrefsExtensions.h"
#include "services/liveops/features/manager/FeatureMetaDataCache.h"
#include "tests/services/liveops/features/manager/ManagerFakes.h"

using namespace features_test;

namespace {

// Must equal the name under which the cache stores its text, because the test reads and overwrites
// that text directly.
constexpr const char* kStoredName = "FeatureManagerFeatureMetaData";

// Gives a test an empty preference store and a fixed secret, and takes both away afterwards so
// that nothing carries over to the next test. The engine is a member, so it is created before the
// constructor's body runs and still exists while the destructor's body does.
class StoredPreferences {
    engine::Engine eng;

public:
    StoredPreferences() {
        VantrelPrefStore::ResetForNewRun();
        // The secret has to be the same before and after a simulated restart, or text signed
        // earlier would no longer be accepted.
        VantrelPrefsExtensions::SetGameSecretSource([] { return std::string("01234567-89ab-cdef-0123-456789abcdef"); });
    }
    ~StoredPreferences() {
        VantrelPrefsExtensions::SetGameSecretSource({});
        VantrelPrefStore::ResetForNewRun();
    }
};

class StoredMetaDataCacheTest : public ::testing::Test {
    StoredPreferences prefs;
};

TEST_F(StoredMetaDataCacheTest, EntriesSurviveARestartSignedAndATamperedEntryReadsAsEmpty) {
    {
        auto cache = PersistedFeaturesMetaDataCache::OverSignedPreference();
        EXPECT_TRUE(cache->GetAllIds().empty());
        cache->Set("b", JSON::Hashtable::Make({{"title", "B"}}), 3);
        cache->Set("a", nullptr, 1);
        cache->Save();
        cache->Set("unsaved", nullptr, 0);  // changes stay in memory until Save
    }
    // Stands in for a restart: the first cache object is gone and the store begins anew, so only
    // what Save wrote can come back.
    VantrelPrefStore::ResetForNewRun();
    auto cache = PersistedFeaturesMetaDataCache::OverSignedPreference();
    // The ids come back sorted, although "b" was set before "a".
    EXPECT_EQ(cache->GetAllIds(), (std::vector<std::string>{"a", "b"}));
    ASSERT_TRUE(cache->Get("b"));
    EXPECT_EQ(cache->Get("b")->MetaData->getString("title"), "B");
    EXPECT_EQ(cache->Get("b")->MetaDataVersion, 3);
    EXPECT_EQ(cache->Get("a")->MetaData, nullptr) << "an entry without a table keeps none";
    EXPECT_EQ(cache->Get("unsaved"), nullptr);

    const std::string signedText = VantrelPrefStore::GetString(kStoredName);
    // Also protects the edit below: if nothing were found, npos + 1 would wrap to 0 and the first
    // character would be changed instead.
    ASSERT_NE(signedText.find("\"B\""), std::string::npos);
    struct Case {
        const char* what;
        std::string raw;
        bool signedText;
    };
    std::string tampered = signedText;
    // find gives the position of the opening quote, so one further is the letter B. The text keeps
    // its length and remains well formed, but no longer matches its signature.
    tampered[tampered.find("\"B\"") + 1] = 'C';
    const Case cases[] = {
        {"an edited value", tampered, false},
        {"no signature", R"({"featuresMetaData":{"x":{"metaDataVersion":1}}})", false},
        {"signed text that is no JSON", "{\"featuresMetaData\":", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Signing the broken text gets it past the signature check, so this row reaches the
        // parsing step, which the other two rows are not meant to reach.
        if (c.signedText) VantrelPrefStore::SetSignedString(kStoredName, c.raw);
        else VantrelPrefStore::SetString(kStoredName, c.raw);
        VantrelPrefStore::ResetForNewRun();
        // Each kind of unusable text gives an empty cache and no exception.
        EXPECT_TRUE(PersistedFeaturesMetaDataCache::OverSignedPreference()->GetAllIds().empty());
    }
}

TEST(MetaDataPruningTest, AnIdIsInUseWhenRunningOrAvailable) {
    // Built by hand without a manager, as the check works only on the two lists it is given.
    auto running = std::make_shared<ActivatedFeatureInstanceData>(std::make_shared<StarInstanceData>(),
                                                                   std::make_shared<FeatureInstanceActivationData>(MakeFeature("r", "t"), 1));
    const IFeatureManager::InstanceList activated{running};
    const IFeatureManager::FeatureList available{MakeFeature("a", "t")};
    EXPECT_TRUE(FeatureMetaDataPruning::IsInUse("r", activated, available));
    EXPECT_TRUE(FeatureMetaDataPruning::IsInUse("a", activated, available));
    EXPECT_FALSE(FeatureMetaDataPruning::IsInUse("x", activated, available));
}

// Connects the two cache updaters to the fixture's manager. The tests never call them directly: a
// server answer drives the first, while boot completion and the settings' sync signal drive the
// second, so both objects must stay alive for the whole test.
class MetaDataUpdatingTest : public ManagerTest {
public:
    MetaDataUpdatingTest() {
        manager->RegisterFeatureHandlers({star, rush});
        updating = std::make_shared<FeatureMetaDataUpdating>(manager, manager, cache, std::make_shared<FeatureMetaDataPruning>(cache));
        local = std::make_shared<LocalFeatureMetaDataUpdating>(manager, cache, lifeCycle, settings, managerAnalytics);
    }
    ~MetaDataUpdatingTest() override {
        // Released in the reverse order of their creation, while the manager and the services of
        // the base fixture still exist.
        local.reset();
        updating.reset();
    }
    std::shared_ptr<StarHandler> star = std::make_shared<StarHandler>("star-tournament", true);
    std::shared_ptr<ShopHandler> rush = std::make_shared<ShopHandler>("level-rush", true, 0);
    std::shared_ptr<FeatureMetaDataUpdating> updating;
    std::shared_ptr<LocalFeatureMetaDataUpdating> local;
};

TEST_F(MetaDataUpdatingTest, AListUpdateRefreshesAndPrunesTheCacheAndSavesIt) {
    const auto metaA = JSON::Hashtable::Make({{"a", 1}});
    // A will be running, B available and C only listed as unavailable, which covers the two
    // reasons to keep an entry and the case where neither applies.
    cache->Set("A", metaA, 1);
    cache->Set("B", JSON::Hashtable::Make({{"old", 1}}), 1);
    cache->Set("C", JSON::Hashtable::Make({{"c", 1}}), 1);
    Store(Feature("A", "star-tournament"));
    auto b = Feature("B", "star-tournament");
    b->MetaData = JSON::Hashtable::Make({{"new", 2}});
    b->MetaVersion = 5;
    auto c = Feature("C", "star-tournament");
    auto data = std::make_shared<SynchronizationData>();
    data->reportedRunningFeatureInstances = {"A"};
    data->cloudAvailableFeatures = std::vector<std::shared_ptr<FeatureData>>{b};
    data->cloudUnavailableFeatures = std::vector<std::shared_ptr<FeatureData>>{c};
    manager->ServerTimeUpdated(1000);
    const int saves = cache->saves;
    // Refreshing B and dropping C together cost one save, not one per entry.
    manager->OnReceiveFeaturesFromServer(data);

    auto ids = cache->GetAllIds();
    // Sorted first, so that the check does not depend on the order in which the fake cache returns
    // its ids.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"A", "B"}));
    // A is in none of the delivered lists and survives because it is running, with its table
    // untouched.
    EXPECT_EQ(cache->Get("A")->MetaData, metaA);
    EXPECT_EQ(cache->Get("B")->MetaData, b->MetaData);
    EXPECT_EQ(cache->Get("B")->MetaDataVersion, 5);
    EXPECT_EQ(cache->saves, saves + 1);

    // An available feature without "meta" gets an entry with no table.
    auto bare = Feature("D", "star-tournament");
    bare->MetaData = nullptr;
    data->cloudAvailableFeatures = std::vector<std::shared_ptr<FeatureData>>{bare};
    data->cloudUnavailableFeatures.reset();
    manager->OnReceiveFeaturesFromServer(data);
    ASSERT_TRUE(cache->Get("D"));
    EXPECT_EQ(cache->Get("D")->MetaData, nullptr);
}

TEST_F(MetaDataUpdatingTest, LocalInstancesGetTheirEntryAtBootCompletion) {
    Store(Feature("local-1700000000", "level-rush"));
    Store(Feature("star-1", "star-tournament"));
    const int saves = cache->saves;
    lifeCycle->BootWasCompleted();
    ASSERT_TRUE(cache->Get("local-1700000000"));
    // The entry is created with the mark that identifies a client-made instance. The server
    // delivers no metadata for such an instance, so without this entry it would have none.
    EXPECT_TRUE(cache->Get("local-1700000000")->MetaData->getBool("isLocal"));
    EXPECT_EQ(cache->Get("local-1700000000")->MetaDataVersion, 0);
    EXPECT_FALSE(cache->Exists("star-1")) << "only local instances";
    EXPECT_EQ(cache->saves, saves + 1);

    lifeCycle->BootWasCompleted();
    // A sync of the settings triggers the same check as boot completion. The entry exists by now,
    // so neither signal causes another save.
    settings->synced.Invoke();
    EXPECT_EQ(cache->saves, saves + 1) << "nothing new, nothing saved";
}

TEST_F(MetaDataUpdatingTest, ALocalInstanceOfATypeWithoutAHandlerIsSkippedAndReported) {
    auto orphan = std::make_shared<ActivatedFeatureInstanceData>(
        std::make_shared<StarInstanceData>(), std::make_shared<FeatureInstanceActivationData>(Feature("local-5", "gone-feature"), 1));
    // The unfiltered list walks registered handlers' records; the orphan sits in the record of
    // "level-rush" under another type, as a stored state from an older build can.
    State()->FeatureTypeDatas.at("level-rush")->ActivatedFeatureInstanceDatas.push_back(orphan);
    // Stored after the orphan in the same record, so it only gets its entry if the walk continues
    // past the orphan.
    Store(Feature("local-6", "level-rush"));
    const int saves = cache->saves;

    EXPECT_NO_THROW(lifeCycle->BootWasCompleted());
    EXPECT_FALSE(cache->Exists("local-5"));
    EXPECT_TRUE(cache->Exists("local-6"));
    // The skipped orphan does not prevent the save that the valid instance needs.
    EXPECT_EQ(cache->saves, saves + 1);
    const auto errors = managerAnalytics->Lines("clientError LocalFeatureWithoutHandler");
    // An ASSERT, because the next line reads the first element.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("gone-feature"), std::string::npos);
}

}  // namespace
