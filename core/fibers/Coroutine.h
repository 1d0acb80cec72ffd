// Coroutine: the resumable sequence all frame-spanning game logic is written as, and the values it yields.
#pragma once

#include "core/fibers/IFiberRunnable.h"

#include "engine/web/AsyncOperation.h"

#include <any>
#include <bit>
#include <cstddef>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <source_location>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace engine {
class WebRequest;
}

namespace Fibers {

class Fiber;

// Lifetime: a Coroutine owns its frame and is move-only; destroying it destroys the frame (and the
// locals in it). The body does not start until the first MoveNext(). Parameters are copied into the
// frame, so take them by value or by shared_ptr, never by reference to something that may die while
// the coroutine is suspended. A coroutine whose owner drops it while it is running (its body
// terminated its own fiber, say) keeps its frame until that MoveNext() returns, then frees it.
//
//   Coroutine Foo() { co_yield nullptr; co_yield Fiber::Wait{0.5f}; co_yield Bar(); co_return; }
//
// Two rules that GCC 12 imposes (it destroys some temporaries of a co_yield operand twice):
// - never write a lambda-expression that captures an owning copy (a shared_ptr, a string, ...)
//   inside a co_yield; build it first:
//     OnExitHandler h = [self] { self->Close(); };  co_yield Fiber::OnExit(std::move(h));
//   (lambdas capturing only references or raw pointers, and closures returned by a function, are fine);
// - never yield a braced aggregate temporary; yielded classes have constructors.
// A handler attached with OnExit also runs when the coroutine ends normally, after its locals are
// gone: let it capture by value or shared_ptr, not references to the coroutine's locals.
// [[nodiscard]]: a coroutine that nobody yields, starts on a fiber or keeps never runs a line.
class [[nodiscard]] Coroutine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() noexcept = default;
    explicit Coroutine(Handle handle) noexcept : handle_(handle) {}
    Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Coroutine& operator=(Coroutine&& other) noexcept;
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    // The test for an empty one stays inline: fibers drop a moved-from coroutine at every push.
    ~Coroutine() {
        if (handle_) Release();
    }

    // Runs the body to its next co_yield (true) or to its end (false). An exception escaping the
    // body passes out of here once; afterwards the coroutine reads as finished.
    // Inline: fibers advance a coroutine on every step of every frame.
    bool MoveNext();
    // The value of the last co_yield; none before the first advance and after the end.
    class Yielded& Current() const;

    bool IsValid() const noexcept { return static_cast<bool>(handle_); }
    explicit operator bool() const noexcept { return IsValid(); }
    bool IsDone() const noexcept;
    bool IsRunning() const noexcept;
    // The coroutine function's qualified name ("Game::Intro::Run"), for dumps.
    std::string Name() const;

private:
    friend class Fiber;      // keeps its top coroutine's handle at hand
    friend class FiberCtrl;  // its pass advances the fibers' top coroutines in the pieces below
    // MoveNext on a handle, which the body may have dropped meanwhile.
    static bool Advance(Handle h);
    // An advance in pieces, for a pass over many coroutines. A quiet coroutine (suspended at a
    // yield, not running, keeping no value) needs nothing but Resume; after it, one that yielded
    // none needs nothing more, and any other takes the advance's end from Conclude.
    static bool IsQuiet(Handle h) noexcept;
    static void Resume(Handle h);
    static bool YieldedNone(Handle h) noexcept;
    static bool Conclude(Handle h);
    void Release() noexcept;
    // Frees a frame that is not running, with the value it keeps (see promise_type::current).
    static void Destroy(Handle h) noexcept;
    static void DropValue(Handle h) noexcept;
    // The rare ends of an advance: a fault to raise, or a frame its owner dropped meanwhile.
    static bool FinishUnusualAdvance(Handle h);
    [[noreturn]] static void ThrowAdvancedWhileRunning();
    Handle handle_{};
};

// Handler attached to a fiber state; a joined set of targets is one lambda calling them in order.
using OnExitHandler = std::function<void()>;

// Control objects a coroutine yields to its fiber; each is handled inside the same step.
// They have constructors on purpose: GCC 12 destroys a braced aggregate temporary in a co_yield
// twice, so any type yielded as a temporary must not be an aggregate.
enum class HandlerSlot : std::uint8_t { Exit, Leave, Enter, Terminate };
// Stores its handler in the yielding coroutine's state, in the slot it names.
template <HandlerSlot Slot>
struct HandlerYield {
    explicit HandlerYield(OnExitHandler h) : handler(std::move(h)) {}
    OnExitHandler handler;
};
using OnExit = HandlerYield<HandlerSlot::Exit>;            // runs when the state is popped
using OnLeave = HandlerYield<HandlerSlot::Leave>;          // when a coroutine or runnable is pushed on it
using OnEnter = HandlerYield<HandlerSlot::Enter>;          // when it is the top again after a pop
using OnTerminate = HandlerYield<HandlerSlot::Terminate>;  // after OnExit, when popped by termination
// Calls the handler at once with the fiber that runs the coroutine.
struct DetectFiber {
    explicit DetectFiber(std::function<void(Fiber&)> h) : handler(std::move(h)) {}
    std::function<void(Fiber&)> handler;
};
// Replaces the yielding coroutine's state by one running `code`.
struct Goto {
    explicit Goto(Coroutine c) : code(std::move(c)) {}
    Coroutine code;
};

// Waits TimeToWait seconds of scaled frame time; with clickToFinish a touch, a primary click or a
// Space press ends it early. The wait counts down inside the object: yielded as an lvalue, the
// same object serves one wait only (a second yield of it ends at once); yielded as a temporary,
// the fiber keeps its own copy.
struct Wait {
    Wait() = default;
    explicit Wait(float seconds) : TimeToWait(seconds) {}
    Wait(float seconds, bool clickToFinish) : TimeToWait(seconds), clickToFinish(clickToFinish) {}

    // Counts `self` down once per advance; `self` must outlive the returned coroutine.
    static Coroutine Loop(Wait* self);
    // Counts down a copy that lives in the returned coroutine.
    static Coroutine Loop(Wait copy);

    float TimeToWait = 0.0f;
    bool clickToFinish = false;
};

// Engine operations a fiber polls once per step until their done flag is set. The engine has no
// legacy download; its kind stays for the runner that the dumps name.
enum class OperationKind : std::uint8_t { LegacyDownload, WebRequest, AsyncOperation };
struct OperationYield {
    OperationYield(OperationKind k, std::shared_ptr<engine::AsyncOperation> op) : kind(k), operation(std::move(op)) {}
    OperationKind kind;
    std::shared_ptr<engine::AsyncOperation> operation;
};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

namespace detail {
// Coroutine frames come from a per-thread cache of freed frames of the same size class, so that
// short coroutines started frame after frame (the pool's, the tweens') allocate nothing once the
// cache holds as many as run at once. Frames above the largest class, and every frame under
// AddressSanitizer (which must see each use after free), go to the heap directly. A block of up
// to kLargestAlignedFrame bytes starts on a cache line.
inline constexpr std::size_t kLargestAlignedFrame = 2048;
void* AllocateFrame(std::size_t size);
void FreeFrame(void* frame, std::size_t size) noexcept;

// The same cache for the small arrays that fibers make and drop as often as frames.
template <class T>
struct FrameAllocator {
    using value_type = T;
    FrameAllocator() noexcept = default;
    template <class U>
    FrameAllocator(const FrameAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(AllocateFrame(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { FreeFrame(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const FrameAllocator<U>&) const noexcept { return true; }
};
}  // namespace detail

// The value a coroutine last yielded: none, a nested coroutine, a runnable, a control object, an
// engine operation, or any other value carried opaquely. Yielding none stores nothing and never
// allocates.
class Yielded {
public:
    enum class Kind : std::uint8_t {
        None, Coroutine, Runnable, OnExit, OnLeave, OnEnter, OnTerminate, DetectFiber, Goto,
        Wait, Operation, Other
    };

    Kind kind() const noexcept {
        const std::size_t index = value_.index();
        if (index == kBoxIndex) return static_cast<Kind>(kBoxedKindIndex[std::get<kBoxIndex>(value_)->value.index()]);
        return static_cast<Kind>(kKindIndex[index]);
    }
    bool IsNone() const noexcept { return value_.index() == 0; }
    void Reset() noexcept {
        if (!IsNone()) value_.template emplace<std::monostate>();
    }

    template <class T>
    void Set(T&& v);

    // Accessors for the fiber; each Take moves the object out and leaves none behind.
    Coroutine TakeCoroutine();
    std::shared_ptr<IFiberRunnable> TakeRunnable();
    OnExitHandler TakeHandler();
    std::function<void(Fiber&)> TakeDetect();
    Coroutine TakeGotoCode();
    Coroutine TakeWaitLoop();
    OperationYield TakeOperation();
    const std::any* Other() const noexcept {
        const BoxPtr* box = std::get_if<BoxPtr>(&value_);
        return box ? std::get_if<std::any>(&(*box)->value) : nullptr;
    }

private:
    struct RawRunnable {
        explicit RawRunnable(IFiberRunnable* r) : runnable(r) {}
        IFiberRunnable* runnable;
    };
    // Values larger than a pointer (owned runnables, handlers, operations, opaque values) live in a
    // box from the frame cache, so that the value, and with it the promise, stays small enough for
    // the frame's resume point to share the first cache line with the frame's resume pointer: an
    // idle step then touches one line of the frame.
    using BoxedStorage = std::variant<std::shared_ptr<IFiberRunnable>, Fibers::OnExit, Fibers::OnLeave,
                                      Fibers::OnEnter, Fibers::OnTerminate, Fibers::DetectFiber, OperationYield,
                                      std::any>;
    struct Box {
        template <class T, class... Args>
        explicit Box(std::in_place_type_t<T> type, Args&&... args) : value(type, std::forward<Args>(args)...) {}
        BoxedStorage value;
    };
    struct BoxDeleter {
        void operator()(Box* box) const noexcept {
            box->~Box();
            detail::FreeFrame(box, sizeof(Box));
        }
    };
    using BoxPtr = std::unique_ptr<Box, BoxDeleter>;
    template <class T, class... Args>
    void EmplaceBoxed(Args&&... args) {
        void* memory = detail::AllocateFrame(sizeof(Box));
        Box* box = nullptr;
        try {
            box = ::new (memory) Box(std::in_place_type<T>, std::forward<Args>(args)...);
        } catch (...) {
            detail::FreeFrame(memory, sizeof(Box));
            throw;
        }
        value_.template emplace<BoxPtr>(box);
    }
    Box* Boxed() noexcept {
        BoxPtr* box = std::get_if<BoxPtr>(&value_);
        return box ? box->get() : nullptr;
    }

    using Storage = std::variant<std::monostate, Coroutine, RawRunnable, Fibers::Goto, Fibers::Wait, Fibers::Wait*, BoxPtr>;
    static constexpr std::size_t kBoxIndex = std::variant_size_v<Storage> - 1;
    // One kind per alternative of each storage: kind() reads the tables by index.
    static constexpr std::uint8_t kKindIndex[] = {0, 1, 2, 8, 9, 9, 0};
    static constexpr std::uint8_t kBoxedKindIndex[] = {2, 3, 4, 5, 6, 7, 10, 11};
    static_assert(std::extent_v<decltype(kKindIndex)> == std::variant_size_v<Storage>);
    static_assert(std::extent_v<decltype(kBoxedKindIndex)> == std::variant_size_v<BoxedStorage>);
    static_assert(kBoxedKindIndex[std::extent_v<decltype(kBoxedKindIndex)> - 1] == static_cast<std::uint8_t>(Kind::Other));

    Storage value_;
};
static_assert(sizeof(Yielded) <= 16, "the yielded value keeps the promise within the frame's first cache line");

namespace detail {
// A fault is kept beside the frame, not in it, from the body's end to the end of the same
// advance, which takes it (on the same thread: the body ran inside that advance).
void KeepFault(const void* promise, std::exception_ptr fault) noexcept;
std::exception_ptr TakeFault(const void* promise) noexcept;
}  // namespace detail

struct Coroutine::promise_type {
    explicit promise_type(std::source_location where = std::source_location::current()) noexcept
        : current(), functionName(where.function_name()) {}
    // Leaves `current` to Coroutine::Destroy, through which every frame is freed: a teardown of
    // the value here would sit in each coroutine's resume function, which would then save
    // registers for it on every resume.
    ~promise_type() {}

    static void* operator new(std::size_t size) { return detail::AllocateFrame(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { detail::FreeFrame(frame, size); }

    Coroutine get_return_object() noexcept { return Coroutine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    // Reaching the end is unusual too, so that an advance learns it from the one flag; it stays
    // set on a finished body.
    void return_void() noexcept { flags.unusual = true; }
    void unhandled_exception() noexcept {
        detail::KeepFault(this, std::current_exception());
        faulted = flags.unusual = true;
    }

    // Taken by value: a reference would make the frame keep the operand across the suspension, in
    // a slot past the first cache line that every idle step would write.
    std::suspend_always yield_value(std::nullptr_t) noexcept { return {}; }
    template <class T>
    std::suspend_always yield_value(T&& value) {
        // A yield of none stores nothing: every advance empties the value before it resumes
        // the body, and the body yields once per advance.
        if constexpr (!std::is_same_v<std::remove_cvref_t<T>, std::nullptr_t>) {
            current.Set(std::forward<T>(value));
            flags.unusual = true;
        }
        return {};
    }

    // What every advance reads comes first. The promise is at most 32 bytes: after it the compiler
    // puts the frame's own handle and then its resume point, which so stay within the frame's first
    // cache line, beside the resume pointer.
    struct Flags {
        bool running = false;
        // Orphaned, faulted, finished or yielded a value: the advance takes its slow end.
        bool unusual = false;
    };
    Flags flags;            // side by side, so that a pass reads both at once (Coroutine::IsQuiet)
    bool orphaned = false;  // dropped by its owner while running: freed when the advance returns
    bool faulted = false;   // its fault waits in detail::TakeFault
    bool fiberGone = false;  // the fiber whose step resumed it was destroyed meanwhile (see Fiber::StepTop)
    union {
        Yielded current;
    };
    const char* functionName;
};

template <class T>
void Yielded::Set(T&& v) {
    using D = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<D, std::nullptr_t>) {
        Reset();
    } else if constexpr (std::is_same_v<D, Coroutine>) {
        static_assert(!std::is_lvalue_reference_v<T>, "yield a coroutine by value: co_yield Foo() or co_yield std::move(c)");
        value_.template emplace<Coroutine>(std::move(v));
    } else if constexpr (std::is_same_v<D, Fibers::Wait>) {
        if constexpr (std::is_lvalue_reference_v<T> && !std::is_const_v<std::remove_reference_t<T>>)
            value_.template emplace<Fibers::Wait*>(&v);
        else
            value_.template emplace<Fibers::Wait>(v);
    } else if constexpr (std::is_pointer_v<D> && std::is_base_of_v<IFiberRunnable, std::remove_pointer_t<D>>) {
        value_.template emplace<RawRunnable>(v);
    } else if constexpr (IsSharedPtr<D>::value) {
        using E = typename D::element_type;
        if constexpr (std::is_base_of_v<IFiberRunnable, E>)
            EmplaceBoxed<std::shared_ptr<IFiberRunnable>>(std::forward<T>(v));
        else if constexpr (std::is_same_v<E, engine::WebRequest>)
            EmplaceBoxed<OperationYield>(OperationKind::WebRequest, std::forward<T>(v));
        else if constexpr (std::is_base_of_v<engine::AsyncOperation, E>)
            EmplaceBoxed<OperationYield>(OperationKind::AsyncOperation, std::forward<T>(v));
        else
            EmplaceBoxed<std::any>(std::forward<T>(v));
    } else if constexpr (std::is_same_v<D, Fibers::Goto>) {
        value_.template emplace<D>(std::forward<T>(v));
    } else if constexpr (std::is_same_v<D, Fibers::OnExit> || std::is_same_v<D, Fibers::OnLeave> ||
                         std::is_same_v<D, Fibers::OnEnter> || std::is_same_v<D, Fibers::OnTerminate> ||
                         std::is_same_v<D, Fibers::DetectFiber> || std::is_same_v<D, OperationYield>) {
        EmplaceBoxed<D>(std::forward<T>(v));
    } else {
        static_assert(std::is_copy_constructible_v<D>, "an opaque yielded value must be copyable");
        static_assert(std::is_lvalue_reference_v<T> || !std::is_aggregate_v<D>,
                      "give a yielded class a constructor: GCC 12 destroys braced aggregate temporaries in co_yield twice");
        EmplaceBoxed<std::any>(std::forward<T>(v));
    }
}

inline Coroutine& Coroutine::operator=(Coroutine&& other) noexcept {
    if (this != &other) {
        Release();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

inline void Coroutine::Release() noexcept {
    if (!handle_) return;
    Handle h = std::exchange(handle_, {});
    if (h.promise().flags.running)
        h.promise().orphaned = h.promise().flags.unusual = true;
    else
        Destroy(h);
}

// A value of none holds nothing, so only another value needs its teardown (out of line: rare).
inline void Coroutine::Destroy(Handle h) noexcept {
    if (!h.promise().current.IsNone()) [[unlikely]] DropValue(h);
    h.destroy();
}

inline bool Coroutine::IsDone() const noexcept { return !handle_ || handle_.done(); }
inline bool Coroutine::IsRunning() const noexcept { return handle_ && handle_.promise().flags.running; }

// The body may destroy this Coroutine object (it lives in a fiber's stack, which the body can
// pop or reallocate), so the advance works on a copy of the handle and never touches `this`.
inline bool Coroutine::MoveNext() { return Advance(handle_); }

inline bool Coroutine::Advance(Handle h) {
    if (!h || h.done()) return false;
    promise_type& p = h.promise();
    if (p.flags.running) ThrowAdvancedWhileRunning();
    p.current.Reset();
    Resume(h);
    return Conclude(h);
}

inline void Coroutine::Resume(Handle h) {
    promise_type& p = h.promise();
    p.flags.running = true;
    h.resume();
    p.flags.running = false;
}

inline bool Coroutine::Conclude(Handle h) {
    promise_type& p = h.promise();
    if (p.flags.unusual) [[unlikely]] {
        if (!p.orphaned && !p.faulted) {  // a yield of a value, or the plain end of the body
            const bool suspendedAtYield = !h.done();
            p.flags.unusual = !suspendedAtYield;
            return suspendedAtYield;
        }
        return FinishUnusualAdvance(h);
    }
    return true;  // only an end, a fault or an orphaning stops a body short of a co_yield
}

// A finished body keeps `unusual` set, so a quiet one is suspended at a yield.
inline bool Coroutine::IsQuiet(Handle h) noexcept {
    const promise_type& p = h.promise();
    return std::bit_cast<std::uint16_t>(p.flags) == 0 && p.current.IsNone();
}

// Whatever a yield of none does not do sets `unusual` before the body stops.
inline bool Coroutine::YieldedNone(Handle h) noexcept { return !h.promise().flags.unusual; }

namespace detail {
Yielded& NoValue() noexcept;
}

inline Yielded& Coroutine::Current() const {
    if (!handle_) return detail::NoValue();
    return handle_.promise().current;
}

} // namespace Fibers
