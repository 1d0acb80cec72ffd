// Flow queue: the shared queue, its loop and the recovery from a failed flow.
#include "core/fibers/Flow.h"

#include "core/fibers/Fiber.h"

#include <utility>

namespace Fibers {

namespace {

struct QueueState {
    std::vector<std::shared_ptr<Flow>> queue;
    std::shared_ptr<Flow> current;
    Fiber queueFiber;  // Update bucket: a start steps it at once, then the controller every frame
    // Set while the queue stops its own fiber, so that the loop does not take that for a failure.
    bool stoppingOnRequest = false;
};

QueueState& State() {
    static QueueState state;
    return state;
}

// A flow whose logic raised leaves the queue, so that it is not run again from its start when
// the next flow is enqueued, and does not block Start for good.
void DropFailed(const std::shared_ptr<Flow>& flow) {
    QueueState& s = State();
    if (s.current == flow) s.current = nullptr;
    if (!s.queue.empty() && s.queue.front() == flow) s.queue.erase(s.queue.begin());
}

void StopFiberOnRequest() {
    QueueState& s = State();
    const bool outer = std::exchange(s.stoppingOnRequest, true);
    try {
        s.queueFiber.Terminate();
    } catch (...) {
        s.stoppingOnRequest = outer;
        throw;
    }
    s.stoppingOnRequest = outer;
}

} // namespace

std::shared_ptr<Flow> Flow::Current() { return State().current; }
void Flow::SetCurrent(std::shared_ptr<Flow> flow) { State().current = std::move(flow); }
const std::vector<std::shared_ptr<Flow>>& Flow::Queue() { return State().queue; }
bool Flow::IsLoopRunning() { return !State().queueFiber.IsTerminated(); }

void Flow::Start(std::shared_ptr<Flow> newFlow) {
    if (!State().queue.empty()) return;
    StopFiberOnRequest();
    Enqueue(std::move(newFlow));
}

void Flow::Enqueue(std::shared_ptr<Flow> newFlow) {
    State().queue.push_back(std::move(newFlow));
    EnsureLoop();
}

void Flow::EnsureLoop() {
    QueueState& s = State();
    if (!s.queueFiber.IsTerminated()) return;
    try {
        s.queueFiber.Start(ProcessQueue());
    } catch (...) {
        // Nobody steps a fiber whose first step failed: stop it, which drops the failed flow,
        // and let the caller see the fault.
        std::exception_ptr fault = std::current_exception();
        while (!s.queueFiber.IsTerminated()) {
            try {
                s.queueFiber.Terminate();
            } catch (...) {
            }
        }
        std::rethrow_exception(fault);
    }
}

Coroutine Flow::ProcessQueue() {
    for (;;) {
        QueueState& s = State();
        if (s.queue.empty()) {
            co_yield nullptr;
            continue;
        }
        std::shared_ptr<Flow> flow = s.queue.front();
        s.current = flow;
        // Shared with the handler: a failure pops this state without resuming it.
        auto ended = std::make_shared<bool>(false);
        OnExitHandler dropIfFailed = [flow, ended] {
            if (!*ended && !State().stoppingOnRequest) DropFailed(flow);
        };
        co_yield OnExit(std::move(dropIfFailed));
        co_yield flow->Logic();
        *ended = true;
        s.current = nullptr;
        if (!s.queue.empty() && s.queue.front() == flow) s.queue.erase(s.queue.begin());
    }
}

void Flow::TerminateQueue() { StopFiberOnRequest(); }

bool Flow::Step() { return State().queueFiber.Step(); }

void Flow::TerminateAndClearQueue() {
    QueueState& s = State();
    s.current = nullptr;
    StopFiberOnRequest();
    s.queue.clear();
}

} // namespace Fibers
