// The tournament level's play flow over a scripted core play flow (what it stores, which dot it
// names, the lives it uses), and the unlock popup over the shipped unlocked view.
#include "game/tournaments/map/flows/TournamentFlows.h"

#include "engine/rendering/RenderingRegistration.h"
#include "game/screens/rewards/InventorySystemBuilder.h"
#include "game/screens/widgets/RegisterGameWidgetsTypes.h"
#include "game/tournaments/map/TournamentScreenServices.h"
#include "game/tournaments/views/messages/GameTournamentMessageViews.h"
#include "game/tournaments/views/messages/TournamentMessageViews.h"
#include "services/economy/ports/InMemoryInventory.h"
#include "services/localisation/L.h"
#include "tests/game/tournaments/TournamentStubs.h"
#include "tests/support/BracketLocalization.h"
#include "tests/ui/toolkit/ViewTestSupport.h"
#include "ui/toolkit/views/UIProjectSettings.h"

#include <gtest/gtest.h>

namespace tournament_flows_test {

namespace T = VantrelModules::Tournament;
namespace LP = VantrelModules::PuzzleCore::LevelPlaying;
using T::TournamentRank;

// Six dots; the test sets the highest unlocked one and counts the lives used.
class FlowTournament : public tournament_stubs::StubTournament {
public:
    int highestUnlockedLevel = 0;
    int livesUsed = 0;
    int GetHighestUnlockedLevel() const override { return highestUnlockedLevel; }
    int GetNextLevel(int dotId) const override { return dotId < 5 ? dotId + 1 : -1; }
    void UseLife() override { ++livesUsed; }
    bool GetPersistedTournamentUnlocked() const override { return unlockedFlag; }
    void SetPersistedTournamentUnlocked() override {
        unlockedFlag = true;
        ++saves;
    }
    bool unlockedFlag = false;
    int saves = 0;
};

class ScoreStats final : public LP::ILevelSessionStats {
public:
    explicit ScoreStats(int score) : score(score) {}
    std::string LevelGuid() const override { return {}; }
    void SetLevelGuid(std::string) override {}
    std::int32_t Score() const override { return score; }
    std::int32_t Stars() const override { return 0; }
    std::int32_t IngameBoostersUsed() const override { return 0; }
    std::int32_t PresentsCollected() const override { return 0; }
    bool FreebiePaid() const override { return false; }
    bool FreebieVideoWatched() const override { return false; }
    std::string FreebieType() const override { return {}; }
    std::int32_t MovesLeftBeforeAftermath() const override { return 0; }
    std::int32_t MovesUsed() const override { return 1; }
    std::int32_t GoalPiecesCollected() const override { return 0; }
    std::int32_t Shuffles() const override { return 0; }
    std::int32_t DeadMoves() const override { return 0; }
    std::map<std::string, std::int32_t>& GoalAmountsLeft() override { return goals; }
    const std::vector<LP::LevelReward>& RewardsCollected() const override { return rewards; }
    LP::LevelEndState EndState() const override { return LP::LevelEndState::Completed; }
    void SetEndState(LP::LevelEndState) override {}
    std::int32_t GetMovesAddedBySource(std::string_view) const override { return 0; }
    int score;
    std::map<std::string, std::int32_t> goals;
    std::vector<LP::LevelReward> rewards;
};

class Attempt final : public LP::ILevelAttempt {
public:
    Attempt(bool completed, int score) : completed(completed), stats(std::make_shared<ScoreStats>(score)) {}
    Fibers::Coroutine Run() override { co_return; }
    void OnExit() override {}
    std::shared_ptr<LP::ILevelSessionRunner> LevelSession() const override { return nullptr; }
    const levels::LevelProxy& LevelProxy() const override { return level; }
    std::shared_ptr<LP::IPlayLevel> GameImplementation() const override { return nullptr; }
    bool WasCompletedBefore() const override { return false; }
    LP::LevelEndState FinalEndState() const override { return completed ? LP::LevelEndState::Completed : LP::LevelEndState::Failed; }
    double SecondsPlayed() const override { return 1.0; }
    std::shared_ptr<LP::ILevelSessionStats> Stats() const override { return stats; }
    bool Completed() const override { return completed; }
    bool WasCompletedForTheFirstTime() const override { return completed; }
    bool DidPlayAndFail() const override { return !completed; }
    std::int32_t LevelSeed() const override { return 1; }
    std::int32_t GetNumberOfContinuesUsedByContext(std::string_view) const override { return 0; }
    bool completed;
    std::shared_ptr<LP::ILevelSessionStats> stats;
    levels::LevelProxy level;
};

// Plays the scripted attempts in order, running the level-ended hook after each; no attempts is a
// cancel at the first booster selection.
class ScriptedCorePlayFlow final : public LP::ICorePlayFlow {
public:
    std::vector<std::shared_ptr<Attempt>> attempts;
    Fibers::Coroutine Run() override {
        for (const auto& attempt : attempts) {
            final = attempt;
            co_yield endedHook.InvokeAll(attempt);
        }
    }
    void OnExit() override {}
    Fibers::Coroutine ScreenAcquired() override { co_return; }
    void ScreenLost() override {}
    void ScreenReady() override {}
    Fibers::Coroutine AttemptStarted(std::shared_ptr<LP::ILevelAttempt>) override { co_return; }
    Fibers::Coroutine AttemptEnded(std::shared_ptr<LP::ILevelAttempt>) override { co_return; }
    Fibers::Coroutine AttemptContinued(std::shared_ptr<LP::ILevelAttempt>, LP::KeepPlayingResult) override { co_return; }
    Fibers::Coroutine ContinueDismissed(std::shared_ptr<LP::ILevelAttempt>, Fibers::EnumeratorResult<LP::KeepPlayingResult>) override { co_return; }
    engine::EventView<LP::SessionPtr> LevelSessionStarted() override { return sessions; }
    engine::EventView<LP::SessionPtr> LevelSessionEnded() override { return sessions; }
    engine::EventView<> PlayFlowEnded() override { return ended; }
    LP::StartViewInitializedHookList& StartViewInitializedHook() override { return startHook; }
    LP::AttemptHookList& LevelStartedHook() override { return startedHook; }
    LP::ContinueDismissedHookList& ContinueDismissedHook() override { return dismissedHook; }
    LP::LevelContinuedHookList& LevelContinuedHook() override { return continuedHook; }
    LP::AttemptHookList& LevelEndedHook() override { return endedHook; }
    LP::ResultsShownHookList& ResultsShownHook() override { return resultsHook; }
    LP::UserDismissedOutOfLivesHookList& UserDismissedOutOfLives() override { return outOfLivesHook; }
    const levels::LevelProxy& LevelProxy() const override { return level; }
    LP::PostLevelPlayedAction FinalPostLevelAction() const override { return LP::PostLevelPlayedAction::Exit; }
    LP::AttemptPtr FinalLevelAttempt() const override { return final; }
    bool CancelledAtFirstBoosterSelection() const override { return attempts.empty(); }
    std::shared_ptr<LP::IPlayLevel> GameImplementation() const override { return nullptr; }
    std::shared_ptr<LP::IPlayFlowContext> PlayFlowContext() const override { return nullptr; }
    Fibers::Coroutine EnsureGameScreen() override { co_return; }

    levels::LevelProxy level;
    LP::AttemptPtr final;
    engine::Event<LP::SessionPtr> sessions;
    engine::Event<> ended;
    screens::HookList<levels::LevelProxy, bool> startHook;
    screens::HookList<LP::AttemptPtr> startedHook, endedHook;
    screens::BreakableHookList<LP::AttemptPtr> dismissedHook;
    screens::HookList<LP::AttemptPtr, LP::KeepPlayingResult> continuedHook;
    screens::HookList<std::shared_ptr<LP::ICorePlayFlow>, LP::PostLevelPlayedAction> resultsHook;
    screens::HookList<LP::SessionPtr> outOfLivesHook;
};

class ScriptedFactory final : public LP::IPlayFlowFactory {
public:
    std::vector<std::shared_ptr<Attempt>> next;
    std::shared_ptr<LP::IPlayFlowContext> context;
    std::shared_ptr<LP::ICorePlayFlow> CreateCorePlayFlow(const levels::LevelProxy&, std::shared_ptr<LP::IPlayFlowContext> playFlowContext) override {
        context = playFlowContext;
        auto flow = std::make_shared<ScriptedCorePlayFlow>();
        flow->attempts = next;
        return flow;
    }
};

void RunToEnd(Fibers::Coroutine code) {
    Fibers::Fiber fiber(std::move(code), Fibers::FiberBucket::Manual);
    for (int i = 0; i < 1000 && !fiber.IsTerminated(); ++i) fiber.Step();
    ASSERT_TRUE(fiber.IsTerminated());
}

TEST(TournamentPlayFlowTest, EachEndOfALevelStoresWhatItWonAndNamesTheDotToOpenNext) {
    // The map opens the named dot when it is 1 or more.
    const struct {
        const char* name;
        int dot;
        int highestUnlocked;
        std::vector<bool> attempts;  // completed?
        int nextDot;
        bool stored;
        int livesUsed;
    } cases[] = {
        {"winning dot 2", 2, 2, {true}, 3, true, 0},
        {"winning the last dot", 5, 5, {true}, -1, true, 0},
        {"losing on dot 0", 0, 0, {false}, 0, false, 1},
        {"losing on dot 3", 3, 3, {false}, 3, false, 1},
        {"losing a replay of dot 1 with dots 0 to 2 scored", 1, 3, {false}, 3, false, 1},
        {"winning a replay of dot 0", 0, 4, {true}, 1, true, 0},
        {"losing twice, then winning dot 1", 1, 1, {false, false, true}, 2, true, 2},
        {"closing the start view at the first booster selection", 2, 2, {}, 0, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto tournament = std::make_shared<FlowTournament>();
        tournament->highestUnlockedLevel = c.highestUnlocked;
        auto factory = std::make_shared<ScriptedFactory>();
        for (const bool completed : c.attempts) factory->next.push_back(std::make_shared<Attempt>(completed, 4200));
        auto flow = std::make_shared<T::TournamentPlayFlow>(c.dot, factory, tournament);
        RunToEnd(flow->Run());
        EXPECT_EQ(flow->NextDotIndexToOpen(), c.nextDot);
        EXPECT_EQ(tournament->PersistedUnsubmittedScore().has_value(), c.stored);
        if (c.stored) EXPECT_EQ(tournament->PersistedUnsubmittedScore()->Score, 4200);
        EXPECT_EQ(tournament->livesUsed, c.livesUsed);
        EXPECT_EQ(factory->context.get(), flow.get()) << "the flow is its core play flow's context";
    }
}

TEST(TournamentPlayFlowTest, ATournamentLevelUsesNoNormalLivesAllowsRetriesAndNamesItsDot) {
    auto flow = std::make_shared<T::TournamentPlayFlow>(3, std::make_shared<ScriptedFactory>(), std::make_shared<FlowTournament>());
    EXPECT_FALSE(flow->ConsumesNormalLives());
    EXPECT_TRUE(flow->AllowRetries());
    EXPECT_FALSE(flow->SkipLevelStartView());
    VantrelModules::Localization::L::SetRuntime(std::make_shared<test_support::BracketLocalization>());
    EXPECT_EQ(flow->GetLevelDescriptionForEndUser(), "[Level 4]") << "the dot counted from 1, in the translated text";
    VantrelModules::Localization::L::SetRuntime(nullptr);
}

// Counts the map flows it would push.
class CountingFactory final : public T::ITournamentControllerFactory {
public:
    int pushed = 0;
    std::shared_ptr<T::TournamentMapFlow> CreateAndPushMapFlow() override {
        ++pushed;
        return nullptr;
    }
};

class UnlockPopupTest : public toolkit_test::ViewsTest {
protected:
    UnlockPopupTest() {
        VantrelModules::Localization::L::SetRuntime(std::make_shared<test_support::BracketLocalization>());
        engine.application().dataPath = BUBBLES_DATA_DIR;
        engine::RegisterRenderingComponents(engine.registry());
        widgets::RegisterGameWidgetsComponents(engine.registry());
        rewards::RegisterGameRewardsComponents(engine.registry());
        T::RegisterTournamentMessageViews(engine.registry());
        Fablewick::Tournament::RegisterGameTournamentMessageViews(engine.registry());
        OmbrelUI::UIProjectSettings::SetInstance(nullptr);
        tournament->inventory = inventory;
        services->tournament = tournament;
        services->inventory = inventory;
        services->setup = tournament_stubs::ThreeRanks();
        Fablewick::Tournament::TournamentScreenServices::Set(services);
    }
    ~UnlockPopupTest() override {
        Fablewick::Tournament::TournamentScreenServices::Set(nullptr);
        VantrelModules::Localization::L::SetRuntime(nullptr);
        OmbrelUI::UIProjectSettings::SetInstance(nullptr);
    }
    // What one map visit's popup flow would run: each popup added, to its end.
    int RunPopups(T::TournamentPopup& popup) {
        placements::PopupFlow flow(nullptr);
        popup.TryShowPopup(-1, flow);
        int shown = 0;
        for (auto& coroutine : flow.GetPopups()) {
            ++shown;
            Fibers::Fiber fiber(std::move(coroutine), Fibers::FiberBucket::Update);
            for (int i = 0; i < 200 && !fiber.IsTerminated(); ++i) {
                engine.Step(0.05f);
                if (auto* view = manager->FindView<T::TournamentUnlockedView>(); view && i == 5) view->ContinueClicked();
            }
            EXPECT_TRUE(fiber.IsTerminated());
        }
        return shown;
    }

    std::shared_ptr<FlowTournament> tournament = std::make_shared<FlowTournament>();
    std::shared_ptr<economy::InMemoryInventory> inventory = std::make_shared<economy::InMemoryInventory>();
    std::shared_ptr<Fablewick::Tournament::TournamentScreenServices> services = std::make_shared<Fablewick::Tournament::TournamentScreenServices>();
};

TEST_F(UnlockPopupTest, ReachingBronzeShowsTheUnlockOnceGivesThreeBronzeTicketsAndOpensTheMap) {
    auto factory = std::make_shared<CountingFactory>();
    T::TournamentPopup popup(tournament, factory);
    tournament->highestUnlocked = TournamentRank::None;
    EXPECT_EQ(RunPopups(popup), 0) << "not before Bronze unlocks";

    tournament->highestUnlocked = TournamentRank::Bronze;
    EXPECT_EQ(RunPopups(popup), 1);
    EXPECT_EQ(inventory->GetAmount(economy::InventoryItem("TicketBronze")), 3);
    EXPECT_TRUE(tournament->unlockedFlag);
    EXPECT_EQ(tournament->saves, 1);
    EXPECT_EQ(factory->pushed, 1) << "lands on the tournament map";

    EXPECT_EQ(RunPopups(popup), 0) << "once per player";
    EXPECT_EQ(inventory->GetAmount(economy::InventoryItem("TicketBronze")), 3);
    EXPECT_EQ(factory->pushed, 1);
}

}  // namespace tournament_flows_test
