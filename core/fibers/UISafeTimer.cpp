// UISafeTimer: the owner-bounded repeating loop on the fiber pool.
#include "core/fibers/UISafeTimer.h"

#include "core/fibers/FiberCtrl.h"
#include "core/fibers/FiberHelper.h"

namespace VantrelModules::RuntimeTools {

namespace {

// Each loop checks the owner, calls the method, then waits, so the first call comes without a
// delay and a wait that outlasts the owner ends with no further call.
Fibers::Coroutine Loop(engine::Ref<engine::GameObject> owner, std::function<void()> method, float interval) {
    for (;;) {
        if (!owner) co_return;
        method();
        co_yield Fibers::FiberHelper::Wait(interval, Fibers::WaitFlag::None);
    }
}

} // namespace

// The test is written as greater-than because NaN fails every comparison and so takes the minimum;
// 0.5 stays 0.5, while -1 becomes 0.001.
UISafeTimer::UISafeTimer(engine::GameObject* owner, std::function<void()> method, float interval)
    : owner_(owner), method_(std::move(method)), interval_(interval > kMinimumInterval ? interval : kMinimumInterval) {}

void UISafeTimer::Run() { Fibers::FiberCtrl::Pool().Run(Logic(), false); }

Fibers::Coroutine UISafeTimer::Logic() const { return Loop(owner_, method_, interval_); }

} // namespace VantrelModules::RuntimeTools
