// Fiber stepping, state stack operations, start rules and text dumps.
#include "core/fibers/Fiber.h"

#include "core/fibers/FiberCtrl.h"
#include "core/fibers/FiberEnvironment.h"
#include "core/fibers/Runners.h"

#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>

namespace Fibers {

const char* BucketName(FiberBucket bucket) noexcept {
    switch (bucket) {
    case FiberBucket::Manual: return "Manual";
    case FiberBucket::Update: return "Update";
    case FiberBucket::Pool: return "Pool";
    }
    return "Unknown";
}

Fiber::Fiber(FiberBucket bucket) : bucket_(bucket) {}

Fiber::Fiber(Coroutine main, FiberBucket bucket) : bucket_(bucket) { Start(std::move(main)); }

Fiber::~Fiber() {
    // Tells a step and a pass stepping this fiber right now that it is gone, not merely unlisted.
    if (stepping_) stepping_.promise().fiberGone = true;
    if (registeredWith_) registeredWith_->Unregister(this, true);
}

void Fiber::PushState(Coroutine code) {
    top_ = code.handle_;
    cor_.emplace_back(std::move(code), nextStateId_++);
    TopChanged();
}

void Fiber::PopState() {
    cor_.pop_back();
    top_ = cor_.empty() ? Coroutine::Handle{} : cor_.back().code.handle_;
    TopChanged();
}

void Fiber::TopChanged() {
    if (registeredWith_) registeredWith_->TopChanged(*this);
}

// Out of line, beside Step: the usual step, of a quiet top (see Coroutine::IsQuiet) that yields none.
bool Fiber::StepTop() {
    const Coroutine::Handle code = top_;
    if (!Coroutine::IsQuiet(code)) [[unlikely]]
        return StepFully();
    // No guard around the resume: a body that yielded none still has its frame, and so its
    // fiber, whatever it did to the stack meanwhile (what it pushed is for the next step). Only a
    // frame that its owner dropped may have outlived the fiber, and the fiber's end marks the
    // frame that this step resumes.
    const Coroutine::Handle outer = std::exchange(stepping_, code);
    Coroutine::Resume(code);
    if (Coroutine::YieldedNone(code)) [[likely]] {
        stepping_ = outer;
        return true;
    }
    if (code.promise().fiberGone) {
        // Nothing of the fiber is touched; a step of it around this one learns of its end too.
        if (outer) outer.promise().fiberGone = true;
        Coroutine::Conclude(code);
        return false;
    }
    stepping_ = outer;
    // Freeing a dropped frame, or what follows, may still destroy the fiber.
    Guard guard(marks_);
    const bool yielded = Coroutine::Conclude(code);
    if (guard.Dead()) return false;
    return ContinueStep(code, yielded, guard);
}

bool Fiber::StepAfterAdvance(Coroutine::Handle code, bool yielded) {
    Guard guard(marks_);
    return ContinueStep(code, yielded, guard);
}

bool Fiber::StepFully() {
    Guard guard(marks_);
    if (cor_.empty()) return false;
    const Coroutine::Handle code = top_;
    if (code && code.promise().flags.running) ThrowSteppedWhileRunning();
    const bool yielded = Coroutine::Advance(code);
    if (guard.Dead()) return false;
    return ContinueStep(code, yielded, guard);
}

bool Fiber::ContinueStep(Coroutine::Handle code, bool yielded, Guard& guard) {
    for (;;) {
        // The body terminated, restarted or pushed onto its own fiber: what it left is for the
        // next step, and nothing else is popped on its behalf. While the advance runs no other
        // coroutine can share the frame's address, so the handle tells the state apart.
        if (top_ != code) break;
        if (yielded && code.promise().current.IsNone()) return true;  // the usual end of a step
        if (!AfterAdvance(yielded, code, guard)) return !guard.Dead() && !cor_.empty();
        if (cor_.empty()) break;
        code = top_;
        if (code && code.promise().flags.running) ThrowSteppedWhileRunning();
        yielded = Coroutine::Advance(code);
        if (guard.Dead()) return false;
    }
    return !cor_.empty();
}

Fiber::Handlers& Fiber::TopHandlers() {
    std::unique_ptr<Handlers>& handlers = cor_.back().handlers;
    if (!handlers) handlers = std::make_unique<Handlers>();
    return *handlers;
}

void Fiber::CallStoredHandler(std::uint64_t id, OnExitHandler Handlers::*field, Guard& guard) {
    // The stored handler of the state `id`, or null; a state keeps its handlers' block for good.
    auto find = [this, id, field]() -> OnExitHandler* {
        for (auto it = cor_.rbegin(); it != cor_.rend(); ++it)
            if (it->id == id) return it->handlers ? &(it->handlers.get()->*field) : nullptr;
        return nullptr;
    };
    OnExitHandler* stored = find();
    if (!stored || !*stored) return;
    // Moved out while it runs: the handler may push onto (and so move) the stack, or drop the state.
    OnExitHandler handler = std::move(*stored);
    *stored = nullptr;
    auto restore = [&] {
        if (guard.Dead()) return;
        if (OnExitHandler* again = find(); again && !*again) *again = std::move(handler);
    };
    try {
        handler();
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

void Fiber::Start(Coroutine main) {
    Guard guard(marks_);
    if (!cor_.empty()) {
        Terminate();
        if (guard.Dead()) return;
    }
    PushState(std::move(main));
    if (bucket_ == FiberBucket::Manual) return;
    startStackTrace_ = Environment().CaptureStackTrace();
    if (bucket_ == FiberBucket::Pool) return;
    const bool running = Step();
    if (guard.Dead()) return;
    if (running) FiberCtrl::AddFiber(this, FiberBucket::Update);
}

void Fiber::Start(IFiberRunnable& runnable) { Start(FiberRunnableToEnumerator(runnable)); }

void Fiber::Start(std::shared_ptr<IFiberRunnable> runnable) {
    Start(FiberRunnableToEnumerator(std::move(runnable)));
}

void Fiber::Terminate() {
    Guard guard(marks_);
    while (!cor_.empty()) {
        Pop(true);
        if (guard.Dead()) return;
    }
}

void Fiber::TerminateIfAble(Fiber* f) {
    if (f && !f->IsTerminated()) f->Terminate();
}

void Fiber::Pop(bool terminating) {
    if (cor_.empty()) return;
    // The state leaves the stack first; its coroutine frame is freed only after its handlers ran,
    // since they may read locals of that frame, and after the enter handler below.
    if (!cor_.back().handlers) {
        // The usual case, a state without handlers: only its coroutine needs keeping, and nothing
        // calls out before the enter handler.
        const Coroutine code = std::move(cor_.back().code);
        PopState();
        CallEnterOfTop();
        return;
    }
    Guard guard(marks_);
    State popped = std::move(cor_.back());
    PopState();
    if (popped.handlers->onExit) {
        OnExitHandler h = std::move(popped.handlers->onExit);
        h();
        if (guard.Dead()) return;
    }
    if (terminating && popped.handlers->onTerminate) {
        OnExitHandler h = std::move(popped.handlers->onTerminate);
        h();
        if (guard.Dead()) return;
    }
    CallEnterOfTop();
}

void Fiber::CallEnterOfTop() {
    if (cor_.empty() || !cor_.back().handlers) return;
    Guard guard(marks_);
    CallStoredHandler(cor_.back().id, &Handlers::onEnter, guard);
}

void Fiber::Push(Coroutine sub) {
    Guard guard(marks_);
    if (!cor_.empty() && cor_.back().handlers) {
        CallStoredHandler(cor_.back().id, &Handlers::onLeave, guard);
        if (guard.Dead()) return;
    }
    PushState(std::move(sub));
}

void Fiber::GotoState(Coroutine sub) {
    Guard guard(marks_);
    Pop(false);
    if (guard.Dead()) return;
    PushState(std::move(sub));
}

void Fiber::ThrowSteppedWhileRunning() {
    throw std::logic_error("Fiber stepped from inside its own running coroutine");
}

bool Fiber::AfterAdvance(bool yielded, Coroutine::Handle code, Guard& guard) {
    if (!yielded) {
        Pop(false);
        return !guard.Dead();
    }
    return TakeYielded(code.promise().current, cor_.back().id, guard);
}

bool Fiber::TakeYielded(Yielded& v, std::uint64_t id, Guard& guard) {
    switch (v.kind()) {
    case Yielded::Kind::None:
    case Yielded::Kind::Other:
        return false;
    case Yielded::Kind::Coroutine: {
        Coroutine sub = v.TakeCoroutine();
        if (cor_.back().handlers) CallStoredHandler(id, &Handlers::onLeave, guard);
        if (guard.Dead()) return false;
        PushState(std::move(sub));
        return true;
    }
    case Yielded::Kind::Runnable: {
        std::shared_ptr<IFiberRunnable> runnable = v.TakeRunnable();
        if (cor_.back().handlers) CallStoredHandler(id, &Handlers::onLeave, guard);
        if (guard.Dead()) return false;
        Coroutine run = runnable->Run();
        PushState(std::move(run));
        TopHandlers().onExit = [runnable] { runnable->OnExit(); };
        return false;
    }
    case Yielded::Kind::OnExit: TopHandlers().onExit = v.TakeHandler(); return true;
    case Yielded::Kind::OnLeave: TopHandlers().onLeave = v.TakeHandler(); return true;
    case Yielded::Kind::OnEnter: TopHandlers().onEnter = v.TakeHandler(); return true;
    case Yielded::Kind::OnTerminate: TopHandlers().onTerminate = v.TakeHandler(); return true;
    case Yielded::Kind::Goto: {
        Coroutine code = v.TakeGotoCode();
        Pop(false);
        if (guard.Dead()) return false;
        PushState(std::move(code));
        return true;
    }
    case Yielded::Kind::Wait:
        PushState(v.TakeWaitLoop());
        return true;
    case Yielded::Kind::Operation:
        PushState(VantrelModules::FibersModule::Runners::RunnerFor(v.TakeOperation()));
        return false;
    case Yielded::Kind::DetectFiber: {
        auto handler = v.TakeDetect();
        if (handler) handler(*this);
        return !guard.Dead();
    }
    }
    return false;
}

void Fiber::StepUntilTerminated() {
    while (Step()) {
    }
}

Coroutine Fiber::FiberRunnableToEnumerator(std::shared_ptr<IFiberRunnable> e) { co_yield std::move(e); }

Coroutine Fiber::FiberRunnableToEnumerator(IFiberRunnable& e) { co_yield &e; }

namespace {

std::string HandlerName(const OnExitHandler& h) {
    const char* mangled = h.target_type().name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : mangled;
    std::free(demangled);
    return name;
}

} // namespace

std::string Fiber::ToString() const {
    std::string out = " - ";
    for (std::size_t i = 0; i < cor_.size(); ++i) {
        const State& s = cor_[i];
        if (i > 0) {
            out += "   ";
            for (std::size_t k = 0; k < i; ++k) out += "  ";
        }
        out += std::to_string(i + 1);
        out += ": ";
        out += s.code.Name();
        out += ' ';
        if (const Handlers* h = s.handlers.get()) {
            if (h->onEnter) out += "\n onEnter = " + HandlerName(h->onEnter);
            if (h->onExit) out += "\n onExit = " + HandlerName(h->onExit);
            if (h->onLeave) out += "\n onLeave = " + HandlerName(h->onLeave);
            if (h->onTerminate) out += "\n onTerminate = " + HandlerName(h->onTerminate);
        }
        out += '\n';
    }
    return out;
}

std::string Fiber::ToShortString() const {
    std::string out;
    for (const State& s : cor_) {
        out += s.code.Name();
        out += ' ';
    }
    return out;
}

void Fiber::Log() const {
    std::string line = "[";
    line += std::to_string(Environment().FrameCount());
    line += "] fiber:";
    if (cor_.empty())
        line += ToString() + "  code:empty";
    else
        line += ToString() + "  code:" + cor_.back().code.Name();
    Environment().LogLine(line);
}

} // namespace Fibers
