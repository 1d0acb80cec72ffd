// Coroutine advancing, naming, the yielded-value accessors and the Wait count-down.
#include "core/fibers/Coroutine.h"

#include "core/fibers/FiberEnvironment.h"

#include <stdexcept>
#include <string_view>

namespace Fibers {

void Coroutine::ThrowAdvancedWhileRunning() {
    throw std::logic_error("Coroutine advanced while it is already running");
}

bool Coroutine::FinishUnusualAdvance(Handle h) {
    promise_type& p = h.promise();
    std::exception_ptr fault = std::exchange(p.exception, nullptr);
    p.unusual = false;
    const bool suspendedAtYield = !h.done();
    if (p.orphaned) {
        h.destroy();
        if (fault) std::rethrow_exception(fault);
        return false;
    }
    if (fault) std::rethrow_exception(fault);
    return suspendedAtYield;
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
    if (auto* shared = std::get_if<std::shared_ptr<IFiberRunnable>>(&value_))
        result = std::move(*shared);
    else  // a raw runnable is not owned: an aliasing pointer that keeps nothing alive
        result = std::shared_ptr<IFiberRunnable>(std::shared_ptr<void>(), std::get<RawRunnable>(value_).runnable);
    Reset();
    return result;
}

OnExitHandler Yielded::TakeHandler() {
    OnExitHandler h;
    switch (value_.index()) {
    case 4: h = std::move(std::get<Fibers::OnExit>(value_).handler); break;
    case 5: h = std::move(std::get<Fibers::OnLeave>(value_).handler); break;
    case 6: h = std::move(std::get<Fibers::OnEnter>(value_).handler); break;
    case 7: h = std::move(std::get<Fibers::OnTerminate>(value_).handler); break;
    default: throw std::logic_error("yielded value is not a handler");
    }
    Reset();
    return h;
}

std::function<void(Fiber&)> Yielded::TakeDetect() {
    auto h = std::move(std::get<Fibers::DetectFiber>(value_).handler);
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
    OperationYield op = std::move(std::get<OperationYield>(value_));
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
