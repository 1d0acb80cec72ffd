// WorkerPool: runs jobs off the main thread; the main thread polls each job's handle for completion.
#pragma once

#include "engine/web/AsyncOperation.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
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

// Threads start with the pool and stop when it is destroyed: running jobs finish, queued ones end
// as cancelled (done, with a fault saying so).
class WorkerPool {
public:
    explicit WorkerPool(int threads = 2);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    std::shared_ptr<WorkerJob> Run(std::function<void()> action);
    int threadCount() const { return static_cast<int>(threads_.size()); }
    // Blocks until every queued job has finished; for tests and shutdown, never the frame loop.
    void WaitIdle();

private:
    void Work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::shared_ptr<WorkerJob>> queue_;
    std::vector<std::thread> threads_;
    int busy_ = 0;
    bool stopping_ = false;
};

}  // namespace engine
