// The full-screen contracts: an owner of the whole screen, the transition that hides a change of
// owner, and the record of one change that its hooks share.
#pragma once

#include "core/fibers/Coroutine.h"

#include <memory>

namespace screens {

class IFullScreenOwner {
public:
    virtual ~IFullScreenOwner() = default;
    // Builds the owner's screen. Run by an instant change it is stepped to its end within one
    // frame, so it must not wait for time to pass.
    virtual Fibers::Coroutine ScreenAcquired() = 0;
    virtual void ScreenLost() = 0;
    virtual void ScreenReady() = 0;
};

class IFullScreenTransition {
public:
    virtual ~IFullScreenTransition() = default;
    virtual Fibers::Coroutine TransitionOut() = 0;
    virtual Fibers::Coroutine TransitionIn() = 0;
    // Called while the screen is hidden.
    virtual void FullyOut() = 0;
};

// One per change, handed to all three hook lists of that change; either owner may be none.
struct ChangeInfo {
    ChangeInfo(std::shared_ptr<IFullScreenOwner> previous, std::shared_ptr<IFullScreenOwner> next)
        : PreviousOwner(std::move(previous)), NextOwner(std::move(next)) {}
    std::shared_ptr<IFullScreenOwner> PreviousOwner;
    std::shared_ptr<IFullScreenOwner> NextOwner;
};

} // namespace screens
