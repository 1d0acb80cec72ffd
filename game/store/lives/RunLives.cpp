/*
 * Counts lives down to 0, and answers a request for more with 0 at once.
 */
#include "game/store/lives/RunLives.h"

namespace VantrelModules::Lives {

void RunLives::UseLifeIfNotUnlimited(const std::string& analyticsTag) {
    if (lives_ > 0) --lives_;
    // Raised even when no life was left to take.
    lifeUsed_.Invoke(analyticsTag, lives_);
}

Fibers::Coroutine NoLivesOnSale::Show(bool, Fibers::EnumeratorResult<int> closedWith) {
    closedWith.Set(0);
    co_return;
}

}  // namespace VantrelModules::Lives
