// WorkerPool: runs jobs off the main thread; the main thread polls each job's handle for completion.
#pragma once

#include "engine/web/AsyncOperation.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

namespace engine {

// A job's handle. A fault is kept and raised again on the main thread by RethrowIfFaulted.
class WorkerJob final : public AsyncOperation {
public:
    std::exception_ptr exception() const { return isDone() ? error_ : nullptr; }
    bool faulted() const { return exception() != nullptr; }
    bool cancelled() const { return isDone() && cancelled_; }
    void RethrowIfFaulted() const {
        if (auto e = exception()) std::rethrow_exception(e);
    }

private:
    friend class WorkerPool;
    std::function<void()> action_;
    std::exception_ptr error_;
    bool cancelled_ = false;
};

// Threads start with the pool and stop when it is destroyed. The pool's stop token is signalled
// first, so that running jobs which watch it (web requests do) give up at once; then running jobs
// finish and queued ones end as cancelled (done, with a fault saying so).
//
// With maxThreads above threads, a job that arrives while every thread is busy gets a thread of
// its own, up to maxThreads in all, so jobs that block (a transfer to a peer that never answers)
// cannot hold up the jobs queued behind them. Threads added this way stay until the pool stops.
class WorkerPool {
public:
    explicit WorkerPool(int threads = 2, int maxThreads = 0);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    std::shared_ptr<WorkerJob> Run(std::function<void()> action);
    int threadCount() const;
    // Signalled when the pool starts to stop; callbacks registered on it run on the stopping thread.
    std::stop_token stopToken() const { return stop_.get_token(); }
    // Blocks until every queued job has finished; for tests and shutdown, never the frame loop.
    void WaitIdle();
    // Blocks until no job is queued and the running ones are no more than `blocked()`, the jobs the
    // caller knows to be waiting on something outside the process (a remote service): the frame
    // loop waits for the answers of in-process peers only. Polled, as `blocked()` changes unseen.
    void WaitIdleExcept(const std::function<int()>& blocked);
    // The CPU time the pool's threads have used, counted as each job ends (a job still running
    // adds its share when it ends), so a measure of the game's own threads can leave out others.
    double cpuSeconds() const { return static_cast<double>(cpuNanoseconds_.load()) * 1e-9; }

private:
    void Work();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::shared_ptr<WorkerJob>> queue_;
    std::vector<std::thread> threads_;
    int busy_ = 0;
    // The jobs queued or running, changed with queue_ and busy_ under the lock (falling once a job
    // has ended): a wait that reads nought has nothing to wait for and takes no lock.
    std::atomic<int> outstanding_{0};
    int maxThreads_ = 0;
    bool stopping_ = false;
    std::stop_source stop_;
    std::atomic<std::int64_t> cpuNanoseconds_{0};
};

}  // namespace engine
