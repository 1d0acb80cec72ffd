#include "game/screens/flows/FlowStack.h"

#include <algorithm>

namespace screens {

namespace {

// The flow's Run nested in the same step (a yielded runnable would start only in the next one), its
// OnExit called when that run is left, normally or by termination.
Fibers::Coroutine RunFlow(std::shared_ptr<IFlow> flow) {
    Fibers::OnExitHandler exit = [flow] { flow->OnExit(); };
    co_yield Fibers::OnExit(std::move(exit));
    co_yield flow->Run();
}

} // namespace

void FlowStack::Push(std::shared_ptr<IFlow> c) { fiberRunner_.Run(PushRunPop(this, std::move(c), nullptr)); }

Fibers::Coroutine FlowStack::PushAndWait(std::shared_ptr<IFlow> c) {
    // The caller's coroutine; the stack outlives it.
    auto run = [](FlowStack* self, std::shared_ptr<IFlow> flow) -> Fibers::Coroutine {
        auto finished = std::make_shared<bool>(false);
        self->fiberRunner_.Run(PushRunPop(self, std::move(flow), finished));
        while (!*finished) co_yield nullptr;
    };
    return run(this, std::move(c));
}

void FlowStack::TerminateAll() {
    if (top_) {
        if (auto notified = std::dynamic_pointer_cast<INotifiedFlow>(top_))
            notified->Leave(nullptr);
        else if (auto withTransitions = std::dynamic_pointer_cast<IFlowWithTransitions>(top_))
            withTransitions->LeaveInstantly();
    }
    stack_.clear();
    top_.reset();
    // Every flow hears OnExit from its fiber's exit handlers; none of the normal pop path runs.
    fiberRunner_.Terminate();
}

Fibers::Coroutine FlowStack::PushRunPop(FlowStack* self, std::shared_ptr<IFlow> c, std::shared_ptr<bool> finished) {
    self->stack_.push_back(c);
    co_yield ChangeTop(self, c);
    co_yield RunFlow(c);
    if (self->top_ == c)
        co_yield Pop(self);
    else
        self->RemoveFirst(c);  // ended below the top: leaves silently
    if (finished) *finished = true;
}

Fibers::Coroutine FlowStack::ChangeTop(FlowStack* self, std::shared_ptr<IFlow> next) {
    std::shared_ptr<IFlow> old = self->top_;
    // A flow of both notification kinds is told as a notified flow only.
    if (auto notified = std::dynamic_pointer_cast<INotifiedFlow>(old)) {
        notified->Leave(next);
    } else if (auto withTransitions = std::dynamic_pointer_cast<IFlowWithTransitions>(old)) {
        if (Fibers::Coroutine leave = withTransitions->Leave(next)) co_yield std::move(leave);
    }
    self->top_ = next;
    self->changed_.Invoke(next, old);
    if (auto notified = std::dynamic_pointer_cast<INotifiedFlow>(next)) {
        notified->Enter(old);
    } else if (auto withTransitions = std::dynamic_pointer_cast<IFlowWithTransitions>(next)) {
        if (Fibers::Coroutine enter = withTransitions->Enter(old)) co_yield std::move(enter);
    }
}

Fibers::Coroutine FlowStack::Pop(FlowStack* self) {
    if (!self->top_) co_return;
    self->RemoveFirst(self->top_);
    std::shared_ptr<IFlow> next = self->stack_.empty() ? nullptr : self->stack_.back();
    co_yield ChangeTop(self, std::move(next));
}

void FlowStack::RemoveFirst(const std::shared_ptr<IFlow>& flow) {
    auto it = std::find(stack_.begin(), stack_.end(), flow);
    if (it != stack_.end()) stack_.erase(it);
}

} // namespace screens
