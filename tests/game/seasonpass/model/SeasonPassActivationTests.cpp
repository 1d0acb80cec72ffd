// When a season may start, what starting one does, and what every reader gets without one.
#include <gtest/gtest.h>

#include "tests/game/seasonpass/model/SeasonPassFakes.h"

namespace seasonpass_test {
namespace {

using SeasonPassActivationTest = SeasonPassModelTest;

// Checks when a season may start, what activation changes, and what the readers return when there
// is no season or its data cannot be read. The fixture's manager fake holds offered and activated
// instances, and the activation, the metadata provider and the progression all read from it. A
// test therefore offers an instance first, activates it, and then asks the readers. The save and
// the listener write to one shared log, which is how their order is checked.
TEST_F(SeasonPassActivationTest, WithoutASeasonEveryReaderGetsNothing) {
    EXPECT_FALSE(activation->HasActiveFeature());
    EXPECT_EQ(provider->GetSeasonPassMetadata(), nullptr);
    EXPECT_EQ(activation->GetInstanceCustomData(), nullptr);
    EXPECT_EQ(activation->FeatureID(), "");
    EXPECT_EQ(handler->GetFeatureEndTime(), -1);
    EXPECT_NE(provider->GetSeasonPassTypeCustomData(), nullptr) << "the type record exists from registration";
}

TEST_F(SeasonPassActivationTest, EnabledIsReadFromTheSectionAtEveryCall) {
    EXPECT_TRUE(activation->FeatureEnabled());
    config->section->FeatureEnabled = false;
    EXPECT_FALSE(activation->FeatureEnabled());
    // Replacing the whole object, not just a field, catches a reader that holds on to the first
    // section. A null section counts as disabled.
    config->section = std::make_shared<SP::SeasonPassConfig>();
    config->section->FeatureEnabled = true;
    EXPECT_TRUE(activation->FeatureEnabled()) << "a new section after an update";
    config->section = nullptr;
    EXPECT_FALSE(activation->FeatureEnabled());
}

TEST_F(SeasonPassActivationTest, ASeasonStartsOnlyWhenEnabledAllowedAndTheRequirementsAreMet) {
    struct Case {
        const char* name;
        bool offered, enabled, refused, met, expected;
    };
    const std::vector<Case> cases = {
        {"all hold", true, true, false, true, true},
        {"nothing offered", false, true, false, true, false},
        {"disabled", true, false, false, true, false},
        {"the manager refuses", true, true, true, true, false},
        {"requirements not met", true, true, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one manager, so offers and refusals of the previous case have to go, or
        // "nothing offered" would still find a season.
        manager->available.clear();
        manager->refused.clear();
        if (c.offered) manager->Offer("season-1", "season-pass", Table(MetadataJson({0})), 7);
        config->section->FeatureEnabled = c.enabled;
        if (c.refused) manager->refused.insert("season-1");
        requirements->met = c.met;
        // Reset for each case because the check at the end expects exactly one question or none.
        requirements->asked = 0;
        EXPECT_EQ(activation->ShouldActivateFeature(), c.expected);
        // Asked last: the player's progress does not count while the feature cannot start.
        EXPECT_EQ(requirements->asked, c.offered && c.enabled && !c.refused ? 1 : 0);
    }
}

TEST_F(SeasonPassActivationTest, ActivatingSavesTheNewRecordBeforeAnyoneHears) {
    manager->Offer("season-1", "season-pass", Table(MetadataJson({0, 100})), 7);
    std::shared_ptr<FM::ActivatedFeatureInstanceData> heard;
    auto subscription = activation->FeatureActivated().Subscribe([&](const auto& instance) {
        log.push_back("activated");
        heard = instance;
    });
    activation->ActivateFeature();
    // Comparing the whole log checks the order and also that there was one save and one event. A
    // listener may thus count on the new record being saved already.
    EXPECT_EQ(log, (std::vector<std::string>{"save", "activated"}));
    ASSERT_NE(heard, nullptr);
    EXPECT_EQ(heard->Id(), "season-1");
    EXPECT_EQ(activation->FeatureID(), "season-1");
    ASSERT_NE(activation->GetInstanceCustomData(), nullptr);
    EXPECT_EQ(activation->GetInstanceCustomData()->AccumulatedPoints, 0);
    ASSERT_NE(provider->GetSeasonPassMetadata(), nullptr);
    EXPECT_EQ(provider->GetSeasonPassMetadata()->SeasonId, "s1");
    // One reward row for each of the two thresholds offered.
    EXPECT_EQ(provider->GetSeasonPassMetadata()->Rewards.size(), 2u);
}

TEST_F(SeasonPassActivationTest, NoSeasonStartsLocally) {
    EXPECT_FALSE(activation->ShouldActivateLocalFeature(100));
}

TEST_F(SeasonPassActivationTest, TheWarningBeforeTheEndIsRaisedByTheBeginningOfTheDeactivation) {
    activation->OnBeginFeatureDeactivation();  // harmless without listeners
    int raised = 0;
    // Subscribed after the first call, so the count of one belongs to the second call alone.
    auto subscription = activation->AboutToDeactivateFeature().Subscribe([&] { ++raised; });
    activation->OnBeginFeatureDeactivation();
    EXPECT_EQ(raised, 1);
}

TEST_F(SeasonPassActivationTest, UnreadableDataLeavesTheSeasonUnreadable) {
    // The rewards are a string where a list is expected. Activation still succeeds, while the
    // metadata reads as null and the progression answers 0.
    manager->Offer("season-1", "season-pass", Table(R"({"rewards":"not a list"})"), 7);
    activation->ActivateFeature();
    EXPECT_TRUE(activation->HasActiveFeature());
    EXPECT_EQ(provider->GetSeasonPassMetadata(), nullptr);
    EXPECT_EQ(progression->GetStage(), 0);
    EXPECT_EQ(progression->GetPointsRemainingForStage(0), 0);

    // A record of another class.
    manager->activated["season-pass"].front() = std::make_shared<FM::ActivatedFeatureInstanceData>(
        std::make_shared<FM::FeatureInstanceCustomData>(), manager->activated["season-pass"].front()->FeatureInstanceActivationData);
    // The replacement keeps the activation data and swaps the season pass record for one of the
    // base class, so the instance is still active but its record has the wrong type. That reads as
    // null and does not throw.
    EXPECT_EQ(activation->GetInstanceCustomData(), nullptr);
    // Without a usable record the points have nowhere to go and are dropped.
    progression->OnPointsAdded(10);
    EXPECT_EQ(progression->GetPoints(), 0);
    // The same rule for the record kept per feature type: a wrong class reads as null.
    manager->typeData["season-pass"] = std::make_shared<FM::FeatureTypeCustomData>();
    EXPECT_EQ(provider->GetSeasonPassTypeCustomData(), nullptr);
}

}  // namespace
}  // namespace seasonpass_test
