// The game's reward flow (each payout a bronze gift that grants, the callback once it is gone) and
// the reward side's factory over the active instance.
#include "tests/game/mapevents/slidesandladders/SlidesAndLaddersFakes.h"

#include <stdexcept>

#include "core/fibers/Fiber.h"
#include "engine/scene/Engine.h"
#include "game/map/core/LevelVictoryPorts.h"
#include "game/mapevents/slidesandladders/rewards/SlidesAndLaddersRewardFlow.h"
#include "game/mapevents/slidesandladders/rewards/SlidesAndLaddersRewardsFactory.h"
#include "services/localisation/L.h"
#include "tests/support/BracketLocalization.h"

namespace snl_reward_flow_test {

using namespace snl_test;

// Records each gift and stays up until the test opens it.
class Gifts final : public VantrelModules::SagaCore::IGiftPresenter {
public:
    // Joins the texts and flags into one string, so a test compares a whole gift at once, for
    // example "title | text | no tap | BRONZE | tag". It is a plain function that hands its values
    // to the coroutine below.
    Fibers::Coroutine GivePresent(std::vector<ItemAmount> items, std::string title, std::string text, bool tapToOpen, std::string giftTier,
                                  std::string analyticsTag) override {
        return Show(this, std::move(items), title + " | " + text + " | " + (tapToOpen ? "tap" : "no tap") + " | " + giftTier + " | " + analyticsTag);
    }
    // Takes the items and entry by value, so they live in the coroutine's own frame across yields.
    // The Gifts object is held by raw pointer and must outlive the fiber. If opened is already
    // true, the routine records the gift and ends without yielding.
    static Fibers::Coroutine Show(Gifts* self, std::vector<ItemAmount> items, std::string entry) {
        self->given.push_back({std::move(items), std::move(entry)});
        while (!self->opened) co_yield nullptr;
    }
    struct Gift {
        std::vector<ItemAmount> items;
        std::string entry;
    };
    std::vector<Gift> given;
    // One flag serves all gifts, so a test that shows another must set it back to false first or
    // the new gift would not wait.
    bool opened = false;
};

// Hands out whatever data and meta point to at the moment of the call. Replacing data is therefore
// how a test starts a new instance under products that were built earlier.
class Handler final : public SNL::ISlidesAndLaddersHandler {
public:
    std::shared_ptr<SNL::SlidesAndLaddersInstanceCustomData> InstanceCustomData() override { return data; }
    std::shared_ptr<SNL::SlidesAndLaddersMetaData> MetaData() override { return meta; }
    std::shared_ptr<SNL::SlidesAndLaddersInstanceCustomData> data = std::make_shared<SNL::SlidesAndLaddersInstanceCustomData>();
    std::shared_ptr<SNL::SlidesAndLaddersMetaData> meta = std::make_shared<SNL::SlidesAndLaddersMetaData>();
};

class SlidesAndLaddersRewardFlowTest : public ::testing::Test {
protected:
    // The localisation runtime is static state, so it is set here for the test and cleared in the
    // destructor. The bracketing runtime makes localised text recognisable in the recorded gift.
    SlidesAndLaddersRewardFlowTest() {
        config->value->LevelRewards = {Item("Coin", 30)};
        config->value->SlidesRewards = {Item("Life", 1)};
        handler->meta->Rewards = {Item("Coin", 100)};
        VantrelModules::Localization::L::SetRuntime(std::make_shared<test_support::BracketLocalization>());
    }
    // Without this the next test in the process would still find this fixture's runtime.
    ~SlidesAndLaddersRewardFlowTest() override { VantrelModules::Localization::L::SetRuntime(nullptr); }
    // Builds a new set on each call, so a test can remove a part from its copy without touching
    // the fixture.
    SNL::SlidesAndLaddersRewardsParts Parts() {
        SNL::SlidesAndLaddersRewardsParts parts;
        parts.handler = handler;
        parts.levelDatabase = map;
        parts.config = config;
        parts.inventory = inventory;
        parts.rewardFlow = flow;
        return parts;
    }
    // Unlike a run to the end, this accepts a fiber that is still waiting after the given steps,
    // which is what a payout does while its gift is unopened.
    static void Steps(Fibers::Fiber& fiber, int steps) {
        for (int i = 0; i < steps && !fiber.IsTerminated(); ++i) fiber.Step();
    }

    engine::Engine engine;  // the draws' random source
    std::shared_ptr<Gifts> gifts = std::make_shared<Gifts>();
    std::shared_ptr<SNL::SlidesAndLaddersRewardFlow> flow = std::make_shared<SNL::SlidesAndLaddersRewardFlow>(gifts);
    std::shared_ptr<Handler> handler = std::make_shared<Handler>();
    std::shared_ptr<Held<SNL::SlidesAndLaddersConfig>> config = std::make_shared<Held<SNL::SlidesAndLaddersConfig>>();
    std::shared_ptr<FakeLevels> map = std::make_shared<FakeLevels>(levels::testing::MakeDatabase({}, "SlidesAndLadders"), std::set<int>{4, 9, 15});
    std::shared_ptr<RecordingInventory> inventory = std::make_shared<RecordingInventory>();
};

TEST_F(SlidesAndLaddersRewardFlowTest, EachPayoutIsABronzeGiftThatGrantsAndTheCallbackComesOnceItIsOpened) {
    SNL::SlidesAndLaddersRewardsFactory factory(Parts());
    const auto controller = factory.CreateRewardController();
    struct Case {
        const char* name;
        // Takes the callback as an argument so both kinds of payout fit one table. The chest case
        // ignores it, which is why its expected count is 0.
        std::function<Fibers::Coroutine(std::function<void()>)> payout;
        std::vector<ItemAmount> items;
        const char* analyticsId;
        int callbacks;  // the chest is paid without one
    };
    const Case cases[] = {
        {"the first chest", [&](std::function<void()>) { return controller->CheckForLevelRewards(4); }, {Item("Coin", 30)}, "snlChestReward1", 0},
        {"the final chest", [&](std::function<void()> appeared) { return controller->AddFeatureRewardsToInventory(std::move(appeared)); },
         {Item("Coin", 100)}, "snlFinalChestReward", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gifts->given.clear();
        // Closes the flag again after the previous case opened it; otherwise the second payout
        // would finish before the waiting checks.
        gifts->opened = false;
        int appeared = 0;
        // The callback writes to a local by reference, so the counter is declared before the fiber
        // and outlives it.
        Fibers::Fiber fiber(c.payout([&appeared] { ++appeared; }), Fibers::FiberBucket::Manual);
        Steps(fiber, 5);
        ASSERT_EQ(gifts->given.size(), 1u);
        EXPECT_EQ(gifts->given[0].items, c.items);
        // The brackets show that title and text both went through localisation, while the tier and
        // the analytics id did not.
        EXPECT_EQ(gifts->given[0].entry, std::string("[Slides N' Ladders] | [Protect your heart, acknowledge what it's feline!] | no tap | BRONZE | ") +
                                             c.analyticsId);
        EXPECT_FALSE(fiber.IsTerminated()) << "the payout waits for the gift";
        // Checked before the gift opens: a callback run when the gift appears, and not when it is
        // gone, would fail here.
        EXPECT_EQ(appeared, 0);
        gifts->opened = true;
        Steps(fiber, 5);
        EXPECT_TRUE(fiber.IsTerminated());
        EXPECT_EQ(appeared, c.callbacks);
    }
    EXPECT_TRUE(inventory->granted.empty()) << "the gift grants, not the inventory port";
    // The first case claims level 4 and the final chest adds no claim, so the list holds one entry
    // after both.
    EXPECT_EQ(handler->data->RewardsClaimed, std::vector<std::int32_t>{4});
}

TEST_F(SlidesAndLaddersRewardFlowTest, NothingToPayShowsNoGiftButStillGivesTheCallback) {
    SNL::SlidesAndLaddersRewardsFactory factory(Parts());
    const auto controller = factory.CreateRewardController();
    // The pool is emptied after the factory and controller exist, and the payout still sees the
    // change because the handler is asked for its meta later.
    handler->meta->Rewards.clear();
    int appeared = 0;
    Fibers::Fiber fiber(controller->AddFeatureRewardsToInventory([&appeared] { ++appeared; }), Fibers::FiberBucket::Manual);
    Steps(fiber, 5);
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_TRUE(gifts->given.empty());
    // A caller that waits for the callback would be stuck if an empty payout skipped it.
    EXPECT_EQ(appeared, 1);
}

// Two products from one factory must behave as views of one record: a claim or an added reward
// made through one is visible through the other.
TEST_F(SlidesAndLaddersRewardFlowTest, TheFactorysProductsReadTheActiveInstanceAndAgree) {
    SNL::SlidesAndLaddersRewardsFactory factory(Parts());
    const auto first = factory.GetRewards();
    const auto second = factory.GetRewards();
    first->ClaimLevelRewardAtIndex(9);
    EXPECT_TRUE(second->HasClaimedLevelRewardAtIndex(9));
    // Level 9 does have a treasure in the fake map; the claim alone makes its chest invalid. After
    // the swap below it is valid again.
    EXPECT_FALSE(second->LevelHasValidChest(9));
    // A new instance replaces the record: nothing of the old one is cached.
    handler->data = std::make_shared<SNL::SlidesAndLaddersInstanceCustomData>();
    EXPECT_FALSE(first->HasClaimedLevelRewardAtIndex(9));
    EXPECT_TRUE(second->LevelHasValidChest(9));
    std::vector<ItemAmount> slide{Item("Life", 1)};
    second->AddChestRewards(slide);
    // Rewards added from slides come before those of the meta data, so Life precedes Coin in the
    // expected order.
    EXPECT_EQ(first->GetFeatureRewards(), (std::vector<ItemAmount>{Item("Life", 1), Item("Coin", 100)}));
}

TEST_F(SlidesAndLaddersRewardFlowTest, TheFactoryNamesTheFirstMissingPart) {
    // Each entry pairs the exact exception text with a function that clears that part.
    const std::vector<std::pair<std::string, std::function<void(SNL::SlidesAndLaddersRewardsParts&)>>> cases = {
        {"handler", [](auto& parts) { parts.handler.reset(); }},
        {"levelDatabase", [](auto& parts) { parts.levelDatabase = nullptr; }},
        {"config", [](auto& parts) { parts.config = nullptr; }},
        {"inventory", [](auto& parts) { parts.inventory = nullptr; }},
        {"rewardFlow", [](auto& parts) { parts.rewardFlow = nullptr; }},
    };
    for (const auto& [name, remove] : cases) {
        SCOPED_TRACE(name);
        // Starts from a full set in each round, so one part alone is missing and the message can
        // be tied to it.
        SNL::SlidesAndLaddersRewardsParts parts = Parts();
        remove(parts);
        try {
            SNL::SlidesAndLaddersRewardsFactory factory(std::move(parts));
            // Reached when the constructor accepts the incomplete set. An exception of another
            // type would pass the catch below and fail the test as well.
            ADD_FAILURE() << "built without " << name;
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()), name);
        }
    }
    // The flow itself refuses a null gift presenter at construction, not at the first payout.
    EXPECT_THROW(SNL::SlidesAndLaddersRewardFlow(nullptr), std::invalid_argument);
}

}  // namespace snl_reward_flow_test
