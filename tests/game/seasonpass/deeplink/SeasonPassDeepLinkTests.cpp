// The season's deep link leads to one main view however often it came; support attachments grant
// points, extra stages or the pass through the season's own operations, and only while it runs.
#include <gtest/gtest.h>

#include "game/flow/core/PlayFlowFactory.h"
#include "game/seasonpass/deeplink/SeasonPassDeepLink.h"
#include "game/store/iap/store/InAppProduct.h"
#include "tests/game/seasonpass/flow/SeasonPassFlowFakes.h"

namespace seasonflow_test {
namespace {

using Lines = std::vector<std::string>;
namespace DL = VantrelModules::DeepLinking;
namespace Support = ::Saga::UserSupport;

// Keeps the handlers it is given, so a test can call one directly with a link of its choice.
class RecordingDeepLinkHandlers final : public DL::IDeepLinkHandlersRegistry {
public:
    void Add(std::shared_ptr<DL::IDeepLinkHandler> handler) override { handlers.push_back(std::move(handler)); }
    std::vector<std::shared_ptr<DL::IDeepLinkHandler>> handlers;
};

// Notes what would be given and grants nothing. The progression therefore does not learn of a pass
// given here, and a test has to report the purchase itself.
class RecordingGameItems final : public VantrelModules::GameItems::ISupportedGameItemsRegistry {
public:
    void RegisterSupportedGameItems(std::shared_ptr<VantrelModules::GameItems::ISupportedGameItems>) override {}
    void GiveItems(const std::vector<VantrelModules::GameItems::GameItem>& items, const VantrelModules::GameItems::PurchaseInfoDto&) override {
        // Appends, so the list covers all calls since the fixture was made and a second grant
        // shows as a second entry.
        given.insert(given.end(), items.begin(), items.end());
    }
    std::vector<VantrelModules::GameItems::GameItem> given;
};

class RecordingTokens final : public SP::ISeasonPassMapButtonTokensPlacement {
public:
    std::string ID() const override { return "SeasonPassTokens"; }
    // Counted instead of carried out: a test reads from the count whether a grant moved the
    // button's baseline.
    void UpdateLastKnownPoints() override { ++updates; }
    // The co_return makes this a coroutine that finishes without waiting for anything.
    Fibers::Coroutine Run(std::shared_ptr<placements::IPlacementViewMediator>) override { co_return; }
    int updates = 0;
};

class RecordingAnimator final : public SP::ISeasonPassAttachmentsAnimator {
public:
    // The amount is noted when the routine's body runs, so an animation that is created but not
    // run leaves no entry.
    Fibers::Coroutine AnimateProgressionPoints(int points) override {
        animated.push_back(points);
        co_return;
    }
    std::vector<int> animated;
};

// The real progression, with the stages the claimer asks about recorded.
class AskedStages final : public SP::ISeasonPassProgression {
public:
    // The parameter hides the member of the same name, so the move takes from the argument.
    explicit AskedStages(std::shared_ptr<SP::ISeasonPassProgression> inner) : inner(std::move(inner)) {}
    std::int32_t GetPoints() override { return inner->GetPoints(); }
    std::int32_t GetStage() override { return inner->GetStage(); }
    std::int32_t GetPointsRemainingForStage(std::int32_t stage) override {
        // Noted before the question is passed on. The answer still comes from the real
        // progression, so the claimer computes with true numbers.
        asked.push_back(stage);
        return inner->GetPointsRemainingForStage(stage);
    }
    bool HasPurchasedSeasonPass() override { return inner->HasPurchasedSeasonPass(); }
    bool HasCollectedFreeReward(std::int32_t stage) override { return inner->HasCollectedFreeReward(stage); }
    bool HasCollectedPremiumReward(std::int32_t stage) override { return inner->HasCollectedPremiumReward(stage); }
    void OnPointsAdded(std::int32_t points) override { inner->OnPointsAdded(points); }
    void OnSeasonPassPurchased() override { inner->OnSeasonPassPurchased(); }
    void OnUnclaimedRewardsClaimed(const SP::SeasonPassMetadata& m) override { inner->OnUnclaimedRewardsClaimed(m); }
    void OnRewardsClaimed(SP::SeasonPassRewardsCategoryEnum c, std::int32_t stage) override { inner->OnRewardsClaimed(c, stage); }
    runtime::util::DateTime GetAboutToEndViewShownTimestamp() override { return inner->GetAboutToEndViewShownTimestamp(); }
    void OnAboutToEndViewShown(runtime::util::DateTime time) override { inner->OnAboutToEndViewShown(time); }
    std::int32_t GetNumberOfTimesAboutToEndViewShown() override { return inner->GetNumberOfTimesAboutToEndViewShown(); }
    engine::EventView<> SeasonPassPurchased() override { return inner->SeasonPassPurchased(); }
    engine::EventView<> SeasonPassPointsAdded() override { return inner->SeasonPassPointsAdded(); }
    engine::EventView<> UnclaimedRewardsClaimed() override { return inner->UnclaimedRewardsClaimed(); }
    std::shared_ptr<SP::ISeasonPassProgression> inner;
    std::vector<std::int32_t> asked;
};

// Wires the season's support system to the real activation, metadata and progression, with
// recorders where it would give items, animate or update the map button. Tests then claim through
// the registry or call the system's claimer directly.
class SeasonPassDoorsTest : public seasonpass_test::SeasonPassModelTest {
protected:
    SeasonPassDoorsTest() {
        // A setting shared by the whole process, put in front of a product's short identifier. The
        // destructor empties it again so that other tests do not inherit it.
        VantrelModules::InAppPurchase::InAppProductVantrelInfo::SetIdentifierPrefix("com.fablewick.bubbles.");
        SP::SeasonPassUserSupportServices s;
        s.supportedGameItemsRegistry = items;
        s.featureDataProvider = provider;
        s.activation = activation;
        // The wrapper, not the bare progression: points still reach the real one, and the stages
        // asked about are recorded on the way.
        s.progression = asked;
        s.tokensPlacement = tokens;
        s.attachmentClaimerRegistry = claimers;
        s.attachmentsAnimator = animator;
        // The members' initialisers have run before this body starts, so the recorders exist by
        // now. Building comes last because it takes the filled services.
        support = SP::BuildSeasonPassUserSupport(s);
    }
    ~SeasonPassDoorsTest() override { VantrelModules::InAppPurchase::InAppProductVantrelInfo::SetIdentifierPrefix(""); }

    // Five stages at 0, 100, 200, 300 and 400 points, the pass "golden.pass" with 3 extra stages.
    void StartSeason() {
        manager->Offer("season-1", SP::SeasonPassFeatureHandler::FEATURE_TYPE_ID,
                       seasonpass_test::Table(R"({"seasonId":"s1","iap":{"iapIdentifier":"golden.pass"},)"
                                              R"("extraStagesPurchase":{"extraStagesAmount":3},"rewards":[)"
                                              R"({"stage":1,"points":0},{"stage":2,"points":100},{"stage":3,"points":200},)"
                                              R"({"stage":4,"points":300},{"stage":5,"points":400}]})"),
                       7);
        // The season has to be offered before this call, which starts it.
        activation->ActivateFeature();
    }
    // Claims what the support registry hands the season's claimer of those attachments.
    void Claim(const Support::ItemAmounts& attachments) {
        // The registry decides which attachments go to which claimer, and each claim runs to its
        // end before the next begins. Attachments that no claimer was assigned do not reach this
        // loop.
        for (auto& assignment : claimers->AssignAttachmentsToClaimers(attachments)) RunToEnd(assignment.Claimer->ClaimAttachments(assignment.Attachments));
    }

    std::shared_ptr<RecordingGameItems> items = std::make_shared<RecordingGameItems>();
    // Wraps the base fixture's progression, which exists already because base classes are
    // constructed before members.
    std::shared_ptr<AskedStages> asked = std::make_shared<AskedStages>(progression);
    std::shared_ptr<RecordingTokens> tokens = std::make_shared<RecordingTokens>();
    std::shared_ptr<RecordingAnimator> animator = std::make_shared<RecordingAnimator>();
    std::shared_ptr<Support::AttachmentClaimerRegistry> claimers = std::make_shared<Support::AttachmentClaimerRegistry>();
    SP::SeasonPassUserSupportSystem support;
};

TEST_F(SeasonPassDoorsTest, TwoLinksBeforeTheMapLeadToOneMainView) {
    RecordingDeepLinkHandlers handlers;
    // The deleter does nothing because the recorder lives on the stack. It is declared before the
    // system and so destroyed after it.
    const SP::SeasonPassDeepLinkSystem deepLink = SP::BuildSeasonPassDeepLink(std::shared_ptr<DL::IDeepLinkHandlersRegistry>(&handlers, [](auto*) {}));
    ASSERT_EQ(handlers.handlers.size(), 1u);
    EXPECT_EQ(handlers.handlers[0]->GetDomain(), "season-pass");
    // Two links, with and without a path, arrive before any season has started. They leave one
    // pending state, not a queue of two.
    handlers.handlers[0]->Handle(DL::DeepLink("fablewick://season-pass/open"));
    handlers.handlers[0]->Handle(DL::DeepLink("fablewick://season-pass"));
    EXPECT_TRUE(deepLink.Registry->HasPendingDeepLink());

    StartSeason();
    // With the intro marked as seen, the flow has no reason to put it in front of the main view.
    activation->GetInstanceCustomData()->HasSeenIntroView = true;
    // One journal shared by all the fakes below, so their entries come out in the order of the
    // calls.
    Journal journal = std::make_shared<Lines>();
    SP::SeasonPassMainViewFlowServices s;
    s.activation = activation;
    s.account = std::make_shared<Account>(journal);
    s.spinnerViewController = std::make_shared<Spinner>(journal);
    s.seasonPassViewControllersFactory = std::make_shared<Views>(journal);
    s.seasonPassLevelAttempts = std::make_shared<Attempts>(journal);
    s.seasonPassIntroViewShowCondition = std::make_shared<SP::SeasonPassIntroViewShowCondition>(activation);
    s.seasonPassMainViewShownRegistry = std::make_shared<SP::SeasonPassMainViewShownRegistry>();
    s.seasonPassAboutToDeactivateFeatureRegistry = std::make_shared<SP::SeasonPassAboutToDeactivateFeatureRegistry>(*activation);
    VantrelModules::PuzzleCore::LevelPlaying::PlayFlowEvents playFlows;
    s.seasonPassNewStageReachedRegistry = std::make_shared<SP::SeasonPassNewStageReachedRegistry>(activation, progression, playFlows);
    auto flows = std::make_shared<SP::SeasonPassMainViewFlowFactory>(s);
    // Built on the same registry that the handler fills, with assets ready and no client update
    // needed, so the pending link and the running season decide.
    auto condition = std::make_shared<SP::SeasonPassMainViewDeepLinkShowCondition>(std::make_shared<Assets>(), std::make_shared<SettableUpdate>(),
                                                                                   deepLink.Registry, activation);
    SP::SeasonPassMainViewDeepLinkPlacementRunnable runnable(flows, condition, deepLink.Registry);
    // The first run finds the pending link, consumes it and shows the main view. The second finds
    // nothing pending and writes no further entry.
    RunToEnd(runnable.Run(nullptr));
    RunToEnd(runnable.Run(nullptr));
    EXPECT_EQ(std::count(journal->begin(), journal->end(), "main"), 1) << ::testing::PrintToString(*journal);
    EXPECT_FALSE(deepLink.Registry->HasPendingDeepLink());
}

TEST_F(SeasonPassDoorsTest, SupportPointsAreAddedAnimatedAndNotShownAsTokens) {
    StartSeason();
    // The coins are not the season's, so they must not show up among the items it gives.
    Claim({{"season-pass-points", 250}, {"Coin", 5}});
    EXPECT_EQ(progression->GetPoints(), 250);
    // One animation for the whole amount, not one for each point or stage.
    EXPECT_EQ(animator->animated, std::vector<int>{250});
    EXPECT_EQ(tokens->updates, 1) << "the map button's baseline follows the grant";
    EXPECT_TRUE(items->given.empty());
}

TEST_F(SeasonPassDoorsTest, ThePassIsGivenOnceAsTheSeasonsTicket) {
    StartSeason();
    Claim({{"season-pass", 1}});
    ASSERT_EQ(items->given.size(), 1u);
    EXPECT_EQ(items->given[0].ItemType, "season-pass");
    // The season's own identifier "golden.pass" with the prefix set by the fixture in front of it.
    EXPECT_EQ(items->given[0].ItemId, "com.fablewick.bubbles.golden.pass");
    EXPECT_EQ(items->given[0].Amount, 1);
    // Reported by hand because the item recorder above does not grant. Without this line the
    // second claim would still see a player without the pass.
    progression->OnSeasonPassPurchased();
    Claim({{"season-pass", 1}});
    EXPECT_EQ(items->given.size(), 1u) << "a player who has the pass gets nothing";
}

TEST_F(SeasonPassDoorsTest, NothingIsGrantedWhileNoSeasonRuns) {
    // Claimed before StartSeason, so no season is active. The attachments have to be dropped
    // without an error, not kept for later.
    Claim({{"season-pass-points", 250}, {"season-pass", 1}});
    // Handed to the claimer directly, so that the claimer itself has to refuse and not just the
    // registry.
    RunToEnd(support.Claimer->ClaimAttachments({{"season-pass-extra-stages", 1}}));
    EXPECT_TRUE(items->given.empty());
    EXPECT_TRUE(animator->animated.empty());
    EXPECT_EQ(tokens->updates, 0);
    StartSeason();
    // Switched off after the start: the claimer has to look at the setting at the time of the
    // claim, since an earlier activation is not enough. The points stay at 0 instead of 250.
    config->section->FeatureEnabled = false;
    Claim({{"season-pass-points", 250}});
    EXPECT_EQ(progression->GetPoints(), 0) << "a disabled season";
}

// Follows a grant that would run past the end: from stage 3, three extra stages would lead to 6,
// which is cut to the last stage, 4. The points missing for it, 400 - 300 = 100, are added and the
// pass is given as well.
TEST_F(SeasonPassDoorsTest, ExtraStagesGrantThePassAndStopAtTheLastStage) {
    StartSeason();
    progression->OnPointsAdded(300);
    // GetStage counts from 0, so 300 points read as 3 although the table's row for 300 points is
    // numbered 4. The last of the five stages is therefore 4.
    ASSERT_EQ(progression->GetStage(), 3);
    // Not declared by the support catalogue: the claimer is asked directly.
    RunToEnd(support.Claimer->ClaimAttachments({{"season-pass-extra-stages", 1}}));
    EXPECT_EQ(asked->asked, std::vector<std::int32_t>{4}) << "3 stages past stage 3 is past the last stage";
    EXPECT_EQ(progression->GetPoints(), 400);
    ASSERT_EQ(items->given.size(), 1u);
    EXPECT_EQ(items->given[0].ItemType, "season-pass");
    EXPECT_EQ(tokens->updates, 1);
    EXPECT_TRUE(animator->animated.empty()) << "no animation for extra stages";
}

}  // namespace
}  // namespace seasonflow_test
