// Upgrading the feature manager's old private entries into "fmps".
#include <gtest/gtest.h>

#include "runtime/json/MiniJSON.h"
#include "core/reflection/Registry.h"
#include "services/analytics/events/EventDefinitions.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/liveops/features/persistence/FeatureManagerDataUpgrader.h"

namespace {

using namespace VantrelModules::FeatureManager;
namespace JSON = VantrelModules::JSON;
using Result = FeatureManagerDataUpgrader::UpgradeResult;

JSON::HashtablePtr Table(const std::string& json) { return JSON::MiniJSON::jsonDecode(json).tryHashtable(); }
// Tables are compared as encoded text, so spacing in the test's JSON does not matter, but a
// number's form does: 1 and "1" differ.
std::string Text(const JSON::HashtablePtr& table) { return JSON::MiniJSON::jsonEncode(JSON::JsonValue(table)); }

class UpgradeTest : public ::testing::Test {
protected:
    // Declared before the upgrader, whose initializer uses it; members are initialized in the
    // order of declaration, so swapping them would hand over a null pointer.
    std::shared_ptr<VantrelModules::Analytics::RecordingAnalytics> recording = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    FeatureManagerDataUpgrader upgrader{std::make_shared<FeatureUpgradeAnalyticsOver>(recording)};
};

// The dates become seconds: "sd" gives 1709251200, "ed" seven days later gives 1709856000 (7 *
// 86400 = 604800 more), and "csd" a day and a half after "sd" gives 1709380800. "rv" is 2.9 so the
// case shows that the fraction is cut off to 2, not rounded to 3.
constexpr const char* kOlc =
    R"({"olc": {"rf": {"n": "one-life-challenge", "id": "olc-1", "sd": "03/01/2024 00:00:00", "ed": "03/08/2024 00:00:00",)"
    R"( "jed": "03/07/2024 00:00:00", "mptd": 86400.0, "m": {"k": 1}}, "csd": "03/02/2024 12:00:00", "rv": 2.9, "pr": 5, "c": true}})";

TEST_F(UpgradeTest, TablesUpgradeOrStayAsTheyWere) {
    struct Case {
        const char* what;
        std::string before;
        Result result;
        std::string fmps;  // the "fmps" entry after, as text; empty: the table is unchanged
        std::vector<std::string> events;
    };
    // A table without old entries still gains an empty "fmps" at version 1, and a version written
    // as 1.0 counts as 1. Failures leave `fmps` empty here, which means they must leave the table
    // untouched as well as report one event.
    const Case cases[] = {
        {"no old entries", R"({"other": 3})", Result::Success, R"({"sv":1,"fid":{},"df":[],"dfp":[],"st":0})", {}},
        {"already at 1", R"({"fmps": {"sv": 1, "fid": {}}})", Result::Success, "", {}},
        {"at 1.0", R"({"fmps": {"sv": 1.0, "fid": {}}})", Result::Success, "", {}},
        {"one-life challenge", kOlc, Result::Success,
         R"({"sv":1,"fid":{"one-life-challenge":{"fhpsb":{"sv":1},"cdt":"VantrelModules.FeatureManager.FeatureTypeCustomData","afid":[)"
         R"({"ficd":{"rv":2,"pr":5,"c":true,"sv":1},"cdt":"VantrelModules.FeatureManager.OneLifeChallengeInstanceCustomData",)"
         R"("fiad":{"afd":{"id":"olc-1","type":"one-life-challenge","startAt":1709251200,"endAt":1709856000,"maxDuration":86400,)"
         R"("minDuration":86400,"meta":{"k":1}},"ast":1709380800}}]}},"df":[],"dfp":[],"st":0})",
         {}},
        {"level rush without a running feature", R"({"lr": {"sl": 4}})", Result::Success,
         R"({"sv":1,"fid":{"level-rush":{"fhpsb":{},"cdt":"VantrelModules.FeatureManager.FeatureTypeCustomData","afid":[]}},"df":[],"dfp":[],"st":0})",
         {}},
        {"level rush with a running feature", R"({"lr": {"rf": {"n": "level-rush", "id": "x"}, "csd": "03/02/2024 12:00:00"}})",
         Result::UpgradeFailure, "", {"errorReportingFeatureUpgradeException"}},
        {"star tournament", R"({"srt": {"ost": {"a": 1}}})", Result::UpgradeFailure, "", {"errorReportingFeatureUpgradeException"}},
        {"fmps without sv", R"({"fmps": {"fid": {}}, "trh": {}})", Result::UpgradeFailure, "", {"errorReportingFeatureUpgradeException"}},
        {"sv that is no number", R"({"fmps": {"sv": "one"}})", Result::UpgradeFailure, "", {"errorReportingFeatureUpgradeException"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share the fixture's recorder, so events of the case before have to go first.
        recording->events.clear();
        const JSON::HashtablePtr table = Table(c.before);
        // Taken before the call because the upgrade edits the table in place.
        const std::string before = Text(table);
        EXPECT_EQ(upgrader.UpgradeFeatureManager(table), c.result);
        EXPECT_EQ(recording->Names(), c.events);
        if (c.fmps.empty()) {
            EXPECT_EQ(Text(table), before);
        } else {
            EXPECT_EQ(Text(table->getHashtable("fmps")), c.fmps);
            // A second parse gives the keys as they were before the upgrade, and the named pointer
            // keeps that table alive during the loop. The check is on keys, not on the values
            // behind them.
            const JSON::HashtablePtr old = Table(c.before);
            for (const auto& [key, value] : *old) EXPECT_TRUE(table->ContainsKey(key)) << key << ": old entries stay";
        }
    }
}

TEST_F(UpgradeTest, FailuresNameWhatFailed) {
    struct Case {
        std::string before;
        std::string message;
    };
    // Each message is a part of the expected text, not the whole of it. The second case has plain
    // dates and an unreadable "csd", and the message must quote "soon"; the third must name the
    // type that was found in place of an int.
    const Case cases[] = {
        {R"({"lr": {"rf": {"n": "level-rush", "id": "x"}}})", "FeatureType = level-rush"},
        {R"({"olc": {"rf": {"n": "one-life-challenge", "id": "x", "sd": "03/01/2024", "ed": "03/02/2024", "jed": "03/01/2024"}, "csd": "soon"}})",
         "string not deserializable to string: soon"},
        {R"({"fmps": {"sv": [1]}})", "sv is not of type int, it is System.Collections.ArrayList"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        recording->events.clear();
        EXPECT_EQ(upgrader.UpgradeFeatureManager(Table(c.before)), Result::UpgradeFailure);
        // An ASSERT, because the next check indexes the first event and must not run on an empty
        // list.
        ASSERT_EQ(recording->events.size(), 1u);
        // A missing parameter turns into empty text, so the check fails with a readable message
        // instead of throwing.
        EXPECT_NE(recording->events[0].Param("exception").value_or("").find(c.message), std::string::npos)
            << recording->events[0].Param("exception").value_or("");
    }
}

TEST_F(UpgradeTest, AStepThatLeavesTheVersionIsAVersionFailureAndNoTableIsNone) {
    const JSON::HashtablePtr table = Table(R"({"lr": {}})");
    // This step takes the place of the normal upgrade. It returns true yet sets no version, so the
    // upgrader has to check the version itself and not trust the return value.
    const auto result = upgrader.UpgradeFeatureManager(table, [](const JSON::HashtablePtr& t) {
        t->set("scribble", 1);
        return true;
    });
    EXPECT_EQ(result, Result::VersionFailure);
    // The "scribble" entry is gone: a version failure takes back what the step wrote to the table.
    EXPECT_EQ(Text(table), R"({"lr":{}})");
    ASSERT_EQ(recording->Names(), (std::vector<std::string>{"errorReportingFeatureUpgradeVersionEvent"}));
    const auto& event = recording->events[0];
    // A table without "fmps" counts as version 0, and the step should have brought it to 1.
    // "result" is the version found afterwards, still 0, against the "target" of 1.
    EXPECT_EQ(event.Param("from"), "0");
    EXPECT_EQ(event.Param("to"), "1");
    EXPECT_EQ(event.Param("result"), "0");
    EXPECT_EQ(event.Param("target"), "1");

    // No table is a result of its own, neither a success nor a failure.
    EXPECT_EQ(upgrader.UpgradeFeatureManager(nullptr), Result::None);
    // The store's converter runs the upgrade on the private table only.
    const JSON::HashtablePtr privateTable = Table("{}");
    const JSON::HashtablePtr publicTable = Table("{}");
    FeatureDataVersionConverter(std::make_shared<FeatureUpgradeAnalyticsOver>(recording))(privateTable, publicTable);
    // The empty private table gains "fmps", as in the case without old entries above, while the
    // public one, equally empty, must stay so.
    EXPECT_TRUE(privateTable->ContainsKey("fmps"));
    EXPECT_TRUE(publicTable->empty());
}

TEST(UpgradeDatesTest, DatesCountFromTheEpochAsWrittenWithHalvesToEven) {
    struct Case {
        const char* text;
        std::int64_t seconds;
    };
    // Halves go to the even second: 1709251200.5 stays at 1709251200, while 1709251201.5 goes up
    // to 1709251202. Anything else goes to the nearest, so .6 gives 1709251201. The text is read
    // as UTC, whatever the machine's time zone, and both date forms give the same second.
    const Case cases[] = {
        {"03/01/2024 00:00:00", 1709251200},
        {"2024-03-01T00:00:00", 1709251200},
        {"03/01/2024 00:00:00.5", 1709251200},
        {"03/01/2024 00:00:01.5", 1709251202},
        {"03/01/2024 00:00:00.6", 1709251201},
    };
    for (const Case& c : cases) EXPECT_EQ(FeatureManagerDataUpgrader::SecondsSinceEpoch(c.text), c.seconds) << c.text;
}

}  // namespace

namespace {

TEST(FeatureUpgradeEventTypesTest, BothEventsHaveADefinition) {
    // The event types are registered in this scope's registry, and that has to happen before
    // TypeOf and GenerateDefinition look them up.
    core::reflection::ScopedRegistry scope;
    RegisterFeatureUpgradeEventTypes(scope.Get());
    using VantrelModules::Analytics::EventDefinitions;
    const auto exception = EventDefinitions::GenerateDefinition(core::reflection::TypeOf<FeatureUpgradeExceptionEvent>(), nullptr);
    // The same name that the upgrade cases above expect from the recorder, so renaming the event
    // means changing both.
    EXPECT_EQ(exception.EventAttribute.EventName, "errorReportingFeatureUpgradeException");
    EXPECT_EQ(exception.EventParams.size(), 4u);
    const auto version = EventDefinitions::GenerateDefinition(core::reflection::TypeOf<FeatureUpgradeVersionEvent>(), nullptr);
    EXPECT_EQ(version.EventAttribute.EventName, "errorReportingFeatureUpgradeVersionEvent");
    // The four are matched by count alone here; the version failure test above reads them by name
    // as "from", "to", "result" and "target".
    EXPECT_EQ(version.EventParams.size(), 4u);
}

}  // namespace
