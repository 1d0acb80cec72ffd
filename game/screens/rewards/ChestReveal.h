// A chest reward view's claim and reveal: the claim runs once with input off, and the chest opens,
// and once its lid is up idles open while the reward grid shows and carries its items to the
// counters.
#pragma once

#include <functional>

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "engine/scene/Object.h"

namespace effects {
class SkeletonAnimation;
}
namespace engine {
class GameObject;
}
namespace OmbrelUI {
class UIView;
}

namespace rewards {

class SagaRewardGrid;

// The chest plays "open" once; after `openSeconds` it queues "open cycle", looping, and the grid
// shows and animates its items over a dimmed background. Either part may be missing or go during
// the reveal: what is left still runs.
Fibers::Coroutine OpenChestAndRevealGrid(engine::Ref<effects::SkeletonAnimation> chest, engine::Ref<SagaRewardGrid> grid, float openSeconds);

// A reward view's one claim: UI input off while it runs and back however it ends (also when the
// view goes during it), the claim button swapped for its disabled twin, the view's opening, and
// then the view closed with 1. The close comes from the view's frame after the run ended: closing
// makes the view disappear at once, which would terminate the run from within.
class ChestClaim {
public:
    ChestClaim() = default;
    ChestClaim(const ChestClaim&) = delete;
    ChestClaim& operator=(const ChestClaim&) = delete;
    ~ChestClaim() { fiber.Terminate(); }

    // Before each showing: no claim yet, the claim button shown, its disabled twin hidden.
    void Reset(engine::GameObject* button, engine::GameObject* disabledButton);
    // Starts the claim and steps it once; nothing when this showing claimed already. `opening` may
    // give no routine (the view then closes on its next frame).
    void Start(std::function<Fibers::Coroutine()> opening);
    // From the view's Update: steps the claim, and closes `view` with 1 once it has ended.
    void Update(OmbrelUI::UIView& view);
    // From the view's ViewWillDisappear.
    void Stop() { fiber.Terminate(); }

    bool Claimed() const { return claimed; }
    // Claims started over the view's life.
    int Runs() const { return runs; }

private:
    Fibers::Coroutine Run(std::function<Fibers::Coroutine()> opening);
    void ShowButton(bool enabled);

    engine::Ref<engine::GameObject> button, disabledButton;
    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
    bool claimed = false;
    bool closeWhenDone = false;
    int runs = 0;
};

}  // namespace rewards
