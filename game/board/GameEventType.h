// The game events the level emits for its listeners, and the bus that carries them.
#pragma once

#include "engine/Event.h"

namespace board {

// The values are part of the stored and reported form; only those the level reads are listed.
enum class GameEventType : int {
    SwappedQueue = 1,
    BoosterUsed = 4,
    BoardReadyForNextMove = 7,
    ShotFired = 8,
    ActivatePower = 13,
    FreePowerClaimed = 51,
    BeehiveClicked = 52,
    BossNewStage = 62,
    TutorialStarted = 2000,
};

// Events arrive synchronously from the code that emits them; main thread only.
class GameEventBus {
public:
    engine::Event<GameEventType> Emitted;
    void Emit(GameEventType type) { Emitted(type); }
};

}  // namespace board
