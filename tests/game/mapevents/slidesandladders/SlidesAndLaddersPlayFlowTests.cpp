// One event level through a driven core play flow: the outcome written at the start and at the
// end, the session kept for the map, and the context the level is played in.
#include "tests/game/mapevents/slidesandladders/SlidesAndLaddersFakes.h"

#include "core/fibers/Fiber.h"
#include "game/mapevents/slidesandladders/levels/SlidesAndLaddersPlayFlow.h"
#include "services/localisation/L.h"
#include "tests/game/flow/HookOnlyFlow.h"
#include "tests/game/flow/analytics/AttemptFakes.h"
#include "tests/support/BracketLocalization.h"

namespace snl_playflow_test {

using namespace snl_test;
namespace lp = VantrelModules::PuzzleCore::LevelPlaying;

// Plays the attempt it is given (none: the player left at the start view) and notes the result
// state the progression held while the attempt ran.
class DrivenFlow final : public flow_fakes::HookOnlyFlow {
public:
    Fibers::Coroutine Run() override { return Play(this); }
    lp::AttemptPtr FinalLevelAttempt() const override { return played; }
    // Without an attempt the flow ends before the start hooks run and played stays null. With one,
    // it waits for the hooks to finish, reads the state they left behind and only then offers the
    // attempt as the final one.
    static Fibers::Coroutine Play(DrivenFlow* self) {
        if (!self->attempt) co_return;
        auto started = self->levelStarted.InvokeAll(self->attempt);
        co_yield std::move(started);
        self->stateDuringAttempt = self->progression->GetResultState();
        self->played = self->attempt;
    }
    lp::AttemptPtr attempt, played;
    std::shared_ptr<SNL::ISlidesAndLaddersFeatureProgression> progression;
    SNL::ResultState stateDuringAttempt = SNL::ResultState::None;
};

class DrivenFactory final : public lp::IPlayFlowFactory {
public:
    // Returns the one flow made with the factory, so a test can set its attempt before the run and
    // read what it noted afterwards.
    std::shared_ptr<lp::ICorePlayFlow> CreateCorePlayFlow(const levels::LevelProxy& proxy, std::shared_ptr<lp::IPlayFlowContext> context) override {
        flow->proxy = proxy;
        this->context = context;
        return flow;
    }
    std::shared_ptr<DrivenFlow> flow = std::make_shared<DrivenFlow>();
    // Weakly: the event's flow holds this factory, and a real factory keeps no context.
    std::weak_ptr<lp::IPlayFlowContext> context;
};

TEST(SlidesAndLaddersPlayFlowTest, TheOutcomeIsALossFromTheStartAndTheAttemptsResultAtTheEnd) {
    struct Case {
        const char* what;
        bool attempt;
        lp::LevelEndState end;
        SNL::ResultState result;
    };
    // The state goes to Failed at the start and is replaced at the end. An undetermined end
    // becomes None, so leaving before the first move takes the loss back and the level can be
    // entered again without moving the avatar.
    const Case cases[] = {
        {"played and failed", true, lp::LevelEndState::Failed, SNL::ResultState::Failed},
        {"completed", true, lp::LevelEndState::Completed, SNL::ResultState::Completed},
        {"left before the first move", true, lp::LevelEndState::Undetermined, SNL::ResultState::None},
        {"left at the start view", false, lp::LevelEndState::Undetermined, SNL::ResultState::None},
    };
    auto database = levels::testing::MakeDatabase({levels::testing::LevelEntryStub("S/a.asset", 1), levels::testing::LevelEntryStub("S/b.asset", 2)},
                                                  "SlidesAndLadders");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto data = std::make_shared<Held<SNL::SlidesAndLaddersInstanceCustomData>>();
        // Starts from a state that none of the cases expects, so even the None of the last row has
        // to be written by the flow.
        data->value->State = SNL::ResultState::WheelSpin;
        auto progression = std::make_shared<SNL::SlidesAndLaddersFeatureProgression>(data, nullptr, nullptr);
        auto factory = std::make_shared<DrivenFactory>();
        factory->flow->progression = progression;
        auto attempt = std::make_shared<flow_analytics_test::SetAttempt>();
        attempt->endState = c.end;
        attempt->runner->id = "session-7";
        if (c.attempt) factory->flow->attempt = attempt;
        auto flow = std::make_shared<SNL::SlidesAndLaddersPlayFlow>(factory, levels::LevelProxy(*database, std::vector<int>{1}), progression);

        Fibers::Fiber fiber(flow->Run(), Fibers::FiberBucket::Manual);
        // The fiber is stepped by hand, and the limit of 20 turns a flow that never finishes into
        // a failed assertion instead of a hang.
        for (int i = 0; i < 20 && !fiber.IsTerminated(); ++i) fiber.Step();
        ASSERT_TRUE(fiber.IsTerminated());
        // The event's flow passes itself as the context of the core flow. The factory holds it
        // weakly, so lock() succeeds only because flow is still alive here.
        EXPECT_EQ(factory->context.lock(), flow);
        EXPECT_EQ(factory->flow->proxy.Index(), 1);
        if (c.attempt) {
            EXPECT_EQ(factory->flow->stateDuringAttempt, SNL::ResultState::Failed) << "a kill mid-level counts as a loss";
            EXPECT_EQ(flow->PlayedLevelSessionId(), std::optional<std::string>("session-7"));
            // The level played is at index 1 and carries the number 2, and the flow reports 1.
            // Without an attempt the number is 0 and there is no session id, so the map can tell
            // that nothing was played.
            EXPECT_EQ(flow->PlayedLevelNumber(), 1);
        } else {
            EXPECT_FALSE(flow->PlayedLevelSessionId());
            EXPECT_EQ(flow->PlayedLevelNumber(), 0);
        }
        EXPECT_EQ(data->value->State, c.result);
    }
}

TEST(SlidesAndLaddersPlayFlowTest, TheLevelCostsALifeOffersNoRetryAndKeepsTheChoiceAtExit) {
    VantrelModules::Localization::L::SetRuntime(std::make_shared<test_support::BracketLocalization>());
    levels::testing::LevelDataRun run;
    auto database = run.Add(levels::testing::MakeDatabase(
        {levels::testing::LevelEntryStub("S/a.asset", 4), levels::testing::LevelEntryStub("S/b.asset", 5)}, "SlidesAndLadders"));
    // Neither a factory nor a progression is passed: the flow is not run here, and the answers
    // below come from the level and the event's fixed rules.
    SNL::SlidesAndLaddersPlayFlow flow(nullptr, levels::LevelProxy(*database, std::vector<int>{1}), nullptr);
    EXPECT_TRUE(flow.ConsumesNormalLives());
    EXPECT_FALSE(flow.AllowRetries());
    EXPECT_FALSE(flow.SkipLevelStartView());
    EXPECT_EQ(flow.NextDotIndexToOpen(), 0);
    // Level 5 reads 4: the event's own numbering, kept as it is.
    EXPECT_EQ(flow.GetLevelDescriptionForEndUser(), "[Level 4]");
    // Starts as Exit and must still be Exit at the end, because the event has no victory screen of
    // its own that would choose something else.
    Fibers::EnumeratorResult<lp::PostLevelPlayedAction> chosen(lp::PostLevelPlayedAction::Exit);
    Fibers::Fiber fiber(flow.ShowVictoryScreenAndChooseAction(nullptr, chosen), Fibers::FiberBucket::Manual);
    // The first step returns true because the coroutine has yielded for a frame; the second lets
    // it run to its end.
    EXPECT_TRUE(fiber.Step()) << "one frame";
    fiber.Step();
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_EQ(static_cast<lp::PostLevelPlayedAction>(chosen), lp::PostLevelPlayedAction::Exit);
    VantrelModules::Localization::L::SetRuntime(nullptr);
}

}  // namespace snl_playflow_test
