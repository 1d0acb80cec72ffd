// IGateManager: the gate the player stands before on the main map, its keys (three open it), the
// friends who gave keys, the wait between quest levels, and the reached and unlocked events.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Event.h"
#include "game/levels/LevelProxy.h"

namespace VantrelModules::PuzzleGame::Gates {

class IGateManager {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.Gates.IGateManager";
    virtual ~IGateManager() = default;

    virtual int CurrentFriendsGateKeys() = 0;
    // Three keys or more.
    virtual bool CurrentGateComplete() = 0;
    virtual int CurrentGateKeys() = 0;
    // The quest level to play now: the current gate's child at the key count. Throws
    // std::logic_error when the player is not on a gate; the invalid proxy when the current dot's
    // metadata is not a gate's.
    virtual levels::LevelProxy CurrentGateLevel() = 0;
    virtual bool HasPendingKey() const = 0;
    virtual void SetHasPendingKey(bool value) = 0;
    virtual bool NextPlayReady() = 0;
    virtual bool PlayerOnGate() = 0;
    // Whole seconds until the next quest level may be played, halves rounded to even.
    virtual int SecondsUntilNextPlay() = 0;

    // Raised with the gate when a new gate becomes current.
    virtual engine::EventView<const levels::LevelProxy&> GateReached() = 0;
    // Raised with the gate when its opening is saved.
    virtual engine::EventView<const levels::LevelProxy&> GateUnlocked() = 0;

    // An empty id is the player's own key. False off a gate and for a friend who gave one already.
    virtual bool AddKey(const std::string& fromUserID) = 0;
    virtual void Developer_SetTimerNow() = 0;
    virtual levels::LevelProxy GetCurrentGate() = 0;
    virtual int GetCurrentGateIndex() = 0;
    // "hh:mm:ss" of SecondsUntilNextPlay; the hours wrap at 24.
    virtual std::string GetFormattedTimeUntilNextPlay() = 0;
    virtual bool IsUserAlreadyAGateKeyGiver(const std::string& user) = 0;
    virtual void ResetGateState() = 0;
    virtual void ResetTimer() = 0;
    virtual void UnlockGate() = 0;
    virtual void UnlockGateWithoutNotification() = 0;
    // Re-derives the current gate after progress: called after every saved level result.
    virtual void UpdateGate() = 0;
};

}  // namespace VantrelModules::PuzzleGame::Gates
