/*
 * Gives the inventory-neutral transaction a one-frame animation that ignores the positions.
 */
#include "game/screens/rewards/presenter/RewardPresentation.h"

namespace rewards {

Fibers::Coroutine VisualTransaction::Animate(ItemPositions /*itemPositions*/) { co_yield nullptr; }

}  // namespace rewards

