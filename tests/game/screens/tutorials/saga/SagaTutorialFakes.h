// Stand-ins for the saga tutorials' tests: play-flow events over a flow that only keeps its hook
// lists, an attempt, the game view's objective events and the board's controls.
#pragma once

#include "game/board/session/NestedEnabler.h"
#include "game/flow/api/ICorePlayFlow.h"
#include "game/screens/tutorials/saga/SagaTutorialConditions.h"
#include "game/screens/tutorials/saga/SagaTutorialHelpers.h"
#include "tests/game/flow/HookOnlyFlow.h"

#include <memory>
#include <string>
#include <vector>

namespace saga_tutorials_test {

namespace lp = VantrelModules::PuzzleCore::LevelPlaying;

using flow_fakes::FlowEvents;
using flow_fakes::HookOnlyFlow;

// An attempt that answers nothing: the tests read its level through their own reader.
class BlankAttempt final : public lp::ILevelAttempt {
public:
    Fibers::Coroutine Run() override { return {}; }
    void OnExit() override {}
    // The session, the implementation and the statistics are null, so code given this attempt must
    // not follow them. The tests' level readers ignore the attempt altogether.
    std::shared_ptr<lp::ILevelSessionRunner> LevelSession() const override { return nullptr; }
    const levels::LevelProxy& LevelProxy() const override { return proxy; }
    std::shared_ptr<lp::IPlayLevel> GameImplementation() const override { return nullptr; }
    bool WasCompletedBefore() const override { return false; }
    lp::LevelEndState FinalEndState() const override { return lp::LevelEndState::Undetermined; }
    double SecondsPlayed() const override { return 0; }
    std::shared_ptr<lp::ILevelSessionStats> Stats() const override { return nullptr; }
    bool Completed() const override { return false; }
    bool WasCompletedForTheFirstTime() const override { return false; }
    bool DidPlayAndFail() const override { return false; }
    std::int32_t LevelSeed() const override { return 0; }
    std::int32_t GetNumberOfContinuesUsedByContext(std::string_view) const override { return 0; }

    // A member because LevelProxy() returns a reference, which has to stay valid as long as the
    // attempt lives.
    levels::LevelProxy proxy{levels::MapIdentifier("Main"), std::vector<int>{0}};
};

// Turns calls on the board into state a test can compare. Input and swapping are counted, so an
// unbalanced lock or release shows up; the booster buttons keep only the latest call.
class RecordingControls final : public VantrelModules::ViewTutorials::ITutorialLevelControls {
public:
    void DisableCannonInput() override { input.Push(); }
    void EnableCannonInput() override { input.Pop(); }
    // Adding the flag works like a push or a pop: false raises the count of disables, true takes
    // one back. One false followed by one true ends at zero.
    void ChangeCannonSwappingEnabled(bool enabled) override { swapping += enabled; }
    void DisableAllBoosterButtons(const board::InventoryItem& except) override { onlyButton = except; }
    // The marker equals the initial value of onlyButton, so a test can tell that the buttons are
    // back where they began.
    void EnableAllBoosterButtons() override { onlyButton = "(all)"; }

    board::NestedEnabler input;
    board::NestedEnabler swapping;
    std::string onlyButton = "(all)";
};

// The shown flag switches the whole game view: while it is false both events are absent and the
// controls are null, as if no view were open.
class FakeGameViews final : public VantrelModules::ViewTutorials::ISagaTutorialGameViews {
public:
    // The returned view is over the member event, so handlers added through it are run when a test
    // raises objectiveFinished, and their number can be read from its size.
    std::optional<engine::EventView<>> OnLevelObjectiveViewFinished() override {
        return shown ? std::optional<engine::EventView<>>(objectiveFinished) : std::nullopt;
    }
    std::optional<engine::EventView<>> OnLevelObjectiveViewFinishedOverride() override {
        return shown ? std::optional<engine::EventView<>>(objectiveFinishedOverride) : std::nullopt;
    }
    std::shared_ptr<VantrelModules::ViewTutorials::ITutorialLevelControls> LevelControls() override { return shown ? controls : nullptr; }

    bool shown = true;
    engine::Event<> objectiveFinished, objectiveFinishedOverride;
    // Kept while shown is false, so a test can still inspect the controls after the view is gone.
    std::shared_ptr<RecordingControls> controls = std::make_shared<RecordingControls>();
};

}  // namespace saga_tutorials_test
