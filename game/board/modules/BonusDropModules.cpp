// Placing, counting and collecting the bonus-drop pickup.
#include "game/board/modules/BonusDropModules.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectCast.h"
#include "game/board/modules/TurnModuleContext.h"
#include "game/board/modules/TurnModulePieces.h"
#include "game/board/pieces/PieceKinds.h"
#include "game/board/session/GameBallQueue.h"
#include "game/board/session/LevelSession.h"
#include "game/board/session/LevelSessionStats.h"
#include "game/board/setup/GameBoard.h"
#include "runtime/util/random/IRandom.h"

namespace board {

// Places one bonus pickup on a tile from BasicNormalTiles at level start and, when that piece is
// cleared, counts it and plays an effect while aiming and swapping are shut. Both modules work
// through the bonusDrop manager of the current TurnModuleContext: the first asks it whether an
// item may spawn and tells it of finished turns, the second tells it of a collected drop. The
// collecting side hears of cleared pieces through a subscription taken in Begin and dropped in
// End, on a new Begin or on destruction.
void BonusDropModule::Begin(LevelSession& session) {
    IBonusDropManager* manager = TurnModuleContext::Current().bonusDrop.get();
    if (!manager || !manager->CanSpawnItem()) return;
    if (session.IsTutorial()) return;
    GameBoard* board = session.Board();
    if (!board) return;
    // The move count restarts even when the board turns out to have no tile for the pickup.
    manager->ResetMoves();
    const std::vector<Tile> candidates = BasicNormalTiles(*board);
    if (candidates.empty()) return;
    // The index relies on Range leaving out its upper bound: 5 candidates must give 0 to 4.
    const Tile& tile = candidates[static_cast<std::size_t>(session.LogicRandom().Range(0, static_cast<int>(candidates.size())))];
    ReplaceMainPiece(*board, tile, std::string(BonusPiece::ClassName));
}

void BonusDropModule::TurnCompleted(LevelSession&) {
    if (IBonusDropManager* manager = TurnModuleContext::Current().bonusDrop.get()) manager->MarkMove();
}

BonusCollectModule::~BonusCollectModule() { Unsubscribe(); }

void BonusCollectModule::Begin(LevelSession& session) {
    Unsubscribe();
    levelSession = &session;
    if (ITurnLogic* turn = session.TurnLogic())
        clearedSubscription_ = turn->PieceCleared().Subscribe([this](FWPiece* piece, int, const HitMark&) { OnPieceCleared(piece); });
}

void BonusCollectModule::End(LevelSession&) { Unsubscribe(); }

void BonusCollectModule::Unsubscribe() {
    clearedSubscription_.Unsubscribe();
}

void BonusCollectModule::OnPieceCleared(FWPiece* piece) {
    auto* bonus = engine::ObjectCast<BonusPiece>(piece);
    // The subscription reports cleared pieces of other kinds too; the cast lets only the pickup
    // through.
    if (!bonus || !levelSession) return;
    const TurnModuleContext& context = TurnModuleContext::Current();
    if (context.bonusDrop) context.bonusDrop->CollectDrop();
    if (LevelSessionStats* stats = levelSession->Stats()) stats->IncrementBonusDropsCollected();

    ModuleEffect effect;
    effect.name = kBonusPieceCollectedEffect;
    effect.layer = bonus->gameObject() ? bonus->gameObject()->layer() : 0;
    effect.color = bonus->MatchFlag();
    if (engine::Transform* t = bonus->cachedTransform()) effect.worldPosition = t->position();

    // Aiming and swapping wait for the pickup's effect; the gates are taken now and given back
    // when it has played, to the same objects.
    NestedEnabler* input = levelSession->Cannon() ? &levelSession->Cannon()->InputEnabled() : nullptr;
    NestedEnabler* swapping = levelSession->BallQueue() ? &levelSession->BallQueue()->SwappingEnabled : nullptr;
    // Each += false is paired with one += true in giveBack; a missing cannon or queue leaves a
    // null pointer that is skipped both times.
    if (input) *input += false;
    if (swapping) *swapping += false;
    // The queue goes with the session, which an effect may outlive.
    auto giveBack = [input, swapping, alive = std::weak_ptr<bool>(alive_)] {
        // The token dies with this module. Once it is gone the captured gate pointers may dangle,
        // so they are left alone.
        if (alive.expired()) return;
        if (input) *input += true;
        if (swapping) *swapping += true;
    };
    // With no effect to wait for, nothing would call giveBack later, so the gates reopen at once.
    if (context.effects) context.effects->Spawn(effect, giveBack);
    else giveBack();
}

}  // namespace board
