// The turn modules of the bonus-drop feature: one places the pickup and counts moves, the other
// collects the pickup when it is cleared.
#pragma once

#include "engine/scene/Event.h"
#include "game/board/modules/LogicModule.h"

#include <memory>
#include <optional>

namespace board {

class FWPiece;
struct HitMark;

class BonusDropModule : public LogicModule {
public:
    void Begin(LevelSession& session) override;
    void TurnCompleted(LevelSession& session) override;
};

class BonusCollectModule : public LogicModule {
public:
    ~BonusCollectModule() override;
    // Begun again without an End (a boss stage), it still listens once.
    void Begin(LevelSession& session) override;
    void End(LevelSession& session) override;

    LevelSession* levelSession = nullptr;

private:
    void OnPieceCleared(FWPiece* piece);
    void Unsubscribe();

    engine::Subscription clearedSubscription_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace board
