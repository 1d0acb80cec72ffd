// The season's main view at its placements: when the conditions let it come up, what the flow
// shows and records, and what the two runnables do around it; over the real model.
#include <gtest/gtest.h>

#include "game/flow/core/PlayFlowFactory.h"
#include "tests/game/seasonpass/flow/SeasonPassFlowFakes.h"

namespace seasonflow_test {
namespace {

using Lines = std::vector<std::string>;

// Tests steer the real flow and conditions by changing fields on shared fakes. The factory and
// both conditions are wired once, in the constructor, to the same objects these fields point to,
// so setting assets->ready or deepLinks->pending takes effect on the next run. The views, spinner,
// account and attempts fakes take one journal, and comparing it whole checks both what happened
// and in which order.
class SeasonPassFlowTest : public seasonpass_test::SeasonPassModelTest {
public:
    // Fakes and registries are built by their member initialisers before this body runs, so they
    // can be handed on here. The flow services and the show condition get the same shown and
    // newStage registries: what one run records is what decides whether the next run may show the
    // view.
    SeasonPassFlowTest() {
        SP::SeasonPassMainViewFlowServices s;
        s.activation = activation;
        s.account = account;
        s.spinnerViewController = std::make_shared<Spinner>(journal);
        s.seasonPassViewControllersFactory = views;
        s.seasonPassLevelAttempts = std::make_shared<Attempts>(journal);
        s.seasonPassIntroViewShowCondition = intro;
        s.seasonPassMainViewShownRegistry = shown;
        s.seasonPassAboutToDeactivateFeatureRegistry = aboutToDeactivate;
        s.seasonPassNewStageReachedRegistry = newStage;
        flows = std::make_shared<SP::SeasonPassMainViewFlowFactory>(s);
        SP::SeasonPassShowConditionServices c;
        c.featureDataProvider = provider;
        c.progression = progression;
        c.assetFactory = assets;
        c.activation = activation;
        c.unclaimedRewards = unclaimed;
        c.updateToPlayCondition = update;
        c.mainViewShownRegistry = shown;
        c.newStageReachedRegistry = newStage;
        c.deepLinkRegistry = deepLinks;
        condition = std::make_shared<SP::SeasonPassMainViewShowCondition>(c);
        // The deep link condition is given no shown registry, progression or unclaimed rewards, so
        // earlier showings in this launch cannot hold it back.
        deepLinkCondition = std::make_shared<SP::SeasonPassMainViewDeepLinkShowCondition>(assets, update, deepLinks, activation);
    }

    // What the regular runnable shows in one run, and its break result.
    std::pair<Lines, bool> RunRegular() {
        journal->clear();
        // The runnable and its reminder resolver are new for each run, so anything remembered
        // between runs sits in the shared registries, the season's own data or the fakes.
        SP::SeasonPassMainViewPlacementRunnable runnable(flows, condition, deepLinks, Resolver());
        Fibers::EnumeratorResult<bool> breakFlow;
        RunToEnd(runnable.Run(nullptr, breakFlow));
        return {*journal, breakFlow.value()};
    }
    // Runs the flow alone, under the regular condition, without the deep link handling or the
    // reminder that the runnables add. The default argument serves tests that do not look at the
    // break result.
    Lines RunFlow(Fibers::EnumeratorResult<bool> didBreakFlow = {}) {
        journal->clear();
        RunToEnd(flows->CreateSeasonPassMainViewFlow(condition)->Run(nullptr, didBreakFlow));
        return *journal;
    }
    // A reminder that always shows: the season's first stage is a target one stage away.
    std::shared_ptr<SP::ISeasonPassReminderViewConditionsResolver> Resolver() {
        SP::SeasonPassReminderViewConditionsResolver::Services r;
        r.activation = activation;
        r.progression = progression;
        r.assetFactory = assets;
        r.aboutToEndReminderCondition = std::make_shared<SP::SeasonPassAboutToEndReminderCondition>(activation, provider, progression);
        r.targetedStagesReminderCondition = std::make_shared<SP::SeasonPassTargetedStagesReminderCondition>(activation, provider, progression);
        r.seasonPassViewControllersFactory = views;
        r.aboutToDeactivateFeatureRegistry = aboutToDeactivate;
        return std::make_shared<SP::SeasonPassReminderViewConditionsResolver>(r);
    }
    // The id is used both for the offer and inside the metadata, so a second id makes a different
    // season with data of its own. Stages begin at 0, 100 and 250 points, and the reminder targets
    // stage 1, which a player with no points has not reached. The offer has to come before
    // ActivateFeature, which starts the season from it.
    void StartSeason(const std::string& id = "season-1") {
        manager->Offer(id, SP::SeasonPassFeatureHandler::FEATURE_TYPE_ID,
                       seasonpass_test::Table(R"({"seasonId":")" + id +
                                              R"(","targetedStagesReminder":{"targetStagesToShowReminder":[1]},"rewards":[)"
                                              R"({"stage":0,"points":0,"freeReward":[{"itemId":"Coin","amount":10}]},)"
                                              R"({"stage":1,"points":100,"freeReward":[{"itemId":"Coin","amount":10}]},)"
                                              R"({"stage":2,"points":250,"freeReward":[{"itemId":"Coin","amount":10}]}]})"),
                       7);
        activation->ActivateFeature();
    }
    // Ends the running season through the manager, so that a test can start another one on the
    // same fixture and keep the registries made at launch.
    void EndSeason() {
        manager->DeactivateFeature(*handler);
    }

    // Members are constructed in the order they are declared: the journal has to stand before
    // views and account, whose initialisers take it.
    Journal journal = std::make_shared<Lines>();
    std::shared_ptr<Views> views = std::make_shared<Views>(journal);
    std::shared_ptr<Account> account = std::make_shared<Account>(journal);
    std::shared_ptr<Assets> assets = std::make_shared<Assets>();
    std::shared_ptr<Unclaimed> unclaimed = std::make_shared<Unclaimed>();
    std::shared_ptr<SettableUpdate> update = std::make_shared<SettableUpdate>();
    std::shared_ptr<DeepLinks> deepLinks = std::make_shared<DeepLinks>();
    // Has to be declared before newStage, which receives it in its constructor. Tests emit on it
    // to begin a level.
    VantrelModules::PuzzleCore::LevelPlaying::PlayFlowEvents playFlows;
    std::shared_ptr<SP::SeasonPassIntroViewShowCondition> intro = std::make_shared<SP::SeasonPassIntroViewShowCondition>(activation);
    std::shared_ptr<SP::SeasonPassMainViewShownRegistry> shown = std::make_shared<SP::SeasonPassMainViewShownRegistry>();
    std::shared_ptr<SP::SeasonPassAboutToDeactivateFeatureRegistry> aboutToDeactivate =
        std::make_shared<SP::SeasonPassAboutToDeactivateFeatureRegistry>(*activation);
    std::shared_ptr<SP::SeasonPassNewStageReachedRegistry> newStage =
        std::make_shared<SP::SeasonPassNewStageReachedRegistry>(activation, progression, playFlows);
    // Left empty here and filled in the constructor body, since the factory and the conditions
    // need the members above to exist.
    std::shared_ptr<SP::SeasonPassMainViewFlowFactory> flows;
    std::shared_ptr<SP::SeasonPassMainViewShowCondition> condition;
    std::shared_ptr<SP::SeasonPassMainViewDeepLinkShowCondition> deepLinkCondition;
};

TEST_F(SeasonPassFlowTest, NothingShowsWithoutARunningSeasonNotEvenTheSpinner) {
    // Without a valid profile the flow would show the spinner as soon as it reached its profile
    // check. An empty journal therefore proves that the show condition is asked first.
    account->valid = false;
    const struct {
        const char* name;
        std::function<void(SeasonPassFlowTest&)> setUp;
    } cases[] = {
        {"no season", [](SeasonPassFlowTest&) {}},
        {"disabled", [](SeasonPassFlowTest& t) { t.StartSeason(), t.config->section->FeatureEnabled = false; }},
        {"about to deactivate", [](SeasonPassFlowTest& t) { t.StartSeason(), t.activation->OnBeginFeatureDeactivation(); }},
        {"past its end", [](SeasonPassFlowTest& t) { t.StartSeason(), t.manager->due.insert("season-1"); }},
    };
    for (const auto& c : cases) {
        SeasonPassFlowTest& t = *this;
        c.setUp(t);
        // Both starting values are tried because a flow that shows nothing has to leave the
        // caller's result as it was, neither setting nor clearing it.
        for (const bool before : {false, true}) {
            Fibers::EnumeratorResult<bool> didBreakFlow(before);
            EXPECT_EQ(RunFlow(didBreakFlow), Lines{}) << c.name;
            EXPECT_EQ(didBreakFlow.value(), before) << c.name;
        }
    }
}

// Three runs on one season: the profile cannot be made, then it can, then there is nothing left to
// show. The spinner closes in both of the first two runs, whether or not a profile came of it.
TEST_F(SeasonPassFlowTest, TheProfileCheckShowsTheSpinnerOnlyWithoutAProfile) {
    StartSeason();
    account->valid = false;
    EXPECT_EQ(RunFlow(), (Lines{"spinner Please wait", "ensure profile", "spinner closed"}));
    // The failed profile check ended the flow before the main view, so the season is not marked as
    // shown and the next run still has its reason to show.
    EXPECT_FALSE(activation->GetInstanceCustomData()->MainViewShownForCurrentFeatureInstance);
    // From here ensuring the profile succeeds, and the same run goes on from the closed spinner to
    // the intro and the main view.
    account->made = true;
    EXPECT_EQ(RunFlow(), (Lines{"spinner Please wait", "ensure profile", "spinner closed", "intro", "attempts cleared", "main"}));
    EXPECT_EQ(RunFlow(), Lines{});  // shown this season and after launch: no reason left
}

// Follows the two marks a showing leaves: one in the season's own data, which a new season starts
// without, and one in the registry, which lasts for the launch.
TEST_F(SeasonPassFlowTest, TheIntroComesOncePerSeasonAndTheMainViewRecordsItsShowing) {
    StartSeason();
    EXPECT_EQ(RunFlow(), (Lines{"intro", "attempts cleared", "main"}));
    EXPECT_TRUE(activation->GetInstanceCustomData()->HasSeenIntroView);
    EXPECT_TRUE(activation->GetInstanceCustomData()->MainViewShownForCurrentFeatureInstance);
    EXPECT_TRUE(shown->WasShownAfterLaunch());
    // With the first showing used up, a pending deep link is the reason for this run. The intro
    // and the clearing of attempts do not come again, because HasSeenIntroView is already set.
    deepLinks->pending = true;
    EXPECT_EQ(RunFlow(), Lines{"main"});

    // A new season shows at once, though the previous one's showed after launch.
    EndSeason();
    StartSeason("season-2");
    // The link is withdrawn so that the new season is the one reason left for the view to show.
    deepLinks->pending = false;
    EXPECT_EQ(RunFlow(), (Lines{"intro", "attempts cleared", "main"}));
}

TEST_F(SeasonPassFlowTest, ARefusedConditionShowsAndMarksNothing) {
    StartSeason();
    // Missing assets are enough to refuse, although a first showing is due.
    assets->ready = false;
    EXPECT_EQ(RunFlow(), Lines{});
    // The three marks have to stay unset, or a refused run would use up the first showing and the
    // intro for this season.
    EXPECT_FALSE(shown->WasShownAfterLaunch());
    EXPECT_FALSE(activation->GetInstanceCustomData()->HasSeenIntroView);
    EXPECT_FALSE(activation->GetInstanceCustomData()->MainViewShownForCurrentFeatureInstance);
}

TEST_F(SeasonPassFlowTest, ANewStageReachedInALevelBringsTheMainViewOnceMore) {
    StartSeason();
    // Uses up the first showing, so that the later runs depend on a newly reached stage alone.
    RunFlow();
    // Begins a level before the points arrive. The total of 50 is still below the 100 of stage 1,
    // so the player stays on stage 0 and the run shows nothing.
    playFlows.EmitPlayFlowCreated(nullptr);
    progression->OnPointsAdded(50);
    EXPECT_EQ(RunFlow(), Lines{});  // points, but the same stage
    playFlows.EmitPlayFlowCreated(nullptr);
    // 50 + 60 = 110 passes the 100 of stage 1 but not the 250 of stage 2, so exactly one new stage
    // is reached in this level.
    progression->OnPointsAdded(60);
    EXPECT_EQ(RunFlow(), Lines{"main"});
    // The showing just before used up the new stage: without another one the view stays away.
    EXPECT_EQ(RunFlow(), Lines{});
}

TEST_F(SeasonPassFlowTest, TheMainViewCondition) {
    StartSeason();
    // In each row the first nine flags set the state, and the last two are the answers expected
    // from the regular and the deep link condition. Compare "unclaimed at launch" with "switches
    // act once a run": both have the switch on and a reward waiting, but in the second the view
    // was already shown after launch, so the regular condition refuses.
    const struct Case {
        const char* name;
        bool ready, update, deepLink, shownThisSeason, shownAfterLaunch, unclaimedSwitch, hasUnclaimed, nonPurchaserSwitch, purchased;
        bool regular, viaDeepLink;
    } cases[] = {
        {"first showing", true, false, false, false, false, false, false, false, false, true, false},
        {"assets missing", false, false, true, false, false, true, true, true, false, false, false},
        {"needs a newer client", true, true, true, false, false, false, false, false, false, false, false},
        {"deep link", true, false, true, true, true, false, false, false, false, true, true},
        {"switches off, shown", true, false, false, true, false, false, true, false, false, false, false},
        {"unclaimed at launch", true, false, false, true, false, true, true, false, false, true, false},
        {"unclaimed switch, none", true, false, false, true, false, true, false, false, false, false, false},
        {"non-purchaser at launch", true, false, false, true, false, false, false, true, false, true, false},
        {"non-purchaser switch, buyer", true, false, false, true, false, false, false, true, true, false, false},
        {"switches act once a run", true, false, false, true, true, true, true, true, false, false, false},
    };
    for (const Case& c : cases) {
        assets->ready = c.ready;
        update->needed = c.update;
        deepLinks->pending = c.deepLink;
        // Written straight into the season's data, so that a row does not depend on what earlier
        // rows or a real flow run left there.
        activation->GetInstanceCustomData()->MainViewShownForCurrentFeatureInstance = c.shownThisSeason;
        // A new registry clears the mark of the row before. The fixture's own condition still
        // holds the old registry, which is why a condition is built anew for this row further
        // down.
        shown = std::make_shared<SP::SeasonPassMainViewShownRegistry>();
        if (c.shownAfterLaunch) shown->MarkMainViewAsShownAfterLaunch();
        // Filled by position, so the order here has to follow the order of the struct's fields.
        SP::SeasonPassShowConditionServices s{provider, progression, assets, activation, unclaimed, update, shown, newStage, deepLinks};
        auto metadata = provider->GetSeasonPassMetadata();
        ASSERT_NE(metadata, nullptr);
        // The metadata is decoded at every read: the switches go through a provider of their own.
        auto fixed = std::make_shared<FixedMetadata>(metadata);
        fixed->metadata->SeasonPassMainViewContextConfig = {c.unclaimedSwitch, c.nonPurchaserSwitch};
        s.featureDataProvider = fixed;
        // One reward of 10 coins stands for something unclaimed and an empty list for nothing. The
        // list is replaced in every row, so no reward carries over.
        unclaimed->rewards = c.hasUnclaimed ? Unclaimed::Rewards{SP::SeasonPassItemRewardData{"Coin", "", 10}} : Unclaimed::Rewards{};
        activation->GetInstanceCustomData()->SeasonPassPurchased = c.purchased;
        EXPECT_EQ(SP::SeasonPassMainViewShowCondition(s).CanShowMainView(), c.regular) << c.name;
        // The fixture's deep link condition can be reused, because the objects it was given are
        // changed in place between rows and not replaced.
        EXPECT_EQ(deepLinkCondition->CanShowMainView(), c.viaDeepLink) << c.name;
    }
}

TEST_F(SeasonPassFlowTest, ThePlacementRunnables) {
    StartSeason();
    // Without a purchase the reminder follows; the deep link is consumed either way.
    deepLinks->pending = true;
    // A first showing and a deep link come together here, and the view still shows once. The break
    // result stays false, since nothing was bought.
    EXPECT_EQ(RunRegular(), std::make_pair(Lines{"intro", "attempts cleared", "main", "reminder"}, false));
    EXPECT_FALSE(deepLinks->pending);

    // A purchase started in the main view breaks the flow and skips the reminder.
    deepLinks->pending = true;
    // Makes the main view report a purchase. The intro was seen in the run before, so the journal
    // holds the main view alone, and the missing reminder is due to the purchase.
    views->buy = true;
    EXPECT_EQ(RunRegular(), std::make_pair(Lines{"main"}, true));

    deepLinks->pending = true;
    journal->clear();
    // This runnable takes no reminder resolver and its Run takes no break result, so the main view
    // is the end of it.
    SP::SeasonPassMainViewDeepLinkPlacementRunnable deepLinkRunnable(flows, deepLinkCondition, deepLinks);
    RunToEnd(deepLinkRunnable.Run(nullptr));
    EXPECT_EQ(*journal, Lines{"main"});
    EXPECT_FALSE(deepLinks->pending);
    journal->clear();
    // The same runnable once more: its first run consumed the link, so now it has no reason to
    // show anything.
    RunToEnd(deepLinkRunnable.Run(nullptr));
    EXPECT_EQ(*journal, Lines{});
}

// Whether a season needs a newer client, by its rewards: only rewards this client cannot give count.
TEST_F(SeasonPassFlowTest, TheUpdateToPlayConditionAsksEachRewardOfItsOwnKind) {
    auto registry = std::make_shared<SP::SeasonPassSpecialRewardsRegistry>();
    // Golden-frame is the one special reward registered as known to this client. Ordinary items
    // such as Coin are answered by the inventory support registered below.
    registry->RegistrySpecialReward(std::make_shared<KnownSpecialRewards>(std::vector<std::string>{"golden-frame"}));
    auto items = std::make_shared<SP::SeasonPassClientSupportedGameItems>();
    items->RegisterSupportedGameItems(std::make_shared<SP::SeasonPassInventoryItemsSupport>());
    // One condition serves the four cases and is built before the first season starts, so each
    // answer has to come from the season activated last and not from an earlier one.
    SP::SeasonPassUpdateToPlayShowCondition condition(provider, activation, items, registry);
    // The preview id is not registered above and still asks for no update, while the hat, equally
    // unregistered, does.
    const struct {
        const char* premiumReward;
        bool needsUpdate;
    } cases[] = {
        {R"({"itemId":"Coin","amount":10})", false},
        {R"({"itemId":"","specialItemId":"golden-frame","amount":1})", false},
        {R"({"itemId":"","specialItemId":"SEASONPASSREWARDSPREVIEW","amount":1})", false},
        {R"({"itemId":"","specialItemId":"hat-of-the-future","amount":1})", true},
    };
    int season = 0;
    for (const auto& c : cases) {
        const std::string id = "season-" + std::to_string(++season);
        // The season of the case before has to end before the next is offered. In the first case
        // none is active, so there is nothing to deactivate.
        if (activation->HasActiveFeature()) manager->DeactivateFeature(*handler);
        manager->Offer(id, SP::SeasonPassFeatureHandler::FEATURE_TYPE_ID,
                       seasonpass_test::Table(R"({"seasonId":")" + id + R"(","rewards":[{"stage":0,"points":0,"freeReward":[{"itemId":"Coin","amount":1}],"premiumReward":[)" +
                                              c.premiumReward + "]}]}"),
                       7);
        activation->ActivateFeature();  // computed when the season starts
        EXPECT_EQ(condition.SeasonPassRequiresClientUpdate(), c.needsUpdate) << c.premiumReward;
    }
}

}  // namespace
}  // namespace seasonflow_test
