// Fiber: the cooperative thread, a stack of coroutine states stepped once per frame by its bucket's owner.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/LifeMarks.h"
#include "core/fibers/StackTrace.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Fibers {

class FiberCtrl;

enum class FiberBucket : std::int32_t { Manual = 0, Update = 1, Pool = 2 };

const char* BucketName(FiberBucket bucket) noexcept;

class IFiber {
public:
    virtual ~IFiber() = default;
    virtual void Start(Coroutine main) = 0;
    virtual void Terminate() = 0;
    virtual bool Step() = 0;
    virtual bool IsTerminated() const = 0;
};

// Lifetime: a fiber owns its states and their coroutines. An Update-bucket fiber is registered
// with the controller by pointer, not by ownership: its owner keeps it (a member, a FiberRunner,
// the pool), and destroying it unregisters it. A fiber may be destroyed, terminated or restarted
// from inside its own step (by its coroutine or a handler); the step then stops touching it.
// Main thread only.
// Aligned so that what a step reads of it shares one cache line.
class alignas(64) Fiber : public IFiber {
public:
    using OnExitHandler = Fibers::OnExitHandler;
    using OnExit = Fibers::OnExit;
    using OnLeave = Fibers::OnLeave;
    using OnEnter = Fibers::OnEnter;
    using OnTerminate = Fibers::OnTerminate;
    using DetectFiber = Fibers::DetectFiber;
    using Goto = Fibers::Goto;
    using Wait = Fibers::Wait;

    // A state's handlers, kept apart from it: most states never get one, and a state without
    // them is pushed and popped as three words.
    struct Handlers {
        OnExitHandler onExit;
        OnExitHandler onLeave;
        OnExitHandler onEnter;
        OnExitHandler onTerminate;

        static void* operator new(std::size_t size) { return detail::AllocateFrame(size); }
        static void operator delete(void* block, std::size_t size) noexcept { detail::FreeFrame(block, size); }
    };
    struct State {
        explicit State(Coroutine c, std::uint64_t serial) : code(std::move(c)), id(serial) {}
        Coroutine code;
        std::uint64_t id;  // identifies the state while the stack changes under a running step
        std::unique_ptr<Handlers> handlers;  // none until the first is attached
    };

    Fiber() : Fiber(FiberBucket::Update) {}
    explicit Fiber(FiberBucket bucket);
    explicit Fiber(Coroutine main) : Fiber(std::move(main), FiberBucket::Update) {}
    Fiber(Coroutine main, FiberBucket bucket);
    Fiber(const Fiber&) = delete;
    Fiber& operator=(const Fiber&) = delete;
    ~Fiber() override;

    // From the coroutine frames' cache (cache-line aligned), as its states are: combinators and
    // runners make and drop fibers frame after frame.
    static void* operator new(std::size_t size) { return detail::AllocateFrame(size); }
    static void operator delete(void* fiber, std::size_t size) noexcept { detail::FreeFrame(fiber, size); }

    // Terminates what runs, pushes `main`; Update steps at once and registers while unfinished.
    void Start(Coroutine main) override;
    // A runnable owned by the caller (must outlive the run) or shared with the fiber.
    void Start(IFiberRunnable& runnable);
    void Start(std::shared_ptr<IFiberRunnable> runnable);
    void Terminate() override;
    // Final, so that the controller's and the pool's passes call it directly; inline, so that
    // stepping an ended fiber (owners step theirs until they see it ended) costs no call.
    bool Step() override final;
    bool IsTerminated() const override { return cor_.empty(); }
    static void TerminateIfAble(Fiber* f);

    int Count() const noexcept { return static_cast<int>(cor_.size()); }
    // Calls the top's leave handler, then pushes `sub` without advancing it.
    void Push(Coroutine sub);
    // Pops the top (exit handler runs), then pushes `sub` without advancing it.
    void GotoState(Coroutine sub);
    void Pop(bool terminating);
    void StepUntilTerminated();

    static Coroutine FiberRunnableToEnumerator(std::shared_ptr<IFiberRunnable> e);
    // `e` is the caller's and must outlive the returned coroutine (as for Start(IFiberRunnable&)).
    static Coroutine FiberRunnableToEnumerator(IFiberRunnable& e);

    std::string ToString() const;
    std::string ToShortString() const;
    void Log() const;

    FiberBucket bucket() const noexcept { return bucket_; }
    void SetBucket(FiberBucket bucket) noexcept { bucket_ = bucket; }
    const StackTrace& StartStackTrace() const noexcept { return startStackTrace_; }
    void SetStartStackTrace(StackTrace trace) { startStackTrace_ = std::move(trace); }
    using StateStack = std::vector<State, detail::FrameAllocator<State>>;
    const StateStack& States() const noexcept { return cor_; }
    // For callers that step a fiber which game code might destroy:
    // detail::LifeMarks::Scope alive(fiber.Marks()); fiber.Step(); if (alive.Dead()) ...
    detail::LifeMarks& Marks() noexcept { return marks_; }

private:
    friend class FiberCtrl;
    using Guard = detail::LifeMarks::Scope;

    void PushState(Coroutine code);
    void PopState();
    // Runs the handler stored in `field` of the state `id` (moved out while it runs, put back after).
    void CallStoredHandler(std::uint64_t id, OnExitHandler Handlers::*field, Guard& guard);
    // The top's handlers, made on the first one attached.
    Handlers& TopHandlers();
    // After a pop: runs the enter handler of the new top, if it has one.
    void CallEnterOfTop();
    // After an advance that did not yield none: pops a finished state or acts on the yielded
    // value; true when the step goes on.
    bool AfterAdvance(bool yielded, Coroutine::Handle code, Guard& guard);
    bool TakeYielded(Yielded& v, std::uint64_t id, Guard& guard);
    // The rest of a step whose first advance, of the top `code`, the controller made itself
    // (see FiberCtrl::StepBucket); the same as what Step does after that advance.
    bool StepAfterAdvance(Coroutine::Handle code, bool yielded);
    // A step of a fiber that has a top coroutine (see Step).
    bool StepTop();
    // A step from its first advance on, for a top that is not quiet (see Coroutine::IsQuiet).
    bool StepFully();
    // What a step does after an advance of the top `code`, while `guard` (on this fiber) is open.
    bool ContinueStep(Coroutine::Handle code, bool yielded, Guard& guard);
    void TopChanged();
    [[noreturn]] static void ThrowSteppedWhileRunning();

    // What a step reads comes first; the start stack, read only for a fault, last. `top_` is the
    // top state's coroutine (none when the stack is empty), so that an idle step reads no state.
    Coroutine::Handle top_{};
    // The coroutine that the innermost StepTop on this fiber resumes, which learns from its frame
    // when the fiber dies under it.
    Coroutine::Handle stepping_{};
    StateStack cor_;
    detail::LifeMarks marks_;
    FiberBucket bucket_;
    std::uint64_t nextStateId_ = 1;
    FiberCtrl* registeredWith_ = nullptr;
    // Where the fiber stands in each of its controller's bucket lists (-1: not listed), so that
    // the entry's copy of `top_` can follow every change of the stack.
    static constexpr int kTrackedBuckets = 3;
    std::int32_t listedAt_[kTrackedBuckets] = {-1, -1, -1};
    StackTrace startStackTrace_;
};

static_assert(sizeof(Fiber) <= detail::kLargestAlignedFrame, "a fiber's block from the frame cache must keep its alignment");

inline bool Fiber::Step() {
    // An ended fiber returns here at once; a top to resume goes out of line.
    if (!top_) return !cor_.empty() && StepFully();
    return StepTop();
}

} // namespace Fibers
