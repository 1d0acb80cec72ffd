// The lives, the lives check and the device tier, as the play flow reaches them.
#pragma once

#include <string>

namespace VantrelModules::TieredPerformance {
class IDeviceTier;
}

namespace VantrelModules::PuzzleCore::LevelPlaying {

class ICorePlayFlow;

// Port: filled by game/store/lives/LivesManager.h (its module interface extends this one; composed
// by the boot); stand-in: tests/game/flow/PlayFlowFakes.h (RecordingLivesManager).
class ILivesManager {
public:
    virtual ~ILivesManager() = default;
    // Fewer than 1 life in the inventory.
    virtual bool IsOutOfLives() const = 0;
    // GetTimeLeftForInfiniteLives() is above 0.
    virtual bool HasUnlimitedLives() const = 0;
    // Seconds left on the unlimited-lives timer; 0 when there is none.
    virtual int GetTimeLeftForInfiniteLives() const = 0;
    // Consumes one "Life" with the tag when less than 1 second of unlimited lives is left;
    // otherwise does nothing.
    virtual void UseLifeIfNotUnlimited(const std::string& analyticsTag) = 0;
};

// Port: filled by the game's lives checker (game/flow/level/SagaLivesChecker.h: tournament lives
// on the tournament's levels, NormalLivesChecker elsewhere); stand-in: game/flow/core/NormalLivesChecker.h.
class ILivesChecker {
public:
    virtual ~ILivesChecker() = default;
    virtual bool HasEnoughLivesForPlayFlow(const ICorePlayFlow& flow) const = 0;
};

// The device-performance tier of the tiered performance module (services/diagnostics/tiers); the
// play flow only hands it to the start view. Stand-in: tests/game/flow/PlayFlowFakes.h (FixedDeviceTier).
using IDeviceTier = TieredPerformance::IDeviceTier;

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
