// A season's life at its placement and the pass holder's maximum of lives across settings syncs,
// over the real model and the recording feature manager.
#include <gtest/gtest.h>

#include "game/seasonpass/model/SeasonPassLifecycle.h"
#include "tests/game/seasonpass/flow/SeasonPassFlowFakes.h"

namespace seasonflow_test {
namespace {

using Lines = std::vector<std::string>;

// A maximum of lives that another source may also raise; 0 restores the default of 5.
class Lives final : public Fablewick::Lives::ILivesManager {
public:
    // The queries here give fixed answers and the events are never raised by this class; the tests
    // look only at max.
    bool IsOutOfLives() const override { return false; }
    bool HasUnlimitedLives() const override { return false; }
    int GetTimeLeftForInfiniteLives() const override { return 0; }
    void UseLifeIfNotUnlimited(const std::string&) override {}
    engine::EventView<const Fablewick::Lives::LivesChangedInfo&> LivesChanged() override { return changed; }
    engine::EventView<int> FilledUpByLoggingIn() override { return filled; }
    engine::EventView<> LifeWasRegenerated() override { return plain; }
    engine::EventView<> LivesFilled() override { return plain; }
    engine::EventView<> UnlimitedLivesChanged() override { return plain; }
    engine::EventView<const Fablewick::Lives::MaxLivesChangedInfo&> MaxLivesChanged() override { return maxChanged; }
    int LifeRegenerationMaxCount() const override { return max; }
    int GetRegenerationTimeLeft() const override { return 0; }
    // With 0 the maximum goes back to 5, any other count is taken as it is: 8 gives 8. No event is
    // raised, so the tests read max directly.
    void ChangeMaxLives(int newCount) override { max = newCount == 0 ? 5 : newCount; }
    int max = 5;
    engine::Event<const Fablewick::Lives::LivesChangedInfo&> changed;
    engine::Event<int> filled;
    engine::Event<> plain;
    engine::Event<const Fablewick::Lives::MaxLivesChangedInfo&> maxChanged;
};

// Adds the lifecycle controller to the model fixture. The views and the deactivation announcement
// write to one journal, which makes their order visible.
class SeasonPassLifecycleTest : public seasonpass_test::SeasonPassModelTest {
public:
    SeasonPassLifecycleTest() {
        // Differs from the default of 5, so a raised maximum can be told from a restored one.
        config->section->NumberOfLivesAfterSeasonPassPurchase = 8;
        SP::SeasonPassLifecycleServices s{activation, lives, assets, views, unclaimed, config};
        lifecycle = std::make_shared<SP::SeasonPassLifecycleController>(s);
        announced = activation->AboutToDeactivateFeature().Subscribe([this] { journal->push_back("about to end"); });
    }
    // Runs one placement to its end and returns the lines of that run alone, since the journal is
    // emptied first.
    Lines RunPlacement() {
        journal->clear();
        RunToEnd(lifecycle->Run(nullptr, Fibers::EnumeratorResult<bool>()));
        return *journal;
    }
    // Offers the season without activating it, unlike RunSeason, so that the start is left to the
    // placement.
    void Offer(const std::string& id = "season-1") {
        manager->Offer(id, SP::SeasonPassFeatureHandler::FEATURE_TYPE_ID, seasonpass_test::Table(seasonpass_test::MetadataJson({0, 100})), 7);
    }

    // Must stay declared before views: members are initialised in declaration order, and views is
    // built from the journal.
    Journal journal = std::make_shared<Lines>();
    std::shared_ptr<Views> views = std::make_shared<Views>(journal);
    std::shared_ptr<Assets> assets = std::make_shared<Assets>();
    std::shared_ptr<Unclaimed> unclaimed = std::make_shared<Unclaimed>();
    std::shared_ptr<Lives> lives = std::make_shared<Lives>();
    std::shared_ptr<SP::SeasonPassLifecycleController> lifecycle;
    engine::Subscription announced;
};

// The unmet requirements do not use up the offer: the second placement starts the same season
// without a new one. A start shows no view, hence the empty journal.
TEST_F(SeasonPassLifecycleTest, ASeasonStartsAtThePlacementWhenOfferedAndTheRequirementsAreMet) {
    Offer();
    requirements->met = false;
    RunPlacement();
    EXPECT_FALSE(activation->HasActiveFeature());
    requirements->met = true;
    EXPECT_EQ(RunPlacement(), Lines{});
    EXPECT_TRUE(activation->HasActiveFeature());
}

TEST_F(SeasonPassLifecycleTest, ASeasonEndsOnlyOnceItsBundleIsThereWithTheEndedViewForUnclaimedRewards) {
    const struct {
        const char* name;
        bool unclaimedRewards;
        bool disable;  // ended by the configuration rather than by time
        Lines shown;
    } cases[] = {
        {"unclaimed rewards", true, false, {"about to end", "ended"}},
        {"nothing unclaimed", false, false, {"about to end"}},
        {"disabled", false, true, {"about to end"}},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Each case gets a fresh id, so a season ended in one round is not mistaken for the next.
        const std::string id = "season-" + std::to_string(++n);
        // Switched on again for each case, because the disabled case turns it off and no season
        // would start.
        config->section->FeatureEnabled = true;
        Offer(id);
        RunPlacement();
        ASSERT_TRUE(activation->HasActiveFeature()) << c.name;
        if (c.disable)
            config->section->FeatureEnabled = false;
        else
            manager->due.insert(id);
        unclaimed->rewards = c.unclaimedRewards ? Unclaimed::Rewards{SP::SeasonPassItemRewardData{"Coin", "", 10}} : Unclaimed::Rewards{};

        // The season already has a reason to end, but without its bundle the placement does
        // nothing at all: no announcement, no view, and the season stays active.
        assets->ready = false;
        EXPECT_EQ(RunPlacement(), Lines{}) << c.name;
        EXPECT_TRUE(activation->HasActiveFeature()) << c.name;
        assets->ready = true;
        // The same reason still holds at the next placement, which now ends the season. With
        // unclaimed rewards the announcement comes before the ended view; otherwise it comes
        // alone.
        EXPECT_EQ(RunPlacement(), c.shown) << c.name;
        EXPECT_FALSE(activation->HasActiveFeature()) << c.name;
    }
}

TEST_F(SeasonPassLifecycleTest, ThePassHoldersMaximumOfLivesFollowsSyncsAndComesBackAtTheEnd) {
    // The synchronizer acts on each settings sync, and its callback leaves "download" in the
    // journal.
    SP::SeasonPassFeatureSynchronizer synchronizer(*settings, lives, config, progression, activation, [this] { journal->push_back("download"); });
    Offer();
    RunPlacement();
    settings->synced.Invoke();
    // The season is active but the pass is not bought, so the sync leaves the maximum at 5.
    EXPECT_EQ(lives->max, 5);
    EXPECT_EQ(*journal, Lines{"download"});

    // Bought on another device: the record arrives with a sync.
    activation->GetInstanceCustomData()->SeasonPassPurchased = true;
    settings->synced.Invoke();
    EXPECT_EQ(lives->max, 8);

    manager->due.insert("season-1");
    RunPlacement();
    // The placement that ends the season gives the default back itself, without waiting for a
    // sync.
    EXPECT_EQ(lives->max, 5);
    settings->synced.Invoke();
    EXPECT_EQ(lives->max, 5);

    // Left raised by a season that has gone: the next sync restores it.
    lives->max = 8;
    settings->synced.Invoke();
    // 8 is the configured maximum of the pass, so with no season running it is taken back to 5.
    // The next test shows that 10 is left alone.
    EXPECT_EQ(lives->max, 5);
}

// 10 is neither the default 5 nor the pass's 8, so neither the season's end nor a later sync may
// lower it.
TEST_F(SeasonPassLifecycleTest, AMaximumRaisedByAnotherSourceStaysRaised) {
    SP::SeasonPassFeatureSynchronizer synchronizer(*settings, lives, config, progression, activation, {});
    Offer();
    RunPlacement();
    lives->max = 10;
    manager->due.insert("season-1");
    RunPlacement();
    EXPECT_FALSE(activation->HasActiveFeature());
    EXPECT_EQ(lives->max, 10);
    settings->synced.Invoke();
    EXPECT_EQ(lives->max, 10);
}

// One flow object runs twice and must ask about the update at each run: the first shows the main
// view, the second the update view. RunPlacement is not used, so the journal keeps both lines.
TEST_F(SeasonPassLifecycleTest, TheSeasonPassFlowShowsTheUpdateViewWhileANewerClientIsNeeded) {
    auto update = std::make_shared<SettableUpdate>();
    SP::SeasonPassFlow flow(views, update);
    RunToEnd(flow.Run());
    update->needed = true;
    RunToEnd(flow.Run());
    EXPECT_EQ(*journal, (Lines{"main", "update"}));
}

}  // namespace
}  // namespace seasonflow_test
