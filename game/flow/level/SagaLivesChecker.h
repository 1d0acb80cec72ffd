// The lives check before a level starts: tournament lives for a tournament level, normal lives
// for every other.
#pragma once

#include "game/flow/api/ILivesManager.h"
#include "game/flow/core/NormalLivesChecker.h"
#include "game/levels/LevelProxy.h"

#include <memory>
#include <string>

namespace VantrelModules::PuzzleCore::LevelPlaying {

// The inventory's amounts, as far as the lives check reads them.
// Port: filled by game/flow/level/PlayLevelSystemBuilders.cpp (InventoryManagerAmounts, over the inventory manager); stand-in: tests/game/flow/level/PlayLevelImplementationTests.cpp (FixedAmounts).
class IInventoryAmounts {
public:
    virtual ~IInventoryAmounts() = default;
    virtual int GetAmount(const std::string& item) const = 0;
};

class TournamentLivesChecker final : public ILivesChecker {
public:
    static constexpr const char* TournamentLife = "TournamentLife";
    TournamentLivesChecker(std::shared_ptr<ILivesManager> livesManager, std::shared_ptr<IInventoryAmounts> inventory)
        : livesManager_(std::move(livesManager)), inventory_(std::move(inventory)) {}
    bool HasEnoughLivesForPlayFlow(const ICorePlayFlow&) const override { return HasEnoughLives(); }
    // Unlimited lives, or at least one tournament life.
    bool HasEnoughLives() const;

private:
    std::shared_ptr<ILivesManager> livesManager_;
    std::shared_ptr<IInventoryAmounts> inventory_;
};

class SagaLivesChecker final : public ILivesChecker {
public:
    SagaLivesChecker(std::shared_ptr<ILivesManager> livesManager, std::shared_ptr<IInventoryAmounts> inventory)
        : normal_(livesManager), tournament_(livesManager, std::move(inventory)) {}
    bool HasEnoughLivesForPlayFlow(const ICorePlayFlow& flow) const override;
    // The level's root database is a tournament database; a level without one is not.
    static bool IsTournamentLevel(const levels::LevelProxy& level);
    const TournamentLivesChecker& Tournament() const { return tournament_; }

private:
    NormalLivesChecker normal_;
    TournamentLivesChecker tournament_;
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
