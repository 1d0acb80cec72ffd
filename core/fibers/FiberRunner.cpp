// FiberRunner: start, step, prune and terminate one owner's fibers.
#include "core/fibers/FiberRunner.h"

namespace Fibers {

using Scope = detail::LifeMarks::Scope;

void FiberRunner::RemoveAllTerminatedFibers() {
    auto& items = fibers.items;
    for (std::size_t i = 0; i < items.size();) {
        if (items[i] && items[i]->IsTerminated()) {
            available.push_back(std::move(items[i]));
            if (fibers.RemoveAt(i)) continue;  // erased: the next item moved into slot i
        }
        ++i;
    }
}

std::unique_ptr<Fiber> FiberRunner::GetNewFiber() {
    if (available.empty()) return std::make_unique<Fiber>(bucket);
    std::unique_ptr<Fiber> f = std::move(available.back());
    available.pop_back();
    f->SetBucket(bucket);
    return f;
}

void FiberRunner::Run(Coroutine code, bool stepOnce) {
    Scope alive(marks_);
    RemoveAllTerminatedFibers();
    ended_ = false;
    fibers.items.push_back(GetNewFiber());
    Fiber* fiber = fibers.items.back().get();
    Scope fiberAlive(fiber->Marks());
    fiber->Start(std::move(code));
    if (stepOnce && !alive.Dead() && !fiberAlive.Dead()) fiber->Step();
}

template <class Action>
bool FiberRunner::ForEachFiber(Action action) {
    Scope alive(marks_);
    detail::WalkList<std::unique_ptr<Fiber>>::Cursor cursor(fibers);
    for (cursor.index = 0; cursor.index < static_cast<std::ptrdiff_t>(fibers.items.size()); ++cursor.index) {
        if (Fiber* f = fibers.items[static_cast<std::size_t>(cursor.index)].get()) action(*f);
        if (alive.Dead()) return false;
    }
    return true;
}

void FiberRunner::Step() {
    if (ended_) return;
    ForEachFiber([](Fiber& f) { f.Step(); });
}

bool FiberRunner::AllEnded() const {
    for (const auto& f : fibers.items)
        if (f && !f->IsTerminated()) return false;
    ended_ = true;
    return true;
}

void FiberRunner::Terminate() {
    if (!ForEachFiber([](Fiber& f) { f.Terminate(); })) return;
    RemoveAllTerminatedFibers();
    // Dropped, not kept: a fiber still on the call stack (the caller's own) frees itself safely.
    available.clear();
}

} // namespace Fibers
