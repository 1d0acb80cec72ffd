// The scheduled boosters' model over the real feature manager: instances become boosters at a fade
// to black, the first use of each is free, a type scheduled twice is offered once, a booster
// before a level needs a level that is no tutorial, and a booster switched on outlives its time.
#include <fstream>
#include <iterator>

#include "runtime/json/JsonSerializer.h"
#include "tests/game/inventory/scheduled/ScheduledFakes.h"

namespace scheduled_test {
namespace {

using SB::ScheduledBoosterLocation;

TEST_F(ScheduledTest, TheFirstUseIsFreeAndTheNextCostsThePrice) {
    Schedule({Instance("brush-1", "Paintbrush", 500)});
    const auto booster = Boosters().GetBoosterForLocation(ScheduledBoosterLocation::PreGame);
    ASSERT_NE(booster, nullptr);
    // The price is reported as scheduled even while the first use is free, so Price alone does not
    // tell what a use will cost.
    EXPECT_EQ(booster->Price(), 500);
    EXPECT_TRUE(booster->IsFree());
    ASSERT_TRUE(booster->Definition().has_value());
    EXPECT_EQ(booster->Definition()->listOfBoosterLogic, (std::vector<std::string>{"PaintbrushBoosterLogic", "ExtraMovesLogic"}));

    // Off: the level's start uses nothing.
    EXPECT_FALSE(Boosters().UseScheduledBoosterIfPossible(booster, "session", "Main"));
    booster->Activate();
    // A use does three things at once: it switches the booster off, raises the count from 0 to 1
    // and sends one event.
    EXPECT_TRUE(Boosters().UseScheduledBoosterIfPossible(booster, "session", "Main"));
    EXPECT_FALSE(booster->IsActive());
    EXPECT_EQ(booster->GetInstanceCustomData()->NumberOfBoostersUsed, 1);
    EXPECT_FALSE(booster->IsFree());
    ASSERT_EQ(Events("limitedBoosterUsed"), 1u);
    const auto& used = analytics->events.back();
    EXPECT_EQ(used.Param("BoosterType"), "Paintbrush");
    // The event tells whether this use was free, although IsFree is already false by now. The
    // value has to be taken before the count goes up.
    EXPECT_EQ(used.Param("IsFree"), "True");
    // Paid from now on: 1000 coins cover it, 400 do not.
    EXPECT_TRUE(Boosters().CanBuyBooster("Paintbrush"));
    coins->stored = 400;
    EXPECT_FALSE(Boosters().CanBuyBooster("Paintbrush"));
}

TEST_F(ScheduledTest, ATypeScheduledTwiceIsOfferedOnceWithOneClientError) {
    Schedule({Instance("brush-1", "Paintbrush", 300), Instance("brush-2", "Paintbrush", 900)});
    ASSERT_EQ(Boosters().GetBoosters().size(), 1u);
    // The instance listed first wins, so the booster belongs to brush-1 at 300 and not to brush-2
    // at 900.
    EXPECT_EQ(Boosters().GetBoosterForLocation(ScheduledBoosterLocation::PreGame)->FeatureInstanceData()->Id(), "brush-1");
    EXPECT_EQ(Events("clientError"), 1u);
    // Both instances run in the feature manager.
    EXPECT_EQ(manager->GetActivatedFeatures(*system->Handler()).size(), 2u);
    system->Handler()->FadeToBlack();
    // The second fade meets the same duplicate again and must not report it again, or every fade
    // would add an error.
    EXPECT_EQ(Events("clientError"), 1u);
}

TEST_F(ScheduledTest, ABoosterIsOfferedAtItsPlaceAndBeforeALevelOnlyWhenItIsNoTutorial) {
    Schedule({Instance("brush-1", "Paintbrush", 300), Instance("continue-1", "SpecialContinue", 300), Instance("odd-1", "Unknown", 300)});
    levels::LevelAsset plain;
    levels::LevelAsset tutorial;
    tutorial.tutorialSteps = JSON::ArrayList::Make();
    // One step in the list is enough to make the level a tutorial; the plain asset leaves the list
    // unset.
    tutorial.tutorialSteps->push_back(JSON::JsonValue(std::string("step")));
    struct Case {
        const levels::LevelCollectionEntry* asset;
        ScheduledBoosterLocation location;
        bool offered;
    };
    // Before a level a missing asset counts like a tutorial, so nothing is offered. After a level
    // the tutorial makes no difference. During a level nothing is offered because no Rainbow is
    // scheduled here.
    for (const Case& c : {Case{&plain, ScheduledBoosterLocation::PreGame, true}, Case{&tutorial, ScheduledBoosterLocation::PreGame, false},
                          Case{nullptr, ScheduledBoosterLocation::PreGame, false}, Case{&tutorial, ScheduledBoosterLocation::PostGame, true},
                          Case{&plain, ScheduledBoosterLocation::InGame, false}})
        EXPECT_EQ(Boosters().HasBoosterForLocation(c.location, c.asset), c.offered) << static_cast<int>(c.location) << " " << (c.asset != nullptr);
    // A type without a definition is held but offered nowhere.
    EXPECT_NE(Boosters().GetBooster("Unknown"), nullptr);
    // Three boosters are held, but only Paintbrush has a definition that places it before a level.
    EXPECT_EQ(Boosters().GetBoosters(ScheduledBoosterLocation::PreGame).size(), 1u);
}

TEST_F(ScheduledTest, ABoosterSwitchedOnOutlivesItsTimeUntilItIsOff) {
    Schedule({Instance("brush-1", "Paintbrush", 300, T + 60)});
    const auto booster = Boosters().GetBooster("Paintbrush");
    ASSERT_NE(booster, nullptr);
    // Switched on while time is left: the end is at T + 60 and the clock then moves 120, so the
    // fade below comes 60 seconds too late for a booster that is off.
    booster->Activate();
    Advance(120);
    // The seconds stop at 0 and do not go to -60.
    EXPECT_EQ(booster->GetSecondsLeft(), 0);
    EXPECT_EQ(booster->GetTimeRemainingAsFormattedString(), "[Ended]");
    system->Handler()->FadeToBlack();
    // Compares pointers: the fade kept the very same booster and did not build a new one.
    EXPECT_EQ(Boosters().GetBooster("Paintbrush"), booster);
    booster->Deactivate();
    // Switching off removes nothing by itself. The next fade finds the time over and drops both
    // the booster and the instance in the manager.
    system->Handler()->FadeToBlack();
    EXPECT_EQ(Boosters().GetBooster("Paintbrush"), nullptr);
    EXPECT_TRUE(manager->GetActivatedFeatures(*system->Handler()).empty());
}

TEST_F(ScheduledTest, AnInstanceActivatedBeforeTheRunGetsItsBoosterAtTheFirstFade) {
    auto feature = Instance("brush-1", "Paintbrush", 300);
    Offer({feature});
    // The instance is activated straight through the manager with no fade, as if it had been left
    // running. The manager then knows it while the collection is still empty.
    ASSERT_NE(manager->ActivateFeature(*system->Handler(), feature), nullptr);
    EXPECT_TRUE(Boosters().GetBoosters().empty());
    system->Handler()->FadeToBlack();
    ASSERT_EQ(Boosters().GetBoosters().size(), 1u);
    // Another fade finds the booster already made for this instance and must not take it for a
    // type scheduled twice.
    system->Handler()->FadeToBlack();
    EXPECT_EQ(Events("clientError"), 0u);
}

TEST_F(ScheduledTest, UsesMergeByTheLargerCount) {
    struct Case {
        // An empty optional stands for a side that has no state at all, and is passed on as a null
        // pointer.
        std::optional<int> current, cloud;
        int merged;
    };
    // The larger count and not the sum: 2 uses here and 0 in the cloud give 2. A free use spent on
    // either side therefore stays spent.
    for (const Case& c : {Case{0, 2, 2}, Case{2, 0, 2}, Case{std::nullopt, 3, 3}, Case{1, std::nullopt, 1}}) {
        SB::ScheduledBoosterInstanceCustomData merged, current, cloud;
        if (c.current) current.NumberOfBoostersUsed = *c.current;
        if (c.cloud) cloud.NumberOfBoostersUsed = *c.cloud;
        system->Handler()->MergeFeatureInstanceStates(merged, c.current ? &current : nullptr, c.cloud ? &cloud : nullptr);
        EXPECT_EQ(merged.NumberOfBoostersUsed, c.merged);
    }
}

TEST_F(ScheduledTest, MetadataUpgradesStepByStepToVersionTwoOnly) {
    auto table = JSON::Hashtable::Make({{"BoosterPrice", 5}});
    // The tables are compared as pointers, so each upgrade must hand back the table it was given
    // and not a copy.
    EXPECT_EQ(system->Handler()->UpgradeMetaData(table, 0, 1), table);
    EXPECT_EQ(system->Handler()->UpgradeMetaData(table, 1, 2), table);
    // There is no step beyond version 2, and asking for one throws instead of passing the data
    // through unchanged.
    EXPECT_THROW(system->Handler()->UpgradeMetaData(table, 2, 3), std::logic_error);
}

TEST_F(ScheduledTest, AnInstanceRemovedFromTheDashboardEndsAtOnce) {
    Schedule({Instance("brush-1", "Paintbrush", 300)});
    const auto instance = Boosters().GetBooster("Paintbrush")->FeatureInstanceData();
    // Read after scheduling, so that saves made while the booster was set up do not count.
    const int saves = settings->saves;
    system->Handler()->FeatureRemovedFromDashboard(instance);
    // An end time of 1 lies far before the test clock, which starts at T = 1000, so the next fade
    // treats the instance as over.
    EXPECT_EQ(instance->FeatureData()->CorrectedEndUnixTime(), 1);
    EXPECT_EQ(settings->saves, saves + 1);
    system->Handler()->FadeToBlack();
    EXPECT_EQ(Boosters().GetBooster("Paintbrush"), nullptr);
}

TEST(ScheduledDefinitionsTest, EntriesWithoutATypeOrAKnownPlaceAreSkipped) {
    const auto definitions = SB::ScheduledBoosterDefinitions::FromJson(R"({"definitions":[
        {"type":"Paintbrush","location":1},{"location":"PreGame"},{"type":"X","location":"Nowhere"},{"type":"Paintbrush","location":"PostGame"}]})");
    // The entry without a type and the one placed Nowhere are dropped. Both Paintbrush entries
    // stay in the list, although only one can be looked up by type.
    ASSERT_EQ(definitions.All().size(), 2u);
    // The number 1 is read as InGame, just as a name would be, and the first entry of a type wins
    // over the later PostGame one.
    EXPECT_EQ(definitions.GetDefinition("Paintbrush")->location, SB::ScheduledBoosterLocation::InGame);
    EXPECT_FALSE(definitions.GetDefinition("X").has_value());
    // Text that cannot be parsed gives an empty set of definitions and no exception.
    EXPECT_TRUE(SB::ScheduledBoosterDefinitions::FromJson("not json").All().empty());
}


TEST_F(ScheduledTest, TheShippedSectionRemindsTwoHoursBeforeAnOfferEnds) {
    // Reads the configuration in the data directory, not a fake, so a change to that file can fail
    // this test.
    std::ifstream file(std::string(BUBBLES_DATA_DIR) + "/Configuration/configuration.json", std::ios::binary);
    ASSERT_TRUE(file);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto document = JSON::MiniJsonExtensions::hashtableFromJson(text);
    ASSERT_NE(document, nullptr);
    // The section is turned back into text because the decoder works on JSON text and not on the
    // parsed table.
    const auto section = JsonSerializer::Decode<std::shared_ptr<SB::ScheduledBoosterConfig>>(
        JSON::MiniJsonExtensions::toJson(document->get(std::string(SB::ScheduledBoosterConfig::SectionName))));
    ASSERT_NE(section, nullptr);
    ASSERT_TRUE(section->FeatureNotificationSettings.has_value());
    // The times are in seconds before the end: 2 × 3600 = 7200.
    EXPECT_EQ(section->FeatureNotificationSettings->GetNotificationTimes(), (std::vector<std::int32_t>{7200}));
}
}  // namespace
}  // namespace scheduled_test
