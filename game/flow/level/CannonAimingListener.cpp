/*
 * Measures aiming time with a fiber that the cannon's events switch on and off. Aiming start
 * launches the counting routine, aiming end terminates it, and the total adds up over all aims
 * until listening starts again.
 */
#include "game/flow/level/CannonAimingListener.h"

#include "core/fibers/FiberEnvironment.h"
#include "game/board/aim/GameCannon.h"
#include "game/board/aim/ISessionCannon.h"

namespace VantrelModules::PuzzleCore::LevelPlaying {

CannonAimingListener::~CannonAimingListener() {
    started_ = {};
    ended_ = {};
    updateFiber_.Terminate();
}

void CannonAimingListener::StartListening(board::ISessionCannon* cannon) {
    // Both subscriptions go before the fiber, so no event of the old cannon can restart the count
    // after it is stopped.
    started_ = {};
    ended_ = {};
    updateFiber_.Terminate();
    aimingTime_ = 0.0f;
    board::GameCannon* aiming = cannon ? cannon->AimingCannon() : nullptr;
    if (!aiming) return;
    // The fiber is this listener's and stops with it, so the routine may point at it.
    started_ = aiming->AimingStarted().Subscribe([this](board::AimingState&) { updateFiber_.Start(CountAiming(this)); });
    ended_ = aiming->AimingEnded().Subscribe([this](board::AimingState&) { updateFiber_.Terminate(); });
}

Fibers::Coroutine CannonAimingListener::CountAiming(CannonAimingListener* self) {
    for (;;) {
        self->aimingTime_ += Fibers::Environment().DeltaTime();
        co_yield nullptr;
    }
}

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
