// The nested hold on game web-service requests and bundle loading while a level is played.
#pragma once

namespace VantrelModules::PuzzleCore::LevelPlaying {

// Held while any holder holds; each Hold is given back by exactly one Release.
// Port: filled by game/boot/BootRequestHold.h (over Boot::IsRequestsBlocked); stand-in: tests/game/flow/level/PlayLevelFakes.h (CountingRequestHold).
class IRequestHold {
public:
    virtual ~IRequestHold() = default;
    virtual void Hold() = 0;
    virtual void Release() = 0;
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
