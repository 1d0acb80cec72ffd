// Tests of the game's side of the claim flow: the waiting indicator over the spinner, the prizes
// granted with their cause, and the placement runnable running a claim flow.
#include <gtest/gtest.h>

#include "core/fibers/Fiber.h"
#include "game/rewards/engagement/EngagementRewardsGame.h"

namespace {

namespace EF = VantrelModules::EngagementRewardsFlow;
using namespace Fablewick::EngagementRewards;

// Keeps the handles given to CloseSpinnerView, so a test can check which view was closed and not
// just how often.
class RecordingSpinner : public VantrelModules::OmbrelUi::SharedViewControllers::ISpinnerViewController {
public:
    OmbrelUI::IUIView* ShowSpinnerView(const std::optional<std::string>& message) override {
        messages.push_back(message.value_or("<none>"));
        // A handle that is not null and is only compared. The token lives as long as the spinner,
        // so the address stays the same.
        return reinterpret_cast<OmbrelUI::IUIView*>(&token);
    }
    void CloseSpinnerView(OmbrelUI::IUIView* view) override { closed.push_back(view); }
    std::vector<std::string> messages;
    std::vector<OmbrelUI::IUIView*> closed;
    int token = 0;
};

// The controller has to remember whether its spinner is up. Of the five calls, close, show, show,
// close, close, only the second and the fourth may reach the spinner, which gives one message and
// one closed view.
TEST(WaitForProgressViewControllerTest, ShowsOneSpinnerAtATimeAndClosesOnlyTheOneShown) {
    auto spinner = std::make_shared<RecordingSpinner>();
    WaitForProgressViewController waiting(spinner);
    // Nothing has been shown yet, so there is no view to hand over and the spinner must not be
    // called.
    waiting.CloseView();
    waiting.ShowView("Claiming Reward");
    waiting.ShowView("Claiming Reward");
    waiting.CloseView();
    waiting.CloseView();
    EXPECT_EQ(spinner->messages, (std::vector<std::string>{"Claiming Reward"}));
    // The closed view must be the very handle that showing returned, not null or another view.
    EXPECT_EQ(spinner->closed, (std::vector<OmbrelUI::IUIView*>{reinterpret_cast<OmbrelUI::IUIView*>(&spinner->token)}));
}

// Keeps items and their causes in two lists side by side: the tag at an index belongs to the item
// at the same index.
class RecordingTransaction : public rewards::IInventoryItemTransaction {
public:
    std::vector<economy::ItemAmount> GetItems() const override { return items; }
    // Clears the items but not the tags, so a test can still read the causes afterwards; the two
    // lists no longer match by index then.
    void ClearItems() override { items.clear(); }
    void Add(const economy::ItemAmount& item, const std::string& analyticsTag) override {
        items.push_back(item);
        tags.push_back(analyticsTag);
    }
    // Goes through the single Add, so a list of two items records two tags. The result is the same
    // whichever overload the provider uses.
    void Add(const std::vector<economy::ItemAmount>& rewardItems, const std::string& analyticsTag) override {
        for (const auto& item : rewardItems) Add(item, analyticsTag);
    }
    // Ends without yielding, so a provider that waits for the animation is not held up.
    Fibers::Coroutine Animate(rewards::ItemPositions) override { co_return; }
    std::vector<economy::ItemAmount> items;
    std::vector<std::string> tags;
};

// Hands out the same transaction at every call, so the test can look into the one the provider
// filled.
class OneTransaction : public VantrelModules::Rewards::IInventoryTransactionFactory {
public:
    std::shared_ptr<rewards::IInventoryItemTransaction> CreateTransaction() override { return transaction; }
    std::shared_ptr<RecordingTransaction> transaction = std::make_shared<RecordingTransaction>();
};

TEST(RewardFlowProviderTest, GrantsEveryPrizeWithTheEngagementRewardCause) {
    auto factory = std::make_shared<OneTransaction>();
    RewardFlowProvider provider(factory);
    Fibers::Fiber fiber(provider.GiveItems({{"Coin", 100}, {"BoosterShield", 2}}), Fibers::FiberBucket::Manual);
    // There is no service behind this, so no sleep is needed. Ten steps leave room for a few
    // frames of waiting and still end the loop if the provider hangs.
    for (int i = 0; i < 10 && !fiber.IsTerminated(); ++i) fiber.Step();
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_EQ(factory->transaction->items, (std::vector<economy::ItemAmount>{{"Coin", 100}, {"BoosterShield", 2}}));
    // The cause is given for each item and not once for the whole grant, hence two equal tags for
    // two prizes.
    EXPECT_EQ(factory->transaction->tags, (std::vector<std::string>{"EngagementReward", "EngagementReward"}));
}

// Counts how often a flow was run and not how often one was created, so a flow made but left
// unused would not count.
class CountingFlows : public EF::IEngagementRewardsFlowClaimFlowFactory {
public:
    class Flow : public EF::IClaimFlow {
    public:
        // The counter belongs to the factory, which must outlive the flows it makes.
        explicit Flow(int& runs) : runs_(runs) {}
        Fibers::Coroutine Run() override {
            ++runs_;
            co_return;
        }

    private:
        int& runs_;
    };
    std::shared_ptr<EF::IClaimFlow> CreateClaimFlow() override { return std::make_shared<Flow>(runs); }
    int runs = 0;
};

TEST(EngagementRewardsPlacementRunnableTest, RunsANewClaimFlowEachTime) {
    auto flows = std::make_shared<CountingFlows>();
    PlacementRunnable runnable(flows);
    EXPECT_EQ(runnable.ID(), "EngagementRewards");
    for (int run = 0; run < 2; ++run) {
        // A new coroutine and fiber per round from the same runnable, which must therefore keep
        // nothing from the first round that would stop the second.
        Fibers::Fiber fiber(runnable.Run(nullptr), Fibers::FiberBucket::Manual);
        fiber.Step();
        EXPECT_TRUE(fiber.IsTerminated());
    }
    // Two rounds, two runs: the runnable neither skips the second nor starts a flow twice.
    EXPECT_EQ(flows->runs, 2);
}

}  // namespace
