// BuySpecialBooster: the one in-level button that offers extra moves when the balls run low, or a
// booster whose effect just ran out (the shield, the super aim, the triple queue). It slides out
// and in when the offer changes, uses an owned one at once and otherwise buys one through the
// booster bar's purchase flow.
#pragma once

#include "core/fibers/Fiber.h"
#include "engine/scene/Event.h"
#include "game/presentation/level/hud/BoosterBar.h"
#include "game/presentation/level/view/GameViewParts.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace VantrelModules::Random {
class IRandom;
}

namespace hud {

// What the button reads of the played level; Initialize(session) fills it from the session.
struct SpecialBoosterLevel {
    std::function<bool()> playing;
    std::function<int()> ballsLeft;
    // Not resolving a turn, death not triggered and a ball left.
    std::function<bool()> canUse;
};

// Main thread only. Update steps the slides and the purchase; the session, its queue and its
// cannon must outlive the button's level, which ends with Release (or the next Initialize).
class BuySpecialBooster final : public gameview::ISpecialBoosterButton {
public:
    static constexpr const char* INVENTORY_CONTEXT = "inGameBuySpecialBooster";
    // Each slide's length (the template's curve).
    static constexpr float kSlideSeconds = 0.3f;

    // `cosmetic` picks among the candidates; none takes the level effects' cosmetic stream.
    BuySpecialBooster(BoosterBarServices services, std::shared_ptr<VantrelModules::Random::IRandom> cosmetic = nullptr);
    ~BuySpecialBooster() override;

    void Initialize(board::LevelSession& session) override;
    // As Initialize, without a session: the level's facts and no event subscriptions.
    void Initialize(SpecialBoosterLevel level);
    void Release() override;
    void Update(float deltaTime) override;

    // The candidates' events: an effect that ended adds its booster, one that starts removes one.
    void BoosterEffectEnded(const InventoryItem& id);
    void BoosterEffectStarted(const InventoryItem& id);
    void UpdateState();

    // The tap handler the button calls by name.
    void BuyClicked();
    bool HasBoosterToUse() const;

    const InventoryItem& BoosterType() const { return boosterType; }
    bool IsEnabled() const { return !boosterType.empty(); }
    // The sliding button is on screen (shown, or sliding).
    bool Shown() const { return shown_; }
    // 0 at the hidden location, 1 at the shown one.
    float SlidePosition() const { return slide_; }
    bool PurchaseRunning() const { return !fiber.IsTerminated(); }
    bool AmountShown() const { return amountShown_; }
    bool AddIconShown() const { return addIconShown_; }
    const std::string& AmountText() const { return amountText_; }
    const std::vector<InventoryItem>& Candidates() const { return inGameBoosters; }

private:
    void SetBoosterType(const InventoryItem& id);
    void RefreshBadge();
    [[nodiscard]] Fibers::Coroutine ChangeIcon(InventoryItem id);
    [[nodiscard]] Fibers::Coroutine Slide(float to);
    [[nodiscard]] Fibers::Coroutine SlideOut();
    Fibers::OnExit HideOnExit();

    BoosterBarServices services_;
    std::shared_ptr<VantrelModules::Random::IRandom> cosmetic_;
    SpecialBoosterLevel level_;
    InventoryItem boosterType;
    std::vector<InventoryItem> inGameBoosters;
    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
    Fibers::Fiber animationFiber{Fibers::FiberBucket::Manual};
    float deltaTime_ = 0.0f;
    float slide_ = 0.0f;
    bool shown_ = false;
    bool amountShown_ = false;
    bool addIconShown_ = false;
    std::string amountText_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    engine::Subscriptions levelSubscriptions_;
};

}  // namespace hud
