// The handler's contract with the feature manager, the endless board and the play flow: merges,
// the best rows per instance and over all instances, checkpoints, the level played, the
// notification text, the popups, and what it does when the instance has gone.
#include "tests/game/mapevents/endless/EndlessChallengeFakes.h"

#include "game/powers/endless/EndlessChallengeSessionStats.h"
#include "runtime/util/time/TimeSpan.h"

namespace endless_test {
namespace {

using EndlessChallengeHandlerTest = EndlessChallengeTest;

TEST_F(EndlessChallengeHandlerTest, TheHandlerDescribesASingleInstanceTypeOfVersionOne) {
    EXPECT_EQ(handler->FeatureType(), "endless-challenge");
    EXPECT_FALSE(handler->AllowMultipleFeatureInstances());
    EXPECT_EQ(handler->MetaDataVersion(), 1);
    // Version 1 is the first that the handler knows, so there is nothing to upgrade from and the
    // call is refused as a mistake of the caller.
    EXPECT_THROW(handler->UpgradeMetaData(JSON::Hashtable::Make(), 0, 1), std::logic_error);
}

// The same cases go through both merges, as instance and type follow one rule: the larger row wins
// whichever side has it, and a side that does not exist counts for nothing.
TEST_F(EndlessChallengeHandlerTest, MergesKeepTheLargerRowForTheInstanceAndTheType) {
    struct Case {
        const char* what;
        std::optional<int> current, cloud;
        int merged;
    } cases[] = {
        {"device 20, cloud 25", 20, 25, 25},
        {"device 25, cloud 20", 25, 20, 25},
        {"no cloud copy", 7, std::nullopt, 7},
        {"no device copy", std::nullopt, 9, 9},
    };
    for (const Case& c : cases) {
        EC::EndlessChallengeInstanceCustomData instanceCurrent, instanceCloud, instanceMerged;
        EC::EndlessChallengeCustomData typeCurrent, typeCloud, typeMerged;
        instanceCurrent.HighestRow = typeCurrent.AllTimeHighestRow = c.current.value_or(0);
        instanceCloud.HighestRow = typeCloud.AllTimeHighestRow = c.cloud.value_or(0);
        // A missing copy is passed as a null pointer, not as data with row 0, since that is how
        // the handler is told that one side has no state.
        handler->MergeFeatureInstanceStates(instanceMerged, c.current ? &instanceCurrent : nullptr, c.cloud ? &instanceCloud : nullptr);
        handler->MergeFeatureTypeState(typeMerged, c.current ? &typeCurrent : nullptr, c.cloud ? &typeCloud : nullptr);
        EXPECT_EQ(instanceMerged.HighestRow, c.merged) << c.what;
        EXPECT_EQ(typeMerged.AllTimeHighestRow, c.merged) << c.what;
    }
}

TEST_F(EndlessChallengeHandlerTest, TheBestRowOnlyGrowsAndANewInstanceStartsAtZeroWhileTheAllTimeBestStays) {
    StartInstance();
    // The saves are counted from here because starting the instance may already have saved.
    const int savesBefore = settings->saves;
    handler->TrySetHighestRow(12);
    EXPECT_EQ(handler->HighestRow(), 12);
    EXPECT_EQ(handler->AllTimeHighestRow(), 12);
    EXPECT_EQ(settings->saves, savesBefore + 2) << "saved for the instance and again for the type";
    handler->TrySetHighestRow(9);
    EXPECT_EQ(handler->HighestRow(), 12);
    EXPECT_EQ(settings->saves, savesBefore + 2) << "a lower row changes nothing";
    handler->TrySetHighestRow(15);
    EXPECT_EQ(handler->HighestRow(), 15);
    EXPECT_EQ(handler->AllTimeHighestRow(), 15);

    // The type allows one instance at a time, so the first has to go before the second can be
    // activated.
    handler->DeactivateEndlessChallenge();
    StartInstance("endless-2");
    EXPECT_EQ(handler->HighestRow(), 0);
    EXPECT_EQ(handler->AllTimeHighestRow(), 15);
    // Row 4 beats the new instance's 0 but not the overall 15, so only the instance's best moves.
    // The two are compared separately.
    handler->TrySetHighestRow(4);
    EXPECT_EQ(handler->HighestRow(), 4);
    EXPECT_EQ(handler->AllTimeHighestRow(), 15);
}

TEST_F(EndlessChallengeHandlerTest, CheckpointsComeFromTheInstanceMetadataAndBonusInfosFromTheSetup) {
    // Type 1 in the JSON is read as PindleJarSmall, while inventory bonuses name their item by
    // text. The second checkpoint shows that empty bonus lists are accepted and the checkpoint is
    // still kept.
    StartInstance(kInstance, R"([{"PositionAtRow":10,"EndlessChallengeBonuses":[{"Type":1,"Amount":2}],"InventoryBonuses":[{"Type":"Coin","Amount":50}]},
                                {"PositionAtRow":25,"EndlessChallengeBonuses":[],"InventoryBonuses":[]}])");
    const auto checkpoints = handler->GetCheckPointsData();
    ASSERT_EQ(checkpoints.size(), 2u);
    EXPECT_EQ(checkpoints[0].PositionAtRow, 10);
    ASSERT_EQ(checkpoints[0].EndlessChallengeBonuses.size(), 1u);
    EXPECT_EQ(checkpoints[0].EndlessChallengeBonuses[0].Type, powers::EndlessChallengeBonusType::PindleJarSmall);
    EXPECT_EQ(checkpoints[0].EndlessChallengeBonuses[0].Amount, 2);
    ASSERT_EQ(checkpoints[0].InventoryBonuses.size(), 1u);
    EXPECT_EQ(checkpoints[0].InventoryBonuses[0].item, "Coin");
    EXPECT_EQ(checkpoints[0].InventoryBonuses[0].amount, 50);
    EXPECT_EQ(checkpoints[1].PositionAtRow, 25);

    ASSERT_TRUE(handler->GetBonusInfo(powers::EndlessChallengeBonusType::PindleJarSmall));
    EXPECT_EQ(handler->GetBonusInfo(powers::EndlessChallengeBonusType::PindleJarSmall)->logicPrefab, "Boosters/JarSmallLogic");
    EXPECT_FALSE(handler->GetBonusInfo(powers::EndlessChallengeBonusType::VariableExtraMoves)) << "a type the setup has no info for";
}

TEST_F(EndlessChallengeHandlerTest, WithoutAnActiveInstanceTheBoardsCallsDoNothing) {
    // The instance can go while the level is played (a settings merge that ends it).
    StartInstance(kInstance, R"([{"PositionAtRow":10,"EndlessChallengeBonuses":[],"InventoryBonuses":[]}])");
    // Leaves a known overall best of 5, which belongs to the type and so can still be read after
    // the instance has gone.
    handler->TrySetHighestRow(5);
    handler->DeactivateEndlessChallenge();
    ASSERT_FALSE(manager->HasActiveFeature(*handler));
    const int saves = settings->saves;

    // Row 30 would beat the 5 if it were taken; neither the value nor the number of saves may
    // change.
    handler->TrySetHighestRow(30);
    EXPECT_EQ(handler->AllTimeHighestRow(), 5) << "no row is taken without an instance";
    EXPECT_EQ(settings->saves, saves);
    EXPECT_TRUE(handler->GetCheckPointsData().empty());
    // The routine must still run to its end, as the play flow waits for it, but it sends no event
    // and no request.
    Run(handler->SubmitAndUpdateAfterPlayedLevel("session-1", powers::EndlessChallengeSessionStats(), 30, powers::EndlessAttemptFigures()));
    EXPECT_TRUE(Events("endlessChallengePlayed").empty());
    Run(handler->TryShowLeaderboard());
    EXPECT_TRUE(views->shown.empty()) << "no leaderboard without an instance";
    EXPECT_TRUE(peer->Requests().empty());
}

// The alternative level is the second stub, so it needs both the group and a database that has
// one. A player in that group with a single stub falls back to level 0.
TEST_F(EndlessChallengeHandlerTest, TheLevelPlayedDependsOnTheStubsAndTheAlternativeLevelGroup) {
    struct Case {
        int stubs;
        bool alternative;
        int level;
    } cases[] = {{2, true, 1}, {2, false, 0}, {1, true, 0}, {1, false, 0}};
    for (const Case& c : cases) {
        // The database is swapped under a handler that already exists, so the level has to be
        // looked up on each call.
        SetEndlessDatabase(c.stubs);
        abGroup->alternative = c.alternative;
        const auto level = handler->EndlessLevel();
        ASSERT_TRUE(level);
        EXPECT_EQ(level->Index(), c.level) << c.stubs << " stubs, alternative " << c.alternative;
    }
}

// The hours are the whole span, not the hour part of it: 24 hours must read 24, where the hour
// part would be 0 with one day beside it. Half hours stay as a fraction, so 150 minutes read 2.5.
TEST_F(EndlessChallengeHandlerTest, TheNotificationGivesTheTotalHoursInTheGeneralFormat) {
    EXPECT_EQ(handler->GetNotificationText(runtime::util::TimeSpan::FromHours(24), nullptr),
              "You only have 24 hours left to play the endless challenge!");
    EXPECT_EQ(handler->GetNotificationText(runtime::util::TimeSpan::FromMinutes(150), nullptr),
              "You only have 2.5 hours left to play the endless challenge!");
}

TEST_F(EndlessChallengeHandlerTest, ARemovalFromTheDashboardEndsTheInstanceAtUnixTimeOne) {
    StartInstance();
    const auto instance = manager->GetActivatedFeature(*handler);
    const int saves = settings->saves;
    // The instance is not dropped on the spot. Its end is moved to 1, far before the fake server
    // time of 100000, so the usual check for expired instances finds it due, and the change is
    // saved once.
    handler->FeatureRemovedFromDashboard(instance);
    EXPECT_EQ(instance->FeatureData()->EndUnixTime, 1);
    EXPECT_EQ(settings->saves, saves + 1);
    EXPECT_TRUE(handler->ShouldDeactivateFeature());
}

TEST_F(EndlessChallengeHandlerTest, ThePlayedEventCarriesTheAttemptsCountsAndTheBestRows) {
    StartInstance();
    // Sets the best row to 14 first, because the event reports the best rows beside the row
    // reached in this attempt.
    handler->TrySetHighestRow(14);
    powers::EndlessChallengeSessionStats stats;
    // Some counts grow by one per call and others by the amount given: two calls here make two
    // checkpoints, while one call with 2 makes two rainbow boosters.
    stats.ReachedNewCheckPoint();
    stats.ReachedNewCheckPoint();
    stats.PindleJarSmallReceived();
    stats.PindleJarFillUpReceived();
    stats.RainbowBoosterReceived(2);
    stats.FinalPowerBoosterReceived(1);
    stats.CoinsReceived(50);
    stats.GotExtraMoves(5);
    powers::EndlessAttemptFigures figures;
    figures.goodMoves = 7;
    figures.movesUsed = 30;
    figures.ballsLeft = 4;
    // The fraction is cut off, not rounded: 61.9 seconds are reported as 61.
    figures.secondsPlayed = 61.9;
    figures.pregameBoostersUsed = 1;
    figures.ingameBoostersUsed = 3;
    Run(handler->SubmitAndUpdateAfterPlayedLevel("session-9", stats, 14, figures));
    const auto events = Events("endlessChallengePlayed");
    ASSERT_EQ(events.size(), 1u);
    // MovesTotal is worked out from the moves used and the balls left, 30 + 4 = 34. The rank is 0
    // since no leaderboard has been fetched yet.
    const std::pair<const char*, const char*> expected[] = {
        {"RowReached", "14"},        {"LeaderboardRowBest", "14"}, {"RowBest", "14"},          {"LeaderboardRank", "0"},
        {"CheckpointsReached", "2"}, {"PindleJarSmall", "1"},      {"PindleJarFillUp", "1"},   {"BoosterRainbow", "2"},
        {"BoosterFinalPower", "1"},  {"Coins", "50"},              {"ExtraMoves", "5"},        {"MissionPops", "7"},
        {"MovesTotal", "34"},        {"MovesUsed", "30"},          {"Levelsecondsplayed", "61"}, {"PregameBoostersUsed", "1"},
        {"IngameBoostersUsed", "3"}, {"LevelSessionId", "session-9"},
    };
    for (const auto& [name, value] : expected) EXPECT_EQ(events[0]->Param(name), std::optional<std::string>(value)) << name;
    EXPECT_TRUE(peer->Requests().empty()) << "the score goes out with the next leaderboard";
}

TEST_F(EndlessChallengeHandlerTest, ThePopupsStartRemindAndEndTheInstance) {
    // The positions used below rely on this order of registration.
    ASSERT_EQ(popups.popups.size(), 3u) << "start, reminder, end";
    // The instance is only offered here, not activated, because activating it is the start popup's
    // own job.
    Offer({[&] {
        auto data = Feature(kInstance, "endless-challenge", 100, T + 7200);
        data->MetaData = Table(R"({"EndlessChallengeCheckpoints":[]})");
        data->MetaVersion = 1;
        return data;
    }()});
    // The required level itself is enough: 9 gives no popup and 10 gives the start popup.
    farthest = 9;
    EXPECT_TRUE(PopupsWithSteps().empty()) << "below the level required";
    farthest = 10;
    ASSERT_EQ(PopupsWithSteps(), std::vector<int>{0});

    placements::PopupFlow start(popups.popups[0]);
    popups.popups[0]->TryShowPopup(3, start);
    // Running the step, not merely asking for it, is what activates the instance.
    Run(std::move(start.GetPopups().at(0)));
    EXPECT_TRUE(handler->IsEndlessChallengeActive());
    EXPECT_EQ(views->shown, std::vector<std::string>{"start popup"});
    // The join waits in the recorder, so the popup does not depend on the web service's answer.
    // The request reaches the peer only once the background is run.
    ASSERT_EQ(views->background.size(), 1u) << "the join runs in the background";
    RunBackground();
    ASSERT_EQ(Bodies(GameWebServicePeer::kGenericTournamentJoinPath).size(), 1u);

    EXPECT_EQ(PopupsWithSteps(), std::vector<int>{1}) << "the reminder while it runs";
    // 7300 seconds pass the instance's end, which lies 7200 after T, so the reminder gives way to
    // the end popup.
    Advance(7300);
    EXPECT_EQ(PopupsWithSteps(), std::vector<int>{2}) << "the end once the time is up";
    placements::PopupFlow end(popups.popups[2]);
    popups.popups[2]->TryShowPopup(3, end);
    // Cleared so that the comparison below sees only what the end step shows.
    views->shown.clear();
    Run(std::move(end.GetPopups().at(0)));
    EXPECT_EQ(views->shown, std::vector<std::string>{"end popup"});
    // Running the end step also deactivates the instance, so it is gone without a further call.
    EXPECT_FALSE(manager->HasActiveFeature(*handler));

    // The handler reads the config through a function, so the switch takes effect at the very next
    // question.
    config.IsActive = false;
    EXPECT_TRUE(PopupsWithSteps().empty()) << "the kill switch stops them";
}

TEST_F(EndlessChallengeHandlerTest, StartFlowPushesThePlayFlowOnlyForAnEndlessLevel) {
    handler->StartFlow();
    ASSERT_EQ(views->pushed.size(), 1u);
    EXPECT_EQ(views->pushed[0].Index(), 0);

    auto plain = std::make_shared<powers::EndlessChallengeLevelDatabase>();
    // The only difference that matters is the metadata type, LevelMetaData in place of
    // EndlessLevelMetaData. StartFlow must look at it and push nothing, so the count stays at the
    // one push from before.
    plain->levelStubs.push_back(levels::testing::Stub("LevelMetaData"));
    levelData.collection->databases[levels::MapIdentifier("EndlessChallenge")] = plain;
    handler->StartFlow();
    EXPECT_EQ(views->pushed.size(), 1u) << "a level that is no endless one is not played";
}

}  // namespace
}  // namespace endless_test

#include "game/mapevents/endless/EndlessChallengeTargetingParameters.h"

namespace endless_test {
namespace {

TEST(EndlessChallengeTargeting, TheLevelsLeftInTheMainProgressionAreZeroAtTheLastLevel) {
    struct Case {
        int maxAvailable, farthest, left;
    } cases[] = {{500, 500, 0}, {500, 12, 488}};
    for (const Case& c : cases) {
        // Both numbers are passed as functions, so the parameters use what they return. The
        // difference is what counts: 500 - 12 = 488, and 500 - 500 = 0 at the last level.
        EC::EndlessChallengeTargetingParameters parameters([&] { return c.maxAvailable; }, [&] { return c.farthest; });
        const auto table = parameters.GetAdditionalTargetingParameters();
        ASSERT_TRUE(table->ContainsKey("levelsLeftInMainProgression"));
        // The fallback of -1 lies outside the expected values, so a missing or unreadable entry
        // cannot pass for the 0 of the last level.
        EXPECT_EQ(table->getInt("levelsLeftInMainProgression", -1), c.left) << c.farthest << " of " << c.maxAvailable;
    }
}

}  // namespace
}  // namespace endless_test

#include <fstream>
#include <sstream>

#include "game/mapevents/endless/EndlessChallengeSetup.h"
#include "runtime/json/JsonSerializer.h"

namespace endless_test {
namespace {

TEST_F(EndlessChallengeHandlerTest, TheShippedSetupGivesOneBonusInfoPerTypeAndLeavesUnknownTypesOut) {
    std::ifstream file(std::string(BUBBLES_DATA_DIR) + "/EndlessChallenge/EndlessChallengeSetup.json");
    std::stringstream text;
    text << file.rdbuf();
    // Decoding the real data file checks that its field names and the described types still fit
    // each other.
    const auto shipped = ::JsonSerializer::Decode<std::shared_ptr<EC::EndlessChallengeSetup>>(text.str());
    ASSERT_NE(shipped, nullptr);
    std::vector<powers::EndlessChallengeBonusType> types;
    for (const auto& info : shipped->BonusInfos()) {
        types.push_back(info.type);
        EXPECT_FALSE(info.logicPrefab.empty());
    }
    // The order is compared too, so moving entries around in the shipped file changes the outcome
    // of this test.
    EXPECT_EQ(types, (std::vector<powers::EndlessChallengeBonusType>{powers::EndlessChallengeBonusType::VariableExtraMoves,
                                                                     powers::EndlessChallengeBonusType::PindleJarSmall,
                                                                     powers::EndlessChallengeBonusType::PindleJarFillUp}));
    // Type 7 stands for an entry the code has no bonus type for. It stays in the decoded list, but
    // BonusInfos() leaves it out, so the count remains 3 and the known types are still given.
    shipped->endlessChallengeBonusInfos.push_back({7, "Boosters/Unknown", "", 0});
    EXPECT_EQ(shipped->BonusInfos().size(), 3u);
}

}  // namespace
}  // namespace endless_test
