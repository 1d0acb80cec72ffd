// AsyncOperation: a yieldable engine operation with a done flag and progress, polled from the main thread.
#pragma once

#include "engine/scene/Event.h"

#include <atomic>

namespace engine {

// Shared by its starter and whoever polls it (a fiber yields it by shared_ptr). The done flag
// may be set from another thread; `completed` is raised on the main thread by the poller's frame
// (or at once, when completion happens there).
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    bool isDone() const { return done_.load(std::memory_order_acquire); }
    float progress() const { return isDone() ? 1.0f : progress_.load(std::memory_order_relaxed); }
    int priority = 0;
    bool allowSceneActivation = true;

    // For operations that the caller finishes itself (a test, a scripted stand-in).
    void MarkDone() { Complete(); }
    void SetProgress(float p) { progress_.store(p < 0.0f ? 0.0f : (p > 1.0f ? 1.0f : p), std::memory_order_relaxed); }

protected:
    void Complete() { done_.store(true, std::memory_order_release); }

private:
    std::atomic<bool> done_{false};
    std::atomic<float> progress_{0.0f};
};

}  // namespace engine
