// The reward controller: the order of the view's phases, the counters climbing as pieces land,
// the view's buttons, a terminated presentation, and the resolvers' start and end amounts.
#include "tests/game/rewards/RewardFlowsFixture.h"

#include "engine/scene/GameObject.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace rewardflows_test {
namespace {

using rewards::GiftRewardTier;

// Checks the reward controller by running presents against a view that records its phases. The
// fixture puts one enabled and one disabled button under a root object and gives that root to the
// view when it is shown. Tests step the fiber and the engine in 0.1 s frames up to a named phase,
// then compare the buttons, the visual amounts, the coin counter's calls and the snapshot
// references. The last test skips the manager and asks the resolver factory directly.
class ControllerTest : public RewardFlowsTest {
protected:
    ControllerTest() {
        root = engine::GameObject::Create("SagaRewardsView");
        enabledButton = AddButton("Close", true);
        disabledButton = AddButton("Hidden", false);
        disabledButton->gameObject()->SetActive(false);
        // No test holds a view before its presentation starts, so the root is attached from this
        // callback. Without it the two buttons would have no link to the view.
        viewMade = views->ViewShown().Subscribe([this](R::RecordingSagaRewardView& view, const rewards::SagaRewardData&) {
            view.root = engine::Ref<engine::GameObject>(root);
        });
    }
    OmbrelUI::UIButton* AddButton(const char* name, bool enabled) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetParent(root->transform());
        auto* button = go->AddComponent<OmbrelUI::UIButton>();
        button->SetEnabled(enabled);
        return button;
    }
    // Steps the started fiber until the view's last phase is `phase`; the frames it took.
    int StepUntilPhase(const std::string& phase, int limit = 50) {
        int frames = 0;
        // There may be no view during the first frames, hence the null check. Only the latest
        // phase is compared, so a phase that is entered and left within one step is missed and the
        // loop runs on to the limit. A phase already reached gives 0 frames.
        while (frames < limit && !(LastView() && LastView()->phases.back() == phase)) {
            fiber.Step();
            engine.Step(0.1f);
            ++frames;
        }
        return frames;
    }

    engine::GameObject* root = nullptr;
    OmbrelUI::UIButton* enabledButton = nullptr;
    OmbrelUI::UIButton* disabledButton = nullptr;
    // The handler captures this, so the subscription is kept with the fixture.
    engine::Subscription viewMade;
};

TEST_F(ControllerTest, APresentRunsThroughTheViewsPhasesInOrderAndWaitsHalfASecondBeforeClosing) {
    std::vector<std::string> log;
    auto transaction = NewTransaction();
    transaction->Add(economy::ItemAmount{"Coin", 100}, "");
    // Starts the record of calls afresh, so the lists compared below hold just this present's
    // calls; true is a pause and false a resume.
    coins->calls.clear();
    fiber.Start(manager->GivePresent(transaction, "", "", false, GiftRewardTier::BRONZE, ""));
    StepUntilPhase("PresentGift");
    auto view = LastView();
    EXPECT_EQ(view->phases, (std::vector<std::string>{"Initialize", "PresentGift"}));
    EXPECT_FALSE(enabledButton->enabled()) << "disabled before the gift";
    EXPECT_EQ(coins->calls, std::vector<bool>{true}) << "resumed only once the gift is presented";
    StepUntilPhase("AnimateRewardsIn");
    EXPECT_EQ(coins->calls, (std::vector<bool>{true, false}));
    StepUntilPhase("AnimateGiveRewards");
    // Counts frames from AnimateGiveRewards onwards. Half a second is 5 frames of 0.1 s, and the
    // upper bound leaves two more for moving between phases.
    const int waited = StepUntilPhase("CloseView");
    EXPECT_GE(waited, 5);
    EXPECT_LE(waited, 7);
    while (fiber.Step()) engine.Step(0.1f);
    EXPECT_EQ(view->phases, (std::vector<std::string>{"Initialize", "PresentGift", "AnimateRewardsIn", "AnimateGiveRewards", "CloseView"}));
}

TEST_F(ControllerTest, ButtonsEnabledBeforeThePresentationAreEnabledAgainAndDisabledOnesStayDisabled) {
    RunToEnd(manager->GivePresent({{"Coin", 1}}, "", "", false, GiftRewardTier::BRONZE, ""));
    EXPECT_TRUE(enabledButton->enabled());
    // Enabling every button at the end would pass the check above and fail this one; each has to
    // return to its earlier state.
    EXPECT_FALSE(disabledButton->enabled());
}

TEST_F(ControllerTest, TerminatingTheCallerWhileTheGiftWaitsForItsTapRestoresEverything) {
    // Keeps the view in PresentGift, so the termination below strikes in the middle of the
    // presentation.
    waitForTap = true;
    fiber.Start(manager->GivePresent({{"Coin", 100}}, "", "", true, GiftRewardTier::BRONZE, ""));
    for (int i = 0; i < 10; ++i) {
        fiber.Step();
        engine.Step(0.1f);
    }
    auto view = LastView();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->phases.back(), "PresentGift") << "still waiting for the tap";
    // The 100 coins are already stored, but the held snapshot keeps the shown amount at the old
    // 500.
    EXPECT_EQ(visual->GetVisualAmount("Coin"), 500);
    EXPECT_FALSE(enabledButton->enabled());
    EXPECT_FALSE(view->OnItemAmountAnimated().empty());

    // Nothing is stepped after this, so all the restoring checked below has to happen within
    // Terminate itself.
    fiber.Terminate();
    EXPECT_EQ(visual->SnapshotReferences(), 0);
    EXPECT_EQ(visual->GetVisualAmount("Coin"), 600) << "the items stay given";
    EXPECT_TRUE(enabledButton->enabled());
    EXPECT_FALSE(disabledButton->enabled());
    EXPECT_TRUE(view->OnItemAmountAnimated().empty());
    EXPECT_EQ(coins->calls.back(), false);
}

TEST_F(ControllerTest, EachRewardStartsAtItsShownAmountAndTheCounterClimbsToItsEnd) {
    struct Case {
        const char* what;
        bool callerGranted;  // a visual transaction over items the caller already added
        economy::ItemAmount reward;
        // Item, start amount and end amount: 100 coins on top of 500 give 500 and 600.
        R::InventoryChangeDTO change;
        int shownAtStart;
    };
    const Case cases[] = {
        {"coins through an inventory transaction", false, {"Coin", 100}, {"Coin", 500, 600}, 500},
        {"coins the caller added, through a visual transaction", true, {"Coin", 100}, {"Coin", 500, 600}, 500},
        {"an unlimited item counts its time", false, {"UnlimitedLives", 1800}, {"UnlimitedLives", 0, 1800}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The coin cases leave 600 behind, so the stock is set back for each case to start from
        // 500.
        store->state->items = {{"Coin", 500}, {"Life", 3}};
        // Otherwise StepUntilPhase would find the previous case's view, already at CloseView, and
        // return without stepping.
        views->last = nullptr;
        std::vector<int> shownAtInitialize;
        std::shared_ptr<rewards::IInventoryItemTransaction> transaction;
        if (c.callerGranted) {
            // The real amount is 600 before the transaction exists, so the start of 500 has to be
            // worked back from the reward.
            inventory->Add(c.reward.ItemId, c.reward.Amount, std::string("Shop"));
            transaction = std::make_shared<rewards::VisualTransaction>();
        } else {
            transaction = NewTransaction();
        }
        transaction->Add(c.reward, "");
        // Declared inside the loop because the handler captures this iteration's locals.
        engine::Subscription initialised = views->ViewShown().Subscribe(
            [&](R::RecordingSagaRewardView&, const rewards::SagaRewardData&) { shownAtInitialize.push_back(visual->GetVisualAmount(c.reward.ItemId)); });
        fiber.Start(manager->GivePresent(transaction, "", "", false, GiftRewardTier::BRONZE, ""));
        StepUntilPhase("CloseView");
        auto view = LastView();
        // Stops the test here if the count is wrong, since the next lines index the first
        // animator.
        ASSERT_EQ(view->animators.size(), 1u);
        EXPECT_EQ(view->animators[0]->Change(), c.change);
        EXPECT_EQ(view->animators[0]->IsUnlimited(), c.reward.ItemId == "UnlimitedLives");
        EXPECT_EQ(shownAtInitialize, std::vector<int>{c.shownAtStart}) << "the counter first drops back to the start";
        // Read at CloseView with the fiber not yet run out, so the end amount is not owed to
        // anything that happens after that phase.
        EXPECT_EQ(visual->GetVisualAmount(c.reward.ItemId), c.change.EndAmount) << "after the last piece";
        while (fiber.Step()) engine.Step(0.1f);
        EXPECT_EQ(visual->SnapshotReferences(), 0);
    }
}

TEST_F(ControllerTest, ATransactionOfNoKnownKindIsRefusedByTheResolvers) {
    class Foreign final : public rewards::IVisualTransaction {};
    // The second entry is a null pointer, which must give the same error as an unknown type.
    for (const std::shared_ptr<rewards::IVisualTransaction>& transaction :
         {std::shared_ptr<rewards::IVisualTransaction>(std::make_shared<Foreign>()), std::shared_ptr<rewards::IVisualTransaction>()}) {
        try {
            (void)resolvers->CreateTransactionResolver(transaction);
            ADD_FAILURE() << "resolved";
        } catch (const std::domain_error& error) {
            EXPECT_STREQ(error.what(), "Unrecognized transaction type");
        }
    }
    // A refused transaction must not leave a snapshot held.
    EXPECT_EQ(visual->SnapshotReferences(), 0);
}

}  // namespace
}  // namespace rewardflows_test
