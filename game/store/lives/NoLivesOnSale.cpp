/*
 * Answers a request for more lives with 0 and finishes without waiting.
 */
#include "game/store/lives/NoLivesOnSale.h"

namespace Fablewick::Lives {

Fibers::Coroutine NoLivesOnSale::Show(bool, Fibers::EnumeratorResult<int> closedWith) {
    closedWith.Set(0);
    co_return;
}

}  // namespace Fablewick::Lives
