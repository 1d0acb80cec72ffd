/*
 * Sends the lives question to one of two checkers, chosen by the class of the level's root
 * database, with unlimited lives settling the tournament check before the inventory is read.
 */
#include "game/flow/level/SagaLivesChecker.h"

#include "game/flow/api/ICorePlayFlow.h"
#include "game/levels/LevelDatabase.h"
#include "game/levels/MapLevelDatabase.h"

namespace VantrelModules::PuzzleCore::LevelPlaying {

// A missing lives manager counts as limited lives and a missing inventory as no tournament lives,
// so without both the answer is no.
bool TournamentLivesChecker::HasEnoughLives() const {
    if (livesManager_ && livesManager_->HasUnlimitedLives()) return true;
    return inventory_ && inventory_->GetAmount(TournamentLife) > 0;
}

bool SagaLivesChecker::IsTournamentLevel(const levels::LevelProxy& level) {
    const std::shared_ptr<levels::LevelDatabase> database = level.GetRootLevelDatabase();
    return database && levels::IsLevelDatabaseOfClass(*database, "TournamentLevelDatabase");
}

bool SagaLivesChecker::HasEnoughLivesForPlayFlow(const ICorePlayFlow& flow) const {
    if (IsTournamentLevel(flow.LevelProxy())) return tournament_.HasEnoughLives();
    return normal_.HasEnoughLivesForPlayFlow(flow);
}

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
