// ThreadEnumerator: the worker hand-over and its polling coroutine.
#include "core/fibers/ThreadEnumerator.h"

#include "engine/scene/Engine.h"

#include <thread>

namespace VantrelModules::RuntimeTools {

namespace {

// The current engine's worker pool; the hand-over record, not the pool's handle, tells completion.
void DefaultExecutor(std::function<void()> job) {
    if (engine::Engine* e = engine::Engine::TryCurrent()) {
        e->workers().Run(std::move(job));
        return;
    }
    std::thread(std::move(job)).detach();
}

Fibers::Coroutine Poll(ThreadEnumerator::Executor executor, std::function<void()> code) {
    auto data = std::make_shared<ThreadEnumerator::ThreadData>();
    data->code = std::move(code);
    const std::thread::id caller = std::this_thread::get_id();
    executor([data, caller] {
        data->ranOnCaller = std::this_thread::get_id() == caller;
        ThreadEnumerator::CallBack(data);
    });
    // A job the executor ran in place ends in the entering step. A worker's end is looked for from
    // the next step on, so a job ends in the same step however fast its worker runs.
    for (bool entering = true;; entering = false) {
        if (data->completed.load(std::memory_order_acquire) && (!entering || data->ranOnCaller)) {
            if (data->exception) std::rethrow_exception(data->exception);
            co_return;
        }
        co_yield nullptr;
    }
}

Fibers::Coroutine Inline(std::function<void()> code) {
    code();
    co_return;
}

} // namespace

ThreadEnumerator::ThreadEnumerator() : executor_(DefaultExecutor) {}

void ThreadEnumerator::CallBack(const std::shared_ptr<ThreadData>& state) {
    try {
        state->code();
    } catch (...) {
        state->exception = std::current_exception();
    }
    std::atomic_thread_fence(std::memory_order_seq_cst);
    state->completed.store(true, std::memory_order_release);
}

Fibers::Coroutine ThreadEnumerator::Run(std::function<void()> code) { return Poll(executor_, std::move(code)); }

Fibers::Coroutine ThreadEnumeratorMainThread::Run(std::function<void()> code) { return Inline(std::move(code)); }

} // namespace VantrelModules::RuntimeTools
