// A chest reward's reveal after its claim, as the chest views run it: the chest opens, and once its
// lid is up it idles open while the reward grid shows and carries its items to the counters.
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/scene/Object.h"

namespace effects {
class SkeletonAnimation;
}

namespace rewards {

class SagaRewardGrid;

// The chest plays "open" once; after `openSeconds` it queues "open cycle", looping, and the grid
// shows and animates its items over a dimmed background. Either part may be missing or go during
// the reveal: what is left still runs.
Fibers::Coroutine OpenChestAndRevealGrid(engine::Ref<effects::SkeletonAnimation> chest, engine::Ref<SagaRewardGrid> grid, float openSeconds);

}  // namespace rewards
