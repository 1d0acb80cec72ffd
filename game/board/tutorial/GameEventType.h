// The game events the level emits for its listeners, and the bus that carries them.
#pragma once

#include "engine/scene/Event.h"

#include <any>
#include <string>
#include <utility>

namespace board {

// The values are part of the stored and reported form; only those the level reads are listed.
enum class GameEventType : int {
    SwappedQueue = 1,
    BoosterSelected = 3,
    BoosterUsed = 4,
    // A level of the main level database completed for the first time: the object is its proxy
    // (a levels::LevelProxy), the value its human number.
    MainLevelCompletedFirstTime = 5,
    BoardReadyForNextMove = 7,
    ShotFired = 8,
    ActivatePower = 13,
    FreePowerClaimed = 51,
    BeehiveClicked = 52,
    BossNewStage = 62,
    LevelStarted = 24,
    DeveloperCheated = 23,
    LevelEnded = 25,
    // A shot with activated powers left the cannon: the object is the level session
    // (a board::LevelSession*), read before the power area clears its combo statistics.
    PowerComboUsed = 26,
    WatchedAdForReward = 31,
    FreeBeeUsed = 41,
    // A ranked tournament's prize was claimed: the object is the tournament (a
    // VantrelModules::Tournament::ITournament*), the value its rank.
    TournamentEnded = 1000,
    TutorialStarted = 2000,
};

// One emitted event: its context is the class name of the object it concerns (the booster script
// chosen as freebie), empty for none; `object` is the object itself where a listener needs it (the
// completed level's proxy), empty for none. Read it with a typed cast: its class is the emitter's.
struct GameEvent {
    GameEventType type = GameEventType::SwappedQueue;
    std::string context;
    int value = 1;
    std::any object;
};

// Events arrive synchronously from the code that emits them; main thread only.
class GameEventBus {
public:
    engine::EventView<GameEventType> Emitted() { return emitted_; }
    // Every event with its context and value, after Emitted.
    engine::EventView<const GameEvent&> OnGameEvent() { return onGameEvent_; }
    void Emit(GameEventType type) { Emit(type, std::string(), 1); }
    void Emit(GameEventType type, std::string context, int value) {
        emitted_(type);
        onGameEvent_(GameEvent{type, std::move(context), value, std::any()});
    }
    // Named apart from Emit, so a text literal as context never reads as an object.
    void EmitWithObject(GameEventType type, std::any object, int value) {
        emitted_(type);
        onGameEvent_(GameEvent{type, std::string(), value, std::move(object)});
    }

private:
    engine::Event<GameEventType> emitted_;
    engine::Event<const GameEvent&> onGameEvent_;
};

}  // namespace board
