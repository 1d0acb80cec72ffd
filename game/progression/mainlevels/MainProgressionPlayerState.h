// The player state the gates read, over the run's main progression.
#pragma once

#include "game/progression/gates/IPlayerState.h"
#include "game/progression/mainlevels/MainProgressionManager.h"

namespace VantrelModules::PuzzleGame::MainLevels {

// Reads MainProgressionManager::Instance() at every call: the gates are built before the main
// progression, which needs them. Dot 0 while there is no main progression.
class MainProgressionPlayerState : public Gates::IPlayerState {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.MainLevels.MainProgressionPlayerState";
    int FarthestUnlockedLevelIndex() const override {
        const auto manager = MainProgressionManager::Instance();
        return manager ? manager->GetFarthestUnlockedLevelIndex() : 0;
    }
};

}  // namespace VantrelModules::PuzzleGame::MainLevels
