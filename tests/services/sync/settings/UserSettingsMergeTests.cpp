// The three-way merge of new cloud data and the change lists of the patch: registry order, the last
// cloud copy as stored, merge dependencies, the record as the new cached copy, all-or-nothing
// failures, and dotted set and unset paths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/json/HashtableDifference.h"
#include "services/sync/settings/PublicUserSettings.h"
#include "services/sync/settings/SettingsChangePaths.h"
#include "tests/services/sync/settings/SettingsDeviceTest.h"
#include "tests/services/sync/settings/SettingsFakes.h"

using namespace settings_test;
using Vantrel::PublicUserSettings;
using Vantrel::SettingsClassId;
using Vantrel::SettingsDescriptor;
using Vantrel::SettingsProviderAttribute;
using Vantrel::UserSettingsManager;

namespace {

// Drives the merge of a cloud record into the local objects and the comparison of local tables
// with the cached copy, then tests the path collector alone. A typical merge test boots a store,
// changes objects it hands out, merges a record and checks the merge log, the objects, the stored
// texts and the cached record. A record that merges becomes the new cached copy, which supplies
// the last values of the next merge and the base for AnyLocalChanges and GetChanges. A merge that
// fails must leave all of that as it was. These names address the three stored texts.
constexpr const char* kPrivate = UserSettingsManager::PREFS_LOCAL_PRIVATE_USER_SETTINGS;
constexpr const char* kPublic = UserSettingsManager::PREFS_LOCAL_PUBLIC_USER_SETTINGS;
constexpr const char* kCached = UserSettingsManager::PREFS_CACHED_CLOUD_USER_SETTINGS;

// Small classes named by one letter, stored as {"v": value}; a merge takes the newest value.
template <char Name>
class Letter : public Vantrel::IPersistableState<Letter<Name>> {
public:
    // Only the letter is logged, whether or not there is a last copy, so the log shows purely the
    // order in which the classes merged.
    void MergeFromOther(const Letter& newest, const Letter*) override {
        MergeLog().push_back(std::string(1, Name));
        value = newest.value;
    }
    // The letter is also the key. Dependencies are class ids and not keys, so a descriptor can
    // name a class that is not in the registry, as 'C' does with 'D' below.
    static SettingsDescriptor Descriptor(std::vector<SettingsClassId> dependencies = {}) {
        return SettingsDescriptor::WithCodec<Letter>(
            SettingsProviderAttribute(std::string(1, Name), false, std::move(dependencies)),
            [](const Letter& letter) { return JSON::JsonValue(JSON::Hashtable::Make({{"v", letter.value}})); },
            [](const JSON::JsonValue& tree) {
                auto letter = std::make_shared<Letter>();
                letter->value = tree.asHashtable()->getInt("v");
                return letter;
            });
    }
    // The default of 0 marks a class that no merge has reached, since the records below give each
    // letter a value other than 0.
    int value = 0;
};

// Booting is left to each test, because some need another registry or a version converter.
class MergeTest : public SettingsDeviceTest {
protected:
    UserSettingsManager& Boot() { return device.Boot(TestRegistry()); }
    // Makes the cached copy equal to the local tables, as after a successful patch.
    void CacheLocalTables() {
        // The record starts without either side and receives the store's own tables. Set then
        // makes it the cached copy without running a merge, so the merge log stays untouched.
        auto record = Record(nullptr, nullptr);
        record->PrivateSettings = device.store->GetPrivateSettings();
        record->PublicSettings = device.store->GetPublicSettings();
        device.store->Set(record);
    }
    // Gives the members to set and those to unset as texts. When local and cached tables are
    // equal, both are "{}".
    std::pair<std::string, std::string> Changes() {
        JSON::HashtablePtr toSet, toUnset;
        device.store->GetChanges(toSet, toUnset);
        return {Text(toSet), Text(toUnset)};
    }

};

TEST_F(MergeTest, ClassesMergeInRegistryOrderWithTheLastCopyAsStored) {
    // Collects the private side at each call of the converter, so the calls can be counted at the
    // end.
    std::vector<std::string> converted;
    Vantrel::UserSettingsInitializationData initialization;
    initialization.versionConverter = [&](const JSON::HashtablePtr& privateSettings, const JSON::HashtablePtr&) {
        // A record may lack its private side, and then there is nothing to upgrade.
        if (!privateSettings) return;
        converted.push_back(Text(privateSettings));
        // An upgrade that renames an old member: the merge sees the new name, the record stays as sent.
        if (JSON::HashtablePtr le = privateSettings->getHashtable("le")) le->set("map", le->getInt("oldMap", -1));
    };
    UserSettingsManager& store = device.Boot(TestRegistry(), initialization);
    // The object is fetched before the merge to show later that the merge writes into it and does
    // not put another in its place.
    const std::shared_ptr<TestLevels> held = Levels();
    held->Levels["0_0"] = LevelResult{3, 100};

    // The record lists "le" first, while the log below has "gm", "in", "le": the order comes from
    // the registry and not from the record.
    auto first = Record(R"({"le":{"levels":{"0_0":{"stars":1,"points":900}},"oldMap":4},"in":{"items":{"Life":2}},"gm":{"keys":1}})",
                        R"({"commonPublic":{"sp":2}})");
    ASSERT_TRUE(store.MergeLocalWithData(first));
    EXPECT_EQ(MergeLog(), (std::vector<std::string>{"gm", "in", "le"}));  // no cached copy: no last
    EXPECT_EQ(Levels(), held);
    // The level is merged member by member: the 3 stars stay from the local 3 and 100, and the 900
    // points come from the cloud's 1 and 900.
    EXPECT_EQ(held->Levels["0_0"].Stars, 3);
    EXPECT_EQ(held->Levels["0_0"].Points, 900);
    // The 4 arrived as "oldMap", so the merge read the converted tables.
    EXPECT_EQ(held->Farthest, 4);
    EXPECT_EQ(store.Get(), first);
    // The converter added "map" to the tables it was given. The record must not show it, so those
    // tables are not the record's own.
    EXPECT_FALSE(first->PrivateSettings->getHashtable("le")->ContainsKey("map"));
    EXPECT_EQ(device.Stored(kCached), JsonSerializer::Encode(first));
    EXPECT_EQ(device.Stored(kPrivate), Text(store.GetPrivateSettings()));
    EXPECT_EQ(store.GetSettings<PublicUserSettings>()->SessionsPlayed, 2);

    MergeLog().clear();
    // The first record is now the cached copy, so both classes receive a last value this time.
    ASSERT_TRUE(store.MergeLocalWithData(Record(R"({"le":{"levels":{}},"gm":{"keys":2}})", "{}")));
    EXPECT_EQ(MergeLog(), (std::vector<std::string>{"gm(last)", "le(last)"}));  // "in" has no cloud object
    EXPECT_EQ(store.GetSettings<TestInventory>()->Items["Life"], 2);
    // One call for each merge: the cached copy used as the last value is not converted, otherwise
    // the second merge would have brought the count to 3.
    EXPECT_EQ(converted.size(), 2u);
}

TEST_F(MergeTest, AMemberThatIsNoObjectLeavesTheLocalObject) {
    UserSettingsManager& store = Boot();
    store.GetSettings<TestGates>()->Keys = 2;
    // Each of these members is present but is a number, null, a list or a string. That counts as
    // nothing to merge and not as a failure, so the call still returns true.
    ASSERT_TRUE(store.MergeLocalWithData(Record(R"({"gm":5,"in":null,"le":[1]})", R"({"commonPublic":"x"})")));
    EXPECT_TRUE(MergeLog().empty());
    EXPECT_EQ(store.GetSettings<TestGates>()->Keys, 2);
}

// In the first pass B waits for A, A merges, C waits for D and E merges. The second pass merges B.
// C can never go ahead, so it is left out and the merge still succeeds.
TEST_F(MergeTest, ADependantMergesInALaterPassAndAnUnmergeableClassIsSkipped) {
    Vantrel::SettingsRegistry letters;
    letters.Add(Letter<'B'>::Descriptor({SettingsClassId::Of<Letter<'A'>>()}));
    letters.Add(Letter<'A'>::Descriptor());
    letters.Add(Letter<'C'>::Descriptor({SettingsClassId::Of<Letter<'D'>>()}));  // D is not registered
    letters.Add(Letter<'E'>::Descriptor());
    UserSettingsManager& store = device.Boot(std::move(letters));
    ASSERT_TRUE(store.MergeLocalWithData(Record(R"({"A":{"v":1},"B":{"v":2},"C":{"v":3},"E":{"v":5}})", "{}")));
    EXPECT_EQ(MergeLog(), (std::vector<std::string>{"A", "E", "B"}));
    EXPECT_EQ(store.GetSettings<Letter<'B'>>()->value, 2);
    // The cloud sent 3 for C, but the skipped class keeps its default.
    EXPECT_EQ(store.GetSettings<Letter<'C'>>()->value, 0);
}

TEST_F(MergeTest, ADependencyAddedAtRunTimeMovesTheClassAfterItOnceAndABadOneIsRefused) {
    Vantrel::SettingsRegistry letters;
    letters.Add(Letter<'F'>::Descriptor());  // first in the table, as the feature state is
    letters.Add(Letter<'L'>::Descriptor());
    UserSettingsManager& store = device.Boot(std::move(letters));
    // F stands before L in the table, and only this dependency makes it merge after L. The second,
    // identical call must not add another entry.
    store.AddMergeDependency(SettingsClassId::Of<Letter<'F'>>(), SettingsClassId::Of<Letter<'L'>>());
    store.AddMergeDependency(SettingsClassId::Of<Letter<'F'>>(), SettingsClassId::Of<Letter<'L'>>());
    EXPECT_EQ(store.Registry().Descriptors()[0].attribute.MergeDependencies.size(), 1u);
    ASSERT_TRUE(store.MergeLocalWithData(Record(R"({"F":{"v":1},"L":{"v":2}})", "{}")));
    EXPECT_EQ(MergeLog(), (std::vector<std::string>{"L", "F"}));

    // The class that is to wait must be registered, and X is not. In the next line the class to
    // wait for is a string, which is no settings class.
    EXPECT_THROW(store.AddMergeDependency(SettingsClassId::Of<Letter<'X'>>(), SettingsClassId::Of<Letter<'L'>>()), std::invalid_argument);
    EXPECT_THROW(store.AddMergeDependency(SettingsClassId::Of<Letter<'F'>>(), SettingsClassId::Of<std::string>()), std::invalid_argument);
}

TEST_F(MergeTest, CommonPublicEndsWithExactlyTheCloudValues) {
    UserSettingsManager& store = Boot();
    // This merge only creates a cached copy, so the second one runs with a last value.
    ASSERT_TRUE(store.MergeLocalWithData(Record("{}", R"({"commonPublic":{"tsp":999.25,"sp":40,"vip":false}})")));
    auto local = store.GetSettings<PublicUserSettings>();
    // The local numbers are higher than both cloud records, so neither a maximum nor an added
    // difference could end at 120.5 and 7.
    local->TotalSecondsPlayed = 5000;
    local->SessionsPlayed = 90;
    local->UserIsVip = false;
    ASSERT_TRUE(store.MergeLocalWithData(Record("{}", R"({"commonPublic":{"tsp":120.5,"sp":7,"vip":true}})")));
    // The pointer was taken before the second merge and sees its result, so the object itself was
    // updated.
    EXPECT_EQ(local->TotalSecondsPlayed, 120.5f);
    EXPECT_EQ(local->SessionsPlayed, 7);
    EXPECT_TRUE(local->UserIsVip);
}

// A throwing decode or merge used to leave earlier classes merged and escape into the run's fiber.
TEST_F(MergeTest, AFailingClassChangesNothing) {
    struct Case {
        const char* what;
        const char* privateJson;
        std::vector<std::string> merged;  // merges that ran before the failure
        const char* logged;
    };
    // In the first case "le" cannot be decoded, and the log stays empty although "gm" and "in"
    // come before it: every member is decoded before the first merge starts. In the second, "gm"
    // merges, "in" throws on the count of -1 after logging itself, and "le" is never reached.
    const Case cases[] = {
        {"a member that does not decode", R"({"gm":{"keys":9},"in":{"items":{"Bomb":1}},"le":{"levels":"x"}})", {},
         "SettingsTest.TestLevels under key \"le\""},
        {"a merge that throws", R"({"gm":{"keys":9},"in":{"items":{"Bomb":-1}},"le":{"levels":{}}})", {"gm(last)", "in(last)"},
         "SettingsTest.TestInventory under key \"in\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from empty storage, so nothing cached by the case before can act as a
        // last value.
        device.prefs->DeleteAll();
        auto log = device.RecordLog();
        UserSettingsManager& store = Boot();
        // This merge gives the store known values and a cached copy, which is why the expected
        // logs say "(last)".
        auto before = Record(R"({"gm":{"keys":1},"in":{"items":{"Bomb":3}}})", "{}");
        ASSERT_TRUE(store.MergeLocalWithData(before));
        const std::shared_ptr<TestGates> gates = store.GetSettings<TestGates>();
        const std::shared_ptr<TestInventory> inventory = store.GetSettings<TestInventory>();
        const std::string privateBefore = device.Stored(kPrivate), publicBefore = device.Stored(kPublic);
        const std::string cachedBefore = device.Stored(kCached);
        // Counts the saved notifications; the subscription starts after the first merge, so only
        // the failing one could raise the count.
        int saved = 0;
        engine::Subscription onSaved = store.SettingsSaved().Subscribe([&] { ++saved; });
        // The preparing merge has logged too, and its entries must not mix with those of the
        // failing one.
        MergeLog().clear();

        EXPECT_FALSE(store.MergeLocalWithData(Record(c.privateJson, R"({"commonPublic":{"sp":8}})")));
        EXPECT_EQ(MergeLog(), c.merged);
        EXPECT_EQ(store.GetSettings<TestGates>(), gates);  // the objects modules hold are still the store's
        // In the second case the merge of "gm" had already run with 9, yet the object that modules
        // hold still has 1.
        EXPECT_EQ(gates->Keys, 1);
        EXPECT_EQ(inventory->Items["Bomb"], 3);
        // The public side of the record was sound, but it belongs to the same merge and must not
        // be taken on its own.
        EXPECT_EQ(store.GetSettings<PublicUserSettings>()->SessionsPlayed, 0);
        EXPECT_EQ(store.Get(), before);
        EXPECT_EQ(device.Stored(kCached), cachedBefore);
        EXPECT_EQ(device.Stored(kPrivate), privateBefore);
        EXPECT_EQ(device.Stored(kPublic), publicBefore);
        EXPECT_EQ(saved, 0);
        // The message names both the class and its key; if it is missing, the last logged line is
        // printed to help.
        EXPECT_TRUE(log->Contains(c.logged)) << (log->lines.empty() ? "" : log->lines.back().message);

        // A failure must leave nothing behind that blocks or alters a later merge, and the object
        // fetched before it is still the one updated.
        ASSERT_TRUE(store.MergeLocalWithData(Record(R"({"gm":{"keys":4}})", "{}")));  // the next merge works
        EXPECT_EQ(gates->Keys, 4);
        // Removes this case's log recorder before the next case installs its own.
        VantrelModules::VantrelLogging::Log::Reset();
    }
    // A null record is refused in the same way, with false and no exception.
    EXPECT_FALSE(device.store->MergeLocalWithData(nullptr));
}

// Objects that kept the record's own tables would change the cached copy with every local change,
// and the change would never be sent.
TEST_F(MergeTest, ObjectsNeverKeepTheTablesOfTheRecordThatIsCached) {
    UserSettingsManager& store = Boot();
    ASSERT_TRUE(store.MergeLocalWithData(Record(R"({"fmps":{"data":{"x":1}}})", "{}")));
    // If the object shared its table with the cached record, both would now hold 2 and no
    // difference would be found.
    store.GetSettings<TestFeatures>()->Data->set("x", 2);
    EXPECT_TRUE(store.AnyLocalChanges());
    EXPECT_NE(Changes().first.find(R"("privateSettings.fmps.data.x":2)"), std::string::npos) << Changes().first;

    // The same rule on another route: the record's tables are first loaded into the objects, and
    // then the record itself becomes the cached copy.
    auto record = Record(R"({"fmps":{"data":{"y":1}}})", "{}");
    store.SetPrivateSettings(record->PrivateSettings);
    store.Set(record);
    store.GetSettings<TestFeatures>()->Data->set("y", 3);
    EXPECT_NE(Changes().first.find(R"("privateSettings.fmps.data.y":3)"), std::string::npos) << Changes().first;
    EXPECT_EQ(record->PrivateSettings->getHashtable("fmps")->getHashtable("data")->getInt("y"), 1);
}

// The merge writes the stored texts straight from the objects and decodes from the record itself
// where no class can keep its tables: the texts must still be those of the table forms, the
// record must stay as it came, and nothing local that the cloud does not hold may be lost.
TEST_F(MergeTest, MergedTextsAreThoseOfTheTableFormsAndTheRecordStaysAsItCame) {
    // The local state before each merge, as stored: the four test classes' members.
    const std::vector<std::string> localMembers = {
        R"("gm":{"keys":0,"timer":{"s":0}})", R"("in":{"items":{"Life":1}})", R"("fmps":{"data":{}})",
        R"("le":{"levels":{"0_0":{"stars":2,"points":20}},"map":-1})"};
    // One merge against the fixed local state: the two sides of the record, the cached copy before
    // it, whether it succeeds and which members the stored private text must then contain.
    struct Case {
        const char* what;
        const char* privateJson;  // nullptr: the record lacks the side
        const char* publicJson;
        const char* cachedPrivateJson;  // the cached copy before the merge; nullptr: none
        bool merges;
        std::vector<std::string> storedMembers;  // in the private text after the merge; none: as before
    };
    // Members that a class does not know, such as "bonus" and "old", stay out of the class's
    // stored text. A null for "levels" leaves the local levels, while a null for the number "keys"
    // fails the whole merge. Empty containers depend on the class: an empty "items" removes the
    // local "Life", but empty "levels" keep "0_0". A damaged cached copy does not stop the merge,
    // and "0_2" still joins the local level.
    const Case cases[] = {
        {"unknown members", R"({"le":{"levels":{"0_1":{"stars":2,"points":5,"bonus":[1,{}]}},"map":3,"old":{"x":1}},"zz":{"q":1}})",
         R"({"commonPublic":{"sp":4,"theme":"dark"},"other":[1]})", nullptr, true,
         {R"("le":{"levels":{"0_0":{"stars":2,"points":20},"0_1":{"stars":2,"points":5}},"map":3})"}},
        {"nulls", R"({"fmps":{"data":{"a":null,"b":[null,{"c":null}]}},"le":{"levels":null,"map":2}})",
         R"({"commonPublic":null})", nullptr, true,
         {R"("fmps":{"data":{"a":null,"b":[null,{"c":null}]}})", R"("le":{"levels":{"0_0":{"stars":2,"points":20}},"map":2})"}},
        {"a null for a number", R"({"gm":{"keys":null},"in":{"items":{"Bomb":2}}})", "{}", nullptr, false, {}},
        {"empty containers", R"({"fmps":{"data":{"e":{},"l":[]}},"in":{"items":{}},"le":{"levels":{}},"gm":{}})",
         R"({"commonPublic":{}})", nullptr, true,
         {R"("in":{"items":{}})", R"("fmps":{"data":{"e":{},"l":[]}})", localMembers[3]}},
        {"nested containers", R"({"fmps":{"data":{"a":{"b":{"c":[[1,2.5],{"d":[{"e":"\u00e9\n"}]}]}}}},"in":{"items":{"Bomb":2}}})",
         "{}", nullptr, true,
         {R"("in":{"items":{"Bomb":2}})", R"("fmps":{"data":{"a":{"b":{"c":[[1,2.5],{"d":[{"e":"\u00e9\n"}]}]}}}})"}},
        {"a record without its sides", nullptr, nullptr, nullptr, true, localMembers},
        {"a cached copy whose object no longer decodes", R"({"le":{"levels":{"0_2":{"stars":1,"points":1}}}})", "{}",
         R"({"le":{"levels":"damaged"},"gm":{"keys":"x"}})", true,
         {R"("le":{"levels":{"0_0":{"stars":2,"points":20},"0_2":{"stars":1,"points":1}},"map":-1})"}},
    };
    // The converter here only counts its calls, so each case must end the same with and without
    // it.
    for (const bool withConverter : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (withConverter ? ", with a version converter" : ""));
            device.prefs->DeleteAll();
            Vantrel::UserSettingsInitializationData initialization;
            int conversions = 0;
            if (withConverter) initialization.versionConverter = [&](const JSON::HashtablePtr&, const JSON::HashtablePtr&) { ++conversions; };
            UserSettingsManager& store = device.Boot(TestRegistry(), initialization);
            // These values and the save produce the texts listed in localMembers, the starting
            // point of every case.
            Levels()->Levels["0_0"] = LevelResult{2, 20};
            store.GetSettings<TestInventory>()->Items["Life"] = 1;
            store.SaveLocalSettings();
            // Set puts the copy in place without merging it, so even one that does not decode can
            // be cached.
            if (c.cachedPrivateJson) store.Set(Record(c.cachedPrivateJson, "{}"));
            const std::string privateBefore = device.Stored(kPrivate), cachedBefore = device.Stored(kCached);
            // Confirms the starting state first. Otherwise a case that expects the text to stay as
            // before could pass with a wrong one.
            for (const std::string& member : localMembers) ASSERT_NE(privateBefore.find(member), std::string::npos) << member;
            auto log = device.RecordLog();

            const auto record = Record(c.privateJson, c.publicJson);
            // The text is taken before the merge and compared twice: with the cached copy that is
            // stored, and with the record after later local changes.
            const std::string recordText = JSON::MiniJSON::jsonEncode(JsonSerializer::ObjectToHashtable(record));
            EXPECT_EQ(store.MergeLocalWithData(record), c.merges);
            // The count is 1 in the failing case too, so the conversion comes before the decoding
            // that fails.
            EXPECT_EQ(conversions, withConverter ? 1 : 0);
            if (c.merges) {
                for (const std::string& member : c.storedMembers)
                    EXPECT_NE(device.Stored(kPrivate).find(member), std::string::npos) << member << " in " << device.Stored(kPrivate);
                // The cached copy is the record as it was sent, including members that no class
                // knows.
                EXPECT_EQ(device.Stored(kCached), recordText);
                EXPECT_EQ(store.Get(), record);
            } else {
                EXPECT_EQ(device.Stored(kPrivate), privateBefore);
                EXPECT_EQ(device.Stored(kCached), cachedBefore);
                EXPECT_TRUE(log->Contains("Merging the cloud settings failed while decoding class SettingsTest.TestGates"));
            }
            // Holds after a success and after a failure: the stored text equals what the slower
            // way through tables gives.
            EXPECT_EQ(device.Stored(kPrivate), Text(store.GetLocalSettingsAsTable(false)));
            EXPECT_EQ(device.Stored(kPublic), Text(store.GetLocalSettingsAsTable(true)));
            // The message must appear exactly when a damaged cached copy was set up, and be absent
            // in the other cases.
            EXPECT_EQ(c.cachedPrivateJson != nullptr, log->Contains("The cached cloud copy of class SettingsTest.TestLevels"));

            // Local changes afterwards reach neither the record nor, through it, the cached copy.
            store.GetSettings<TestFeatures>()->Data->set("later", 1);
            Levels()->Levels["0_0"].Points = 21;
            EXPECT_EQ(JSON::MiniJSON::jsonEncode(JsonSerializer::ObjectToHashtable(record)), recordText);
            // The failing case has no cached copy, so there is nothing from which the local
            // changes could differ.
            if (c.merges) {
                EXPECT_TRUE(store.AnyLocalChanges());
            }
            VantrelModules::VantrelLogging::Log::Reset();
        }
    }
}

// The stored texts of both sides, a value of every kind.
TEST_F(MergeTest, SavedTextsOfEveryKindAreThoseOfTheTableForms) {
    UserSettingsManager& store = Boot();
    // The number 9007199254740993 is 2 to the power 53 plus 1, which a double cannot hold, so it
    // keeps its last digit only if it stays a 64-bit integer. The quote inside "s" checks that
    // escaping survives.
    auto record = Record(R"({"fmps":{"data":{"i":-7,"w":9007199254740993,"d":0.1,"t":true,"s":"a\"b","n":null}}})",
                         R"({"commonPublic":{"tsp":0.1,"sp":2147483647,"vip":true}})");
    ASSERT_TRUE(store.MergeLocalWithData(record));
    // "tsp" is a float, and 0.1 as a float is written with 15 digits as 0.100000001490116, while
    // the double 0.1 in "fmps" stays 0.1. The two other public classes are written as empty
    // objects although the record lacks them.
    EXPECT_EQ(device.Stored(kPublic),
              R"({"_settingsVersion":0,"commonPublic":{"tsp":0.100000001490116,"sp":2147483647,"vip":true},"dqPublic":{},"lePublic":{}})");
    EXPECT_NE(device.Stored(kPrivate).find(R"("fmps":{"data":{"i":-7,"w":9007199254740993,"d":0.1,"t":true,"s":"a\"b","n":null}})"),
              std::string::npos)
        << device.Stored(kPrivate);
    // An ordinary save must give the same texts as the merge did.
    store.SaveLocalSettings();
    EXPECT_EQ(device.Stored(kPrivate), Text(store.GetLocalSettingsAsTable(false)));
    EXPECT_EQ(device.Stored(kPublic), Text(store.GetLocalSettingsAsTable(true)));
}

TEST_F(MergeTest, NoChangesWithoutACachedCopyOrWhileTheTablesAreEqual) {
    UserSettingsManager& store = Boot();
    // Without a cached copy there is no base to compare with, so the answer is false whatever the
    // objects hold.
    EXPECT_FALSE(store.AnyLocalChanges());
    CacheLocalTables();
    EXPECT_FALSE(store.AnyLocalChanges());
    EXPECT_EQ(Changes(), std::make_pair(std::string("{}"), std::string("{}")));

    Levels()->Levels["0_3"] = LevelResult{2, 300};
    EXPECT_TRUE(store.AnyLocalChanges());
    // Caching again takes the level into the base, so the VIP flag is the only change left for the
    // exact text below.
    CacheLocalTables();
    store.GetSettings<PublicUserSettings>()->UserIsVip = true;
    EXPECT_TRUE(store.AnyLocalChanges());
    EXPECT_EQ(Changes().first, R"({"publicSettings.commonPublic.vip":true})");
}

// The check walks the members in order and stops at the first change: a change anywhere, the
// version, a member only one side has, must still be found, whichever members come before it.
TEST_F(MergeTest, AnyLocalChangesFindsAChangeAtEveryPlaceOfTheCachedTables) {
    using Edit = void (*)(JSON::Hashtable& cachedPrivate, JSON::Hashtable& cachedPublic);
    struct Case {
        const char* what;
        Edit edit;
        bool changed;
    };
    // Each edit changes only the cached side, p being its private and q its public table. The
    // edits cover the first, a middle and the last member, and members that just one side has.
    const Case cases[] = {
        {"nothing", [](JSON::Hashtable&, JSON::Hashtable&) {}, false},
        {"another version", [](JSON::Hashtable& p, JSON::Hashtable&) { p.set(UserSettingsManager::DATA_VERSION_KEY, 7); }, true},
        {"the first class", [](JSON::Hashtable& p, JSON::Hashtable&) { p.set("gs", Table(R"({"x":1})")); }, true},
        {"a class in the middle", [](JSON::Hashtable& p, JSON::Hashtable&) { p.getHashtable("in")->set("items", Table(R"({"Bomb":9})")); }, true},
        {"a nested member of the last class", [](JSON::Hashtable& p, JSON::Hashtable&) { p.set("bo", Table(R"({"n":{"m":[1]}})")); }, true},
        {"a class the cached copy lacks", [](JSON::Hashtable& p, JSON::Hashtable&) { p.erase("le"); }, true},
        {"a member only the cached copy has", [](JSON::Hashtable& p, JSON::Hashtable&) { p.set("zz", Table("{}")); }, true},
        {"the version only the local table has", [](JSON::Hashtable&, JSON::Hashtable& q) { q.erase(UserSettingsManager::DATA_VERSION_KEY); }, true},
        {"a public member only the cached copy has", [](JSON::Hashtable&, JSON::Hashtable& q) { q.set("zz", 1); }, true},
        {"the last public class", [](JSON::Hashtable&, JSON::Hashtable& q) { q.set("lePublic", Table(R"({"f":2})")); }, true},
    };
    UserSettingsManager& store = Boot();
    Levels()->Levels["0_0"] = LevelResult{2, 20};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Caching the tables anew undoes the edit of the case before.
        CacheLocalTables();
        // Get hands out the cached record itself, so an edit of its tables is what the next
        // comparison reads.
        c.edit(*store.Get()->PrivateSettings, *store.Get()->PublicSettings);
        EXPECT_EQ(store.AnyLocalChanges(), c.changed);
        // The quick check and the full change lists must agree in every case; otherwise a change
        // could be noticed but not sent, or the reverse.
        EXPECT_EQ(Changes() != std::make_pair(std::string("{}"), std::string("{}")), c.changed) << Changes().first;
    }
}

TEST_F(MergeTest, ChangedLeavesAreSetAndRemovedMembersUnsetUnderTheirPaths) {
    Boot();
    Levels()->Levels["0_0"] = LevelResult{1, 100};
    Levels()->Levels["0_9"] = LevelResult{1, 10};
    CacheLocalTables();
    Levels()->Levels["0_0"].Stars = 3;
    Levels()->Levels.erase("0_9");
    Levels()->Levels["0_1"] = LevelResult{2, 50};
    // In "0_0" only the stars went from 1 to 3, so one leaf is set and the points are not
    // mentioned. "0_1" is new and is set as a whole object. "0_9" is gone and is listed for
    // unsetting, with true as its value.
    EXPECT_EQ(Changes(), std::make_pair(std::string(R"({"privateSettings.le.levels.0_0.stars":3,"privateSettings.le.levels.0_1":{"stars":2,"points":50}})"),
                                        std::string(R"({"privateSettings.le.levels.0_9":true})")));
}

TEST_F(MergeTest, AfterARecordWithoutGmTheWholeLocalGmIsToSet) {
    UserSettingsManager& store = Boot();
    // The record below has no "gm", so the merge leaves these 2 keys alone and the cached copy has
    // no counterpart to them.
    store.GetSettings<TestGates>()->Keys = 2;
    ASSERT_TRUE(store.MergeLocalWithData(Record(R"({"le":{"levels":{},"map":-1}})", "{}")));
    JSON::HashtablePtr toSet, toUnset;
    store.GetChanges(toSet, toUnset);
    EXPECT_EQ(Text(toSet->getHashtable("privateSettings.gm")), R"({"keys":2,"timer":{"s":0}})");
    // The cached tables lack "_settingsVersion": both sides set it.
    EXPECT_EQ(toSet->get("privateSettings._settingsVersion"), JSON::JsonValue(0));
    EXPECT_EQ(toSet->get("publicSettings._settingsVersion"), JSON::JsonValue(0));
    // The local object ended with no levels and a map of -1, just as the record has it, so "le"
    // needs no path.
    EXPECT_FALSE(toSet->ContainsKey("privateSettings.le"));
    // The cached copy holds nothing that the local tables lack, so there is nothing to remove.
    EXPECT_EQ(Text(toUnset), "{}");
}

// A key with "." or a leading "$" made a dotted path name another member.
TEST_F(MergeTest, AnItemIdThatNoPathCanNameSetsItsParentWhole) {
    UserSettingsManager& store = Boot();
    store.GetSettings<TestInventory>()->Items = {{"a.b", 1}, {"c", 2}};
    CacheLocalTables();
    // The dotted id is present but unchanged, so "c" can still be set by its own path.
    store.GetSettings<TestInventory>()->Items["c"] = 3;
    EXPECT_EQ(Changes().first, R"({"privateSettings.in.items.c":3})");
    store.GetSettings<TestInventory>()->Items["a.b"] = 4;
    // Now the dotted id changes and its parent is set whole. That value already contains "c":3, so
    // the separate path for "c" disappears.
    EXPECT_EQ(Changes().first, R"({"privateSettings.in.items":{"a.b":4,"c":3}})");
}

TEST(SettingsChangePaths, Cases) {
    struct Case {
        const char* what;
        const char* current;
        const char* next;
        const char* toSet;
        const char* toUnset;
    };
    // A list has no paths into it, so one changed entry sets all of it. A key that is empty, has a
    // dot or begins with a dollar sign matters only when it changes, and then its nearest parent
    // is set whole: "x" in the deep case, while "o" keeps its own path. At the root the parent is
    // the prefix "s" itself. Removing such a key also sets the parent, without the key, and unsets
    // nothing.
    const Case cases[] = {
        {"equal", R"({"a":{"b":1},"l":[1,{"x":2}]})", R"({"a":{"b":1},"l":[1,{"x":2}]})", "{}", "{}"},
        {"a nested leaf", R"({"le":{"0_0":{"stars":1,"points":5}}})", R"({"le":{"0_0":{"stars":3,"points":5}}})",
         R"({"s.le.0_0.stars":3})", "{}"},
        {"a new object", R"({"le":{}})", R"({"le":{"0_1":{"stars":1}}})", R"({"s.le.0_1":{"stars":1}})", "{}"},
        {"a removed member", R"({"le":{"0_0":1,"0_1":2}})", R"({"le":{"0_1":2}})", "{}", R"({"s.le.0_0":true})"},
        {"a list is set whole", R"({"a":[1,2,3]})", R"({"a":[1,5,3]})", R"({"s.a":[1,5,3]})", "{}"},
        {"numbers by their text", R"({"n":5,"f":0.5})", R"({"n":5.0,"f":0.5})", "{}", "{}"},
        {"null and a value", R"({"a":1,"b":null})", R"({"a":null,"b":2})", R"({"s.a":null,"s.b":2})", "{}"},
        {"an object becomes a number", R"({"a":{"b":1}})", R"({"a":2})", R"({"s.a":2})", "{}"},
        {"a dotted key changes", R"({"in":{"a.b":1,"c":2}})", R"({"in":{"a.b":4,"c":2}})", R"({"s.in":{"a.b":4,"c":2}})", "{}"},
        {"a dotted key stays", R"({"in":{"a.b":1,"c":2}})", R"({"in":{"a.b":1,"c":3}})", R"({"s.in.c":3})", "{}"},
        {"a dollar key goes", R"({"in":{"$x":1,"c":2}})", R"({"in":{"c":2}})", R"({"s.in":{"c":2}})", "{}"},
        {"an empty key comes", R"({"in":{"c":2}})", R"({"in":{"":1,"c":2}})", R"({"s.in":{"":1,"c":2}})", "{}"},
        {"a dotted key deep inside", R"({"in":{"x":{"a.b":1}},"o":1})", R"({"in":{"x":{"a.b":2}},"o":2})",
         R"({"s.in.x":{"a.b":2},"s.o":2})", "{}"},
        {"at the root", R"({"k":1})", R"({"k":1,"a.b":1})", R"({"s":{"k":1,"a.b":1}})", "{}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        JSON::Hashtable toSet, toUnset;
        // The first table is the base and the second the state to reach, so what only the first
        // has goes to the unset list. The "s" is put in front of each path.
        Vantrel::SettingsChangePaths::Collect(*Table(c.current), *Table(c.next), "s", toSet, toUnset);
        EXPECT_EQ(Text(std::make_shared<JSON::Hashtable>(toSet)), c.toSet);
        EXPECT_EQ(Text(std::make_shared<JSON::Hashtable>(toUnset)), c.toUnset);
        // AnyDifference must be true exactly when Collect found something to set or unset.
        EXPECT_EQ(Vantrel::SettingsChangePaths::AnyDifference(*Table(c.current), *Table(c.next)),
                  !toSet.empty() || !toUnset.empty());
    }
}

// The local side holds what the encoders made (32-bit integers, floats), the cached side what the
// reader made (doubles, 64-bit integers): scalars still compare by their text forms, as the
// runtime's difference compares them.
TEST(SettingsChangePaths, ScalarsOfMixedKindsCompareAsTheRuntimesDifferenceDoes) {
    // The pairs mix integers, floats, doubles, text, booleans and null. The value 120.5 is exact
    // as a float and as a double, but 0.1 is not, so only the first pair of that kind holds the
    // same number twice. The literal 4.9999999999999996 is read as 5, since the next double below
    // 5 is about 9e-16 away.
    const std::pair<JSON::JsonValue, JSON::JsonValue> pairs[] = {
        {5, 5.0},          {5, 5.5},           {5, std::int64_t{5}},   {0.1f, 0.1},         {120.5f, 120.5},
        {0.1, 0.1},        {0.1, 0.2},         {-0.0, 0},              {0.0, 0},            {1e15, std::int64_t{1000000000000000}},
        {std::int64_t{1} << 60, static_cast<double>(std::int64_t{1} << 60)}, {4.9999999999999996, 5},
        {true, "True"},    {true, true},       {"5", 5},               {nullptr, 0},        {nullptr, nullptr},
    };
    for (const auto& [a, b] : pairs) {
        SCOPED_TRACE(a.toText() + " against " + b.toText());
        // The expected answer comes from the runtime's own comparison, so the test demands that
        // the two agree and states no result for a pair itself.
        const bool same = Vantrel::HashtableDifference::AreValuesEqual(a, b);
        EXPECT_EQ(Vantrel::SettingsChangePaths::AnyDifference(JSON::Hashtable{{"v", a}}, JSON::Hashtable{{"v", b}}), !same);
        JSON::Hashtable toSet, toUnset;
        Vantrel::SettingsChangePaths::Collect(JSON::Hashtable{{"v", a}}, JSON::Hashtable{{"v", b}}, "s", toSet, toUnset);
        // Both tables have "v", so a difference can appear only in the set list.
        EXPECT_EQ(toSet.empty(), same);
    }
}

}  // namespace
