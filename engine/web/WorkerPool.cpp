// Worker threads that take jobs from one queue.
#include "engine/web/WorkerPool.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include <time.h>

namespace engine {

namespace {

// The clock counts the calling thread alone, so two readings can be subtracted only when the same
// thread took both.
std::int64_t ThreadCpuNanoseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

}  // namespace

// A thread count below 1 becomes 1, and a maximum below the count is raised to it: (2, 0) gives a
// fixed pool of 2, (2, 8) one that can grow to 8.
WorkerPool::WorkerPool(int threads, int maxThreads) {
    if (threads < 1) threads = 1;
    maxThreads_ = std::max(threads, maxThreads);
    std::lock_guard lock(mutex_);
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Work(); });
}

WorkerPool::~WorkerPool() {
    std::deque<std::shared_ptr<WorkerJob>> dropped;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        dropped.swap(queue_);
        outstanding_.fetch_sub(static_cast<int>(dropped.size()), std::memory_order_release);
    }
    // Must come before the joins: a running job that watches the token ends early, where join
    // would otherwise wait out its full length.
    stop_.request_stop();
    wake_.notify_all();
    for (auto& t : threads_) t.join();
    for (auto& job : dropped) {
        // The flag and the error are set before Complete, because the handle shows them only once
        // it reads as done.
        job->cancelled_ = true;
        job->error_ = std::make_exception_ptr(std::runtime_error("The job was cancelled: its worker pool stopped"));
        job->Complete();
    }
}

std::shared_ptr<WorkerJob> WorkerPool::Run(std::function<void()> action) {
    auto job = std::make_shared<WorkerJob>();
    job->action_ = std::move(action);
    {
        std::lock_guard lock(mutex_);
        if (stopping_) throw std::logic_error("WorkerPool::Run after the pool stopped");
        queue_.push_back(job);
        outstanding_.fetch_add(1, std::memory_order_relaxed);
        // The queue already holds the new job. With 2 threads, 1 busy and 1 job queued, idle is 1
        // and no thread is added; with both busy, idle is 0 and a third starts if the maximum
        // allows.
        const std::size_t idle = threads_.size() - static_cast<std::size_t>(busy_);
        if (queue_.size() > idle && threads_.size() < static_cast<std::size_t>(maxThreads_))
            threads_.emplace_back([this] { Work(); });
    }
    wake_.notify_one();
    return job;
}

int WorkerPool::threadCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(threads_.size());
}

void WorkerPool::WaitIdle() {
    if (outstanding_.load(std::memory_order_acquire) == 0) return;
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && busy_ == 0; });
}

void WorkerPool::WaitIdleExcept(const std::function<int()>& blocked) {
    // None queued or running: none can be more than the blocked, however many those are.
    if (outstanding_.load(std::memory_order_acquire) == 0) return;
    // blocked() is called with mutex_ held, so it must not call Run or threadCount on this pool.
    std::unique_lock lock(mutex_);
    while (!(queue_.empty() && busy_ <= blocked())) idle_.wait_for(lock, std::chrono::microseconds(200));
}

void WorkerPool::Work() {
    std::int64_t counted = ThreadCpuNanoseconds();
    for (;;) {
        std::shared_ptr<WorkerJob> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // The destructor empties the queue in the same locked step that sets stopping_, so no
            // queued job is left behind here.
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
            ++busy_;
        }
        try {
            if (job->action_) job->action_();
        } catch (...) {
            job->error_ = std::current_exception();
        }
        job->action_ = nullptr;  // release what the job captured before it reads as done
        // Counted before the job reads as done, so whoever waited for it reads its share too.
        const std::int64_t now = ThreadCpuNanoseconds();
        cpuNanoseconds_ += now - counted;
        counted = now;
        // busy_ and outstanding_ fall only after this, so WaitIdle returns with the handles of
        // finished jobs already done.
        job->Complete();
        {
            std::lock_guard lock(mutex_);
            --busy_;
            outstanding_.fetch_sub(1, std::memory_order_release);
        }
        idle_.notify_all();
    }
}

}  // namespace engine
