/*
 * Runs the VIP screens and the reward box on one of them. The subscriber screen switches between a
 * claim state and a waiting state: UpdateUI asks the manager which one applies and starts its
 * fiber, and fibers ask for a new decision by setting needUpdateUI, which Update picks up. A claim
 * gives the items and records itself before any animation plays. The selling screen runs a
 * purchase in a fiber and then opens the subscriber screen, and the unlocked notice only closes.
 * The screens find the manager, shop, inventory and sound through the shared VipViewServices,
 * where an absent service skips its step.
 */
#include "game/store/vip/views/VipViews.h"

#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/inventory/items/GameItems.h"
#include "game/screens/rewards/SagaRewardGrid.h"
#include "game/screens/widgets/frames/DialogFrame.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "game/store/purchasing/Shop.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/elements/UILayout.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

namespace Fablewick::Vip {

namespace tp = widgets::template_parts;

namespace {

// Kept in a function's static, so it is created on first use and does not depend on the order in
// which globals are initialised.
std::shared_ptr<VipViewServices>& Held() {
    static std::shared_ptr<VipViewServices> services;
    return services;
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

// A transform has no active flag of its own here, so its game object is switched.
void SetShown(const engine::Ref<engine::Transform>& transform, bool shown) {
    if (engine::Transform* t = transform.Get()) t->gameObject()->SetActive(shown);
}

template <class T>
void FillComponent(engine::Ref<T>& part, const engine::Component& owner, std::string_view path) {
    tp::FillIn(part, tp::ChildComponent<T>(owner, path));
}

void FillObject(engine::Ref<engine::GameObject>& part, const engine::Component& owner, std::string_view path) {
    tp::FillIn(part, tp::Child(owner, path));
}

void FillTransform(engine::Ref<engine::Transform>& part, const engine::Component& owner, std::string_view path) {
    // A part that is already set wins over the lookup by path.
    if (part) return;
    if (engine::GameObject* found = tp::Child(owner, path)) part = found->transform();
}

}  // namespace

void VipViewServices::Set(std::shared_ptr<VipViewServices> services) { Held() = std::move(services); }

// Never null: before Set, or after Set with null, callers get an object with no services in it.
// The reference points into the held object, so fetch it again after a Set and do not store it.
const VipViewServices& VipViewServices::Current() {
    static const VipViewServices none;
    return Held() ? *Held() : none;
}

// A manager placed in the services takes precedence over the one of the run; the result can still
// be null when neither exists.
std::shared_ptr<VipManager> VipViewServices::Manager() const { return manager ? manager : VipManager::Instance(); }

// The purchase carries one game item of the kind that VipDeliveryHandler accepts, with amount 1,
// so delivering it is what starts the subscription.
std::shared_ptr<const VantrelModules::Purchasing::Purchase> VipSubscriptionPurchase(const economy::ShopItem& item) {
    std::vector<VantrelModules::Purchasing::GameItem> subscription{{std::string(VipDeliveryHandler::kItemType), item.TypeText(), 1}};
    return std::make_shared<VantrelModules::Purchasing::IAPPurchase>(std::move(subscription), item.PartialIAPIdentifier());
}

// The box.

void VipBox::Awake() {
    FillObject(closedPivot, *this, "Closed");
    FillObject(openPivot, *this, "Open");
    FillTransform(lid, *this, "Lid");
    FillTransform(lidStart, *this, "LidStart");
    FillTransform(lidEnd, *this, "LidEnd");
}

void VipBox::Initialize() {
    SetShown(closedPivot, true);
    SetShown(openPivot, false);
}

// Both halves are checked because the box has two separate looks; a missing closed look counts as
// not showing.
bool VipBox::IsOpen() const { return openPivot && openPivot->activeSelf() && !(closedPivot && closedPivot->activeSelf()); }

Fibers::Coroutine VipBox::Open() { return MoveLid(engine::Ref<VipBox>(this), true); }

Fibers::Coroutine VipBox::Close() { return MoveLid(engine::Ref<VipBox>(this), false); }

// Takes a reference to the box instead of using this, so the fiber can notice that the box is
// gone. Opening moves the lid from LidStart to LidEnd, and closing moves it back.
Fibers::Coroutine VipBox::MoveLid(engine::Ref<VipBox> self, bool opening) {
    if (!self) co_return;
    // The open look appears before the lid moves, while closing keeps it until the lid has landed
    // and Initialize swaps the looks at the end.
    if (opening) {
        SetShown(self->closedPivot, false);
        SetShown(self->openPivot, true);
    }
    SetShown(self->lid, true);
    // Without the lid or one of its two markers the movement is skipped, but the looks still
    // change.
    if (self->lid && self->lidStart && self->lidEnd) {
        const engine::Vector3 start = self->lidStart->localPosition();
        const engine::Vector3 end = self->lidEnd->localPosition();
        Fibers::Coroutine move = Fibers::FiberAnimation::MoveLocalTransform(self->lid, opening ? start : end, opening ? end : start,
                                                                            self->lidAnimationCurve, kLidSeconds);
        co_yield std::move(move);
    }
    // The box can have been destroyed while the lid was moving, so it is checked again before its
    // parts are touched.
    if (!self) co_return;
    SetShown(self->lid, false);
    if (!opening) self->Initialize();
}

// The subscriber screen.

VipProgramSubscriberView::VipProgramSubscriberView() {
    // These are the messages that FillInParts binds to the claim and close buttons, so both places
    // must use the same method names.
    OnMessage<OmbrelUI::UIEvent>(kClaimMethod, [this](const OmbrelUI::UIEvent&) { ClaimClicked(); });
    OnMessage<OmbrelUI::UIEvent>(kCloseMethod, [this](const OmbrelUI::UIEvent&) { CloseClicked(); });
}

// The fibers run member coroutines that use this screen, so they must be ended before its members
// go.
VipProgramSubscriberView::~VipProgramSubscriberView() {
    logicFiber.Terminate();
    animationFiber.Terminate();
    claimFiber.Terminate();
}

void VipProgramSubscriberView::Awake() {
    UIView::Awake();
    FillInParts();
}

// Runs from Awake and again from ViewLoad, so it has to bear being repeated.
void VipProgramSubscriberView::FillInParts() {
    // The timer may sit inside the waiting pivot or directly below the screen; the nested place is
    // looked up first.
    FillComponent(waitTimer, *this, "PivotWait/WaitTimer");
    FillComponent(waitTimer, *this, "WaitTimer");
    FillComponent(daysDescriptionPart1, *this, "DaysDescriptionPart1");
    FillObject(pivot_claim, *this, "PivotClaim");
    FillObject(pivot_wait, *this, "PivotWait");
    FillObject(pivot_sync, *this, "PivotSync");
    FillObject(stanchion, *this, "Stanchion");
    FillObject(calender, *this, "Calender");
    FillComponent(dialog, *this, "Dialog");
    if (dialog) tp::FillIn(dialog->closeButton, tp::ChildComponent<OmbrelUI::UIButton>(*dialog, "CloseButton"));
    FillComponent(box, *this, "Box");
    FillComponent(rewardGrid, *this, "RewardGrid");
    if (rewardGrid && !rewardGrid->itemArea) rewardGrid->itemArea = tp::ChildComponent<OmbrelUI::UIGridLayout>(*this, "RewardGrid/ItemArea");
    tp::Bind(*this, "Dialog/CloseButton", gameObject(), kCloseMethod);
    tp::Bind(*this, "PivotClaim/ClaimButton", gameObject(), kClaimMethod);
    // The size the stanchion has now is the one StanchionAppear grows it back to.
    if (stanchion) stanchionScale = stanchion->transform()->localScale();
}

void VipProgramSubscriberView::ViewLoad(const OmbrelUI::ViewParameters&) {
    FillInParts();
    // UpdateUI is called directly below, so a request left over from before is dropped.
    needUpdateUI = false;
    lastClaimed_.clear();
    UpdateUI();
    if (box) box->Initialize();
}

void VipProgramSubscriberView::WriteDaysLeft(const VipManager& manager) { tp::SetText(daysDescriptionPart1, std::to_string(manager.GetDaysLeft())); }

void VipProgramSubscriberView::UpdateUI() {
    const std::shared_ptr<VipManager> manager = VipViewServices::Current().Manager();
    // Also the way out after the last claim: the manager has reset the state by then, so the
    // screen ends its fibers and closes.
    if (!manager || !manager->UserIsVip()) {
        logicFiber.Terminate();
        animationFiber.Terminate();
        if (!IsClosing()) Close(std::any(0));
        return;
    }
    WriteDaysLeft(*manager);
    // A stanchion animation from an earlier waiting state must not run on into the claim state,
    // which starts none of its own.
    animationFiber.Terminate();
    if (manager->IsBonusPending()) {
        logicFiber.Start(ClaimState());
    } else {
        logicFiber.Start(WaitingState());
        animationFiber.Start(StanchionAppear());
    }
}

// UpdateUI restarts logicFiber, so a state running in that fiber cannot call it without replacing
// itself. It sets the flag instead, and the switch happens here, outside the fiber.
void VipProgramSubscriberView::Update() {
    if (!needUpdateUI || IsClosing()) return;
    needUpdateUI = false;
    UpdateUI();
}

// Has no waiting step: it sets the parts once and ends. The close button is hidden while a bonus
// is there to claim.
Fibers::Coroutine VipProgramSubscriberView::ClaimState() {
    claimState_ = true;
    SetShown(pivot_sync, false);
    SetShown(pivot_wait, false);
    SetShown(pivot_claim, true);
    if (dialog) dialog->SetHasCloseButton(false);
    co_return;
}

Fibers::Coroutine VipProgramSubscriberView::WaitingState() {
    claimState_ = false;
    SetShown(pivot_sync, false);
    SetShown(pivot_claim, false);
    if (dialog) dialog->SetHasCloseButton(true);
    SetShown(pivot_wait, true);
    // The fiber is the screen's own: it stops before the screen goes.
    while (true) {
        const std::shared_ptr<VipManager> manager = VipViewServices::Current().Manager();
        // A bonus becomes due when the local day changes, so the wait ends by itself at midnight
        // while the screen is open. A missing manager ends it too, and UpdateUI then closes the
        // screen.
        if (!manager || manager->IsBonusPending()) {
            needUpdateUI = true;
            co_return;
        }
        tp::SetText(waitTimer, manager->GetSecondsLeftUntilNextBonusStr());
        Fibers::Coroutine wait = Fibers::FiberHelper::Wait(kTimerSeconds);
        co_yield std::move(wait);
    }
}

Fibers::Coroutine VipProgramSubscriberView::StanchionAppear() {
    if (!stanchion) co_return;
    // Hidden during the delay, so that it is not seen at full size before it grows.
    stanchion->SetActive(false);
    {
        Fibers::Coroutine wait = Fibers::FiberHelper::Wait(kStanchionDelay);
        co_yield std::move(wait);
    }
    // The object can have gone during the wait.
    if (!stanchion) co_return;
    stanchion->SetActive(true);
    Fibers::Coroutine scale = Fibers::FiberAnimation::ScaleTransform(engine::Ref<engine::Transform>(stanchion->transform()),
                                                                     stanchionScale * kStanchionStartScale, stanchionScale,
                                                                     engine::AnimationCurve::EaseInOut(0, 0, 1, 1), kStanchionSeconds);
    co_yield std::move(scale);
}

void VipProgramSubscriberView::ClaimClicked() {
    // One claim at a time: a second tap during the animations must not start the fiber again.
    if (Claiming() || IsClosing()) return;
    claimFiber.Start(Claim());
}

void VipProgramSubscriberView::CloseClicked() {
    if (!IsClosing()) Close(std::any(0));
}

// Has two parts: up to ConsumePendingBonus the items are given and the claim is recorded, and
// after that everything is presentation.
Fibers::Coroutine VipProgramSubscriberView::Claim() {
    OmbrelUI::UICamera::DisableInput();
    // Input comes back once, however the claim ends.
    Fibers::OnExitHandler giveInputBack = [] { OmbrelUI::UICamera::EnableInput(); };
    co_yield Fibers::Fiber::OnExit(std::move(giveInputBack));

    const VipViewServices& services = VipViewServices::Current();
    // A shared pointer, so the manager stays alive through the waits below.
    const std::shared_ptr<VipManager> manager = services.Manager();
    if (!manager) co_return;
    std::vector<economy::ItemAmount> items = VantrelModules::GameItems::ItemPackageExtensions::GetMergedItems(manager->PendingBonus());
    if (items.empty()) co_return;
    if (services.inventory)
        for (const economy::ItemAmount& item : items) services.inventory->Add(item.ItemId, item.Amount, std::string(kBonusTag));
    // There is no waiting step between adding the items and this call, so a fiber that is ended
    // during the animations cannot leave items given and the bonus still owed. It has to follow
    // PendingBonus, which would find nothing afterwards.
    manager->ConsumePendingBonus();
    lastClaimed_ = items;

    if (rewardGrid) {
        rewardGrid->Clear();
        // The grid is filled only when it has an area to put the items in.
        if (rewardGrid->itemArea) rewardGrid->Initialize(items, true);
    }
    if (services.playRewardSound) services.playRewardSound();
    if (box) {
        Fibers::Coroutine open = box->Open();
        co_yield std::move(open);
    }
    {
        Fibers::Coroutine wait = Fibers::FiberHelper::Wait(kGridDelay);
        co_yield std::move(wait);
    }
    if (rewardGrid) {
        Fibers::Coroutine animate = rewardGrid->Animate(false, true);
        co_yield std::move(animate);
    }
    WriteDaysLeft(*manager);
    if (box) {
        Fibers::Coroutine close = box->Close();
        co_yield std::move(close);
    }
    // Asks for a new decision: normally the waiting state follows, or the screen closes if this
    // claim ended the subscription.
    needUpdateUI = true;
}

// Ends only the state and stanchion fibers. The claim fiber is not ended here but in the
// destructor.
void VipProgramSubscriberView::ViewWillDisappear() {
    logicFiber.Terminate();
    animationFiber.Terminate();
}

// The selling screen.

VipProgramNotSubscriberView::VipProgramNotSubscriberView() {
    OnMessage<OmbrelUI::UIEvent>(kBuyMethod, [this](const OmbrelUI::UIEvent&) { BuyClicked(); });
    OnMessage<OmbrelUI::UIEvent>(kCloseMethod, [this](const OmbrelUI::UIEvent&) { CloseClicked(); });
}

void VipProgramNotSubscriberView::Awake() {
    UIView::Awake();
    tp::Bind(*this, "BuyButton", gameObject(), kBuyMethod);
    tp::Bind(*this, "CloseButton", gameObject(), kCloseMethod);
}

void VipProgramNotSubscriberView::ViewLoad(const OmbrelUI::ViewParameters&) {
    // The program is retired: nothing sells the subscription any more.
    Close(std::any(0));
}

void VipProgramNotSubscriberView::BuyClicked() {
    // The flag goes up before the fiber starts, so a second tap cannot begin another purchase.
    if (processingPurchase) return;
    processingPurchase = true;
    purchaseFiber.Start(Purchase());
}

void VipProgramNotSubscriberView::CloseClicked() {
    // The screen cannot be closed by its button while a purchase runs.
    if (processingPurchase || IsClosing()) return;
    Close(std::any(0));
}

Fibers::Coroutine VipProgramNotSubscriberView::Purchase() {
    // The flag falls back however the purchase ends, also when the screen goes.
    Fibers::OnExitHandler done = [this] { processingPurchase = false; };
    co_yield Fibers::Fiber::OnExit(std::move(done));
    const VipViewServices& services = VipViewServices::Current();
    const std::shared_ptr<const economy::ShopItem> item =
        services.shopManager ? services.shopManager->GetShopItem(economy::ShopItemIdentifier::Vip) : nullptr;
    // When the item or the shop is missing nothing is bought, and the exit handler above lowers
    // the flag again.
    if (!item || !services.shop) co_return;
    // Lives in this coroutine's frame, so it is still there for the shop to fill in while this
    // fiber waits.
    Fibers::EnumeratorResult<economy::PurchaseResult> result;
    {
        // The subscription starts in the delivery of its game item.
        Fibers::Coroutine buy = services.shop->Purchase(VipSubscriptionPurchase(*item), kAnalyticsTag, result);
        co_yield std::move(buy);
    }
    // After a purchase that did not succeed the screen stays open, and the buy button works again.
    if (!result.value().Success) co_return;
    {
        Fibers::Coroutine wait = Fibers::FiberHelper::Wait(kWaitAfterPurchase);
        co_yield std::move(wait);
    }
    // The screen may already be closing after the waits, so it is closed only if needed; the
    // subscriber screen is opened in either case.
    if (!IsClosing()) Close(std::any(0));
    if (OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance()) manager->ShowView<VipProgramSubscriberView>();
}

// The unlocked notice.

VipProgramUnlockedView::VipProgramUnlockedView() {
    OnMessage<OmbrelUI::UIEvent>(kDismissMethod, [this](const OmbrelUI::UIEvent&) { DismissClicked(); });
}

void VipProgramUnlockedView::Awake() {
    UIView::Awake();
    tp::Bind(*this, "DismissButton", gameObject(), kDismissMethod);
}

void VipProgramUnlockedView::DismissClicked() {
    if (!IsClosing()) Close(std::any(0));
}

// The box is a plain component and goes straight into the registry, while the three screens go
// through RegisterView, which takes their full type names as well.
void RegisterVipViews(engine::ComponentRegistry& registry) {
    registry.Register<VipBox>(std::string(VipBox::ClassName));
    OmbrelUI::RegisterView<VipProgramSubscriberView>(registry, std::string(VipProgramSubscriberView::ClassName),
                                                     std::string(VipProgramSubscriberView::FullTypeName));
    OmbrelUI::RegisterView<VipProgramNotSubscriberView>(registry, std::string(VipProgramNotSubscriberView::ClassName),
                                                        std::string(VipProgramNotSubscriberView::FullTypeName));
    OmbrelUI::RegisterView<VipProgramUnlockedView>(registry, std::string(VipProgramUnlockedView::ClassName),
                                                   std::string(VipProgramUnlockedView::FullTypeName));
}

}  // namespace Fablewick::Vip
