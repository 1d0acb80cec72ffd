// The prize presentations: the default flow's input block around the info view, and the game's
// gift with its title, text, tier and tag.
#include "game/tournaments/ranked/rewards/TournamentRewardFlows.h"

#include "core/fibers/Fiber.h"
#include "services/localisation/L.h"
#include "tests/game/tournaments/TournamentStubs.h"
#include "tests/support/BracketLocalization.h"
#include "ui/toolkit/elements/camera/UICamera.h"

#include <gtest/gtest.h>

namespace tournament_reward_flows_test {

namespace T = VantrelModules::Tournament;
using tournament_stubs::StubTournament;

// Stands in for the real info view and writes down what the flow hands it. It also samples the
// input block on each animation frame, so a test can tell after the run whether input was off the
// whole time.
class RecordingInfoView final : public T::ITournamentInfoView {
public:
    void Initialize(std::shared_ptr<T::ITournament> tournament, T::TournamentRank rank) override {
        initialized = tournament;
        initializedRank = rank;
    }
    Fibers::Coroutine AnimateAvatar(int prizeTier) override {
        animatedTier = prizeTier;
        // Each yield gives one step back to the fiber, so animationFrames sets how many steps the
        // flow spends here. Three is enough for a full run; a test that ends the flow midway
        // raises it.
        for (int i = 0; i < animationFrames; ++i) {
            // Latches to false: one frame with input enabled is remembered even if later frames
            // have it off. It also stays true when no frame runs, so read it together with
            // animatedTier.
            inputOffDuringAnimation = inputOffDuringAnimation && OmbrelUI::UICamera::InputDisabled();
            co_yield nullptr;
        }
    }
    void Close(int result) override { closes.push_back(result); }

    int animationFrames = 3;
    std::shared_ptr<T::ITournament> initialized;
    T::TournamentRank initializedRank = T::TournamentRank::None;
    // Empty until the animation starts, which keeps a passed tier of -1 apart from a call that
    // never came.
    std::optional<int> animatedTier;
    bool inputOffDuringAnimation = true;
    // A list rather than a flag, so a second close or a wrong result value shows up in the
    // comparison with {0}.
    std::vector<int> closes;
};

// Returns the same view on every call, so a test can set it up before the run and read it
// afterwards.
class Shower final : public T::ITournamentInfoViewShower {
public:
    std::shared_ptr<T::ITournamentInfoView> ShowInfoView() override {
        ++shown;
        return view;
    }
    std::shared_ptr<RecordingInfoView> view = std::make_shared<RecordingInfoView>();
    int shown = 0;
};

class RecordingGift final : public T::IPrizeGift {
public:
    struct Call {
        std::vector<economy::ItemAmount> rewards;
        std::string title, text;
        bool tapToOpen = true;
        rewards::GiftRewardTier tier = rewards::GiftRewardTier::DEFAULT;
        std::string tag;
    };
    Fibers::Coroutine GivePresent(std::vector<economy::ItemAmount> items, std::string title, std::string text, bool tapToOpen,
                                  rewards::GiftRewardTier tier, std::string tag) override {
        // Fills Call in the order of its fields. Title and text are both strings, so swapping them
        // here or in the struct would still compile.
        calls.push_back({std::move(items), std::move(title), std::move(text), tapToOpen, tier, std::move(tag)});
        co_yield nullptr;
        // Reached only when the coroutine is stepped past its yield, so the flag shows that the
        // flow waited for the gift instead of just starting it.
        ended = true;
    }
    std::vector<Call> calls;
    bool ended = false;
};

class RewardFlowsTest : public ::testing::Test {
protected:
    // The localisation runtime is static, so it is set for each test and removed in the
    // destructor. With this one, looked-up text appears in square brackets.
    RewardFlowsTest() { VantrelModules::Localization::L::SetRuntime(std::make_shared<test_support::BracketLocalization>()); }
    // Input blocks are counted and shared by the whole process. Enabling until none is left keeps
    // a test that stopped at a failed assertion from leaving input off for the next one.
    ~RewardFlowsTest() override {
        while (OmbrelUI::UICamera::InputDisabled()) OmbrelUI::UICamera::EnableInput();
        VantrelModules::Localization::L::SetRuntime(nullptr);
    }
    // The cap of 100 steps turns a flow that never ends into a failure instead of a hang. The
    // assertion leaves only this helper, so the calling test carries on.
    static void RunToEnd(Fibers::Fiber& fiber) {
        for (int i = 0; i < 100 && !fiber.IsTerminated(); ++i) fiber.Step();
        ASSERT_TRUE(fiber.IsTerminated());
    }
    std::shared_ptr<StubTournament> tournament = std::make_shared<StubTournament>();
};

TEST_F(RewardFlowsTest, DefaultFlowKeepsInputOffUntilTheInfoViewClosesAndPassesTheTierOnUnchanged) {
    // The tier -1 is in the list to show that the flow neither clamps nor rejects it.
    for (const int tier : {2, -1}) {
        auto shower = std::make_shared<Shower>();
        T::TournamentDefaultRewardFlow flow(shower);
        Fibers::Fiber fiber(flow.Run({}, tournament, T::TournamentRank::Silver, tier), Fibers::FiberBucket::Manual);
        // One step takes the flow only to its first yield, so input has to be off before any
        // animation frame has passed.
        fiber.Step();
        EXPECT_TRUE(OmbrelUI::UICamera::InputDisabled());
        RunToEnd(fiber);
        EXPECT_EQ(shower->view->animatedTier, tier);
        EXPECT_TRUE(shower->view->inputOffDuringAnimation);
        EXPECT_EQ(shower->view->initialized, tournament);
        EXPECT_EQ(shower->view->initializedRank, T::TournamentRank::Silver);
        EXPECT_EQ(shower->view->closes, std::vector<int>{0});
        EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled()) << tier;
        // Enabled exactly once: one further disable is not cancelled by a second enable.
        OmbrelUI::UICamera::DisableInput();
        EXPECT_TRUE(OmbrelUI::UICamera::InputDisabled());
        // Takes back the extra disable, so the next tier starts with no block left.
        OmbrelUI::UICamera::EnableInput();
    }
}

TEST_F(RewardFlowsTest, DefaultFlowEndedEarlyGivesInputBackOnce) {
    auto shower = std::make_shared<Shower>();
    // Fifty frames outlast the two steps below, so Terminate meets the flow in the middle of its
    // animation.
    shower->view->animationFrames = 50;
    OmbrelUI::UICamera::DisableInput();  // someone else's block, which must stay
    {
        T::TournamentDefaultRewardFlow flow(shower);
        Fibers::Fiber fiber(flow.Run({}, tournament, T::TournamentRank::Bronze, 0), Fibers::FiberBucket::Manual);
        fiber.Step();
        fiber.Step();
        fiber.Terminate();
    }
    // The code after the animation never ran, so the view was not closed; the flow's own input
    // block must be released all the same.
    EXPECT_TRUE(shower->view->closes.empty());
    EXPECT_TRUE(OmbrelUI::UICamera::InputDisabled());
    // A single enable has to clear the block set at the top. If the flow had kept its own, the
    // count would still be one and input would stay off.
    OmbrelUI::UICamera::EnableInput();
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled());
}

TEST_F(RewardFlowsTest, GameFlowPresentsTheBandAsATournamentGiftNamingThePosition) {
    struct Case {
        T::TournamentRank rank;
        rewards::GiftRewardTier tier;
    };
    // Rank None has no tier of its own and is expected to fall back to BRONZE.
    for (const Case& c : {Case{T::TournamentRank::Gold, rewards::GiftRewardTier::GOLD}, Case{T::TournamentRank::Silver, rewards::GiftRewardTier::SILVER},
                          Case{T::TournamentRank::Bronze, rewards::GiftRewardTier::BRONZE}, Case{T::TournamentRank::None, rewards::GiftRewardTier::BRONZE}}) {
        auto gift = std::make_shared<RecordingGift>();
        // The overall position is what the text names, as "Rank 7"; the prize tier 3 passed to Run
        // below is a different number and must not appear there.
        tournament->cloud->myOverall.position = 7;
        T::TournamentPrizeConfig prize;
        prize.Rewards = {{"Coin", 500}, {"TicketSilver", 2}};
        T::TournamentRewardFlow flow(gift);
        Fibers::Fiber fiber(flow.Run(prize, tournament, c.rank, 3), Fibers::FiberBucket::Manual);
        RunToEnd(fiber);
        ASSERT_EQ(gift->calls.size(), 1u);
        EXPECT_TRUE(gift->ended);
        const RecordingGift::Call& call = gift->calls[0];
        EXPECT_EQ(call.rewards.size(), 2u);
        EXPECT_EQ(call.rewards[1].ItemId, "TicketSilver");
        EXPECT_EQ(call.title, "[Tournament]");
        EXPECT_EQ(call.text, "[Congratulations on getting\nto Rank 7!]");
        EXPECT_FALSE(call.tapToOpen);
        EXPECT_EQ(call.tier, c.tier) << static_cast<int>(c.rank);
        EXPECT_EQ(call.tag, "");
    }
}

}  // namespace tournament_reward_flows_test
