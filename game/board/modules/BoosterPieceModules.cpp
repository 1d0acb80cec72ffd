// Booster pieces: spawning them at level start and turning a cleared one into a one-turn booster.
#include "game/board/modules/BoosterPieceModules.h"

#include "engine/scene/ObjectCast.h"
#include "game/board/session/GameBallQueue.h"
#include "game/board/setup/GameBoard.h"
#include "game/board/aim/GameCannon.h"
#include "game/board/turn/HitMark.h"
#include "game/board/session/LevelSession.h"
#include "game/board/pieces/PieceKinds.h"
#include "game/board/modules/TurnModuleContext.h"
#include "game/board/modules/TurnModulePieces.h"
#include "runtime/util/random/IRandom.h"
#include "game/levels/assets/LevelAsset.h"
#include "runtime/util/collections/CollectionExtensions.h"

#include <algorithm>

namespace board {

namespace {

// Turns random tiles into booster pieces at level start and gives a one-turn booster when such a
// piece is cleared. Clearing only queues the item in giveOneTurnBoosters; at the turn's end
// TurnCompletedCr switches off the boosters that have had their turn, then lists the queued ones
// in activeOneTurnBoosters and switches them on, so they serve the following turn. That second
// list separates what this module switched on from boosters that are on for other reasons, and an
// activation reported from outside takes its item off the list.
bool Contains(const std::vector<InventoryItem>& list, const InventoryItem& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// An item outside the three gives an empty name. The spawn module passes only items that its Begin
// listed, so it does not meet that case.
std::string_view PieceTypeFor(const InventoryItem& item) {
    if (item == kBoosterShield) return ShieldBoosterPiece::ClassName;
    if (item == kBoosterSuperAim) return SuperaimBoosterPiece::ClassName;
    if (item == kBoosterSuperQueue) return SuperqueueBoosterPiece::ClassName;
    return {};
}

// Null when the session has no cannon or the cannon has no aiming part, so callers check before
// use.
GameCannon* CannonOf(const LevelSession& session) {
    return session.Cannon() ? session.Cannon()->AimingCannon() : nullptr;
}

// Runs the action of the item's booster on whichever object holds it; a missing holder skips it.
template <class OnSession, class OnCannon, class OnQueue>
void ForBooster(LevelSession& session, const InventoryItem& item, OnSession shield, OnCannon superAim, OnQueue superQueue) {
    if (item == kBoosterShield) {
        shield(session);
    } else if (item == kBoosterSuperAim) {
        if (GameCannon* cannon = CannonOf(session)) superAim(*cannon);
    } else if (item == kBoosterSuperQueue) {
        if (GameBallQueue* queue = session.BallQueue()) superQueue(*queue);
    }
}

}  // namespace

void BoosterPieceSpawnModule::Begin(LevelSession& session) {
    // A second Begin (a boss stage) reads the flags afresh instead of listing the types twice.
    boosterPieceTypes.clear();
    const levels::LevelAsset* asset = session.Asset();
    GameBoard* board = session.Board();
    if (!asset || !board) return;
    if (asset->enableOneTurnBoosterShield) boosterPieceTypes.push_back(kBoosterShield);
    if (asset->enableOneTurnBoosterSuperaim) boosterPieceTypes.push_back(kBoosterSuperAim);
    if (asset->enableOneTurnBoosterSuperqueue) boosterPieceTypes.push_back(kBoosterSuperQueue);
    // A negative amount has to stop here: the cast to size_t below would turn -1 into a huge
    // number, and min would then pick all the tiles.
    if (asset->amountOfOneTurnBoosters <= 0 || boosterPieceTypes.empty()) return;

    std::vector<Tile> tiles = BasicNormalTiles(*board);
    // Shuffling and then taking the first entries gives distinct tiles, so none is replaced twice.
    // With an amount of 3, a list of 30 tiles gives 3 pieces and a list of 2 gives 2.
    runtime::util::CollectionExtensions::Shuffle(tiles, session.LogicRandom());
    const std::size_t count = std::min(tiles.size(), static_cast<std::size_t>(asset->amountOfOneTurnBoosters));
    for (std::size_t i = 0; i < count; ++i) {
        // The kind is drawn anew for each tile, so one kind may come up several times. The shuffle
        // and these draws share the session's logic stream; reordering them changes the level that
        // comes out.
        const int pick = session.LogicRandom().Range(0, static_cast<int>(boosterPieceTypes.size()));
        ReplaceMainPiece(*board, tiles[i], std::string(PieceTypeFor(boosterPieceTypes[static_cast<std::size_t>(pick)])));
    }
}

// ---------------------------------------------------------------------------------------------

BoosterPieceCollectModule::~BoosterPieceCollectModule() { Unsubscribe(); }

// Besides cleared pieces it listens to the activation signals of the shield, the super aim and the
// triple queue. Without these, a booster switched on by other means during its one turn would
// still be switched off at the turn's end.
void BoosterPieceCollectModule::Begin(LevelSession& session) {
    Unsubscribe();
    levelSession = &session;
    if (ITurnLogic* turn = session.TurnLogic())
        subscriptions_ += turn->PieceCleared().Subscribe([this](FWPiece* piece, int, const HitMark& hit) { OnPieceCleared(piece, hit); });
    subscriptions_ += session.ShieldActivated().Subscribe([this] { OnActivatedElsewhere(kBoosterShield); });
    if (ISessionCannon* cannon = session.Cannon())
        subscriptions_ += cannon->SuperAimActivated().Subscribe([this] { OnActivatedElsewhere(kBoosterSuperAim); });
    if (GameBallQueue* queue = session.BallQueue())
        subscriptions_ += queue->TripleQueueActivated().Subscribe([this] { OnActivatedElsewhere(kBoosterSuperQueue); });
    // Only the bookkeeping restarts here. A booster that is still on counts as permanent
    // afterwards, because IsAPermanentBooster goes by the active list.
    giveOneTurnBoosters.clear();
    activeOneTurnBoosters.clear();
    activeOneTurnBoostersTurns = {{kBoosterShield, 0}, {kBoosterSuperAim, 0}, {kBoosterSuperQueue, 0}};
}

void BoosterPieceCollectModule::End(LevelSession&) { Unsubscribe(); }

void BoosterPieceCollectModule::Unsubscribe() { subscriptions_.Clear(); }

void BoosterPieceCollectModule::OnPieceCleared(FWPiece* piece, const HitMark& hit) {
    // A piece that goes without a known cause earns no booster.
    if (hit.cause == HitCause::Unknown) return;
    if (engine::ObjectCast<ShieldBoosterPiece>(piece)) TryGiveOneTurnBooster(kBoosterShield);
    else if (engine::ObjectCast<SuperaimBoosterPiece>(piece)) TryGiveOneTurnBooster(kBoosterSuperAim);
    else if (engine::ObjectCast<SuperqueueBoosterPiece>(piece)) TryGiveOneTurnBooster(kBoosterSuperQueue);
}

// Two shield pieces cleared in one turn give one shield, since the second finds the item queued. A
// one-turn booster that is already running does pass the check: the turn's end switches it off and
// then on again for another turn.
void BoosterPieceCollectModule::TryGiveOneTurnBooster(const InventoryItem& item) {
    if (IsAPermanentBooster(item) || Contains(giveOneTurnBoosters, item)) return;
    giveOneTurnBoosters.push_back(item);
    activeOneTurnBoostersTurns[item] = 0;
}

// Asks the object that holds the booster, not this module's lists, so it also sees boosters
// switched on elsewhere. A missing session, cannon or queue counts as off.
bool BoosterPieceCollectModule::IsOn(const InventoryItem& item) const {
    if (!levelSession) return false;
    if (item == kBoosterShield) return levelSession->ShieldActive;
    if (item == kBoosterSuperAim) {
        const GameCannon* cannon = CannonOf(*levelSession);
        return cannon && cannon->HasSuperAim();
    }
    if (item == kBoosterSuperQueue) return levelSession->BallQueue() && levelSession->BallQueue()->HasTripleQueue;
    return false;
}

bool BoosterPieceCollectModule::IsAPermanentBooster(const InventoryItem& item) const {
    return IsOn(item) && !Contains(activeOneTurnBoosters, item);
}

void BoosterPieceCollectModule::OnActivatedElsewhere(const InventoryItem& item) {
    // TurnCompletedCr keeps an item queued while it switches it on, so a signal for a queued item
    // is taken as this module's own. Any other signal means the booster now has another source,
    // and it leaves the list that the turn's end switches off.
    if (Contains(giveOneTurnBoosters, item)) return;
    activeOneTurnBoosters.erase(std::remove(activeOneTurnBoosters.begin(), activeOneTurnBoosters.end(), item),
                                activeOneTurnBoosters.end());
}

// Needs levelSession to be set, like the two methods below. Their caller is TurnCompletedCr, which
// TurnCompleted starts just after setting it.
void BoosterPieceCollectModule::SwitchOff(const InventoryItem& item) {
    ForBooster(*levelSession, item, [](LevelSession& s) { s.DeactivateShield(); },
               [](GameCannon& c) { c.DeactivateSuperAim(); }, [](GameBallQueue& q) { q.DeactivateTripleQueue(); });
}

void BoosterPieceCollectModule::SwitchOnDirectly(const InventoryItem& item) {
    ForBooster(*levelSession, item, [](LevelSession& s) { s.ActivateShield(); },
               [](GameCannon& c) { c.ActivateSuperAim(); }, [](GameBallQueue& q) { q.ActivateTripleQueue(); });
}

void BoosterPieceCollectModule::Blink(const InventoryItem& item) {
    ForBooster(
        *levelSession, item, [](LevelSession& s) { s.ModifyShield(ShieldModification::Blink); },
        [](GameCannon& c) { c.ModifySuperAim(GameCannon::SuperAimModification::Blink); },
        [](GameBallQueue& q) { q.ModifyTripleQueue(TripleQueueModification::Blink); });
}

void BoosterPieceCollectModule::TurnCompleted(LevelSession& session) {
    levelSession = &session;
    // Ends what the fiber still ran; the first step runs now, inside the turn's end.
    fiber.Start(TurnCompletedCr());
}

Fibers::Coroutine BoosterPieceCollectModule::TurnCompletedCr() {
    // Ageing comes before giving, so a new booster is not counted in the turn that earned it. A
    // shield earned in turn 4 starts with count 0 at that turn's end; the end of turn 5 raises it
    // to 1 and switches it off.
    for (const InventoryItem& item : activeOneTurnBoosters) ++activeOneTurnBoostersTurns[item];
    // Walks the fixed ids and not the active list, because the body erases from that list.
    for (const char* item : {kBoosterShield, kBoosterSuperAim, kBoosterSuperQueue}) {
        if (Contains(activeOneTurnBoosters, item) && activeOneTurnBoostersTurns[item] > 0) {
            SwitchOff(item);
            activeOneTurnBoosters.erase(std::remove(activeOneTurnBoosters.begin(), activeOneTurnBoosters.end(), item),
                                        activeOneTurnBoosters.end());
        }
    }
    const TurnModuleContext& context = TurnModuleContext::Current();
    // A copy: the list is only emptied at the end, but the resolver may run handlers that read it.
    const std::vector<InventoryItem> given = giveOneTurnBoosters;
    for (const InventoryItem& item : given) {
        // Listed before it is switched on, so that IsAPermanentBooster does not take it for a
        // permanent one while the resolver runs.
        activeOneTurnBoosters.push_back(item);
        if (context.effects) {
            ModuleEffect stamp;
            stamp.name = kOneTurnBoosterStampEffect;
            stamp.layer = context.gameViewLayer;
            context.effects->Spawn(stamp, [] {});
        }
        if (context.resolveBooster) {
            Fibers::Coroutine resolve = context.resolveBooster(item, *levelSession);
            // The fiber runs the resolver to its end before going on, so several boosters are
            // switched on one after another.
            co_yield std::move(resolve);
        } else {
            SwitchOnDirectly(item);
        }
    }
    // A loop of its own, so blinking starts only when the last given booster has been resolved.
    for (const InventoryItem& item : given) Blink(item);
    // Must stay last. Were the queue emptied before the boosters are switched on,
    // OnActivatedElsewhere would strike them off the active list and they would not be switched
    // off a turn later.
    giveOneTurnBoosters.clear();
}

}  // namespace board
