// FiberCtrl: the per-frame driver of registered fibers and owner of the fire-and-forget fiber pool.
#pragma once

#include "core/fibers/Fiber.h"
#include "core/fibers/LifeMarks.h"
#include "core/fibers/WalkList.h"

#include "engine/scene/Behaviour.h"

#include <cstddef>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Fibers {

// Lifetime: one controller per engine run, a behaviour on its own persistent object "FiberCtrl",
// made on first use of instance() or Pool(); its pool owns the pooled fibers (shared with whoever
// allocated one). Fibers of the Update bucket are listed by pointer and unlist themselves when
// destroyed. Destroying the controller's object unlists every fiber; the next instance() makes a
// fresh controller. Main thread only; every operation may be called from inside a fiber's step.
class FiberCtrl : public engine::Behaviour {
public:
    // A fault raised inside a stepped fiber, raised again after the fiber was terminated. The
    // fiber's fault is the inner one (also as the nested exception, for generic reporters).
    class FiberUnhandledException : public std::runtime_error, public std::nested_exception {
    public:
        FiberUnhandledException(const StackTrace& startStack, std::exception_ptr inner,
                                const std::string& additionalInfo,
                                std::exception_ptr terminationFault = nullptr);
        std::exception_ptr InnerException() const noexcept { return inner_; }
        // A fault raised by a handler while the fiber was being terminated; the original fault
        // stays the inner one.
        std::exception_ptr TerminationFault() const noexcept { return terminationFault_; }
        const std::string& AdditionalInfo() const noexcept { return additionalInfo_; }

    private:
        std::exception_ptr inner_;
        std::exception_ptr terminationFault_;
        std::string additionalInfo_;
    };

    struct FiberBucketComparer {
        static const FiberBucketComparer Instance;
        bool Equals(FiberBucket a, FiberBucket b) const noexcept { return a == b; }
        std::size_t GetHashCode(FiberBucket b) const noexcept { return static_cast<std::size_t>(b); }
    };

    class FiberPool {
    public:
        FiberPool() = default;
        FiberPool(const FiberPool&) = delete;
        FiberPool& operator=(const FiberPool&) = delete;
        ~FiberPool();

        std::shared_ptr<Fiber> AllocateFiber() { return AllocateFiber(FiberBucket::Pool); }
        // A reused idle fiber (the most recently freed) or a new one, not started and not running here.
        std::shared_ptr<Fiber> AllocateFiber(FiberBucket bucket);
        std::shared_ptr<Fiber> AllocateFiber(Coroutine e) { return AllocateFiber(std::move(e), FiberBucket::Update); }
        std::shared_ptr<Fiber> AllocateFiber(Coroutine e, FiberBucket bucket);
        // Terminates the fiber if it runs, unlists it from the controller and the running list,
        // returns it for reuse and clears `fiber`.
        void ReleaseFiber(std::shared_ptr<Fiber>& fiber);

        // Runs `e` on a pooled fiber, first stepped in the pool's next pass or, with stepOneTime, at once.
        void Run(Coroutine e, bool stepOneTime = false);
        void Run(std::shared_ptr<IFiberRunnable> e, bool stepOneTime = false);
        void Step();

        std::string ToString() const;
        std::string ToShortString() const;
        // Read during a pass, these may hold empty slots for fibers that left it.
        const std::vector<std::shared_ptr<Fiber>>& Running() const noexcept { return running.items; }
        const std::vector<std::shared_ptr<Fiber>>& Available() const noexcept { return available; }

    private:
        void RemoveRunning(const Fiber* fiber);
        void Recycle(std::shared_ptr<Fiber> fiber);

        detail::WalkList<std::shared_ptr<Fiber>> running;
        std::vector<std::shared_ptr<Fiber>> available;
        detail::LifeMarks marks_;
    };

    FiberCtrl();
    FiberCtrl(const FiberCtrl&) = delete;
    FiberCtrl& operator=(const FiberCtrl&) = delete;
    ~FiberCtrl() override;

    // Made on the current engine when there is none or the last one's object was destroyed.
    static FiberCtrl& instance();
    static FiberPool& Pool() { return instance().pool; }
    // Lists `fiber` at the end of the bucket's list unless it is listed there already.
    static void AddFiber(Fiber* fiber, FiberBucket bucket);

    // Fibers run before every other behaviour's update, so that work they start is seen this frame.
    int ExecutionOrder() const override { return -10000; }
    // The per-frame work, called by the engine: the Update bucket, then the pool.
    void Update() override;
    void StepBucket(FiberBucket bucket);
    static void ForceUpdate() { instance().Update(); }
    void Terminate();
    static void TerminateAll() { instance().Terminate(); }

    void WriteLog() { WriteLogBucket(FiberBucket::Update); }
    static void WriteLogStatic() { instance().WriteLog(); }
    void WriteLogBucket(FiberBucket bucket);
    std::string ToString() const;
    static std::string ToStringStatic() { return instance().ToString(); }
    std::string ToShortString() const;
    static std::string ToShortStringStatic() { return instance().ToShortString(); }
    static void WriteBucketString(std::string& builder, FiberBucket bucket, const std::vector<Fiber*>& fibers);

    // Registered fibers of a bucket, in registration order (empty when the bucket has no list);
    // read during a pass, the list may hold null slots for fibers that left it.
    const std::vector<Fiber*>& Registered(FiberBucket bucket) const;
    // Removes `fiber` from every bucket list; called when a fiber dies or is released.
    void Unregister(Fiber* fiber, bool destroyed = false);

    FiberPool pool;

    // Terminates a fiber whose step raised and raises FiberUnhandledException; call inside a
    // catch block. `fiber` is null when the failed fiber no longer exists.
    [[noreturn]] static void ReportFault(Fiber* fiber);

protected:
    void OnDestroy() override { UnlistAll(); }

private:
    friend class Fiber;  // keeps its entries' top coroutines current
    class BucketList;

    void UnlistAll();
    BucketList* Find(FiberBucket bucket) const;
    // Copies the fiber's new top coroutine into its entries.
    void TopChanged(const Fiber& fiber);
    bool ListedAnywhere(const Fiber* fiber) const;
    // After the fiber left a list: it stays registered while another list of this controller has it.
    void Unlisted(Fiber* fiber);

    std::vector<std::unique_ptr<BucketList>> fibers;
    detail::LifeMarks marks_;
};

} // namespace Fibers
