// Flow: base of the game's sequential flows, which one shared queue runs one at a time on one fiber.
#pragma once

#include "core/fibers/Coroutine.h"

#include <memory>
#include <vector>

namespace Fibers {

// The queue is process-wide state (one per run); TerminateAndClearQueue() returns it to its
// start. Flows are shared: the queue keeps each one alive until its logic has ended. Main thread
// only; every operation may be called from inside a flow's logic.
class Flow {
public:
    virtual ~Flow() = default;
    // The flow's body. It runs on the queue's fiber, so it must not keep references to
    // short-lived objects across its yields.
    virtual Coroutine Logic() = 0;

    // The flow whose logic is running, or null.
    static std::shared_ptr<Flow> Current();
    static void SetCurrent(std::shared_ptr<Flow> flow);

    // Starts `newFlow` only when nothing is queued; otherwise ignores it.
    static void Start(std::shared_ptr<Flow> newFlow);
    // Queues `newFlow` behind the others; an idle queue starts it inside this call.
    static void Enqueue(std::shared_ptr<Flow> newFlow);
    static void EnsureLoop();
    static Coroutine ProcessQueue();
    // Stops the loop (its handlers run); the queued flows stay.
    static void TerminateQueue();
    static bool Step();
    static void TerminateAndClearQueue();

    static const std::vector<std::shared_ptr<Flow>>& Queue();
    static bool IsLoopRunning();
};

} // namespace Fibers
