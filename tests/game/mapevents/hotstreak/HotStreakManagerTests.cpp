// The streak over driven play flows, the tiers, activation, the popups, merges and bad input.
#include "tests/game/mapevents/hotstreak/HotStreakFakes.h"

#include "game/mapevents/hotstreak/HotStreakProvider.h"
#include "runtime/util/time/TimeSpan.h"
#include "services/liveops/features/handlers/FeatureHandlerAttributes.h"
#include "services/localisation/L.h"

namespace hotstreak_manager_test {

using namespace hotstreak_test;

using HotStreakManagerTest = HotStreakTest;

TEST_F(HotStreakManagerTest, FirstWinsClimbTheTiersAndALossLogsTheStreakAndEmptiesTheBonus) {
    StartLocal();
    // Three wins with tiers at 1, 3 and 5 reach the second tier and its bonus B.
    for (int level : {10, 11, 12}) Play(level, Outcome::FirstWin);
    EXPECT_EQ(hotStreak->Progress(), 3);
    EXPECT_EQ(BonusIds(), std::vector<std::string>{"B"});
    const auto reached = Events("hotStreakTierReached");
    // An event is logged for each win, also for the second one, which does not reach a new tier.
    ASSERT_EQ(reached.size(), 3u);
    // The tier after each increase: 1 win → tier 1, 2 → still 1, 3 → 2.
    EXPECT_EQ(reached[0]->Params.at("TierReached"), "1");
    EXPECT_EQ(reached[1]->Params.at("TierReached"), "1");
    EXPECT_EQ(reached[2]->Params.at("TierReached"), "2");
    EXPECT_EQ(reached[2]->Params.at("LevelMapNumber"), "12");

    Play(13, Outcome::Lost);
    const auto lost = Events("hotStreakLost");
    ASSERT_EQ(lost.size(), 1u);
    // The loss empties the streak but leaves the run active, so its id can still be read from the
    // manager and compared.
    EXPECT_EQ(lost[0]->Params.at("FeatureInstanceID"), hotStreak->IsHotStreakActive() ? manager->GetActivatedFeature(*hotStreak)->Id() : "");
    EXPECT_EQ(lost[0]->Params.at("LevelMapNumber"), "13");
    // Tier and length are those from before the loss, so the event has to take them before the
    // streak is set back to 0.
    EXPECT_EQ(lost[0]->Params.at("TierReached"), "2");
    EXPECT_EQ(lost[0]->Params.at("StreakLength"), "3");
    EXPECT_EQ(hotStreak->Progress(), 0);
    // The lowest tier needs one win, so at 0 no tier is reached and there is no bonus.
    EXPECT_TRUE(BonusIds().empty());
}

TEST_F(HotStreakManagerTest, OnlyFirstWinsAndPlayedLossesOfMainLevelsMoveTheStreak) {
    struct Case {
        const char* what;
        std::string map;  // empty: a main level
        Outcome outcome;
        int after;  // the streak after two wins and this attempt
    };
    // Replays, unplayed attempts and feature levels have to leave the streak alone, in both
    // directions: the list holds a win as well as losses from other maps.
    const Case cases[] = {
        {"a replayed completed level", "", Outcome::Replay, 2},
        {"left before the first move", "", Outcome::LeftBeforeMove, 2},
        {"left after a move", "", Outcome::LeftAfterMove, 0},
        {"a lost main level", "", Outcome::Lost, 0},
        {"a first win", "", Outcome::FirstWin, 3},
        {"an endless challenge loss", "EndlessChallenge", Outcome::Lost, 2},
        {"a daily quest win", "Daily", Outcome::FirstWin, 2},
        {"another feature's loss", "SlidesAndLadders", Outcome::LeftAfterMove, 2},
    };
    StartLocal();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting from 2 tells the three effects apart: a win gives 3, a loss 0 and an ignored
        // attempt 2. Setting it anew keeps one case from leaning on the last.
        hotStreak->SetProgress(2);
        if (c.map.empty())
            Play(14, c.outcome);
        else
            Play(Feature(c.map), c.outcome);
        EXPECT_EQ(hotStreak->Progress(), c.after);
    }
}

TEST_F(HotStreakManagerTest, WinsPastTheLastTierCountOnWithoutRaisingTheProgressPopup) {
    StartLocal();
    // Five first wins bring the streak exactly to the last tier, which is also MaxWins.
    for (int level = 1; level <= 5; ++level) Play(level, Outcome::FirstWin);
    ASSERT_EQ(hotStreak->MaxWins(), 5);
    ASSERT_TRUE(hotStreak->ProgressChanged());
    // The progress view clears the mark; the sixth win does not set it again.
    Fibers::Fiber fiber(hotStreak->ShowProgressViewAndWait(), Fibers::FiberBucket::Manual);
    // Step is repeated until the coroutine has finished; the provider's view yields once on the
    // way, so one step would not be enough.
    while (fiber.Step()) {}
    ASSERT_FALSE(hotStreak->ProgressChanged());
    Play(6, Outcome::FirstWin);
    EXPECT_EQ(hotStreak->Progress(), 6);
    EXPECT_FALSE(hotStreak->ProgressChanged());
    // The streak is past the last tier's 5 wins, and the index stays at that tier instead of
    // running off the end.
    EXPECT_EQ(hotStreak->CurrentTierIndex(), 2);
    EXPECT_EQ(hotStreak->PreviousProgress(), 5);
}

TEST_F(HotStreakManagerTest, ALossAtZeroLogsButRaisesNoPopup) {
    StartLocal();
    Play(10, Outcome::Lost);
    ASSERT_EQ(Events("hotStreakLost").size(), 1u);
    // The event counts tiers from 1, one above CurrentTierIndex, so an index of -1 is logged as
    // "0".
    EXPECT_EQ(Events("hotStreakLost")[0]->Params.at("TierReached"), "0");
    EXPECT_FALSE(hotStreak->ProgressChanged());
}

TEST_F(HotStreakManagerTest, TheTierIsSearchedFromTheLastTierDown) {
    StartLocal();
    // The highest tier whose wins are covered is the one that counts. For a streak of 4 the last
    // tier needs 5 and fails, the next one down needs 3 and fits, so the index is 1. With 0
    // nothing fits and the result is -1.
    const std::pair<int, int> table[] = {{0, -1}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 2}, {9, 2}};
    for (const auto& [streak, tier] : table) {
        hotStreak->SetProgress(streak);
        EXPECT_EQ(hotStreak->CurrentTierIndex(), tier) << "streak " << streak;
    }
    hotStreak->SetProgress(0);
    EXPECT_TRUE(BonusIds().empty());
    // -1 is what CurrentTierIndex gives without a tier, and 3 is one past the last of three tiers.
    // Both read as an empty bonus, so callers may pass the index on unchecked.
    EXPECT_TRUE(hotStreak->GetBonusForTier(-1).empty());
    EXPECT_TRUE(hotStreak->GetBonusForTier(3).empty());
    EXPECT_EQ(hotStreak->GetBonusForTier(2).at(0).ItemId, "C");
}

TEST_F(HotStreakManagerTest, WithoutARunEverythingReadsEmpty) {
    // A win without a run is dropped: it starts nothing and is not saved up for a later run.
    Play(10, Outcome::FirstWin);
    EXPECT_FALSE(hotStreak->IsHotStreakActive());
    EXPECT_EQ(hotStreak->Progress(), 0);
    EXPECT_TRUE(hotStreak->GetTiers().empty());
    EXPECT_EQ(hotStreak->CurrentTierIndex(), -1);
    EXPECT_TRUE(BonusIds().empty());
    EXPECT_EQ(hotStreak->MaxWins(), 0);
    // -1 stands for no run, which keeps it apart from a run with 0 seconds left.
    EXPECT_EQ(hotStreak->SecondsLeft(), -1);
    EXPECT_TRUE(analytics->events.empty() || Events("hotStreakTierReached").empty());
}

// A tier of 0 wins is reached at a streak of 0, which is what the streak reads while the kill
// switch is off: a switched-off run must not keep giving its boosters.
TEST_F(HotStreakManagerTest, TheKillSwitchStopsTheStreakThePopupsAndTheBonusOfAZeroWinTier) {
    // Set before StartLocal, because a local run takes its tiers from the section.
    provider->config.Tiers = {Tier(0, "Z"), Tier(2, "B")};
    StartLocal();
    Play(10, Outcome::FirstWin);
    // One win covers the tier of 0 wins but not the one of 2, so the bonus is Z.
    ASSERT_EQ(BonusIds(), std::vector<std::string>{"Z"});
    provider->config.FeatureEnabled = false;
    // The switch is read from the config at each question, so it works on a run that is already
    // active, without a frame or a restart.
    EXPECT_FALSE(hotStreak->IsHotStreakActive());
    EXPECT_EQ(hotStreak->Progress(), 0);
    EXPECT_TRUE(BonusIds().empty());
    Play(11, Outcome::Lost);
    Play(12, Outcome::FirstWin);
    EXPECT_TRUE(PopupsWithSteps().empty());
    provider->config.FeatureEnabled = true;
    // The run itself was not ended by the switch; it is there again, with a streak of 1, as soon
    // as the section is on.
    EXPECT_EQ(hotStreak->Progress(), 1);
}

TEST_F(HotStreakManagerTest, TheLocalRunComesFirstAndAScheduledOneOnlyAfterIt) {
    Schedule("scheduled-1", R"({"RequiredWins":2,"Bonuses":[{"Type":"S","Amount":1}]})");
    // One below LevelRequiredLocal, so even the local run has to wait.
    farthest = 4;
    EXPECT_FALSE(hotStreak->ShouldActiveLocalHotStreak());
    EXPECT_FALSE(hotStreak->ShouldActivateHotStreak()) << "no scheduled run before the local one";
    farthest = 10;
    ASSERT_TRUE(hotStreak->ShouldActiveLocalHotStreak());
    // The scheduled run is listed and level 10 is enough for it, but the local run has not been
    // started yet and goes first.
    EXPECT_FALSE(hotStreak->ShouldActivateHotStreak());

    hotStreak->ActivateHotStreak(true);
    const auto local = manager->GetActivatedFeature(*hotStreak);
    ASSERT_TRUE(local);
    EXPECT_EQ(local->Id(), "local-" + std::to_string(T));
    EXPECT_TRUE(hotStreak->IsLocalFeature());
    EXPECT_EQ(hotStreak->SecondsLeft(), 3600);
    EXPECT_EQ(hotStreak->MaxWins(), 5) << "the local run takes the section's tiers";
    EXPECT_FALSE(hotStreak->ShouldActiveLocalHotStreak());

    // Under 1 second left, the sync point ends it; the flag stays, so the scheduled run is next.
    Advance(3600);
    // Time running out does not end the run by itself; the manager removes it at this point.
    manager->FadedToBlack();
    EXPECT_FALSE(manager->HasActiveFeature(*hotStreak));
    // The local run is offered once per player. That it has been started is remembered apart from
    // the run, so it still holds after the run is gone.
    EXPECT_FALSE(hotStreak->ShouldActiveLocalHotStreak());
    farthest = 7;
    EXPECT_FALSE(hotStreak->ShouldActivateHotStreak()) << "below LevelRequiredGlobal";
    // The requirement is a minimum: exactly 8 is enough.
    farthest = 8;
    ASSERT_TRUE(hotStreak->ShouldActivateHotStreak());
    hotStreak->ActivateHotStreak(false);
    EXPECT_EQ(manager->GetActivatedFeature(*hotStreak)->Id(), "scheduled-1");
    EXPECT_FALSE(hotStreak->IsLocalFeature());
    // The metadata has one tier at 2 wins and the section's last tier needs 5, so the number shows
    // which list was used.
    EXPECT_EQ(hotStreak->MaxWins(), 2) << "a scheduled run takes its metadata's tiers";
}

TEST_F(HotStreakManagerTest, ThePopupsOfferTheStartThenTheSessionAndTheChangedStreak) {
    // Registered in the order start, progress, session.
    ASSERT_EQ(popups.popups.size(), 3u);
    // No run is active and level 10 is past the local requirement, so the start popup alone has
    // something to show.
    EXPECT_EQ(PopupsWithSteps(), std::vector<int>{0});
    // The start step activates without asking again and shows the view.
    placements::PopupFlow start(popups.popups[0]);
    popups.popups[0]->TryShowPopup(3, start);
    // Lowered after the step was collected but before it runs. If the step asked for the level
    // again, it would refuse to activate here.
    farthest = 1;
    Fibers::Fiber fiber(std::move(start.GetPopups()[0]), Fibers::FiberBucket::Manual);
    while (fiber.Step()) {}
    EXPECT_TRUE(hotStreak->IsHotStreakActive());
    EXPECT_EQ(provider->shown, 1);
    // The start popup has nothing left to offer once a run is active, and the progress popup waits
    // for the streak to change.
    EXPECT_EQ(PopupsWithSteps(), std::vector<int>{2});
    Play(10, Outcome::FirstWin);
    EXPECT_EQ(PopupsWithSteps(), (std::vector<int>{1, 2}));
}

TEST_F(HotStreakManagerTest, MergesKeepTheLongerStreakAndAnyStartedLocalRun) {
    HS::HotStreakInstanceCustomData device, cloud, merged;
    device.Progress = 2;
    cloud.Progress = 4;
    hotStreak->MergeFeatureInstanceStates(merged, &device, &cloud);
    EXPECT_EQ(merged.Progress, 4);
    // A null side means there is nothing to merge, so the device's 2 is taken as it is and
    // replaces the 4 left in merged by the call before.
    hotStreak->MergeFeatureInstanceStates(merged, &device, nullptr);
    EXPECT_EQ(merged.Progress, 2);
    // The flag merges as an "or", so a local run started on one device is not offered again on
    // another.
    for (const auto& [mine, theirs] : {std::pair{true, false}, std::pair{false, true}, std::pair{false, false}}) {
        HS::HotStreakTypeCustomData a, b, out;
        a.HasEverStartedLocalFeature = mine;
        b.HasEverStartedLocalFeature = theirs;
        hotStreak->MergeFeatureTypeState(out, &a, &b);
        EXPECT_EQ(out.HasEverStartedLocalFeature, mine || theirs);
    }
}

TEST_F(HotStreakManagerTest, TheHandlerContract) {
    EXPECT_EQ(hotStreak->FeatureType(), "hot-streak");
    EXPECT_FALSE(hotStreak->AllowMultipleFeatureInstances());
    EXPECT_EQ(hotStreak->MetaDataVersion(), 1);
    // There is no older layout to upgrade from, so the handler throws instead of returning
    // metadata it cannot vouch for.
    EXPECT_THROW(hotStreak->UpgradeMetaData(JSON::Hashtable::Make({}), 0, 1), std::logic_error);
    EXPECT_TRUE(FM::IsMainMapFeature(*hotStreak));
    EXPECT_EQ(manager->GetFeatureHandler<HS::HotStreakManager>(), hotStreak);

    StartLocal();
    const auto instance = manager->GetActivatedFeature(*hotStreak);
    const int saves = settings->saves;
    hotStreak->FeatureRemovedFromDashboard(instance);
    // An activation time of -1 marks the run as no longer activated, and the change is saved once,
    // so it holds after a restart.
    EXPECT_EQ(instance->FeatureInstanceActivationData->ActivationServerTimeStamp, -1);
    EXPECT_EQ(settings->saves, saves + 1);
}

TEST_F(HotStreakManagerTest, AScheduledRunWithoutTiersCountsButGivesNothing) {
    // A local run is started and brought to its end first, because scheduled runs come after it.
    hotStreak->ActivateHotStreak(true);
    Advance(3600);
    manager->FadedToBlack();
    // The list of tiers is present but empty, so the run is valid and wins still count; there is
    // just no tier to reach.
    Schedule("no-tiers", "");
    hotStreak->ActivateHotStreak(false);
    ASSERT_TRUE(hotStreak->IsHotStreakActive());
    Play(10, Outcome::FirstWin);
    EXPECT_EQ(hotStreak->Progress(), 1);
    EXPECT_EQ(hotStreak->CurrentTierIndex(), -1);
    EXPECT_TRUE(BonusIds().empty());
    EXPECT_EQ(hotStreak->MaxWins(), 0);
}

TEST_F(HotStreakManagerTest, TheGameProviderNamesTheWholeHoursLeftAndReadsAMissingSectionAsOff) {
    // Built without the things it would read its section from, so the config comes back with the
    // feature off and no tiers.
    HS::HotStreakProvider game(nullptr, nullptr);
    EXPECT_FALSE(game.Config().FeatureEnabled);
    EXPECT_TRUE(game.Config().Tiers.empty());
    // 1820 minutes are 30 hours and 20 minutes. The text names the total hours, not 1 day and 6
    // hours, and drops the minutes.
    EXPECT_EQ(game.GetTextForNotification(runtime::util::TimeSpan::FromMinutes(30 * 60 + 20), nullptr),
              "Only 30 hours left till Hot Streaks fizzles out!");
}

TEST_F(HotStreakManagerTest, TheTimeLeftReadsEndedWithoutARun) {
    EXPECT_EQ(hotStreak->GetTimeRemainingForHotStreakAsString(), "Ended");
    StartLocal();
    // The local run's 3600 s written as hours, minutes and seconds.
    EXPECT_EQ(hotStreak->GetTimeRemainingForHotStreakAsString(), "01:00:00");
}

// A run stored under an older metadata version, found at the next start: there is nothing to
// upgrade it with, so the feature manager ends it rather than serve tiers of an unknown shape.
TEST_F(HotStreakManagerTest, AStoredRunOfAnOlderMetadataVersionIsEndedAtTheNextStart) {
    // The window is still open at T, so the run cannot have been dropped for its dates; the
    // version is what sets it apart.
    auto old = Feature("old-1", "hot-streak", 100, T + 7200);
    // A tier of 0 wins would give A at a streak of 0, so if the old tiers were still served,
    // BonusIds would show it without a win.
    old->MetaData = JSON::MiniJSON::jsonDecode(R"({"Tiers":[{"RequiredWins":0,"Bonuses":[{"Type":"A","Amount":1}]}]})").asHashtable();
    // The handler's metadata version is 1, and its UpgradeMetaData throws for a step from 0 to 1.
    old->MetaVersion = 0;
    cache->Set(*old);
    Store(old);

    // The app starts again: one feature manager per run.
    popups.popups.clear();
    hotStreak.reset();
    // The old manager is let go before the new one is made, so the two do not work on the same
    // settings and cache at once.
    manager.reset();
    // Gets the same settings and cache as before, which is how the new manager comes across the
    // stored run.
    manager = std::make_shared<FM::FeatureManager>(timeSystem->TimeTracker, getter, settings, assetBundles, urlFiles, availabilityModel,
                                                   featuresCloud, managerAnalytics, scheduler, cache);
    StartHotStreak();

    EXPECT_FALSE(manager->HasActiveFeature(*hotStreak));
    EXPECT_FALSE(hotStreak->IsHotStreakActive());
    EXPECT_TRUE(hotStreak->GetTiers().empty());
    EXPECT_TRUE(BonusIds().empty());
}

}  // namespace hotstreak_manager_test
