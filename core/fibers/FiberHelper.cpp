// FiberHelper combinators and waits.
#include "core/fibers/FiberHelper.h"

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberEnvironment.h"

#include <memory>
#include <utility>

namespace Fibers {

namespace {

using Children = std::vector<std::unique_ptr<Fiber>>;

// Shared with the exit handler: a coroutine's locals are gone by the time the handler of its
// normal end runs.
std::shared_ptr<Children> MakeChildren(std::vector<Coroutine>& coroutines) {
    auto children = std::make_shared<Children>();
    children->reserve(coroutines.size());
    for (Coroutine& c : coroutines) children->push_back(std::make_unique<Fiber>(std::move(c), FiberBucket::Manual));
    return children;
}

OnExit TerminateAll(std::shared_ptr<Children> children) {
    return OnExit([children] {
        for (std::size_t i = 0; i < children->size(); ++i) (*children)[i]->Terminate();
    });
}

// Steps the first `running` children once and returns how many still run; those stay first, in
// their order (an ended child is a private fiber that nothing restarts, so later steps walk only
// the running ones). Out of the coroutine, so that the walk keeps its counters in registers rather
// than in the frame. A child's step may terminate the combinator (and so every child) under us:
// the combinator's frame, which holds `children`, lasts until that step returns.
std::size_t StepRunning(Children& children, std::size_t running) {
    std::unique_ptr<Fiber>* const child = children.data();  // made once, never grows or shrinks
    std::size_t kept = 0;
    for (std::size_t i = 0; i < running; ++i) {
        if (!child[i]->Step()) continue;
        if (i != kept) std::swap(child[kept], child[i]);
        ++kept;
    }
    return kept;
}

bool StopRequested(WaitFlag flags) {
    return flags == WaitFlag::StopOnMouseDown && Environment().PrimaryButtonHeld();
}

} // namespace

Coroutine FiberHelper::RunParallel(std::vector<Coroutine> coroutines) {
    auto children = MakeChildren(coroutines);
    co_yield TerminateAll(children);
    std::size_t running = children->size();
    do {
        running = StepRunning(*children, running);
        co_yield nullptr;
    } while (running > 0);
}

Coroutine FiberHelper::ParallelArray(std::vector<Coroutine> coroutines) {
    co_yield RunParallel(std::move(coroutines));
}

Coroutine FiberHelper::RunSerial(std::vector<Coroutine> coroutines) {
    auto children = MakeChildren(coroutines);
    co_yield TerminateAll(children);
    for (std::size_t i = 0; i < children->size(); ++i)
        while ((*children)[i]->Step()) co_yield nullptr;
}

Coroutine FiberHelper::SerialArray(std::vector<Coroutine> coroutines) {
    co_yield RunSerial(std::move(coroutines));
}

Coroutine FiberHelper::RunWhile(Coroutine code, std::function<bool()> predicate) {
    auto child = std::make_shared<Fiber>(std::move(code), FiberBucket::Manual);
    OnExitHandler terminateChild = [child] { child->Terminate(); };
    co_yield OnExit(std::move(terminateChild));
    while (predicate() && child->Step()) co_yield nullptr;
}

Coroutine FiberHelper::RunDelayed(float delay, std::function<void()> function) {
    co_yield Wait(delay, WaitFlag::None);
    function();
}

Coroutine FiberHelper::Wait(float duration, WaitFlag flags) {
    float remaining = duration;
    for (;;) {
        if (!(remaining > 0.0f) || StopRequested(flags)) co_return;
        co_yield nullptr;
        remaining -= Environment().DeltaTime();
    }
}

Coroutine FiberHelper::WaitForRealtime(float duration, WaitFlag flags) {
    const float start = Environment().RealtimeSinceStartup();
    for (;;) {
        if (!(Environment().RealtimeSinceStartup() - start < duration) || StopRequested(flags)) co_return;
        co_yield nullptr;
    }
}

Coroutine FiberHelper::WaitForFrames(int frames, WaitFlag flags) {
    int count = frames;
    for (;;) {
        if (count < 1 || StopRequested(flags)) co_return;
        co_yield nullptr;
        --count;
    }
}

} // namespace Fibers
