// The level session's view of the main progression: the board's port filled by the real manager.
#pragma once

#include <memory>

#include "game/board/session/LevelSessionPorts.h"
#include "game/progression/mainlevels/IMainProgression.h"

namespace VantrelModules::PuzzleGame::MainLevels {

// Fills LevelSessionServices.progression.
class SessionProgression : public board::IMainProgression {
public:
    explicit SessionProgression(std::shared_ptr<MainLevels::IMainProgression> progression) : progression_(std::move(progression)) {}
    // Dot 0 without a main progression.
    int GetFarthestUnlockedLevelIndex() const override { return progression_ ? progression_->GetFarthestUnlockedLevelIndex() : 0; }

private:
    // Named in full: inside this class the bare name is the board's port it derives from.
    std::shared_ptr<MainLevels::IMainProgression> progression_;
};

}  // namespace VantrelModules::PuzzleGame::MainLevels
