// A full-screen manager that is only its three hook lists: for the features that join a screen
// change through its hooks and never change the screen themselves. Its changes do nothing.
#pragma once

#include "core/fibers/Fiber.h"
#include "game/screens/flows/hooks/HookList.h"
#include "game/screens/flows/hooks/IFullScreenManager.h"

#include <memory>
#include <utility>

namespace screens_test {

class HooksOnlyFullScreenManager : public screens::IFullScreenManager {
public:
    static constexpr int kManySteps = 1000;

    screens::IHookList<std::shared_ptr<screens::ChangeInfo>>& PreChange() override { return pre; }
    screens::IHookList<std::shared_ptr<screens::ChangeInfo>>& PostChange() override { return post; }
    screens::IHookList<std::shared_ptr<screens::ChangeInfo>>& MidChange() override { return mid; }
    const std::shared_ptr<screens::IFullScreenOwner>& Top() const override { return top; }
    Fibers::Coroutine Push(std::shared_ptr<screens::IFullScreenOwner>) override { co_return; }
    Fibers::Coroutine Pop() override { co_return; }
    void PushInstantly(std::shared_ptr<screens::IFullScreenOwner>) override {}
    void PopInstantly() override {}
    Fibers::Coroutine ChangeToSameScreen() override { co_return; }

    // Run the hooks of a change's middle (with no change info) or of its end (a change to `next`)
    // nested on a manual fiber, as the real manager runs them on its caller's; true when they
    // ended within `maxSteps` steps.
    [[nodiscard]] bool RunMidChange(int maxSteps = kManySteps) { return RunToEnd(mid.InvokeAll(nullptr), maxSteps); }
    [[nodiscard]] bool RunPostChange(std::shared_ptr<screens::IFullScreenOwner> next, int maxSteps = kManySteps) {
        auto info = std::make_shared<screens::ChangeInfo>(nullptr, std::move(next));
        return RunToEnd(post.InvokeAll(info), maxSteps);
    }

    screens::ChangeHookList pre, post, mid;
    std::shared_ptr<screens::IFullScreenOwner> top;

private:
    static bool RunToEnd(Fibers::Coroutine hooks, int maxSteps) {
        Fibers::Fiber fiber(std::move(hooks), Fibers::FiberBucket::Manual);
        for (int i = 0; i < maxSteps && !fiber.IsTerminated(); ++i) fiber.Step();
        return fiber.IsTerminated();
    }
};

}  // namespace screens_test
