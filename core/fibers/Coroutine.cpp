// Coroutine advancing, naming, the yielded-value accessors and the Wait count-down.
#include "core/fibers/Coroutine.h"

#include "core/fibers/FiberEnvironment.h"

#include <new>
#include <utility>
#include <vector>
#include <stdexcept>
#include <string_view>

namespace Fibers {

void Coroutine::ThrowAdvancedWhileRunning() {
    throw std::logic_error("Coroutine advanced while it is already running");
}

namespace {
// The faults of this thread's advances, each from its body's end to the end of the advance: one at
// a time in practice.
thread_local std::vector<std::pair<const void*, std::exception_ptr>> t_faults;
}  // namespace

void detail::KeepFault(const void* promise, std::exception_ptr fault) noexcept {
    t_faults.emplace_back(promise, std::move(fault));
}

std::exception_ptr detail::TakeFault(const void* promise) noexcept {
    for (auto it = t_faults.begin(); it != t_faults.end(); ++it) {
        if (it->first != promise) continue;
        std::exception_ptr fault = std::move(it->second);
        t_faults.erase(it);
        return fault;
    }
    return nullptr;
}

void Coroutine::DropValue(Handle h) noexcept { std::destroy_at(&h.promise().current); }

bool Coroutine::FinishUnusualAdvance(Handle h) {
    promise_type& p = h.promise();
    std::exception_ptr fault = p.faulted ? detail::TakeFault(&p) : nullptr;
    p.faulted = false;
    const bool suspendedAtYield = !h.done();
    p.flags.unusual = !suspendedAtYield;
    if (p.orphaned) {
        Destroy(h);
        if (fault) std::rethrow_exception(fault);
        return false;
    }
    if (fault) std::rethrow_exception(fault);
    return suspendedAtYield;
}

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kCacheFrames = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kCacheFrames = false;
#else
constexpr bool kCacheFrames = true;
#endif
#else
constexpr bool kCacheFrames = true;
#endif

// Freed frames by size class (64 bytes a class), each class a list threaded through the frames
// themselves; at most kMaxBytes kept per thread, the rest freed at once. A frame of a class starts
// on a cache line, so that what an advance reads (the resume pointer, the promise's flags and the
// yielded value's kind) shares as few lines as it can.
// The cache is plain constant-initialised thread data, so that a take or a give reaches it with no
// initialisation guard; the drain that frees what it keeps at the thread's end is made on the first
// give, which is also the first time it has anything to keep.
class FrameCache {
public:
    static constexpr std::size_t kGrain = 64;
    static constexpr std::size_t kClasses = detail::kLargestAlignedFrame / kGrain;
    static constexpr std::size_t kMaxBytes = std::size_t{16} << 20;
    static constexpr std::align_val_t kAlignment{kGrain};

    // A frame of the size's class from the heap (above the classes, of the size itself).
    static void* Make(std::size_t size) {
        const std::size_t c = ClassOf(size);
        return c < kClasses ? ::operator new((c + 1) * kGrain, kAlignment) : ::operator new(size);
    }
    static void Unmake(void* frame, std::size_t size) noexcept {
        if (ClassOf(size) < kClasses)
            ::operator delete(frame, kAlignment);
        else
            ::operator delete(frame);
    }

    // Lists are empty before the first give and after the drain, so a take needs no phase.
    void* Take(std::size_t size) {
        const std::size_t c = ClassOf(size);
        if (c >= kClasses || !free_[c]) return Make(size);
        void* frame = free_[c];
        free_[c] = *static_cast<void**>(frame);
        bytes_ -= (c + 1) * kGrain;
        return frame;
    }

    void Give(void* frame, std::size_t size) noexcept {
        const std::size_t c = ClassOf(size);
        if (phase_ != Phase::Keeping || c >= kClasses || bytes_ + (c + 1) * kGrain > kMaxBytes) [[unlikely]] {
            GiveRarely(frame, size);
            return;
        }
        *static_cast<void**>(frame) = free_[c];
        free_[c] = frame;
        bytes_ += (c + 1) * kGrain;
    }

    // Frees every kept frame; frames given afterwards go to the heap.
    void Drain() noexcept {
        phase_ = Phase::Gone;
        for (std::size_t c = 0; c < kClasses; ++c) {
            while (void* frame = free_[c]) {
                free_[c] = *static_cast<void**>(frame);
                ::operator delete(frame, kAlignment);
            }
        }
        bytes_ = 0;
    }

private:
    enum class Phase : std::uint8_t { Unused, Keeping, Gone };

    static std::size_t ClassOf(std::size_t size) noexcept { return (size + kGrain - 1) / kGrain - 1; }
    // Out of line, so that the usual give saves no registers.
    [[gnu::noinline]] void GiveRarely(void* frame, std::size_t size) noexcept;

    void* free_[kClasses] = {};
    std::size_t bytes_ = 0;
    Phase phase_ = Phase::Unused;
};

constinit thread_local FrameCache t_frames;

struct CacheDrain {
    ~CacheDrain() { t_frames.Drain(); }
};

// The first give makes the thread's drain; a give after the drain, or one the cache cannot keep,
// goes to the heap.
void FrameCache::GiveRarely(void* frame, std::size_t size) noexcept {
    if (phase_ == Phase::Unused) {
        thread_local CacheDrain drain;
        phase_ = Phase::Keeping;
        Give(frame, size);
        return;
    }
    Unmake(frame, size);
}

}  // namespace

void* detail::AllocateFrame(std::size_t size) {
    if constexpr (!kCacheFrames) return ::operator new(size, FrameCache::kAlignment);
    return t_frames.Take(size);
}

void detail::FreeFrame(void* frame, std::size_t size) noexcept {
    if constexpr (!kCacheFrames) {
        ::operator delete(frame, FrameCache::kAlignment);
        return;
    }
    t_frames.Give(frame, size);
}

namespace {

// "Fibers::Coroutine Game::Intro::Run(int)" -> "Game::Intro::Run"; lambdas keep their own form.
std::string ShortFunctionName(std::string_view full) {
    const auto space = full.find(' ');
    const auto paren = full.find('(');
    if (space != std::string_view::npos && (paren == std::string_view::npos || space < paren))
        full.remove_prefix(space + 1);
    if (!full.empty() && full.back() == ')') {
        int depth = 0;
        for (std::size_t i = full.size(); i-- > 0;) {
            if (full[i] == ')') ++depth;
            else if (full[i] == '(' && --depth == 0) {
                full = full.substr(0, i);
                break;
            }
        }
    }
    return std::string(full);
}

} // namespace

Yielded& detail::NoValue() noexcept {
    thread_local Yielded none;
    none.Reset();
    return none;
}

std::string Coroutine::Name() const {
    if (!handle_) return "empty";
    return ShortFunctionName(handle_.promise().functionName);
}

Coroutine Yielded::TakeCoroutine() {
    Coroutine c = std::move(std::get<Coroutine>(value_));
    Reset();
    return c;
}

std::shared_ptr<IFiberRunnable> Yielded::TakeRunnable() {
    std::shared_ptr<IFiberRunnable> result;
    if (Box* box = Boxed())
        result = std::move(std::get<std::shared_ptr<IFiberRunnable>>(box->value));
    else  // a raw runnable is not owned: an aliasing pointer that keeps nothing alive
        result = std::shared_ptr<IFiberRunnable>(std::shared_ptr<void>(), std::get<RawRunnable>(value_).runnable);
    Reset();
    return result;
}

OnExitHandler Yielded::TakeHandler() {
    OnExitHandler h;
    Box* box = Boxed();
    switch (box ? box->value.index() : 0) {
    case 1: h = std::move(std::get<Fibers::OnExit>(box->value).handler); break;
    case 2: h = std::move(std::get<Fibers::OnLeave>(box->value).handler); break;
    case 3: h = std::move(std::get<Fibers::OnEnter>(box->value).handler); break;
    case 4: h = std::move(std::get<Fibers::OnTerminate>(box->value).handler); break;
    default: throw std::logic_error("yielded value is not a handler");
    }
    Reset();
    return h;
}

std::function<void(Fiber&)> Yielded::TakeDetect() {
    Box* box = Boxed();
    if (!box) throw std::bad_variant_access();
    auto h = std::move(std::get<Fibers::DetectFiber>(box->value).handler);
    Reset();
    return h;
}

Coroutine Yielded::TakeGotoCode() {
    Coroutine c = std::move(std::get<Fibers::Goto>(value_).code);
    Reset();
    return c;
}

Coroutine Yielded::TakeWaitLoop() {
    Coroutine loop;
    if (auto* shared = std::get_if<Fibers::Wait*>(&value_))
        loop = Wait::Loop(*shared);
    else
        loop = Wait::Loop(std::get<Fibers::Wait>(value_));
    Reset();
    return loop;
}

OperationYield Yielded::TakeOperation() {
    Box* box = Boxed();
    if (!box) throw std::bad_variant_access();
    OperationYield op = std::move(std::get<OperationYield>(box->value));
    Reset();
    return op;
}

namespace {

// One loop for both forms: `shared` counts down in the yielder's object, otherwise `own` does.
Coroutine CountDown(Wait* shared, Wait own) {
    Wait* self = shared ? shared : &own;
    for (;;) {
        if (!(self->TimeToWait > 0.0f)) co_return;
        IFiberEnvironment& env = Environment();
        self->TimeToWait -= env.DeltaTime();
        if (self->clickToFinish && env.ClickedThisFrame()) co_return;
        co_yield nullptr;
    }
}

} // namespace

Coroutine Wait::Loop(Wait* self) { return CountDown(self, Wait{}); }
Coroutine Wait::Loop(Wait copy) { return CountDown(nullptr, copy); }

} // namespace Fibers
