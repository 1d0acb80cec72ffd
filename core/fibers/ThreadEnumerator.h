// ThreadEnumerator: runs a job on a worker thread while a fiber polls for its end once per step.
#pragma once

#include "core/fibers/Coroutine.h"

#include <atomic>
#include <exception>
#include <functional>
#include <memory>

namespace VantrelModules::RuntimeTools {

class IThreadEnumerator {
public:
    virtual ~IThreadEnumerator() = default;
    // The job must not touch engine objects or other main-thread state; it works on data handed to
    // it and leaves results where the main thread reads them after the coroutine has ended.
    virtual Fibers::Coroutine Run(std::function<void()> code) = 0;
};

class IThreadEnumeratorFactory {
public:
    virtual ~IThreadEnumeratorFactory() = default;
    virtual std::shared_ptr<IThreadEnumerator> CreateThreadEnumerator() = 0;
};

// Lifetime: the returned coroutine owns what it needs (the job and the shared hand-over record),
// so the enumerator itself may die at once. Terminating the polling fiber early lets the job run
// to its end on the worker; its result and fault are then dropped.
class ThreadEnumerator final : public IThreadEnumerator {
public:
    // Queues one job on a worker; the default is the engine's worker pool.
    using Executor = std::function<void(std::function<void()>)>;

    struct ThreadData {
        std::function<void()> code;
        std::atomic<bool> completed{false};  // published last, with release ordering
        std::exception_ptr exception;        // written before `completed`
        bool ranOnCaller = false;            // written before `completed`: the executor ran the job in place
    };

    ThreadEnumerator();
    explicit ThreadEnumerator(Executor executor) : executor_(std::move(executor)) {}

    // First advance queues the job; every advance then ends when the job has, raising its fault here.
    Fibers::Coroutine Run(std::function<void()> code) override;
    static void CallBack(const std::shared_ptr<ThreadData>& state);

private:
    Executor executor_;
};

// Runs the job inline at the first advance; faults pass straight out.
class ThreadEnumeratorMainThread final : public IThreadEnumerator {
public:
    Fibers::Coroutine Run(std::function<void()> code) override;
};

class ThreadEnumeratorFactory final : public IThreadEnumeratorFactory {
public:
    std::shared_ptr<IThreadEnumerator> CreateThreadEnumerator() override { return std::make_shared<ThreadEnumerator>(); }
};

} // namespace VantrelModules::RuntimeTools
