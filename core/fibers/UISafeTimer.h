// UISafeTimer: calls a method at a fixed interval for as long as its owner object exists.
#pragma once

#include "core/fibers/Coroutine.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

#include <functional>

namespace VantrelModules::RuntimeTools {

// There is no stop: the loop ends by itself at the first check after the owner is destroyed, and
// the method is never called after that. Each Run starts an independent loop on the fiber pool;
// the loop keeps copies of the owner handle, method and interval, so the timer object itself may
// die at once.
class UISafeTimer {
public:
    // An interval of 0 or less (or not a number) is clamped to this, so that the method runs at most
    // once per frame instead of without end inside one.
    static constexpr float kMinimumInterval = 0.001f;

    UISafeTimer(engine::GameObject* owner, std::function<void()> method, float interval);

    void Run();
    Fibers::Coroutine Logic() const;
    float interval() const noexcept { return interval_; }

private:
    engine::Ref<engine::GameObject> owner_;
    std::function<void()> method_;
    float interval_;
};

} // namespace VantrelModules::RuntimeTools

namespace Fablewick::UI {
using UISafeTimer = VantrelModules::RuntimeTools::UISafeTimer;
} // namespace Fablewick::UI
