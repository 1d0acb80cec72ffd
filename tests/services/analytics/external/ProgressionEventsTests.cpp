// The progression milestones sent to the external analytics and the install id's event.
#include "services/analytics/external/ProgressionEvents.h"

#include "core/reflection/Registry.h"
#include "runtime/config/configuration/ConfigurationData.h"
#include "runtime/config/identity/InstallId.h"
#include "runtime/config/identity/InstallTime.h"
#include "runtime/json/MiniJSON.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/analytics/external/RegisterAnalyticsExternalTypes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

namespace va = VantrelModules::Analytics;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// "name" or "name=value" for every tracked event, in order.
class TrackedLog final : public va::IExternalAnalytics {
public:
    // Does nothing, because this double replaces the fan-out and records the calls itself.
    void RegisterListener(std::shared_ptr<va::IExternalAnalyticsListener>) override {}
    void Track(const std::string& name, const va::ExternalValue& value) override {
        // Only an int value is written out; an event with any other value is recorded by its bare
        // name.
        if (const int* number = std::get_if<int>(&value)) tracked.push_back(name + "=" + std::to_string(*number));
        else tracked.push_back(name);
    }
    std::vector<std::string> tracked;
};

class FixedInstallTime final : public VantrelModules::InstallTimeTracking::IInstallTime {
public:
    int GetSecondsSinceFirstInstall() override { return seconds; }
    // Three hours, 10800 seconds, which is inside the first day. Tests change it between
    // completions.
    int seconds = 3 * 3600;
};

// Returns whatever section it holds at the moment of the call. Tests can therefore edit the
// section, replace it or drop it after the system is built, and Get() gives null once it is
// dropped.
class SectionGetter final : public va::ProgressionEventsConfigGetter {
public:
    std::shared_ptr<va::ExternalAnalyticsProgressionEventsConfig> Get() override { return section; }
    std::shared_ptr<va::ExternalAnalyticsProgressionEventsConfig> section = std::make_shared<va::ExternalAnalyticsProgressionEventsConfig>();
};

class ProgressionEventsTest : public ::testing::Test {
protected:
    // The members are initialised before this body, so the client's events and the doubles already
    // exist when the system is built on them.
    ProgressionEventsTest() {
        config->section->Enabled = true;
        // Level 5 stands in both lists, so one completion can give the plain numbered event and
        // the 24-hour one. Chapter 2 is set up alike.
        config->section->TrackedLevels = va::TrackedValues{{5}, {5}};
        config->section->TrackedChapters = va::TrackedValues{{2}, {2}};
        // The getter goes straight to BuildSystem(), so the builder's own configuration factory
        // can be null here.
        system = va::ExternalAnalyticsProgressionEventsSystemBuilder(client.progressionEvents, external, installTime, nullptr).BuildSystem(config);
    }

    std::shared_ptr<TrackedLog> external = std::make_shared<TrackedLog>();
    std::shared_ptr<FixedInstallTime> installTime = std::make_shared<FixedInstallTime>();
    std::shared_ptr<SectionGetter> config = std::make_shared<SectionGetter>();
    va::ExternalAnalyticsProgressionEventsClientSystem client = *va::ExternalAnalyticsProgressionEventsClientSystemBuilder().BuildSystem();
    std::shared_ptr<va::ExternalAnalyticsProgressionEventsSystem> system;
};

TEST_F(ProgressionEventsTest, AFirstCompletionSendsTheGenericTheConfiguredAndTheFirstDayEventsInThisOrder) {
    // The tests log through one pointer while the system was built on the other. Were they
    // separate objects, no completion would reach the system.
    ASSERT_EQ(dynamic_cast<va::ClientProgressionEvents*>(client.logger.get()), dynamic_cast<va::ClientProgressionEvents*>(client.progressionEvents.get()))
        << "one object, two results";
    struct Case {
        const char* what;
        int secondsSinceInstall;
        int level;
        std::vector<std::string> expected;
    };
    // The first day ends just before 24 * 3600 = 86400 seconds: 86399 still gives three events,
    // 86400 gives two. Level 6 is in neither list and gives the general event alone, so the lists
    // limit the numbered events and not that one.
    const Case cases[] = {
        {"three hours in", 3 * 3600, 5, {"level_completed=5", "level_completed_5", "level_completed_24h_5"}},
        {"a second short of a day", 86399, 5, {"level_completed=5", "level_completed_5", "level_completed_24h_5"}},
        {"a day exactly is too old", 86400, 5, {"level_completed=5", "level_completed_5"}},
        {"25 hours in", 25 * 3600, 5, {"level_completed=5", "level_completed_5"}},
        {"an untracked level", 3 * 3600, 6, {"level_completed=6"}},
    };
    for (const Case& c : cases) {
        // The log accumulates across cases; without this the second case would compare six entries
        // with its three.
        external->tracked.clear();
        // The system is not rebuilt between cases, so the new age counts only because it is read
        // at each completion.
        installTime->seconds = c.secondsSinceInstall;
        client.logger->LogLevelCompleted(c.level);
        // Compares whole vectors, so the order of the events matters as well as their presence.
        EXPECT_EQ(external->tracked, c.expected) << c.what;
    }
}

TEST_F(ProgressionEventsTest, TheKillSwitchIsReadAtEachCompletion) {
    // Switched off after the system was built. The general event has to stop too, not just the
    // numbered ones.
    config->section->Enabled = false;
    client.logger->LogLevelCompleted(5);
    EXPECT_THAT(external->tracked, IsEmpty());
    // From here Get() returns null, and a completion has to cope with that.
    config->section.reset();
    client.logger->LogLevelCompleted(5);
    EXPECT_THAT(external->tracked, IsEmpty()) << "no section reads as a new one, which is off";

    // A different object from the one the system was built with, so a pointer kept from
    // construction would miss it. Its lists are empty, hence no level_completed_5.
    config->section = std::make_shared<va::ExternalAnalyticsProgressionEventsConfig>();
    config->section->Enabled = true;
    client.logger->LogLevelCompleted(5);
    EXPECT_THAT(external->tracked, ElementsAre("level_completed=5")) << "a new section tracks no numbers";
}

TEST_F(ProgressionEventsTest, ChapterEventsFollowTheChapterLists) {
    // The game raises no chapter completion; this reaches the module's own subscription.
    va::ClientProgressionEvents events;
    // Listens to the local events object and not to the fixture's client, so the fixture's system
    // adds nothing to the shared log.
    va::ExternalAnalyticsProgressionEventsLogger logger(events, config);
    // These two kinds send only numbered events. The general one is not registered here, which is
    // why level_completed=5 is absent below.
    logger.RegisterProgressionEvent(std::make_shared<va::ProgressionEventsParameterized>(external, config));
    auto timeBased = std::make_shared<va::ProgressionEventsTimeBased>(external, installTime, config);
    logger.RegisterProgressionEvent(timeBased);
    logger.RegisterProgressionEvent(timeBased);
    // Called directly on the 24-hour kind. At three hours chapter 2 is in its list and is sent,
    // chapter 3 is not and sends nothing; the parameterized kind is not called, so no
    // chapter_completed_2 appears.
    timeBased->TrackChapterCompleted(2);
    timeBased->TrackChapterCompleted(3);
    EXPECT_THAT(external->tracked, ElementsAre("chapter_completed_24h_2"));
    external->tracked.clear();
    // Goes through the logger's subscription, and the kinds answer in the order they were
    // registered. Had the second registration counted, level_completed_24h_5 would appear twice.
    events.LogLevelCompleted(5);
    EXPECT_THAT(external->tracked, ElementsAre("level_completed_5", "level_completed_24h_5")) << "a kind registered twice runs once";
}

TEST(ProgressionEventsConfigTest, TheSectionReadsItsKeysAndDefaultsToOff) {
    core::reflection::ScopedRegistry registry;
    va::RegisterAnalyticsExternalTypes(core::reflection::Registry::Current());
    // The keys differ from the members they fill: CompletedLevels goes to TrackedLevels and
    // CompletedChapters to TrackedChapters. Renaming a member must leave the key as it is.
    const VantrelModules::Configuration::ConfigurationData data(VantrelModules::JSON::MiniJsonExtensions::hashtableFromJson(
        R"({"ExternalAnalyticsProgressionEventsConfig":{"Enabled":true,"CompletedLevels":{"Values":[3,5],"InFirst24Hours":[5]},)"
        R"("CompletedChapters":{"Values":[1]}}})"));
    const auto section = data.GetJsonObject("ExternalAnalyticsProgressionEventsConfig",
                                            core::reflection::TypeOf<va::ExternalAnalyticsProgressionEventsConfig>())
                             .As<std::shared_ptr<va::ExternalAnalyticsProgressionEventsConfig>>();
    ASSERT_NE(section, nullptr);
    EXPECT_TRUE(section->Enabled);
    EXPECT_THAT(section->TrackedLevels.Values, ElementsAre(3, 5));
    EXPECT_THAT(section->TrackedLevels.InFirst24Hours, ElementsAre(5));
    EXPECT_THAT(section->TrackedChapters.Values, ElementsAre(1));
    // The chapters carry no InFirst24Hours key; an absent list reads as empty and does not fail
    // the section.
    EXPECT_THAT(section->TrackedChapters.InFirst24Hours, IsEmpty());
    // A section made without any configuration is off, so nothing is sent until it is enabled.
    EXPECT_FALSE(va::ExternalAnalyticsProgressionEventsConfig{}.Enabled);
}

class StoredInstallId final : public VantrelModules::InstallIdentification::IInstallId {
public:
    VantrelModules::Foundation::EventView<> ValueSet() override { return valueSet; }
    std::optional<std::string> Get() override { return stored; }
    // The store keeps the id trimmed, so what is read back may differ from what was set.
    void Set(const std::string& installId) override {
        // Cuts at the first space: "install-7 (trimmed)" has it at index 9 and is stored as
        // "install-7". With no space, find() gives npos and the whole text is kept.
        stored = installId.substr(0, installId.find(' '));
        // Raised after storing, so the observer reads back the cut value.
        valueSet();
    }
    // An empty id counts as not set, as does an absent one.
    bool IsSet() override { return stored && !stored->empty(); }
    void Delete() override { stored.reset(); }
    std::optional<std::string> stored;
    engine::Event<> valueSet;
};

TEST(InstallIdAnalyticsTest, SettingTheInstallIdLogsTheStoredValue) {
    auto installId = std::make_shared<StoredInstallId>();
    auto recording = std::make_shared<va::RecordingAnalytics>();
    const auto system = va::InstallIdAnalyticsSystemBuilder(installId, recording).BuildSystem();
    // Both calls end up storing "install-7", so the second is a repeat from the observer's side.
    installId->Set("install-7 (trimmed)");
    installId->Set("install-7");
    ASSERT_EQ(recording->Names(), (std::vector<std::string>{"installIdSet", "installIdSet"})) << "every set logs, a repeated value too";
    // The event carries no argument, so the observer has to ask the store. Logging the text passed
    // to Set() would give "install-7 (trimmed)" here.
    EXPECT_EQ(recording->events[0].Param("StoredInstallId"), "install-7");
    // Neither the time nor the session is overridden.
    EXPECT_EQ(recording->events[0].OverrideEventTimestamp, va::IAnalytics::kNoTimestampOverride);
    EXPECT_EQ(recording->events[0].OverrideSessionId, std::nullopt);
    EXPECT_EQ(recording->events[0].Params.size(), 1u) << "not a basic event: no common parameters";
}

}  // namespace
