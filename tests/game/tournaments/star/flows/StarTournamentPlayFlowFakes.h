// A play flow of a main-map level or of any other kind, its attempts with their stars, a map's
// dots, and the side buttons area that announces the star tournament's button controller.
#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/map/core/MainLevelFlows.h"
#include "game/map/features/sidebuttons/SideMapButtonSystem.h"
#include "game/tournaments/star/flows/PlayFlowListener.h"
#include "game/tournaments/star/flows/StarTournamentFlows.h"
#include "tests/game/flow/HookOnlyFlow.h"

namespace startour_flows_test {

namespace lp = VantrelModules::PuzzleCore::LevelPlaying;
namespace SB = VantrelModules::SideMapButtons;
using engine::Vector3;

// A flow whose context the test chooses. The context is null until set, so set it before the flow
// is announced to listeners.
class ContextFlow final : public flow_fakes::HookOnlyFlow {
public:
    std::shared_ptr<lp::IPlayFlowContext> PlayFlowContext() const override { return context; }
    std::shared_ptr<lp::IPlayFlowContext> context;
};

namespace ST = VantrelModules::StarTournament;

// Only the stars vary. All other figures are fixed neutral values, so a test that passes with
// these stats does not depend on score, moves or boosters.
class StarStats final : public lp::ILevelSessionStats {
public:
    explicit StarStats(int stars) : stars(stars) {}
    std::string LevelGuid() const override { return "guid"; }
    // Ignored; LevelGuid keeps returning the same fixed text.
    void SetLevelGuid(std::string) override {}
    std::int32_t Score() const override { return 0; }
    std::int32_t Stars() const override { return stars; }
    std::int32_t IngameBoostersUsed() const override { return 0; }
    std::int32_t PresentsCollected() const override { return 0; }
    bool FreebiePaid() const override { return false; }
    bool FreebieVideoWatched() const override { return false; }
    std::string FreebieType() const override { return ""; }
    std::int32_t MovesLeftBeforeAftermath() const override { return 0; }
    std::int32_t MovesUsed() const override { return 0; }
    std::int32_t GoalPiecesCollected() const override { return 0; }
    std::int32_t Shuffles() const override { return 0; }
    std::int32_t DeadMoves() const override { return 0; }
    // The interface hands out a reference the caller may write to, so the map has to be a member
    // and keeps such changes.
    std::map<std::string, std::int32_t>& GoalAmountsLeft() override { return goals; }
    const std::vector<lp::LevelReward>& RewardsCollected() const override { return rewards; }
    // Stays Undetermined even for a completed level; the outcome is told by the attempt below, not
    // by its stats.
    lp::LevelEndState EndState() const override { return lp::LevelEndState::Undetermined; }
    void SetEndState(lp::LevelEndState) override {}
    std::int32_t GetMovesAddedBySource(std::string_view) const override { return 0; }

private:
    int stars;
    std::map<std::string, std::int32_t> goals;
    std::vector<lp::LevelReward> rewards;
};

// A finished attempt. Its end state, completion and failure all come from one flag, so they cannot
// contradict each other.
class Attempt final : public lp::ILevelAttempt {
public:
    // The level is a single index on the "Main" map. The stars are stored as given, even for a
    // lost level, so a test can check that losing is what keeps them from counting.
    Attempt(int levelIndex, bool completed, int stars) : proxy(levels::MapIdentifier("Main"), std::vector<int>{levelIndex}), completed(completed),
                                                           stats(std::make_shared<StarStats>(stars)) {}
    Fibers::Coroutine Run() override { return {}; }
    void OnExit() override {}
    // There is no session or game behind the attempt; code under test must work from the proxy,
    // the flags and the stats.
    std::shared_ptr<lp::ILevelSessionRunner> LevelSession() const override { return nullptr; }
    const levels::LevelProxy& LevelProxy() const override { return proxy; }
    std::shared_ptr<lp::IPlayLevel> GameImplementation() const override { return nullptr; }
    // Fixed to false, which fits the first-time answer below: a completed attempt is the first
    // completion of its level.
    bool WasCompletedBefore() const override { return false; }
    lp::LevelEndState FinalEndState() const override { return completed ? lp::LevelEndState::Completed : lp::LevelEndState::Failed; }
    double SecondsPlayed() const override { return 1; }
    std::shared_ptr<lp::ILevelSessionStats> Stats() const override { return stats; }
    bool Completed() const override { return completed; }
    bool WasCompletedForTheFirstTime() const override { return completed; }
    bool DidPlayAndFail() const override { return !completed; }
    std::int32_t LevelSeed() const override { return 1; }
    std::int32_t GetNumberOfContinuesUsedByContext(std::string_view) const override { return 0; }

private:
    levels::LevelProxy proxy;
    bool completed;
    std::shared_ptr<lp::ILevelSessionStats> stats;
};

// The context of a level played from any other map or mode.
class OtherContext final : public VantrelModules::SagaCore::MapDotPlayContext {
public:
    // Gives back an empty coroutine and sets no result; the type of this context is what matters
    // to the tests, as it is not a main-map level.
    Fibers::Coroutine ShowVictoryScreenAndChooseAction(std::shared_ptr<lp::ILevelAttempt>,
                                                       Fibers::EnumeratorResult<lp::PostLevelPlayedAction>) override {
        return {};
    }
    std::string GetLevelDescriptionForEndUser() const override { return "other"; }
};

// Answers with one position for all dots and notes which were asked for, so a test can check that
// the level's own index was used.
class Dots final : public ST::IDotPositions {
public:
    // Null while no root is set, so a test need not build a map it does not use.
    engine::Transform* ContentRoot() override { return root ? root->transform() : nullptr; }
    // Returns true even for a position of zero, so a caller that skips zero positions must do so
    // by the value and not by this result.
    bool TryGetDotPosition(int dotIndex, Vector3& position) override {
        asked.push_back(dotIndex);
        position = dot;
        return true;
    }
    engine::GameObject* root = nullptr;
    // Away from the origin by default, because a dot at zero is the special case in which no stars
    // fly.
    Vector3 dot{200.0f, 300.0f, 0.0f};
    std::vector<int> asked;
};

class ButtonsArea final : public SB::ISideButtonsAreaLifecycleHandler {
public:
    engine::EventView<std::shared_ptr<SB::ISideMapButtonController>> SideMapButtonControllerCreated() override { return created; }
    // Raised by the test to announce a controller; listeners must have registered before that.
    engine::Event<std::shared_ptr<SB::ISideMapButtonController>> created;
};

// Wraps a button the test made in the scene. The pointer is not owned, so the button must outlive
// the controller.
class ButtonController final : public ST::IStarTournamentSideMapButtonController {
public:
    explicit ButtonController(SB::SideMapButton* button) : button(button) {}
    // Visible for any argument, so the button is not hidden from the flight.
    bool VisibilityChecker(const std::any&) override { return true; }
    SB::ISideMapButton* GetSideMapButtonInstance() override { return button; }
    SB::SideMapButton* button;
};

// A main-map level's context with a null in place of each service, enough for code that looks at
// its type or level. The level is fixed at 4, whatever level the attempt names.
inline std::shared_ptr<lp::IPlayFlowContext> MainLevel() {
    return std::make_shared<VantrelModules::SagaCore::MainLevelFlow>(nullptr, levels::LevelProxy(levels::MapIdentifier("Main"), std::vector<int>{4}),
                                                                      nullptr, nullptr, nullptr);
}

// Runs a hook list to its end at once.
inline void RunHooks(screens::HookList<lp::AttemptPtr>& hooks, const lp::AttemptPtr& attempt) {
    // All hooks run within this call and no engine frame passes meanwhile, so it suits hooks that
    // do not wait for engine time.
    Fibers::Fiber fiber(hooks.InvokeAll(attempt), Fibers::FiberBucket::Manual);
    fiber.StepUntilTerminated();
}

}  // namespace startour_flows_test
