// Runs starting (local before server, once per player), readiness, merges, the dashboard's
// removal, the metadata version, and the win kept over a restart.
#include "tests/game/mapevents/findthedifference/FindTheDifferenceFakes.h"

#include "services/liveops/features/handlers/FeatureHandlerAttributes.h"

namespace findthedifference_model_test {

using namespace findthedifference_test;
using Data = FTD::Data::FindTheDifferenceInstanceCustomData;

// Checks the rules for starting, ending, merging and storing a run, without playing any puzzles.
// Most tests change the config, the level or the type data first, then ask the activation directly
// or run one of the popups. Starting goes through the start popup and ending through the end popup
// or the activation. The last test saves the state as text and rebuilds everything from it, which
// shows what survives a restart.
class FindTheDifferenceModelTest : public FindTheDifferenceTest {};

TEST_F(FindTheDifferenceModelTest, TheHandlerDescribesItself) {
    EXPECT_EQ(handler->FeatureType(), "find-the-difference");
    EXPECT_FALSE(handler->AllowMultipleFeatureInstances());
    EXPECT_EQ(handler->MetaDataVersion(), 2);
    EXPECT_THROW(handler->UpgradeMetaData(nullptr, 1, 2), std::logic_error);
    EXPECT_TRUE(FM::IsMainMapFeature(*handler));
    // Without a run the time left is -1 and not 0, and the metadata is null, so callers have to
    // check for a run first.
    EXPECT_EQ(handler->SecondsLeft(), -1);
    EXPECT_EQ(handler->GetMetaData(), nullptr);
}

TEST_F(FindTheDifferenceModelTest, TheLocalRunComesFirstOncePerPlayerAndServesTheBuiltInGame) {
    // The server run has one puzzle and the built-in one has two, so the puzzle count below tells
    // which of them started.
    Schedule("server", R"({"RequiredLevel":1,"Rewards":[],"Puzzles":[{"PuzzleID":"p1","TimeLimitSeconds":20}]})");
    ASSERT_TRUE(activation->ShouldActivateLocalFeature(3));
    RunPopup(Start);
    ASSERT_TRUE(activation->HasActiveFeature());
    EXPECT_TRUE(handler->IsLocalFeature());
    EXPECT_EQ(handler->GetMetaData()->Puzzles.size(), 2u);
    // The full local duration from the config, since no time has passed; the server run would show
    // 7200.
    EXPECT_EQ(handler->SecondsLeft(), 3600);
    // The flag belongs to the feature type and not to the instance, so it outlives the run and
    // blocks a second local one until LocalFeatureRequested is set.
    EXPECT_TRUE(handler->TypeData()->HasEverStartedLocalFeature);
    EXPECT_EQ(startView->shownWith, std::vector<int>{2});
    EXPECT_GE(settings->saves, 1);
    activation->DeactivateFeature();
    EXPECT_FALSE(activation->ShouldActivateLocalFeature(3)) << "clf set";
    activation->LocalFeatureRequested = true;
    EXPECT_TRUE(activation->ShouldActivateLocalFeature(3));
}

TEST_F(FindTheDifferenceModelTest, TheLevelRequirementIsInclusiveAndEveryPuzzleNeedsATemplate) {
    struct Case {
        const char* what;
        int farthest;
        std::vector<std::string> puzzles;
        bool starts;
    };
    // The required level is 5, so 5 passes and 4 does not. An empty list has no puzzle that could
    // lack a template, so it may start.
    const Case cases[] = {
        {"at the level", 5, {"p1", "p2"}, true},
        {"below it", 4, {"p1", "p2"}, false},
        {"a puzzle without template", 9, {"p1", "missing", "p2"}, false},
        {"an empty list", 5, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        farthest = c.farthest;
        configGetter->config->LocalGameConfig.Puzzles.clear();
        for (const auto& id : c.puzzles) configGetter->config->LocalGameConfig.Puzzles.push_back(Puzzle(id));
        EXPECT_EQ(activation->ShouldActivateLocalFeature(0), c.starts);
    }
    // The cases above have filled this list, so it is emptied to see only the next scan. With
    // "missing" in front, p1 is never asked for.
    provider->asked.clear();
    configGetter->config->LocalGameConfig.Puzzles = {Puzzle("missing"), Puzzle("p1")};
    activation->ShouldActivateLocalFeature(0);
    EXPECT_EQ(provider->asked, std::vector<std::string>{"missing"}) << "stops at the first missing template";
    configGetter->config->FeatureEnabled = false;
    configGetter->config->LocalGameConfig.Puzzles = {Puzzle("p1")};
    EXPECT_FALSE(activation->ShouldActivateLocalFeature(0)) << "kill switch";
}

TEST_F(FindTheDifferenceModelTest, AServerRunStartsOnceTheLocalOneWasHadAndDismissingTheStartViewLeavesItRunning) {
    // Marks the local run as already had; otherwise it would start ahead of the server's.
    handler->TypeData()->HasEverStartedLocalFeature = true;
    Schedule("server", R"({"RequiredLevel":8,"Rewards":[{"Type":"Gems","Amount":3}],"Puzzles":[{"PuzzleID":"p2","TimeLimitSeconds":20}]})");
    farthest = 7;
    EXPECT_TRUE(PopupsWithSteps().empty());
    farthest = 8;
    // The answer matters only once RunPopup shows the view; PopupsWithSteps just gathers steps and
    // starts nothing.
    startView->answer = 0;
    EXPECT_EQ(PopupsWithSteps(), std::vector<int>{Start});
    RunPopup(Start);
    ASSERT_TRUE(activation->HasActiveFeature());
    EXPECT_FALSE(handler->IsLocalFeature());
    EXPECT_EQ(handler->GetMetaData()->Puzzles.at(0).PuzzleID, "p2");
    // Dismissing the view pushes no flow, but the run was activated all the same and its time
    // keeps counting.
    EXPECT_TRUE(stack.pushed.empty());
    Advance(60);
    EXPECT_TRUE(activation->HasActiveFeature());
    // About 7200 - 60 = 7140 seconds remain; comparing with 7150 leaves ten seconds of slack.
    EXPECT_LT(handler->SecondsLeft(), 7200 - 50);
    EXPECT_GT(handler->SecondsLeft(), 0);
}

TEST_F(FindTheDifferenceModelTest, BothFlagsMergeWithOr) {
    struct Case {
        bool current, cloud, merged;
    };
    // The four combinations cover the whole truth table, for the instance's win as well as for the
    // type's local run flag.
    for (const Case c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true}, Case{true, true, true}}) {
        Data toMerge, current, cloud;
        current.PuzzlesCompleted = c.current;
        cloud.PuzzlesCompleted = c.cloud;
        handler->MergeFeatureInstanceStates(toMerge, &current, &cloud);
        EXPECT_EQ(toMerge.PuzzlesCompleted, c.merged);
        FTD::Data::FindTheDifferenceCustomData typeMerge, typeCurrent, typeCloud;
        typeCurrent.HasEverStartedLocalFeature = c.current;
        typeCloud.HasEverStartedLocalFeature = c.cloud;
        handler->MergeFeatureTypeState(typeMerge, &typeCurrent, &typeCloud);
        EXPECT_EQ(typeMerge.HasEverStartedLocalFeature, c.merged);
    }
    FTD::Data::FindTheDifferenceCustomData typeMerge, typeCloud;
    typeCloud.HasEverStartedLocalFeature = true;
    // A device with no type state of its own passes null for current, and the flag from the cloud
    // still has to come through.
    handler->MergeFeatureTypeState(typeMerge, nullptr, &typeCloud);
    EXPECT_TRUE(typeMerge.HasEverStartedLocalFeature) << "another device's local run";
}

TEST_F(FindTheDifferenceModelTest, RemovalFromTheDashboardEndsTheRunAtTheEndPopup) {
    RunPopup(Start);
    ASSERT_TRUE(activation->HasActiveFeature());
    handler->FeatureRemovedFromDashboard(handler->ActiveInstance());
    // An end time of 1 lies far before T, so the run counts as expired at once, but it stays
    // active until the end popup runs.
    EXPECT_EQ(handler->ActiveInstance()->FeatureData()->EndUnixTime, 1);
    EXPECT_TRUE(activation->ShouldDeactivateFeature());
    RunPopup(End);
    EXPECT_FALSE(activation->HasActiveFeature());
}

TEST_F(FindTheDifferenceModelTest, TheWinIsSavedAtOnceAndAFreshModelOverTheStoredStateSeesIt) {
    // What a save writes: the state encoded as the store does.
    auto descriptor = FM::FeatureManagerPersistableState::Descriptor();
    std::string stored;
    // The text is captured only when a save happens. If marking the win did not save, stored would
    // lack it and the reward check at the end would fail.
    engine::Subscription saving = settings->SettingsSaved().Subscribe([&] { stored = JSON::MiniJSON::jsonEncode(descriptor.encode(*getter->Get())); });
    RunPopup(Start);
    ASSERT_TRUE(activation->HasActiveFeature());
    activation->MarkPuzzlesCompleted();
    // A restart: the stored text read back under a new feature manager, handler and activation.
    popups.popups.clear();
    // Everything built on the old manager is let go before the manager itself, so nothing of the
    // first session is left to answer for the second.
    activation.reset();
    handler.reset();
    manager.reset();
    // The decoded state goes into the getter before the new manager is created over it.
    getter->Set(std::dynamic_pointer_cast<FM::FeatureManagerPersistableState>(descriptor.decode(JSON::MiniJSON::jsonDecode(stored))));
    manager = std::make_shared<FM::FeatureManager>(timeSystem->TimeTracker, getter, settings, assetBundles, urlFiles, availabilityModel,
                                                   featuresCloud, managerAnalytics, scheduler, cache);
    // Makes a new handler and activation without starting a run, so the active run and the win
    // seen below can only come from the stored text.
    Build();
    EXPECT_TRUE(activation->HasActiveFeature());
    EXPECT_TRUE(activation->ShouldShowRewardsView());
}

}  // namespace findthedifference_model_test
