// What the tests of an event's own map share: a core play flow driven through given attempts, a
// full-screen change without a transition, and a flow stack that records pushes.
#pragma once

#include <memory>
#include <vector>

#include "game/screens/flows/FullScreenManager.h"
#include "game/screens/flows/hooks/IFlowStack.h"
#include "tests/game/flow/HookOnlyFlow.h"

namespace event_map_test {

namespace lp = VantrelModules::PuzzleCore::LevelPlaying;

// Plays the attempts it is given in order, each ending its hook; none: left at the start view.
class DrivenFlow final : public flow_fakes::HookOnlyFlow {
public:
    Fibers::Coroutine Run() override { return Play(this); }
    bool CancelledAtFirstBoosterSelection() const override { return attempts.empty(); }
    lp::AttemptPtr FinalLevelAttempt() const override { return attempts.empty() ? nullptr : attempts.back(); }
    static Fibers::Coroutine Play(DrivenFlow* self) {
        for (const auto& attempt : self->attempts) {
            auto ended = self->levelEnded.InvokeAll(attempt);
            co_yield std::move(ended);
        }
    }
    std::vector<lp::AttemptPtr> attempts;
};

class NoTransition final : public screens::IFullScreenTransition {
public:
    Fibers::Coroutine TransitionOut() override { return {}; }
    Fibers::Coroutine TransitionIn() override { return {}; }
    void FullyOut() override {}
};

// The top is what the test sets; pushes are recorded, not run.
class RecordingStack final : public screens::IFlowStack {
public:
    engine::EventView<const std::shared_ptr<screens::IFlow>&, const std::shared_ptr<screens::IFlow>&> Changed() override { return changed; }
    const std::shared_ptr<screens::IFlow>& Top() const override { return top; }
    void Push(std::shared_ptr<screens::IFlow> flow) override { pushed.push_back(std::move(flow)); }
    Fibers::Coroutine PushAndWait(std::shared_ptr<screens::IFlow> flow) override {
        pushed.push_back(std::move(flow));
        return {};
    }
    const std::vector<std::shared_ptr<screens::IFlow>>& TraverseStack() const override { return pushed; }
    void TerminateAll() override {}
    engine::Event<const std::shared_ptr<screens::IFlow>&, const std::shared_ptr<screens::IFlow>&> changed;
    std::shared_ptr<screens::IFlow> top;
    std::vector<std::shared_ptr<screens::IFlow>> pushed;
};

}  // namespace event_map_test
