// A core play flow that plays scripted attempts, and the attempts with their scores.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/flow/api/ICorePlayFlow.h"
#include "game/flow/api/ILevelAttempt.h"
#include "game/flow/api/IPlayLevel.h"
#include "game/screens/flows/hooks/HookList.h"

namespace tournament_flows_test {

namespace LP = VantrelModules::PuzzleCore::LevelPlaying;

// Carries one scripted score; the other figures are constants. GoalAmountsLeft hands out a
// reference to the goals member, so what a caller writes there stays for the next reader of the
// same stats.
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
    // Completed even in the stats of a losing attempt, and SetEndState drops its argument. The
    // outcome has to be read from the Attempt, through Completed or FinalEndState.
    LP::LevelEndState EndState() const override { return LP::LevelEndState::Completed; }
    void SetEndState(LP::LevelEndState) override {}
    std::int32_t GetMovesAddedBySource(std::string_view) const override { return 0; }
    int score;
    std::map<std::string, std::int32_t> goals;
    std::vector<LP::LevelReward> rewards;
};

// An attempt whose outcome is settled at construction: Run does no work, and the answers about
// winning and losing are derived from the one completed flag, so they can't contradict each other.
class Attempt final : public LP::ILevelAttempt {
public:
    Attempt(bool completed, int score) : completed(completed), stats(std::make_shared<ScoreStats>(score)) {}
    Fibers::Coroutine Run() override { co_return; }
    void OnExit() override {}
    // Null, as is GameImplementation below, so this fake suits code that takes the outcome from
    // the attempt and its stats and doesn't reach into a running session.
    std::shared_ptr<LP::ILevelSessionRunner> LevelSession() const override { return nullptr; }
    const levels::LevelProxy& LevelProxy() const override { return level; }
    std::shared_ptr<LP::IPlayLevel> GameImplementation() const override { return nullptr; }
    bool WasCompletedBefore() const override { return false; }
    LP::LevelEndState FinalEndState() const override { return completed ? LP::LevelEndState::Completed : LP::LevelEndState::Failed; }
    double SecondsPlayed() const override { return 1.0; }
    std::shared_ptr<LP::ILevelSessionStats> Stats() const override { return stats; }
    bool Completed() const override { return completed; }
    // Together with WasCompletedBefore being false, a scripted win counts as a first win, even
    // when the same dot is played again.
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
    // Fill this before Run is stepped and leave it alone until Run ends: the loop keeps iterators
    // into the vector across its yields, and adding an attempt could invalidate them.
    std::vector<std::shared_ptr<Attempt>> attempts;
    Fibers::Coroutine Run() override {
        for (const auto& attempt : attempts) {
            // Set before the hook runs, so a handler that asks for FinalLevelAttempt gets the
            // attempt that has just ended. After a script of lose, lose, win it stays on the win.
            final = attempt;
            // The handlers' coroutine is handed to the fiber here. This is the one hook Run
            // invokes; handlers added to the started, continued, dismissed or results hooks are
            // accepted but not called.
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
    // Started and ended share one event, which nothing in this class raises. Raising it from a
    // test would reach the subscribers of both.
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
    // Null until Run has taken its first attempt, and still null after a run with an empty script.
    LP::AttemptPtr FinalLevelAttempt() const override { return final; }
    // Read from the script and not from what has run: an empty list answers true even before Run,
    // and a single lost attempt answers false.
    bool CancelledAtFirstBoosterSelection() const override { return attempts.empty(); }
    std::shared_ptr<LP::IPlayLevel> GameImplementation() const override { return nullptr; }
    std::shared_ptr<LP::IPlayFlowContext> PlayFlowContext() const override { return nullptr; }
    Fibers::Coroutine EnsureGameScreen() override { co_return; }

    levels::LevelProxy level;
    LP::AttemptPtr final;
    engine::Event<LP::SessionPtr> sessions;
    engine::Event<> ended;
    screens::HookList<levels::LevelProxy, bool> startHook;
    // Both lists have the type AttemptHookList refers to, so mixing them up would compile; Run
    // depends on LevelEndedHook returning endedHook.
    screens::HookList<LP::AttemptPtr> startedHook, endedHook;
    screens::BreakableHookList<LP::AttemptPtr> dismissedHook;
    screens::HookList<LP::AttemptPtr, LP::KeepPlayingResult> continuedHook;
    screens::HookList<std::shared_ptr<LP::ICorePlayFlow>, LP::PostLevelPlayedAction> resultsHook;
    screens::HookList<LP::SessionPtr> outOfLivesHook;
};

}  // namespace tournament_flows_test
