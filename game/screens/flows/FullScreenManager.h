// FullScreenManager: the stack of full-screen owners; each change of owner runs behind the transition.
#pragma once

#include "core/fibers/Fiber.h"
#include "game/screens/flows/hooks/IFullScreenManager.h"

#include <memory>
#include <vector>

namespace screens {

// Lifetime: built once by the common system and kept for the whole run; its change coroutines
// point back at it and run on the caller's fiber. Main thread only.
class FullScreenManager final : public IFullScreenManager {
public:
    explicit FullScreenManager(std::shared_ptr<IFullScreenTransition> transition);
    FullScreenManager(const FullScreenManager&) = delete;
    FullScreenManager& operator=(const FullScreenManager&) = delete;

    IHookList<std::shared_ptr<ChangeInfo>>& PreChange() override { return preChange_; }
    IHookList<std::shared_ptr<ChangeInfo>>& PostChange() override { return postChange_; }
    IHookList<std::shared_ptr<ChangeInfo>>& MidChange() override { return midChange_; }
    const std::shared_ptr<IFullScreenOwner>& Top() const override { return top_; }
    Fibers::Coroutine Push(std::shared_ptr<IFullScreenOwner> c) override;
    Fibers::Coroutine Pop() override;
    void PushInstantly(std::shared_ptr<IFullScreenOwner> c) override;
    void PopInstantly() override;
    Fibers::Coroutine ChangeToSameScreen() override;

    // Replace the stack by `owners` (bottom first) and make the last Top, telling no one; the second
    // then lets it build its screen at once. An empty list fails and leaves the stack as it was.
    void PrepareStackWithoutNotifications(std::vector<std::shared_ptr<IFullScreenOwner>> owners);
    void PrepareStackImmediately(std::vector<std::shared_ptr<IFullScreenOwner>> owners);
    // Lets go of every owner, telling no one: at the end of a run, when the owners (the map flows)
    // hold what holds the manager. Top is empty after it.
    void ReleaseOwners();

    const std::vector<std::shared_ptr<IFullScreenOwner>>& Stack() const noexcept { return stack_; }

private:
    static Fibers::Coroutine ChangeWithTransition(FullScreenManager* self, std::shared_ptr<IFullScreenOwner> next);
    void ChangeInstantly(std::shared_ptr<IFullScreenOwner> next);
    // Runs the owner's screen set-up to its end inside the call; waits for a frame pass at once.
    void AcquireInstantly(const std::shared_ptr<IFullScreenOwner>& owner);
    // Removes Top from the stack and gives the owner now last, or none.
    std::shared_ptr<IFullScreenOwner> RemoveTop();

    std::shared_ptr<IFullScreenTransition> transition_;
    ChangeHookList preChange_;
    ChangeHookList postChange_;
    ChangeHookList midChange_;
    std::vector<std::shared_ptr<IFullScreenOwner>> stack_;
    Fibers::Fiber instantFiber_{Fibers::FiberBucket::Manual};
    std::shared_ptr<IFullScreenOwner> top_;
};

} // namespace screens
