// The tier chosen from the benchmark tables, the fallback table, the default and a stored choice;
// the one evaluation per process with its event; and a choice by hand, stored signed, with its quit.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Engine.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "runtime/prefs/VantrelPrefsExtensions.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/diagnostics/tiers/DeviceTier.h"
#include "tests/services/analytics/events/AnalyticsFakes.h"
#include "tests/services/diagnostics/DiagnosticsFakes.h"

namespace {

using namespace diagnostics_test;
using VantrelModules::Analytics::RecordingAnalytics;
using Type = TP::Tier::TierType;
using Mapping = TP::DeviceToTierMappingInfo;
using Params = std::map<std::string, std::string>;

// Builds a device from in-memory tables, asks for its tier and checks the result, the analytics
// event, what was stored and whether the application was asked to quit. Make turns a Device
// description into real selectors over fake resources, storage, system info and application. A
// stored choice comes before the benchmark tables, these before the fallback table, and the
// default is last. The storage is new with each Make while the recorded events carry on, so a test
// that builds several devices clears the events between them. The last two tests use the stored
// preference and its codec directly.
constexpr const char* kModel = "SM-A525F";

// The file is both the resource name and the database name reported with the tier. A score up to
// low is Low and one from high on is High: with 5500 and 9000, a score of 5500 is Low, 5501 and
// 8999 are Normal, and 9000 is High.
struct Table {
    std::string file;
    int low = 5500;
    int high = 9000;
    // The resource's text; none for a table whose resource is missing.
    std::optional<std::string> text;
};

// One device: its tables, its fallback table, a stored choice and whether it runs in the editor.
struct Device {
    Device(std::vector<Table> tables = {}, std::optional<std::string> fallback = std::nullopt, Type stored = Type::None, bool editor = false)
        : tables(std::move(tables)), fallback(std::move(fallback)), stored(stored), editor(editor) {}
    std::vector<Table> tables;
    std::optional<std::string> fallback;
    // None stands for no stored choice; Make then leaves the storage empty instead of storing
    // None.
    Type stored = Type::None;
    bool editor = false;
};

class DeviceTierTest : public ::testing::Test {
protected:
    // Stored choices are signed, so the preferences get a fixed game secret here. The source is
    // static and would outlive the test, which is why TearDown sets an empty one.
    void SetUp() override { VantrelPrefsExtensions::SetGameSecretSource([] { return std::string("01234567-89ab-cdef-0123-456789abcdef"); }); }
    void TearDown() override { VantrelPrefsExtensions::SetGameSecretSource({}); }

    // Wires up a DeviceTier without evaluating it; the first request for the tier does that, so a
    // test can still subscribe or change the model beforehand.
    std::shared_ptr<TP::DeviceTier> Make(const Device& setup) {
        MemoryResources resources;
        TP::PrioritizedDatabases databases;
        for (const Table& table : setup.tables) {
            // A table without text gets no resource but still becomes a database below, which is
            // how a case describes a missing table.
            if (table.text) resources.texts[table.file] = *table.text;
        }
        if (setup.fallback) resources.texts["RawModelToTier"] = *setup.fallback;
        // The order of the tables is their priority: the first one that yields a tier decides.
        for (const Table& table : setup.tables)
            databases.push_back(std::make_shared<TP::PassmarksDatabase>(TP::PassmarkDatabaseConfiguration{table.file, table.low, table.high},
                                                                        resources.Loader()));
        storage = std::make_shared<MemoryTierStorage>();
        if (setup.stored != Type::None) storage->stored = TP::PersistableTier{setup.stored};
        TP::DeviceTier::Parts parts;
        parts.systemInfo = systemInfo;
        parts.passmarkTierSelector = std::make_shared<TP::PassmarkTierSelector>(databases);
        parts.fallbackTierSelector = std::make_shared<TP::FallbackTierSelector>(std::make_shared<TP::FallbackDatabase>(resources.Loader()));
        parts.analyticsReporter = std::make_shared<TP::AnalyticsReporter>(analytics);
        parts.storedUserSelectedTier = std::make_shared<TP::PersistableTierCache>(storage);
        parts.application = application;
        // Set on each call, also to false, so that an editor case does not affect the one after
        // it.
        eng.application().isEditor = setup.editor;
        return std::make_shared<TP::DeviceTier>(std::move(parts));
    }

    engine::Engine eng;
    std::shared_ptr<analytics_test::FakeSystemInfo> systemInfo = std::make_shared<analytics_test::FakeSystemInfo>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<RecordingApplication> application = std::make_shared<RecordingApplication>();
    std::shared_ptr<MemoryTierStorage> storage;
};

// The second entry gives the model Other a score of 1, which a later test uses to get a different
// tier after the model changes.
std::string Scores(int score) { return std::string("{\"") + kModel + "\": " + std::to_string(score) + ", \"Other\": 1}"; }

// A table is passed over when its score for the model is absent, not a number or -1, and also when
// the score and both limits are 0. After the last table the fallback decides, and after that the
// default: Low on a device, High in the editor.
TEST_F(DeviceTierTest, TheTierComesFromTheFirstTableThatKnowsTheModelThenTheFallbackThenTheDefault) {
    struct Case {
        const char* what;
        Device setup;
        Type tier;
        Mapping mapping;
        // The score that decided; 0 when the fallback or a stored choice decided, and -1 when the
        // default did.
        int passmark;
        const char* database;
        const char* threshold;
    };
    const std::string fallbackHigh = std::string("{\"") + kModel + "\": \"High\"}";
    // A high limit of 0 does not act as a bound: with limits 0 and 0, a score of 7000 is Normal
    // and not High. Fractions are cut before the comparison, so 8999.9 becomes 8999 and stays
    // Normal, while 1e12 is held at 2147483647 and is High.
    const Case cases[] = {
        {"9000 in the first table, 3000 in the second", {{{"A", 5500, 9000, Scores(9000)}, {"B", 5500, 9000, Scores(3000)}}},
         Type::High, Mapping::PassmarkMapping, 9000, "A", "5500, 9000"},
        {"-1 in the first, 7000 in the second", {{{"A", 5500, 9000, Scores(-1)}, {"B", 6000, 9500, Scores(7000)}}},
         Type::Normal, Mapping::PassmarkMapping, 7000, "B", "6000, 9500"},
        {"a score that is no number is not listed", {{{"A", 5500, 9000, std::string("{\"") + kModel + "\": \"9000\"}"}, {"B", 5500, 9000, Scores(3000)}}},
         Type::Low, Mapping::PassmarkMapping, 3000, "B", "5500, 9000"},
        {"a missing table is empty", {{{"Missing", 5500, 9000, std::nullopt}, {"B", 5500, 9000, Scores(9100)}}},
         Type::High, Mapping::PassmarkMapping, 9100, "B", "5500, 9000"},
        {"a table that is no JSON object is empty", {{{"A", 5500, 9000, "[1, 2]"}, {"B", 5500, 9000, Scores(6000)}}},
         Type::Normal, Mapping::PassmarkMapping, 6000, "B", "5500, 9000"},
        {"model names are exact", {{{"A", 5500, 9000, "{\"sm-a525f\": 9000}"}}}, Type::Low, Mapping::NoMapping, -1, "None", "0, 0"},
        {"a fractional score is truncated", {{{"A", 5500, 9000, Scores(-1)}, {"B", 5500, 9000, std::string("{\"") + kModel + "\": 8999.9}"}}},
         Type::Normal, Mapping::PassmarkMapping, 8999, "B", "5500, 9000"},
        {"a score beyond int's range is held at its end", {{{"A", 5500, 9000, std::string("{\"") + kModel + "\": 1e12}"}}},
         Type::High, Mapping::PassmarkMapping, 2147483647, "A", "5500, 9000"},
        {"thresholds 0 and 0, score 7000", {{{"A", 0, 0, Scores(7000)}}}, Type::Normal, Mapping::PassmarkMapping, 7000, "A", "0, 0"},
        {"thresholds 0 and 0, score 0: the fallback decides", {{{"A", 0, 0, Scores(0)}}, fallbackHigh},
         Type::High, Mapping::FallbackMapping, 0, "Fallback", "0, 0"},
        {"thresholds 0 and 0, score 0, no fallback: the default", {{{"A", 0, 0, Scores(0)}}}, Type::Low, Mapping::NoMapping, -1, "None", "0, 0"},
        {"default thresholds, 5500", {{{"A", 5500, 9000, Scores(5500)}}}, Type::Low, Mapping::PassmarkMapping, 5500, "A", "5500, 9000"},
        {"default thresholds, 5501", {{{"A", 5500, 9000, Scores(5501)}}}, Type::Normal, Mapping::PassmarkMapping, 5501, "A", "5500, 9000"},
        {"default thresholds, 8999", {{{"A", 5500, 9000, Scores(8999)}}}, Type::Normal, Mapping::PassmarkMapping, 8999, "A", "5500, 9000"},
        {"default thresholds, 9000", {{{"A", 5500, 9000, Scores(9000)}}}, Type::High, Mapping::PassmarkMapping, 9000, "A", "5500, 9000"},
        {"fallback entry \"High\"", {{}, fallbackHigh}, Type::High, Mapping::FallbackMapping, 0, "Fallback", "0, 0"},
        {"fallback entry \"lOw\"", {{}, std::string("{\"") + kModel + "\": \"lOw\"}"}, Type::Low, Mapping::FallbackMapping, 0, "Fallback", "0, 0"},
        {"fallback entry \"normal\" is ignored", {{}, std::string("{\"") + kModel + "\": \"normal\"}"}, Type::Low, Mapping::NoMapping, -1, "None", "0, 0"},
        {"fallback entry that is no text", {{}, std::string("{\"") + kModel + "\": 3}"}, Type::Low, Mapping::NoMapping, -1, "None", "0, 0"},
        {"nothing known, on a device", {}, Type::Low, Mapping::NoMapping, -1, "None", "0, 0"},
        {"nothing known, in the editor", {{}, std::nullopt, Type::None, true}, Type::High, Mapping::NoMapping, -1, "None", "0, 0"},
        {"stored Normal, benchmark High", {{{"A", 5500, 9000, Scores(9500)}}, std::nullopt, Type::Normal},
         Type::Normal, Mapping::UserMapping, 0, "UserSelected", "0, 0"},
    };
    // Indexed by the enum's value, so the order must match TierType, where Low is 1, Normal 2 and
    // High 3. The mappings below depend on the order of their enum in the same way.
    const char* names[] = {"None", "Low", "Normal", "High"};
    const char* mappings[] = {"PassmarkMapping", "FallbackMapping", "UserMapping", "NoMapping"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        analytics->events.clear();
        const TP::Tier tier = Make(c.setup)->GetTier();
        EXPECT_EQ(tier.CurrentTier, c.tier);
        EXPECT_EQ(tier.MappingInfo, c.mapping);
        EXPECT_EQ(tier.Passmark, c.passmark);
        EXPECT_EQ(tier.DatabaseName, c.database);
        ASSERT_EQ(analytics->events.size(), 1u);
        EXPECT_EQ(analytics->events[0].EventName, "deviceTierSelected");
        EXPECT_EQ(analytics->events[0].Params, (Params{{"Tier", names[static_cast<int>(c.tier)]},
                                                       {"RawModel", kModel},
                                                       {"Passmark", std::to_string(c.passmark)},
                                                       {"MappingInfo", mappings[static_cast<int>(c.mapping)]},
                                                       {"DatabaseName", c.database},
                                                       {"Threshold", c.threshold}}));
    }
}

// The tier is evaluated once and then kept, so the event and the notification come once too.
// ResolveTier goes past the kept tier, evaluates anew and replaces it.
TEST_F(DeviceTierTest, TheFirstRequestEvaluatesReportsAndRaisesOnceAndLaterOnesReturnTheSameTier) {
    auto deviceTier = Make({{{"A", 5500, 9000, Scores(9000)}}});
    std::vector<TP::Tier> raised;
    // The new tier has to be in place before listeners are called. Otherwise the GetTier call in
    // this one would evaluate and raise again, without end.
    auto subscription = deviceTier->TierChanged().Subscribe([&](const TP::Tier& tier) {
        raised.push_back(tier);
        // A listener that asks again gets the tier it was handed, without a second evaluation.
        EXPECT_EQ(deviceTier->GetTier(), tier);
    });
    const TP::Tier first = deviceTier->GetTier();
    systemInfo->model = "Other";
    EXPECT_EQ(deviceTier->GetTier(), first);
    EXPECT_EQ(deviceTier->GetTier().CurrentTier, Type::High);
    EXPECT_EQ(analytics->Names(), std::vector<std::string>{"deviceTierSelected"});
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0], first);

    // Evaluating again reads the model anew.
    const TP::Tier again = deviceTier->ResolveTier();
    EXPECT_EQ(again.CurrentTier, Type::Low) << "\"Other\" scores 1";
    EXPECT_EQ(again.Passmark, 1);
    EXPECT_EQ(deviceTier->GetTier(), again);
    EXPECT_EQ(analytics->events.size(), 2u);
    EXPECT_EQ(raised.size(), 2u);
}

// A choice by hand goes to the storage and the analytics and then asks the application to quit.
// Choosing the tier that is already current does none of this.
TEST_F(DeviceTierTest, ATierSetByHandIsStoredReportedAndQuitsUnlessItIsTheCurrentOne) {
    auto deviceTier = Make({{{"A", 5500, 9000, Scores(9000)}}});
    ASSERT_EQ(deviceTier->GetTier().CurrentTier, Type::High);
    analytics->events.clear();

    deviceTier->SetTierAndQuit(Type::High);
    EXPECT_EQ(storage->saves, 0);
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_EQ(application->quits, 0);

    deviceTier->SetTierAndQuit(Type::Low);
    ASSERT_TRUE(storage->stored);
    EXPECT_EQ(storage->stored->tier, Type::Low);
    EXPECT_EQ(storage->saves, 1);
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].Param("Tier"), "Low");
    EXPECT_EQ(analytics->events[0].Param("MappingInfo"), "UserMapping");
    EXPECT_EQ(analytics->events[0].Param("DatabaseName"), "UserSelected");
    // RecordingApplication just counts the request, which lets the test go on and look at the
    // process after it.
    EXPECT_EQ(application->quits, 1);
    // The process keeps its tier until the restart.
    EXPECT_EQ(deviceTier->GetTier().CurrentTier, Type::High);

    // Going back to the default writes None over the earlier choice instead of removing the entry,
    // and it is reported and quits as a change of tier does.
    deviceTier->UseDefaultTierAndQuit();
    EXPECT_EQ(storage->stored->tier, Type::None);
    EXPECT_EQ(analytics->events.back().Param("Tier"), "None");
    EXPECT_EQ(application->quits, 2);
}

// The choice is compared with the current tier, so the call has to evaluate one first: 3000 is
// under 5500 and gives Low, which equals the choice, and nothing is stored.
TEST_F(DeviceTierTest, SettingATierBeforeAnyRequestEvaluatesFirst) {
    auto deviceTier = Make({{{"A", 5500, 9000, Scores(3000)}}});
    deviceTier->SetTierAndQuit(Type::Low);
    EXPECT_EQ(analytics->Names(), std::vector<std::string>{"deviceTierSelected"}) << "only the evaluation";
    EXPECT_EQ(storage->saves, 0);
    EXPECT_EQ(application->quits, 0);
}

// A new cache over the stored preference stands for a new process: it has no memory of the earlier
// one, so what it returns has come from the preference.
TEST_F(DeviceTierTest, TheChoiceIsKeptSignedAndANewProcessReadsIt) {
    const std::string name = std::string(TP::PersistableTier::SECTION) + TP::PersistableTier::KEY;
    EXPECT_EQ(TP::PersistableTierCache::OverStoredPreference()->GetTier(), Type::None) << "nothing stored";

    TP::PersistableTierCache::OverStoredPreference()->SetTier(Type::Normal);
    // The tier is stored as its number, 2 for Normal. Getting the default text back would mean
    // that the entry could not be read.
    EXPECT_EQ(VantrelPrefStore::GetSecuredString(name, "missing"), "{\"Tier\":2}");
    EXPECT_EQ(TP::PersistableTierCache::OverStoredPreference()->GetTier(), Type::Normal);

    // An outside edit fails the signature: the entry is dropped and reads as no choice.
    VantrelPrefStore::SetString(name, VantrelPrefStore::GetString(name).replace(8, 1, "3"));
    EXPECT_EQ(TP::PersistableTierCache::OverStoredPreference()->GetTier(), Type::None);
}

// Text that is not a JSON object does not decode at all, while an object decodes with None when
// its Tier is absent or unusable. The values 7 and -1 lie outside the enum, and 2.5 and the text 2
// are refused instead of being converted to 2.
TEST_F(DeviceTierTest, StoredTextThatIsNoTierReadsAsNone) {
    using Codec = VantrelModules::VantrelPrefs::JsonObjectCodec<TP::PersistableTier>;
    const std::pair<const char*, std::optional<Type>> cases[] = {
        {"{\"Tier\":3}", Type::High}, {"{\"Tier\":1}", Type::Low},    {"{\"Tier\":7}", Type::None}, {"{\"Tier\":-1}", Type::None},
        {"{\"Tier\":2.5}", Type::None}, {"{\"Tier\":\"2\"}", Type::None}, {"{}", Type::None},         {"[2]", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, tier] : cases) {
        SCOPED_TRACE(text);
        const std::optional<TP::PersistableTier> decoded = Codec::Decode(text);
        // Presence is compared first and a mismatch stops the test, because the expected tier is
        // dereferenced below and must then be set.
        ASSERT_EQ(decoded.has_value(), tier.has_value());
        if (decoded) {
            EXPECT_EQ(decoded->tier, *tier);
        }
    }
    EXPECT_EQ(Codec::Encode(TP::PersistableTier{Type::High}), "{\"Tier\":3}");
}

}  // namespace
