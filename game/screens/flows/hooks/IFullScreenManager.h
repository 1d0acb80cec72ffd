// IFullScreenManager: the stack of full-screen owners, each change hidden behind the transition.
#pragma once

#include "core/fibers/Coroutine.h"
#include "game/screens/flows/hooks/HookList.h"
#include "game/screens/flows/hooks/IFullScreenOwner.h"

#include <memory>

namespace screens {

using ChangeHookList = HookList<std::shared_ptr<ChangeInfo>>;

// Changes are started one at a time by their callers (a flow pushes itself as its run begins and
// pops itself as it ends); two running at once are not guarded against.
class IFullScreenManager {
public:
    virtual ~IFullScreenManager() = default;

    // Before a change (the old owner still Top), in its middle (the new owner Top, screen hidden)
    // and after it (screen shown, before the owner's ScreenReady).
    virtual IHookList<std::shared_ptr<ChangeInfo>>& PreChange() = 0;
    virtual IHookList<std::shared_ptr<ChangeInfo>>& PostChange() = 0;
    virtual IHookList<std::shared_ptr<ChangeInfo>>& MidChange() = 0;
    virtual const std::shared_ptr<IFullScreenOwner>& Top() const = 0;
    // Coroutines run on the caller's fiber; the manager outlives them (it lives for the whole run).
    virtual Fibers::Coroutine Push(std::shared_ptr<IFullScreenOwner> c) = 0;
    virtual Fibers::Coroutine Pop() = 0;
    virtual void PushInstantly(std::shared_ptr<IFullScreenOwner> c) = 0;
    virtual void PopInstantly() = 0;
    virtual Fibers::Coroutine ChangeToSameScreen() = 0;
};

} // namespace screens
