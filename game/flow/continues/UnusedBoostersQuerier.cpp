/*
 * Works out which of three boosters a level session can still be given. Each check pairs the
 * session's present state, whether the booster is already running, with the player's unlock
 * progress. The list is built from these checks on every call, and the random pick draws from a
 * fresh list, so nothing is remembered between offers.
 */
#include "game/flow/continues/UnusedBoostersQuerier.h"

#include "game/board/aim/GameCannon.h"
#include "game/board/pieces/PieceKinds.h"
#include "game/board/session/GameBallQueue.h"
#include "game/board/session/LevelSession.h"
#include "game/levels/LevelUtils.h"
#include "game/powers/boosters/BoosterItems.h"
#include "runtime/util/random/IRandom.h"

namespace VantrelModules::PuzzleCore::LevelPlaying {

UnusedBoostersQuerier::UnusedBoostersQuerier(std::shared_ptr<board::IBoostersForSaga> boosters, std::function<int()> farthestUnlockedLevelIndex)
    : boosters_(std::move(boosters)), farthestUnlockedLevelIndex_(std::move(farthestUnlockedLevelIndex)) {}

bool UnusedBoostersQuerier::IsBoosterUnlocked(const board::LevelSession& session, const InventoryItem& item) const {
    if (!boosters_) return false;
    // The callback is asked on every check, so progress made after construction counts. It takes
    // precedence over the played level, even when that is a main level.
    const int index = farthestUnlockedLevelIndex_ ? farthestUnlockedLevelIndex_()
                                                  : (session.Level().IsMainLevel() ? session.Level().Index() : 0);
    return boosters_->IsBoosterUnlocked(item, index);
}

bool UnusedBoostersQuerier::CanAddTripleSwapBooster(const board::LevelSession& session) const {
    const board::GameBallQueue* queue = session.BallQueue();
    // A session without a queue counts as having no triple queue, which leaves the unlock check to
    // decide.
    return !(queue && queue->HasTripleQueue) && IsBoosterUnlocked(session, powers::kBoosterSuperQueue);
}

bool UnusedBoostersQuerier::CanAddSuperAimBooster(const board::LevelSession& session) const {
    const board::ISessionCannon* cannon = session.Cannon();
    // The const_cast is there only to reach the aiming cannon from a const session; nothing but
    // HasSuperAim is read through it. With no cannon or no aiming cannon, super aim counts as not
    // running.
    board::GameCannon* aiming = cannon ? const_cast<board::ISessionCannon*>(cannon)->AimingCannon() : nullptr;
    return !(aiming && aiming->HasSuperAim()) && IsBoosterUnlocked(session, powers::kBoosterSuperAim);
}

bool UnusedBoostersQuerier::ArePiecesToDefendFrom(const board::LevelSession& session) {
    const levels::LevelAsset* asset = session.Asset();
    return levels::LevelUtils::PieceWithTypeExist(asset, board::MinusPiece::ClassName) ||
           levels::LevelUtils::PieceWithTypeExist(asset, board::DeathPiece::ClassName);
}

// Unlike the other two, the shield also needs something to protect against, so it is left out of
// levels with neither dangerous piece, even when unlocked.
bool UnusedBoostersQuerier::CanAddShieldBooster(const board::LevelSession& session) const {
    return ArePiecesToDefendFrom(session) && !session.ShieldActive && IsBoosterUnlocked(session, powers::kBoosterShield);
}

std::vector<UnusedBoostersQuerier::InventoryItem> UnusedBoostersQuerier::GetUnusedBoostersForLevelSession(
    const board::LevelSession& session) const {
    std::vector<InventoryItem> boosters;
    if (CanAddTripleSwapBooster(session)) boosters.emplace_back(powers::kBoosterSuperQueue);
    if (CanAddSuperAimBooster(session)) boosters.emplace_back(powers::kBoosterSuperAim);
    if (CanAddShieldBooster(session)) boosters.emplace_back(powers::kBoosterShield);
    return boosters;
}

UnusedBoostersQuerier::InventoryItem UnusedBoostersQuerier::GetRandomUnusedBoosterForLevelSession(const board::LevelSession& session,
                                                                                                   Random::IRandom& random) const {
    const std::vector<InventoryItem> boosters = GetUnusedBoostersForLevelSession(session);
    // Must come before the draw, since an empty list has no valid index.
    if (boosters.empty()) return {};
    // Relies on Range leaving out its upper bound: for a list of two the index must be 0 or 1, as
    // 2 would read past the end.
    return boosters[static_cast<std::size_t>(random.Range(0, static_cast<int>(boosters.size())))];
}

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
