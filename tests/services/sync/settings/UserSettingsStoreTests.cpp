// The user-settings store: loading with defaults, the stored form, saving, restoring, friends'
// objects, foreign data, resets, the instance, and the faults that lost stored data.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "runtime/prefs/VantrelPrefStoreLifecycle.h"
#include "services/sync/settings/PublicUserSettings.h"
#include "services/sync/settings/RawJsonSettings.h"
#include "tests/services/sync/settings/SettingsDeviceTest.h"
#include "tests/services/sync/settings/SettingsFakes.h"
#include "tests/support/UniqueTestFolder.h"

using namespace settings_test;
using Vantrel::PublicUserSettings;
using Vantrel::RawJsonSettings;
using Vantrel::UserSettingsManager;

namespace {

// The private and public keys hold the two tables a local save writes. The cached key holds the
// copy of the cloud's data that later tests fall back on when the private table is lost or one of
// its members does not decode.
constexpr const char* kPrivate = UserSettingsManager::PREFS_LOCAL_PRIVATE_USER_SETTINGS;
constexpr const char* kPublic = UserSettingsManager::PREFS_LOCAL_PUBLIC_USER_SETTINGS;
constexpr const char* kCached = UserSettingsManager::PREFS_CACHED_CLOUD_USER_SETTINGS;

// What a new player's tables look like, in the stored form.
constexpr const char* kNewPrivate =
    R"({"_settingsVersion":0,"gs":{},"pr":{},"vi":{},"ac":{},"gm":{"keys":0,"timer":{"s":0}},"in":{"items":{}},)"
    R"("ma":{},"dq":{},"tu":{},"menuTutorial":{},"purchaseTracking":{},"leps":{},"iap":{},"fmps":{"data":{}},"atps":{},)"
    R"("sal":{},"rer":{},"pb":{},"le":{"levels":{},"map":-1},"bo":{}})";
// Tests compare both strings with the stored text as a whole, so the order of the keys and the
// form of the numbers count, not just the values. The zero in "tsp" must print as 0, for example,
// while a fractional 1.5 is kept as it is.
constexpr const char* kNewPublic = R"({"_settingsVersion":0,"commonPublic":{"tsp":0,"sp":0,"vip":false},"dqPublic":{},"lePublic":{}})";

// Boot builds a store over whatever the device holds at that moment, and the two members below
// record which load path it took. A test may call Boot again to imitate a restart. After that,
// read through device.store or Levels(), as the tests here do, and not through the earlier
// reference.
class StoreTest : public SettingsDeviceTest {
protected:
    // A store whose default handler gives a new player 5 lives and whose converter is recorded.
    UserSettingsManager& Boot() {
        // Both handlers capture the fixture and write to its members, so they must not run after
        // the fixture is gone.
        Vantrel::UserSettingsInitializationData initialization;
        initialization.defaultSettingsHandler = [this](UserSettingsManager& store) {
            ++defaultRuns;
            // Five differs from the counts the stored tables use and from the 0 of an inventory
            // nobody filled, so the number of lives alone tells where the loaded object came from.
            store.GetSettings<TestInventory>()->Items["Life"] = 5;
        };
        initialization.versionConverter = [this](const JSON::HashtablePtr& privateSettings, const JSON::HashtablePtr& publicSettings) {
            // A null table is written as "-", so a load that found just the public table records
            // "-/public". One entry is added per call, which also shows how often the converter
            // ran.
            converterSaw.push_back(std::string(privateSettings ? "private" : "-") + "/" + (publicSettings ? "public" : "-"));
        };
        return device.Boot(TestRegistry(), std::move(initialization));
    }
    // Changes the live object only; the preferences keep their old content until something saves.
    void SetLevel(const std::string& key, int stars, int points) { Levels()->Levels[key] = LevelResult{stars, points}; }

    // Both records add up over repeated Boot calls, so a test that starts the store several times
    // clears them first.
    int defaultRuns = 0;
    std::vector<std::string> converterSaw;
};

// In each row exactly one of the two hooks runs: the default handler when neither table can be
// used, the converter when at least one can. A table that is there but unusable counts as absent,
// so the last three rows end like a first start.
TEST_F(StoreTest, LoadingCases) {
    struct Case {
        const char* what;
        // Runs before Boot, because the store reads the preferences while it is being constructed.
        std::function<void(Device&)> stored;  // what the device holds before the start
        int defaultRuns;
        std::vector<std::string> converterSaw;
        // 5 means the default handler ran, 2 or 3 that the stored table was read, and 0 that the
        // inventory was made with its plain defaults and no handler.
        int lives;  // the "in" object's "Life" count after loading
    };
    const Case cases[] = {
        {"first start", [](Device&) {}, 1, {}, 5},
        {"only the public table", [](Device& d) { d.StoreSigned(kPublic, R"({"_settingsVersion":0,"commonPublic":{"sp":4}})"); },
         0, {"-/public"}, 0},
        {"only the private table", [](Device& d) { d.StoreSigned(kPrivate, R"({"in":{"items":{"Life":2}}})"); },
         0, {"private/-"}, 2},
        {"both tables", [](Device& d) {
             d.StoreSigned(kPrivate, R"({"in":{"items":{"Life":3}}})");
             d.StoreSigned(kPublic, "{}");
         }, 0, {"private/public"}, 3},
        {"a tampered private table, no public", [](Device& d) {
             d.StoreSigned(kPrivate, R"({"in":{"items":{"Life":2}}})");
             // The replaced text claims 9 lives and the properly signed one had 2. The expected 5
             // shows that neither got through: a text whose signature does not match is dropped as
             // a whole.
             d.Tamper(kPrivate, R"({"in":{"items":{"Life":9}}})" + std::string(64, 'a'));
         }, 1, {}, 5},
        {"an unparsable private table, no public", [](Device& d) { d.StoreSigned(kPrivate, R"({"in":{"items":{"Life":2}})"); },
         1, {}, 5},
        {"a private table that is no object", [](Device& d) { d.StoreSigned(kPrivate, "[1,2]"); }, 1, {}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one device, so a table or count left by the row before would change which
        // path the next load takes.
        device.prefs->DeleteAll();
        defaultRuns = 0;
        converterSaw.clear();
        device.Start();
        c.stored(device);
        UserSettingsManager& store = Boot();
        EXPECT_EQ(defaultRuns, c.defaultRuns);
        EXPECT_EQ(converterSaw, c.converterSaw);
        // In the public-only row the inventory has no "Life" entry, and the lookup by operator[]
        // yields 0 for it.
        EXPECT_EQ(store.GetSettings<TestInventory>()->Items["Life"], c.lives);
        // Each key must have an object however little was stored, so that callers can use the
        // result without a null check.
        for (const auto& [key, object] : store.GetAllSettings()) EXPECT_NE(object, nullptr) << key;
    }
}

// Loading defaults must not touch the preferences. The stored tables appear with the first
// explicit save, which also raises SettingsSaved once.
TEST_F(StoreTest, AFirstStartWritesNothingUntilTheFirstSave) {
    UserSettingsManager& store = Boot();
    EXPECT_TRUE(device.prefs->keys().empty());
    int saved = 0;
    engine::Subscription onSaved = store.SettingsSaved().Subscribe([&] { ++saved; });
    // Removes the 5 lives the default handler added; otherwise "items" would not be empty and the
    // text would differ from kNewPrivate.
    store.GetSettings<TestInventory>()->Items.clear();
    store.SaveLocalSettings();
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(device.Stored(kPrivate), kNewPrivate);
    EXPECT_EQ(device.Stored(kPublic), kNewPublic);
    EXPECT_EQ(device.Stored(kCached), "");
    // The save has updated the preferences, but the write to disk is deferred and still
    // outstanding when the call returns.
    EXPECT_TRUE(VantrelPrefStore::SavePending());
}

TEST_F(StoreTest, ASaveAddsMissingKeysAndDropsUnknownMembers) {
    device.Start();
    // This table has no version and no "bo", and it has a "retired" member that no class reads, so
    // one save shows both the adding and the dropping.
    device.StoreSigned(kPrivate, R"({"gs":{"fr":3},"retired":{"x":1},"le":{"levels":{"0_0":{"stars":2,"points":10}},"map":0}})");
    device.StoreSigned(kPublic, R"({"_settingsVersion":7,"commonPublic":{"tsp":1.5,"sp":2,"vip":true}})");
    UserSettingsManager& store = Boot();
    EXPECT_EQ(Levels()->Levels["0_0"].Points, 10);
    store.SaveLocalSettings();
    const JSON::HashtablePtr saved = Table(device.Stored(kPrivate).c_str());
    // The version comes first even though the loaded table had none: a save builds the table anew
    // and does not patch the old text.
    EXPECT_EQ(saved->begin()->first, "_settingsVersion");
    EXPECT_EQ(saved->get("_settingsVersion").tryInt(), 0);
    EXPECT_EQ(Text(saved->getHashtable("bo")), "{}");
    EXPECT_EQ(Text(saved->getHashtable("gs")), R"({"fr":3})");  // a raw holder keeps the tree unchanged
    EXPECT_FALSE(saved->ContainsKey("retired"));
    // The stored version 7 is not carried over; the save writes 0, the version this store works
    // with. The values in "commonPublic" come through unchanged, and the two absent keys are added
    // as empty objects.
    EXPECT_EQ(device.Stored(kPublic), R"({"_settingsVersion":0,"commonPublic":{"tsp":1.5,"sp":2,"vip":true},"dqPublic":{},"lePublic":{}})");
}

TEST_F(StoreTest, SavedObjectsSurviveANewEngineOverTheSamePreferencesFolder) {
    const std::filesystem::path folder = test_support::UniqueTestFolder("bubbles-settings");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // Each call makes its own engine and store and destroys both on return, the store first. The
    // second call can therefore find the level and the VIP flag only through what the first one
    // left in the folder.
    auto run = [&](auto&& body) {
        VantrelPrefStore::ResetForNewRun();
        VantrelPrefsExtensions::SetGameSecretSource([] { return std::string("01234567-89ab-cdef-0123-456789abcdef"); });
        engine::Engine engine;
        // The folder is set before EnsureConfigured, so that the preferences are configured with
        // the path already in place.
        engine.application().persistentDataPath = folder.string();
        VantrelPrefStore::EnsureConfigured();
        UserSettingsManager store(TestRegistry(), 0, nullptr, nullptr);
        body(store);
        engine.StepFrames(2);  // the deferred flush writes the file
    };
    run([](UserSettingsManager& store) {
        store.GetSettings<TestLevels>()->Levels["0_4"] = LevelResult{3, 4200};
        store.GetSettings<PublicUserSettings>()->UserIsVip = true;
        store.SaveLocalSettings();
    });
    run([](UserSettingsManager& store) {
        EXPECT_EQ(store.GetSettings<TestLevels>()->Levels["0_4"].Points, 4200);
        EXPECT_TRUE(store.GetSettings<PublicUserSettings>()->UserIsVip);
    });
    std::filesystem::remove_all(folder);
}

// Restore takes the public table first and the private one second. It must check both before it
// replaces anything: several failing rows pass a valid public table with "sp" 9, and the count of
// sessions must still be 4 afterwards.
TEST_F(StoreTest, RestoreReplacesBothTablesOrNothing) {
    struct Case {
        const char* what;
        std::function<bool(UserSettingsManager&)> restore;
        bool restored;
    };
    const Case cases[] = {
        {"two empty objects", [](UserSettingsManager& s) { return s.Restore(Table("{}"), Table("{}")); }, true},
        {"a backup text", [](UserSettingsManager& s) {
             return s.Restore(R"({"privateSettings":{"le":{"levels":{"0_1":{"stars":1,"points":7}}}},"publicSettings":{}})");
         }, true},
        {"no private table", [](UserSettingsManager& s) { return s.Restore(Table(R"({"commonPublic":{"sp":9}})"), nullptr); }, false},
        {"no public table", [](UserSettingsManager& s) { return s.Restore(nullptr, Table("{}")); }, false},
        {"a member that is no object", [](UserSettingsManager& s) {
             return s.Restore(Table(R"({"commonPublic":{"sp":9}})"), Table(R"({"le":7})"));
         }, false},
        {"a member that does not decode", [](UserSettingsManager& s) {
             // The member is an object, but its "timer" is a number where an object is needed, so
             // the failure shows up only when the class decodes it.
             return s.Restore(Table(R"({"commonPublic":{"sp":9}})"), Table(R"({"gm":{"timer":5}})"));
         }, false},
        {"an unreadable text", [](UserSettingsManager& s) { return s.Restore(R"({"privateSettings":{},"publicSettings":{})"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        device.prefs->DeleteAll();
        UserSettingsManager& store = Boot();
        SetLevel("0_0", 3, 500);
        store.GetSettings<PublicUserSettings>()->SessionsPlayed = 4;
        store.SaveLocalSettings();
        const std::string privateBefore = device.Stored(kPrivate), publicBefore = device.Stored(kPublic);
        // Holding the old object keeps it alive, so a new object cannot get the same address and
        // the pointer comparison below is reliable.
        const std::shared_ptr<TestLevels> held = Levels();
        int saved = 0;
        // Subscribed after the save above, so the count covers the restore alone: one event on
        // success, none on failure.
        engine::Subscription onSaved = store.SettingsSaved().Subscribe([&] { ++saved; });

        EXPECT_EQ(c.restore(store), c.restored);
        EXPECT_EQ(saved, c.restored ? 1 : 0);
        if (c.restored) {
            EXPECT_NE(Levels(), held);  // new objects; modules that kept the old ones see the old state
            EXPECT_FALSE(Levels()->Levels.contains("0_0"));
            EXPECT_EQ(store.GetSettings<PublicUserSettings>()->SessionsPlayed, 0);
            // No save is called here; a successful restore has already written the tables it put
            // in place.
            EXPECT_EQ(device.Stored(kPrivate), Text(store.GetPrivateSettings()));
        } else {
            EXPECT_EQ(Levels(), held);
            EXPECT_EQ(store.GetSettings<PublicUserSettings>()->SessionsPlayed, 4);
            EXPECT_EQ(device.Stored(kPrivate), privateBefore);
            EXPECT_EQ(device.Stored(kPublic), publicBefore);
        }
    }
}

TEST_F(StoreTest, RestoringTwoEmptyObjectsGivesANewPlayersTables) {
    UserSettingsManager& store = Boot();
    SetLevel("0_0", 3, 500);
    // The 5 lives from the default handler must go as well as the level, since the stored text is
    // expected to equal kNewPrivate with its empty "items".
    EXPECT_TRUE(store.Restore(Table("{}"), Table("{}")));
    EXPECT_EQ(defaultRuns, 1);  // the handler is for a new installation, not for a restore
    EXPECT_EQ(device.Stored(kPublic), kNewPublic);
    EXPECT_EQ(device.Stored(kPrivate), kNewPrivate);
}

TEST_F(StoreTest, FriendsPublicObjects) {
    UserSettingsManager& store = Boot();
    device.friends->Add("friend-vip", R"({"commonPublic":{"tsp":3,"sp":1,"vip":true}})");
    device.friends->Add("friend-none", R"({"lePublic":{"at":4}})");
    device.friends->Add("friend-odd", R"({"commonPublic":"vip"})");
    device.friends->Add("friend-broken", R"({"commonPublic":{"vip":{"nested":1}}})");
    // Together with the user without an id below, this checks that two absent ids do not count as
    // a match.
    device.friends->settings->push_back(Vantrel::UserSettingsForCloudUser{});  // an entry without an id

    auto user = [](std::optional<std::string> id) {
        CloudUser u;
        u.CloudId = std::move(id);
        return u;
    };
    auto vip = store.GetFriendSettings<PublicUserSettings>(user("friend-vip"));
    ASSERT_NE(vip, nullptr);
    EXPECT_TRUE(vip->UserIsVip);
    // The first result is still held, so a different pointer really means a second object. Changes
    // a caller makes to one result do not show up in the next.
    EXPECT_NE(store.GetFriendSettings<PublicUserSettings>(user("friend-vip")), vip);  // made anew each call
    EXPECT_EQ(UserSettingsManager::GetFriend<PublicUserSettings>(user("friend-vip"))->SessionsPlayed, 1);

    struct Case {
        const char* what;
        std::optional<std::string> id;
    };
    // All of these give null and not a default object, so a caller can tell "no data from this
    // friend" from a friend whose values are zero.
    const Case nothing[] = {{"the key is missing", "friend-none"},
                            {"the member is no object", "friend-odd"},
                            {"the member does not decode", "friend-broken"},
                            {"no such friend", "stranger"},
                            {"a user without an id", std::nullopt}};
    for (const Case& c : nothing) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(store.GetFriendSettings<PublicUserSettings>(user(c.id)), nullptr);
    }
    EXPECT_EQ(store.GetFriendSettings<TestLevels>(user("friend-vip")), nullptr);  // private classes are not shared
    // Here the whole list is gone, not just one entry, and the lookup must still answer null.
    device.friends->settings.reset();
    EXPECT_EQ(store.GetFriendSettings<PublicUserSettings>(user("friend-vip")), nullptr);
}

TEST_F(StoreTest, ForeignDataLeavesTheStoreAlone) {
    UserSettingsManager& store = Boot();
    SetLevel("0_0", 1, 100);
    const std::shared_ptr<TestLevels> before = Levels();
    // The backup gives level "0_0" 900 points against 100 in the live store, so a mix-up of the
    // two shows in either direction.
    const char* backup = R"({"privateSettings":{"le":{"levels":{"0_0":{"stars":3,"points":900}},"map":0}},"publicSettings":{}})";
    auto foreign = store.GetSettingsFromRawData<TestLevels>(backup);
    ASSERT_NE(foreign, nullptr);
    EXPECT_EQ(foreign->Levels["0_0"].Points, 900);
    EXPECT_EQ(Levels(), before);
    EXPECT_EQ(Levels()->Levels["0_0"].Points, 100);
    EXPECT_EQ(store.GetSettingsFromRawData<TestInventory>(backup)->Items.size(), 0u);  // missing key: defaults
    // A key that is absent gives an object with defaults, but one that is present and cannot be
    // decoded gives null. As with Restore, the private table is the second argument.
    EXPECT_EQ(store.GetSettingsFromRawData<TestGates>(Table("{}"), Table(R"({"gm":{"timer":5}})")), nullptr);
    EXPECT_EQ(store.GetSettingsFromRawData<TestLevels>(Table("{}"), Table(R"({"le":[]})")), nullptr);
    EXPECT_EQ(device.prefs->keys().size(), 0u);
}

TEST_F(StoreTest, ResetPutsANewObjectInPlaceWithoutSaving) {
    UserSettingsManager& store = Boot();
    SetLevel("0_0", 1, 100);
    const std::shared_ptr<TestLevels> before = Levels();
    // The replacement happens in memory only, so a reset that should outlast the run needs a save
    // after it.
    store.ResetSettings<TestLevels>();
    EXPECT_NE(Levels(), before);
    EXPECT_TRUE(Levels()->Levels.empty());
    EXPECT_TRUE(device.prefs->keys().empty());
}

// Compares the read by class with the read by key, which serves as the reference. A class read
// that remembered an earlier result would return the old object after a replacement and fail in
// the "after" pass.
TEST_F(StoreTest, ReadsByClassFollowEveryReplacementOfTheObjects) {
    struct Case {
        const char* what;
        std::function<void(UserSettingsManager&)> replace;
    };
    const Case cases[] = {
        {"nothing replaced", [](UserSettingsManager&) {}},
        {"a reset", [](UserSettingsManager& s) { s.ResetSettings<TestLevels>(); }},
        {"a restore", [](UserSettingsManager& s) { EXPECT_TRUE(s.Restore(Table("{}"), Table("{}"))); }},
        {"a new private table", [](UserSettingsManager& s) { s.SetPrivateSettings(Table(R"({"in":{"items":{"Life":2}}})")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        device.prefs->DeleteAll();
        UserSettingsManager& store = Boot();
        // The same class twice in a row and classes in turn, before and after the replacement.
        for (int pass = 0; pass < 2; ++pass) {
            SCOPED_TRACE(pass == 0 ? "before" : "after");
            // The second round begins with TestLevels straight after TestGates, so a change of
            // class is checked in that direction too.
            for (int read = 0; read < 2; ++read) {
                EXPECT_EQ(store.GetSettings<TestLevels>(), store.GetSettingsForKey("le"));
                EXPECT_EQ(store.GetSettings<TestLevels>(), store.GetSettingsForKey("le"));
                EXPECT_EQ(store.GetSettings<TestInventory>(), store.GetSettingsForKey("in"));
                // Asking for the raw holder by its class gives null. It is read twice, between two
                // classes that do have objects, so that a null result neither sticks nor lets the
                // previous object through.
                EXPECT_EQ(store.GetSettings<RawJsonSettings>(), nullptr);
                EXPECT_EQ(store.GetSettings<RawJsonSettings>(), nullptr);
                EXPECT_EQ(store.GetSettings<TestGates>(), store.GetSettingsForKey("gm"));
            }
            if (pass == 0) c.replace(store);
        }
    }
}

TEST_F(StoreTest, InstanceIsTheLatestStoreUntilResetOrGone) {
    UserSettingsManager& first = Boot();
    EXPECT_EQ(UserSettingsManager::Instance(), &first);
    UserSettingsManager second(TestRegistry(), 0, nullptr, nullptr);
    EXPECT_EQ(UserSettingsManager::Instance(), &second);
    // Both stores still exist here; only the shared pointer to the latest one is cleared, and the
    // static Get then answers null.
    UserSettingsManager::ResetInstance();
    EXPECT_EQ(UserSettingsManager::Instance(), nullptr);
    EXPECT_EQ(UserSettingsManager::Get<TestLevels>(), nullptr);
    {
        UserSettingsManager third(TestRegistry(), 0, nullptr, nullptr);
        EXPECT_EQ(UserSettingsManager::Instance(), &third);
    }
    // Destroying the current instance leaves none. The pointer does not go back to the second
    // store, although that one is still alive.
    EXPECT_EQ(UserSettingsManager::Instance(), nullptr);
}

TEST_F(StoreTest, AStoreWhoseLoadThrowsLeavesTheLastInstance) {
    UserSettingsManager& first = Boot();
    Vantrel::UserSettingsInitializationData failing;
    failing.defaultSettingsHandler = [](UserSettingsManager&) { throw std::runtime_error("no defaults"); };
    // C++ runs no destructor for an object whose constructor threw, so nothing could withdraw the
    // instance afterwards. The store must therefore register itself only once loading has
    // succeeded, or the pointer would refer to a dead object.
    EXPECT_THROW(UserSettingsManager(TestRegistry(), 0, nullptr, nullptr, std::move(failing)), std::runtime_error);
    EXPECT_EQ(UserSettingsManager::Instance(), &first);
}

TEST_F(StoreTest, SynchronisationRunsOnThePoolAndItsSuccessIsRaisedByTheStore) {
    UserSettingsManager& store = Boot();
    int synced = 0;
    engine::Subscription onSynced = store.SettingsSynced().Subscribe([&] { ++synced; });
    store.SyncUserSettings();
    // The call only queues the work, so callers must not expect a result before frames have run.
    EXPECT_EQ(device.synchronizer->started, 0);  // begins at the pool's next pass
    device.running->StepFrames(3);
    EXPECT_EQ(device.synchronizer->finished, 1);
    EXPECT_EQ(synced, 1);

    // The waiting form is driven by a fiber. Its success must raise the same event, which takes
    // both counts from 1 to 2.
    Fibers::Fiber fiber(store.SyncUserSettingsAndWaitForFinish());
    device.running->StepFrames(3);
    EXPECT_EQ(device.synchronizer->finished, 2);
    EXPECT_EQ(synced, 2);
}

// A lost local table used to start from defaults while the cached copy survived, and the next
// patch would unset every level the cloud held.
TEST_F(StoreTest, ALostLocalTableStartsFromTheCachedCloudCopy) {
    struct Case {
        const char* what;
        std::function<void(Device&)> lose;
    };
    const Case cases[] = {
        {"the private entry deleted", [](Device& d) { d.Delete(kPrivate); }},
        {"the private entry tampered", [](Device& d) { d.Tamper(kPrivate, "{}" + std::string(64, '0')); }},
        {"both entries deleted", [](Device& d) { d.Delete(kPrivate); d.Delete(kPublic); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        device.prefs->DeleteAll();
        UserSettingsManager& store = Boot();
        // The merge fills the local tables and the cached copy alike, so each row can then remove
        // local entries and leave the cached one as the source.
        ASSERT_TRUE(store.MergeLocalWithData(Record(
            R"({"le":{"levels":{"0_0":{"stars":3,"points":900},"0_1":{"stars":2,"points":400}},"map":1},"gm":{"keys":2}})",
            R"({"commonPublic":{"tsp":10,"sp":3,"vip":false}})")));

        c.lose(device);
        defaultRuns = 0;
        converterSaw.clear();
        Boot();
        EXPECT_EQ(defaultRuns, 0);
        // The cached tables pass through the converter like stored ones. It sees both, even in the
        // row where both local entries were deleted.
        EXPECT_EQ(converterSaw, std::vector<std::string>{"private/public"});
        EXPECT_EQ(Levels()->Levels["0_0"].Points, 900);
        EXPECT_EQ(Levels()->Levels["0_1"].Stars, 2);
        EXPECT_EQ(device.store->GetSettings<TestGates>()->Keys, 2);
        JSON::HashtablePtr toSet, toUnset;
        device.store->GetChanges(toSet, toUnset);
        // rfind with position 0 returns 0 exactly when the path begins with the given text. A path
        // such as "privateSettings.le.levels.0_0.stars" would give 0 and fail the check.
        for (const auto& [path, value] : *toSet) EXPECT_NE(path.rfind("privateSettings.le.levels.0_0", 0), 0u) << path;
        for (const auto& [path, value] : *toUnset) EXPECT_NE(path.rfind("privateSettings.le", 0), 0u) << path;
        EXPECT_FALSE(toUnset->ContainsKey("privateSettings.gm.keys"));
    }
}

// A member that failed to decode used to stop the store's construction on every start.
TEST_F(StoreTest, AnUndecodableMemberTakesTheCachedCopysMemberOrDefaults) {
    // Recording starts before the stores are built, because the messages of interest are logged
    // while loading.
    auto log = device.RecordLog();
    UserSettingsManager& store = Boot();
    ASSERT_TRUE(store.MergeLocalWithData(Record(R"({"gm":{"keys":2,"timer":{"s":30}}})", "{}")));
    // "keys" is readable here and only "timer" is not. The expected 2 shows that the whole member
    // comes from the cached copy and the local 3 is not mixed in.
    device.StoreSigned(kPrivate, R"({"gm":{"keys":3,"timer":5},"le":{"levels":{"0_0":{"stars":1,"points":5}}}})");
    Boot();
    EXPECT_EQ(device.store->GetSettings<TestGates>()->Keys, 2);
    EXPECT_EQ(device.store->GetSettings<TestGates>()->Timer.Seconds, 30);
    EXPECT_EQ(Levels()->Levels["0_0"].Points, 5);  // the other members load as stored
    EXPECT_TRUE(log->Contains("SettingsTest.TestGates"));
    EXPECT_TRUE(log->Contains("\"gm\""));

    // With no cached copy left, the same stored text gives defaults for "gm": Keys is 0, not the
    // readable 3. The level next to it still loads with its 5 points.
    device.Delete(kCached);
    Boot();
    EXPECT_EQ(device.store->GetSettings<TestGates>()->Keys, 0);
    EXPECT_EQ(Levels()->Levels["0_0"].Points, 5);
}

}  // namespace
