// The game view's boosters as the booster framework plays them, over the shipped booster
// templates. A booster that could not run is given back through the refund it is handed; without
// one it is not given back.
#pragma once

#include "game/powers/boosters/BoosterLogic.h"
#include "game/presentation/level/view/GameViewServices.h"

namespace gameview {

class FrameworkBoosters final : public IGameViewBoosterResolver {
public:
    explicit FrameworkBoosters(std::shared_ptr<powers::IBoosterRefund> refund = nullptr);
    Fibers::Coroutine ResolveBooster(board::InventoryItem item, board::LevelSession& session, powers::IBoosterGameView* view) override;
    Fibers::Coroutine ResolveBoosterTemplate(std::string name, board::LevelSession& session, powers::IBoosterGameView* view) override;
    Fibers::Coroutine ResolveFreeGift(bool, board::LevelSession&, powers::IBoosterGameView*) override { co_return; }
    Fibers::Coroutine ResolveExtraMoves(board::InventoryItem item, board::LevelSession& session, powers::IBoosterGameView* view,
                                        int amount) override;

private:
    class NoRefund final : public powers::IBoosterRefund {
    public:
        void GiveBack(const board::InventoryItem&, const std::string&) override {}
    };
    powers::BoosterEnvironment Environment() { return {&catalog_, refund_ ? refund_.get() : &noRefund_}; }

    powers::BoosterCatalog catalog_;
    std::shared_ptr<powers::IBoosterRefund> refund_;
    NoRefund noRefund_;
};

}  // namespace gameview
