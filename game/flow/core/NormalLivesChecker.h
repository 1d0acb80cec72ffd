// NormalLivesChecker: the lives check outside tournaments.
#pragma once

#include "game/flow/api/ILivesManager.h"

#include <memory>

namespace VantrelModules::PuzzleCore::LevelPlaying {

class NormalLivesChecker final : public ILivesChecker {
public:
    explicit NormalLivesChecker(std::shared_ptr<ILivesManager> livesManager) : livesManager_(std::move(livesManager)) {}
    bool HasEnoughLivesForPlayFlow(const ICorePlayFlow& flow) const override { return !HasRunOutOfNormalLives(flow); }
    // The flow consumes normal lives, none is left and none is unlimited, asked in that order.
    bool HasRunOutOfNormalLives(const ICorePlayFlow& flow) const;

private:
    std::shared_ptr<ILivesManager> livesManager_;
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
