// FlowStack: pushes each flow onto its own fiber, makes it the top, runs it and hands the top back.
#pragma once

#include "core/fibers/FiberRunner.h"
#include "engine/scene/Event.h"
#include "game/screens/flows/hooks/IFlowStack.h"

#include <memory>
#include <vector>

namespace screens {

// Lifetime: the stack owns the fibers its flows run on, and its coroutines point back at it; it
// lives for the whole run (the common system builds one). Destroying it drops the fibers without
// running their handlers. Main thread only.
class FlowStack final : public IFlowStack {
public:
    using ChangedEvent = engine::Event<const std::shared_ptr<IFlow>&, const std::shared_ptr<IFlow>&>;

    FlowStack() = default;
    FlowStack(const FlowStack&) = delete;
    FlowStack& operator=(const FlowStack&) = delete;

    engine::EventView<const std::shared_ptr<IFlow>&, const std::shared_ptr<IFlow>&> Changed() override { return changed_; }
    const std::shared_ptr<IFlow>& Top() const override { return top_; }
    void Push(std::shared_ptr<IFlow> c) override;
    Fibers::Coroutine PushAndWait(std::shared_ptr<IFlow> c) override;
    const std::vector<std::shared_ptr<IFlow>>& TraverseStack() const override { return stack_; }
    void TerminateAll() override;

    // Steps every fiber of the runner once (they are per-frame fibers, stepped by the frame loop too).
    void Step() { fiberRunner_.Step(); }
    bool FibersAreDone() const { return fiberRunner_.IsDone(); }

private:
    static Fibers::Coroutine PushRunPop(FlowStack* self, std::shared_ptr<IFlow> c, std::shared_ptr<bool> finished);
    static Fibers::Coroutine ChangeTop(FlowStack* self, std::shared_ptr<IFlow> next);
    static Fibers::Coroutine Pop(FlowStack* self);
    void RemoveFirst(const std::shared_ptr<IFlow>& flow);

    std::vector<std::shared_ptr<IFlow>> stack_;
    Fibers::FiberRunner fiberRunner_;
    ChangedEvent changed_;
    std::shared_ptr<IFlow> top_;
};

} // namespace screens
