// A gate manager whose gate facts are the test's to set; everything else answers "nothing to do".
#pragma once

#include "game/progression/gates/IGateManager.h"

#include <string>

namespace gates_test {

// Serves gate state straight from public fields, while the calls that would change it do nothing.
// A test plays the gate's progress by writing the fields and raising the events itself, as neither
// triggers the other here.
class FakeGateManager : public VantrelModules::PuzzleGame::Gates::IGateManager {
public:
    int CurrentFriendsGateKeys() override { return 0; }
    // Derived from the key count: 2 keys leave the gate closed, 3 or more complete it. The onGate
    // flag plays no part.
    bool CurrentGateComplete() override { return keys >= 3; }
    int CurrentGateKeys() override { return keys; }
    levels::LevelProxy CurrentGateLevel() override { return {}; }
    bool HasPendingKey() const override { return false; }
    void SetHasPendingKey(bool) override {}
    bool NextPlayReady() override { return true; }
    bool PlayerOnGate() override { return onGate; }
    int SecondsUntilNextPlay() override { return 0; }
    engine::EventView<const levels::LevelProxy&> GateReached() override { return reached; }
    engine::EventView<const levels::LevelProxy&> GateUnlocked() override { return unlocked; }
    // Refuses the key and leaves the count as it is; a test that needs a key raises keys directly.
    bool AddKey(const std::string&) override { return false; }
    void Developer_SetTimerNow() override {}
    levels::LevelProxy GetCurrentGate() override { return {}; }
    int GetCurrentGateIndex() override { return gateIndex; }
    std::string GetFormattedTimeUntilNextPlay() override { return "00:00:00"; }
    bool IsUserAlreadyAGateKeyGiver(const std::string&) override { return false; }
    void ResetGateState() override {}
    void ResetTimer() override {}
    // Neither completes the gate nor raises unlocked.
    void UnlockGate() override {}
    void UnlockGateWithoutNotification() override {}
    void UpdateGate() override {}

    bool onGate = false;
    int gateIndex = 0;
    int keys = 0;
    // Public so that a test can raise it; subscribers get the view returned by GateReached.
    engine::Event<const levels::LevelProxy&> reached;
    engine::Event<const levels::LevelProxy&> unlocked;
};

}  // namespace gates_test
