// The boosters' stored state in the user settings: the boosters marked as needing attention.
#pragma once

#include <set>
#include <string>

namespace VantrelModules::PuzzleCore::LevelPlaying {

struct BoosterManagerPersistableState {
    std::set<std::string> boostersNeedingAttention;
};

// Port: filled by game/inventory/boosters/BoostersForSaga.h (BoosterMarksState, over the settings object "bo"); stand-in: InMemoryBoosterManagerState here.
class IBoosterManagerState {
public:
    virtual ~IBoosterManagerState() = default;
    // The stored object, changed in place.
    virtual BoosterManagerPersistableState& Get() = 0;
    virtual void SaveLocalSettings() = 0;
};

// Keeps the state for the run; counts its saves.
class InMemoryBoosterManagerState : public IBoosterManagerState {
public:
    BoosterManagerPersistableState& Get() override { return state; }
    void SaveLocalSettings() override { ++saves; }

    BoosterManagerPersistableState state;
    int saves = 0;
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
