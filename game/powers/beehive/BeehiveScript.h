// The beehive beside the cannon: charged by good turns, emptied by dead ones, loads the honey ball when full and sells refills.
#pragma once

#include "engine/scene/Event.h"
#include "game/board/pieces/MatchFlag.h"
#include "game/board/pieces/PieceId.h"
#include "game/board/session/LevelSessionPorts.h"
#include "game/board/turn/TurnLogic.h"
#include "game/board/tutorial/GameEventType.h"
#include "game/powers/beehive/BeehivePorts.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace board {
class LevelSession;
}

namespace powers {

class BeehiveEffectOnPieces;

// What the hive reaches beyond the session. Every entry may stay empty: no view shows nothing,
// no A/B test keeps the hive hidden, no cannon cat fills the session's queue directly, no shop
// offers nothing, no bus emits nothing.
struct BeehivePorts {
    std::shared_ptr<IBeehiveView> view;
    std::shared_ptr<IBeehiveCannonOperator> cannonOperator;
    std::shared_ptr<IBeehiveShop> shop;
    std::shared_ptr<board::IBeehiveAbTest> abTest;
    std::shared_ptr<board::GameEventBus> events;
    std::shared_ptr<IBeePresenter> bees;
    std::shared_ptr<IBeeCamera> camera;
};

// Lives with the level screen, which calls Update once per frame; the session outlives it (a
// retry's new session gets a new hive). It stands in the session's turn logic as the turn's
// beehive while it is available.
class BeehiveScript : public board::ITurnBeehive {
public:
    static constexpr std::string_view kBeehivePieceName = "BeehivePiece";
    static constexpr std::string_view kFillUpAnimation = "Filling_UP_Complete";
    static constexpr std::string_view kDropDownAnimation = "Drop_DOWN";
    // The cost the live-ops tools publish; also used when the section leaves it out.
    static constexpr int kDefaultBeehiveCost = 10;
    static constexpr float kShotRoutineDelay = 0.5f;

    BeehiveScript() = default;
    ~BeehiveScript() override;
    BeehiveScript(const BeehiveScript&) = delete;
    BeehiveScript& operator=(const BeehiveScript&) = delete;

    void Initialize(board::LevelSession& session, BeehivePorts ports = {});

    // ITurnBeehive
    void AddCharge(int amount) override { AddCharge(static_cast<float>(amount)); }
    void Reset() override;
    void AddCharge(float amount);

    // The level screen's frame call.
    void Update(float deltaTime);
    bool HasBeehiveInHand() const;
    void ShotHoneyBubble();
    void ChargerClicked();
    // The template name of the bee of a colour; empty for colours without one.
    static std::string_view GetBee(const board::MatchFlag& color);
    static board::PieceId HoneyBallId() { return board::PieceId::FromString(kBeehivePieceName); }

    float charge = 0.0f;
    float targetCharge = 2.0f;
    bool isFull = false;
    float value = 0.0f;
    float animCharge = 0.0f;
    float full = 3.75f;
    float animLength = 6.33f;
    // Set by the level screen from its editor data.
    ShopItemIdentifier refillShopItem;
    bool playingFillup = true;
    bool shotUsed = true;
    bool animating = false;
    float animationValue = 4.0f;
    float fillUpAnimationSpeed = 3.5f;
    bool initialized = false;
    bool activated = false;

private:
    void Activate();
    void StepFullAnimation(float deltaTime);
    void StepShotRoutine(float deltaTime);
    void StartFullAnimation();
    void BuyRefill();
    void PurchasedRefill() { charge = targetCharge; }
    void ShowTapTarget(bool shown);
    void Emit(board::GameEventType type);
    void Detach();

    board::LevelSession* session_ = nullptr;
    BeehivePorts ports_;
    engine::Subscription shotSubscription_;
    // Seconds since the honey ball left, while its routine waits to take the hat off.
    std::optional<float> shotRoutineTime_;
    std::vector<std::weak_ptr<BeehiveEffectOnPieces>> effects_;
    // Shared with the refill's view callback, which may answer after the hive has gone.
    std::shared_ptr<BeehiveScript*> self_ = std::make_shared<BeehiveScript*>(this);
};

}  // namespace powers
