// The turn modules of booster pieces: one turns bubbles into booster pieces at the start, the
// other gives a one-turn booster for each kind cleared and switches it off a turn later.
#pragma once

#include "core/fibers/Fiber.h"
#include "engine/scene/Event.h"
#include "game/board/modules/LogicModule.h"
#include "game/board/session/LevelSessionPorts.h"
#include "game/powers/boosters/BoosterItems.h"

#include <map>
#include <optional>
#include <vector>

namespace board {

class FWPiece;
struct HitMark;

// The one-turn boosters, by their item ids in the booster table.
using powers::kBoosterShield;
using powers::kBoosterSuperAim;
using powers::kBoosterSuperQueue;

class BoosterPieceSpawnModule : public LogicModule {
public:
    void Begin(LevelSession& session) override;

    std::vector<InventoryItem> boosterPieceTypes;
};

class BoosterPieceCollectModule : public LogicModule {
public:
    ~BoosterPieceCollectModule() override;
    // Begun again without an End (a boss stage), it still listens once.
    void Begin(LevelSession& session) override;
    void TurnCompleted(LevelSession& session) override;
    void End(LevelSession& session) override;

    void TryGiveOneTurnBooster(const InventoryItem& item);
    // The booster is on, and not because of this module: it was bought or given before the game.
    bool IsAPermanentBooster(const InventoryItem& item) const;

    Fibers::Fiber fiber{Fibers::FiberBucket::Update};
    LevelSession* levelSession = nullptr;
    std::vector<InventoryItem> giveOneTurnBoosters;
    std::vector<InventoryItem> activeOneTurnBoosters;
    std::map<InventoryItem, int> activeOneTurnBoostersTurns;

private:
    Fibers::Coroutine TurnCompletedCr();
    void OnPieceCleared(FWPiece* piece, const HitMark& hit);
    void OnActivatedElsewhere(const InventoryItem& item);
    bool IsOn(const InventoryItem& item) const;
    void SwitchOff(const InventoryItem& item);
    void SwitchOnDirectly(const InventoryItem& item);
    void Blink(const InventoryItem& item);
    void Unsubscribe();

    engine::Subscriptions subscriptions_;
};

}  // namespace board
