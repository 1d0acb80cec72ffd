// The VIP program's screens: the subscriber screen where owed bonuses are claimed (a box that opens
// over a reward grid, the days left and the countdown to the next day bonus), the retired selling
// screen, the unlocked notice, and the services they reach. All texts are the templates'; the code
// writes only numbers and times.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Fiber.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/store/purchasing/Purchase.h"
#include "game/store/vip/VipProgram.h"
#include "services/economy/ports/IInventoryManager.h"
#include "services/economy/ports/IShopManager.h"
#include "ui/toolkit/views/UIView.h"

namespace engine {
class ComponentRegistry;
class Transform;
}  // namespace engine
namespace OmbrelUI {
class UILabel;
}
namespace rewards {
class SagaRewardGrid;
}
namespace widgets {
class DialogFrame;
}
namespace VantrelModules::Purchasing {
class IShop;
}

namespace Fablewick::Vip {

// What the screens reach; set once by the composition (or a test) before a screen loads. A port
// left none is skipped; without a manager the run's VipManager::Instance() serves.
struct VipViewServices {
    std::shared_ptr<VipManager> manager;
    // Where claimed bonuses go, with the cause "VipBonus".
    std::shared_ptr<economy::IInventoryManager> inventory;
    // The catalogue that holds "ShopItemVip" and the shop that sells it.
    std::shared_ptr<economy::IShopManager> shopManager;
    std::shared_ptr<VantrelModules::Purchasing::IShop> shop;
    // The sound database's vipReward sound.
    std::function<void()> playRewardSound;

    static void Set(std::shared_ptr<VipViewServices> services);
    static const VipViewServices& Current();
    // The manager set, or the run's.
    std::shared_ptr<VipManager> Manager() const;
};

// What the shop sells for "ShopItemVip": one subscription, delivered as a "vip" game item to the
// VIP delivery handler, paid for with the item's in-app product. Through the shop, a payment whose
// run ends before the delivery is kept as a pending purchase and delivered at the next start.
std::shared_ptr<const VantrelModules::Purchasing::Purchase> VipSubscriptionPurchase(const economy::ShopItem& item);

// The box on the subscriber screen: closed, or open with its lid sliding off.
class VipBox : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "VipBox";
    static constexpr float kLidSeconds = 0.5f;

    // Template parts, each optional (found by name below the box when unset: "Closed", "Open",
    // "Lid", "LidStart", "LidEnd").
    engine::Ref<engine::GameObject> closedPivot, openPivot;
    engine::Ref<engine::Transform> lid, lidStart, lidEnd;
    engine::AnimationCurve lidAnimationCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);

    // The closed box shown, the open one hidden.
    void Initialize();
    // The box is held by handle: each ends early once it is gone.
    [[nodiscard]] Fibers::Coroutine Open();
    [[nodiscard]] Fibers::Coroutine Close();
    bool IsOpen() const;

protected:
    void Awake() override;

private:
    [[nodiscard]] static Fibers::Coroutine MoveLid(engine::Ref<VipBox> self, bool opening);
};

// The subscriber's screen. In the claim state the player must claim (the frame's close button is
// hidden); in the waiting state a countdown runs until the next day bonus becomes owed. No
// parameters; closes with 0.
class VipProgramSubscriberView : public OmbrelUI::UIView {
public:
    static constexpr std::string_view ClassName = "VipProgramSubscriberView";
    static constexpr std::string_view FullTypeName = "Fablewick.VipProgramSubscriberView";
    static constexpr std::string_view kTemplate = "Vip/VipProgramSubscriberView";
    static constexpr const char* kClaimMethod = "ClaimClicked";
    static constexpr const char* kCloseMethod = "CloseClicked";
    static constexpr const char* kBonusTag = VipManager::kBonusTag;
    static constexpr float kTimerSeconds = 0.5f;
    static constexpr float kStanchionDelay = 0.5f;
    static constexpr float kStanchionSeconds = 1.0f;
    static constexpr float kStanchionStartScale = 0.75f;
    static constexpr float kGridDelay = 0.2f;

    VipProgramSubscriberView();
    ~VipProgramSubscriberView() override;

    // Template parts, each optional (found by path when unset: "WaitTimer", "PivotClaim",
    // "PivotWait", "PivotSync", "DaysDescriptionPart1", "Stanchion", "Calender", "Dialog", "Box",
    // "RewardGrid" with its "ItemArea").
    engine::Ref<OmbrelUI::UILabel> waitTimer, daysDescriptionPart1;
    engine::Ref<engine::GameObject> pivot_claim, pivot_wait, pivot_sync, stanchion, calender;
    engine::Ref<widgets::DialogFrame> dialog;
    engine::Ref<VipBox> box;
    engine::Ref<rewards::SagaRewardGrid> rewardGrid;

    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void ViewWillDisappear() override;

    // Claims what is owed on a fiber of its own; nothing while a claim runs.
    void ClaimClicked();
    void CloseClicked();

    bool InClaimState() const { return claimState_; }
    bool Claiming() const { return !claimFiber.IsTerminated(); }
    // What the last claim gave, equal items merged.
    const std::vector<economy::ItemAmount>& LastClaimed() const { return lastClaimed_; }

protected:
    void Awake() override;
    void Update() override;

private:
    void FillInParts();
    // Closes a screen whose player is no longer VIP, or shows the claim or the waiting state.
    void UpdateUI();
    void WriteDaysLeft(const VipManager& manager);
    [[nodiscard]] Fibers::Coroutine ClaimState();
    [[nodiscard]] Fibers::Coroutine WaitingState();
    [[nodiscard]] Fibers::Coroutine StanchionAppear();
    [[nodiscard]] Fibers::Coroutine Claim();

    bool needUpdateUI = false;
    bool claimState_ = false;
    engine::Vector3 stanchionScale{1, 1, 1};
    std::vector<economy::ItemAmount> lastClaimed_;
    Fibers::Fiber logicFiber{Fibers::FiberBucket::Update};
    Fibers::Fiber animationFiber{Fibers::FiberBucket::Update};
    // The claim's own fiber: it outlives the states it interrupts, and goes with the screen.
    Fibers::Fiber claimFiber{Fibers::FiberBucket::Update};
};

// The screen that sold the subscription. The program is retired: loading it closes it at once.
// Its buy button (while it is open) buys "ShopItemVip" through the shop, once at a time; a
// success waits 0.3 s, closes with 0 and shows the subscriber screen.
class VipProgramNotSubscriberView : public OmbrelUI::UIView {
public:
    static constexpr std::string_view ClassName = "VipProgramNotSubscriberView";
    static constexpr std::string_view FullTypeName = "Fablewick.VipProgramNotSubscriberView";
    static constexpr const char* kBuyMethod = "BuyClicked";
    static constexpr const char* kCloseMethod = "CloseClicked";
    static constexpr const char* kAnalyticsTag = "ShopItemVip";
    static constexpr float kWaitAfterPurchase = 0.3f;

    VipProgramNotSubscriberView();

    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void BuyClicked();
    void CloseClicked();
    bool ProcessingPurchase() const { return processingPurchase; }

protected:
    void Awake() override;

private:
    [[nodiscard]] Fibers::Coroutine Purchase();

    bool processingPurchase = false;
    Fibers::Fiber purchaseFiber{Fibers::FiberBucket::Update};
};

// Told the player the program had opened; its dismiss button closes it with 0.
class VipProgramUnlockedView : public OmbrelUI::UIView {
public:
    static constexpr std::string_view ClassName = "VipProgramUnlockedView";
    static constexpr std::string_view FullTypeName = "Fablewick.VipProgramUnlockedView";
    static constexpr const char* kDismissMethod = "DismissClicked";

    VipProgramUnlockedView();
    void DismissClicked();

protected:
    void Awake() override;
};

// The screens' and the box's components.
void RegisterVipViews(engine::ComponentRegistry& registry);

}  // namespace Fablewick::Vip
