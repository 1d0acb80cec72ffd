// What a counter's button does when flying items reach it. Nothing in the game implements it: no
// button area animates an impact, so items arrive without one.
#pragma once

#include "core/fibers/Coroutine.h"

#include <functional>

namespace VantrelModules::GameCore::ButtonArea {

class IButtonImpactAnimator {
public:
    virtual ~IButtonImpactAnimator() = default;
    // `started` runs as the animation begins, `midAnimationCallback` when the impact peaks,
    // `onExit` when the animation is left.
    virtual Fibers::Coroutine Animate(float delay, std::function<void()> started, std::function<void()> midAnimationCallback,
                                      std::function<void()> onExit) = 0;
};

}  // namespace VantrelModules::GameCore::ButtonArea
