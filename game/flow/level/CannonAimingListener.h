// The seconds the player spends aiming in a level, for the level's analytics.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "engine/scene/Event.h"
#include "game/flow/level/PlayLevelPorts.h"

namespace VantrelModules::PuzzleCore::LevelPlaying {

// One for the whole run; main thread only. Counts the frames' (scaled) time between the aiming
// cannon's AimingStarted and AimingEnded.
class CannonAimingListener final : public ICannonAimingListener {
public:
    CannonAimingListener() = default;
    ~CannonAimingListener() override;
    CannonAimingListener(const CannonAimingListener&) = delete;
    CannonAimingListener& operator=(const CannonAimingListener&) = delete;

    // Listens to the session cannon's aiming cannon from now on, counting from 0. The cannon of the
    // level screen is pooled and serves every level, so listening to the previous cannon ends here
    // (else each level would add one more listener to it). A cannon without an aiming cannon, or
    // none, is not listened to.
    void StartListening(board::ISessionCannon* cannon) override;
    float GetTotalAimingTime() const override { return aimingTime_; }

private:
    static Fibers::Coroutine CountAiming(CannonAimingListener* self);

    float aimingTime_ = 0.0f;
    Fibers::Fiber updateFiber_{Fibers::FiberBucket::Update};
    // Last, so that they go first.
    engine::Subscription started_;
    engine::Subscription ended_;
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
