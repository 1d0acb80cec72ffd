// The add-to-inventory view: targets, listeners, previous amounts and each reward's flight.
#include "game/screens/rewards/AddToInventoryView.h"

#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "engine/device/Application.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/AssetJson.h"
#include "game/screens/rewards/RewardServices.h"
#include "game/screens/widgets/coins/CoinsAnimator.h"
#include "game/screens/widgets/coins/CoinsButton.h"
#include "game/screens/widgets/coins/CurrencyOverlay.h"
#include "game/screens/widgets/frames/DefaultRewardTarget.h"
#include "game/screens/widgets/lives/LifeBar.h"
#include "game/screens/widgets/lives/LivesOverlay.h"
#include "game/screens/widgets/setup/AssetEncoders.h"
#include "game/screens/widgets/setup/CommonCurves.h"
#include "game/screens/widgets/setup/UISetup.h"
#include "game/screens/widgets/setup/WidgetServices.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/elements/templates/UIInstantiator.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace rewards {

// Every nested coroutine below is made into a local first and then yielded: g++ 12 destroys some
// argument temporaries of a call inside a co_yield twice (seen as a freed label), so no co_yield
// here takes a call with non-trivial arguments.

namespace {

// Plays granted rewards moving into the inventory: copies fly from a source position to a target
// while the amount there counts from the old value to the new one. AnimateItem chooses the route:
// coins and lives use their overlays, and other items use a reward target that slides in, takes
// the flight and slides out. ViewLoad has to run first, because it turns the template paths into
// the targets used later. The pause, the coin flight and the resume share savedCurrencyOverlay, so
// the counter that is held still is also the one let go. Dimming runs apart from this, on a fiber
// that Update steps.
const economy::InventoryItem kUnlimitedLives = "UnlimitedLives";

// Halves to even, as every count of the game rounds.
int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

// A null label is accepted and ignored, so callers can pass whatever an overlay or target gave
// them.
void WriteAmount(OmbrelUI::UILabel* label, int amount) {
    if (label) label->SetText(std::to_string(amount));
}

void PlayPutIntoInventory() { widgets::UISetup::InstanceOrDefault().itemPutIntoInventory.Play(); }

engine::AnimationCurve LinearCurve() { return engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f); }

// The shared ease-in-out curve; a linear one while the asset cannot be read.
engine::AnimationCurve EaseInOut() {
    // The curve asset is asked for only while the application is playing; in other cases, and when
    // the asset is absent, the linear curve stands in, so callers get a usable curve either way.
    if (engine::Application::isPlaying())
        if (auto curves = widgets::CommonCurves::Instance()) return curves->easeInOut;
    return LinearCurve();
}

// An empty coroutine, so that a slide without an instance still returns something its caller can
// yield.
Fibers::Coroutine Nothing() { co_return; }

// With a delay of 0 or less there is no wait at all and the inner coroutine follows directly. It
// is taken by value, so this frame owns it through the wait.
Fibers::Coroutine After(float delay, Fibers::Coroutine inner) {
    if (delay > 0.0f) co_yield Fibers::FiberHelper::Wait(delay);
    co_yield std::move(inner);
}

// A missing value means Top, but a value that is present must be exactly 0 or 1: 0.5, 2 or a text
// gives none. The check comes before the cast, so no number outside the enum gets through.
std::optional<ScreenLocation> LocationFrom(const engine::AssetValue* value) {
    if (!value) return ScreenLocation::Top;
    const std::optional<double> number = value->AsNumber();
    if (!number || (*number != 0.0 && *number != 1.0)) return std::nullopt;
    return static_cast<ScreenLocation>(static_cast<int>(*number));
}

// {"instantiator": path, "screenLocation": 0 or 1}; none for anything else.
std::optional<std::pair<std::string, ScreenLocation>> TargetFrom(const engine::AssetValue& value) {
    // The path is required and the location is optional: an entry with just "instantiator":
    // "Top/Bar" gives that path with Top. A path that is not a string rejects the entry.
    const engine::AssetValue* path = value.Find("instantiator");
    const std::string* text = path ? path->AsString() : nullptr;
    const std::optional<ScreenLocation> location = LocationFrom(value.Find("screenLocation"));
    if (!text || !location) return std::nullopt;
    return std::pair{*text, *location};
}

// An empty path counts as not set and gives null without a search. The root is used unchecked, so
// it must not be null when a path is given.
OmbrelUI::UIInstantiator* FindInstantiator(engine::Transform* root, const std::string& path) {
    engine::Transform* found = path.empty() ? nullptr : root->Find(path);
    return found ? found->gameObject()->GetComponent<OmbrelUI::UIInstantiator>() : nullptr;
}

}  // namespace

// ---- InventoryRewardTarget ----

engine::GameObject* InventoryRewardTarget::Instance() const { return instantiator ? instantiator->GetInstance() : nullptr; }

// Looked up afresh on each call rather than stored, so it follows whatever instance the
// instantiator holds now. Null means no instance or no reward target component on it, and callers
// must check for it.
widgets::IRewardTarget* InventoryRewardTarget::Target() const {
    engine::GameObject* instance = Instance();
    return instance ? instance->GetComponent<widgets::IRewardTarget>() : nullptr;
}

void InventoryRewardTarget::SetActive(bool active) const {
    if (engine::GameObject* instance = Instance()) instance->SetActive(active);
}

// Reads the object's own flag, so a target under an inactive parent can still count as active.
bool InventoryRewardTarget::IsActive() const {
    engine::GameObject* instance = Instance();
    return instance && instance->activeSelf();
}

// Gives the outside position first, then the inside one, both measured from the centre of the
// view. With a view height of 1000 and a target height of 200, Top gives y 600 and 400: outside,
// the target's lower edge rests on the view's edge at 500, and inside its upper edge does. Bottom
// gives -600 and -400. The instance is not checked here; both slides do that first.
std::pair<engine::Vector3, engine::Vector3> InventoryRewardTarget::GetInOutPositions(engine::Vector2 viewSize) const {
    const float h = OmbrelUI::UIElementExtensions::GetElementSize(Instance()).y;
    const float H = viewSize.y;
    const float sign = screenLocation == ScreenLocation::Top ? 1.0f : -1.0f;
    return {{0.0f, sign * (H + h) / 2.0f, 0.0f}, {0.0f, sign * (H - h) / 2.0f, 0.0f}};
}

// This is a plain function, not a coroutine: the size and both positions are taken when it is
// called, and the returned coroutine just moves between them.
Fibers::Coroutine InventoryRewardTarget::SlideIn(engine::Vector2 viewSize, engine::AnimationCurve curve, float duration) const {
    engine::GameObject* instance = Instance();
    if (!instance) return Nothing();
    const auto [outside, inside] = GetInOutPositions(viewSize);
    return Fibers::FiberAnimation::MoveTransform(instance->transform(), outside, inside, std::move(curve), duration);
}

// The same two positions as SlideIn in reverse order, so a target leaves by the edge it came from.
Fibers::Coroutine InventoryRewardTarget::SlideOut(engine::Vector2 viewSize, engine::AnimationCurve curve, float duration) const {
    engine::GameObject* instance = Instance();
    if (!instance) return Nothing();
    const auto [outside, inside] = GetInOutPositions(viewSize);
    return Fibers::FiberAnimation::MoveTransform(instance->transform(), inside, outside, std::move(curve), duration);
}

// ---- the view ----

void AddToInventoryView::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    // The template gives paths for the background and the targets, not objects. They are only
    // stored here; ResolveTemplatePaths looks them up once the view has its children.
    registry.RegisterField(className, "flyingItemTemplate", &AddToInventoryView::flyingItemTemplate);
    widgets::RegisterCurveField(registry, className, "flyCurve", &AddToInventoryView::flyCurve);
    widgets::RegisterCurveField(registry, className, "itemHitCurve", &AddToInventoryView::itemHitCurve);
    registry.RegisterField(className, "slidingDuration", &AddToInventoryView::slidingDuration);
    registry.RegisterField(className, "dimmedBackground", &AddToInventoryView::dimmedBackgroundPath);
    // Path and location are written together after the whole value has parsed, so a rejected value
    // leaves both as they were.
    registry.RegisterField(className, "defaultTarget", [](engine::Component& target, const engine::AssetValue& value) {
        auto* view = dynamic_cast<AddToInventoryView*>(&target);
        const auto parsed = TargetFrom(value);
        if (!view || !parsed) return false;
        view->defaultTargetPath = parsed->first;
        view->defaultTargetLocation = parsed->second;
        return true;
    });
    // Entries are gathered in a local list first. One bad entry rejects the whole array and leaves
    // the stored paths unchanged, instead of keeping half of the new ones.
    registry.RegisterField(className, "rewardTargets", [](engine::Component& target, const engine::AssetValue& value) {
        auto* view = dynamic_cast<AddToInventoryView*>(&target);
        const engine::AssetValue::Array* entries = value.AsArray();
        if (!view || !entries) return false;
        std::vector<std::pair<std::string, ScreenLocation>> paths;
        for (const engine::AssetValue& entry : *entries) {
            const auto parsed = TargetFrom(entry);
            if (!parsed) return false;
            paths.push_back(*parsed);
        }
        view->rewardTargetPaths = std::move(paths);
        return true;
    });
}

// Covers a view that is destroyed without OnDestroy having run. After OnDestroy the fiber is still
// held, so Terminate is called on it a second time here.
AddToInventoryView::~AddToInventoryView() {
    if (dimmedBackgroundFiber) dimmedBackgroundFiber->Terminate();
}

void AddToInventoryView::OnDestroy() {
    if (dimmedBackgroundFiber) dimmedBackgroundFiber->Terminate();
}

// Fills in only what is not set yet, so references assigned beforehand win and a second call adds
// no duplicate targets. A reward target whose path finds no instantiator is left out, and the
// others keep their order, which TryGetRewardTarget and CompareItems depend on.
void AddToInventoryView::ResolveTemplatePaths() {
    engine::Transform* root = transform();
    if (!dimmedBackground && !dimmedBackgroundPath.empty())
        if (engine::Transform* found = root->Find(dimmedBackgroundPath))
            dimmedBackground = found->gameObject()->GetComponent<OmbrelUI::UISprite>();
    if (!defaultTarget.instantiator && !defaultTargetPath.empty()) {
        defaultTarget.instantiator = FindInstantiator(root, defaultTargetPath);
        defaultTarget.screenLocation = defaultTargetLocation;
    }
    // Other methods return pointers into this vector, and AnimateItem holds one across its waits.
    // The vector must therefore not grow or shrink while an item is being animated.
    if (rewardTargets.empty())
        for (const auto& [path, location] : rewardTargetPaths)
            if (OmbrelUI::UIInstantiator* host = FindInstantiator(root, path)) rewardTargets.push_back({host, location});
}

// The paths must be resolved first, or there would be no targets to initialize. The background
// starts hidden and is shown by StartDimming once its alpha is high enough.
void AddToInventoryView::ViewLoad(const OmbrelUI::ViewParameters& /*parameters*/) {
    ResolveTemplatePaths();
    if (widgets::IRewardTarget* target = defaultTarget.Target()) target->Initialize();
    for (const InventoryRewardTarget& rewardTarget : rewardTargets)
        if (widgets::IRewardTarget* target = rewardTarget.Target()) target->Initialize();
    if (dimmedBackground) dimmedBackground->gameObject()->SetActive(false);
}

// Each appearance starts with all targets hidden; AnimateItem activates the one it needs just
// before sliding it in.
void AddToInventoryView::ViewWillAppear() {
    defaultTarget.SetActive(false);
    for (const InventoryRewardTarget& rewardTarget : rewardTargets) rewardTarget.SetActive(false);
}

// The dimming fiber is made in the Manual bucket, so the view has to step it itself.
void AddToInventoryView::Update() {
    if (dimmedBackgroundFiber) dimmedBackgroundFiber->Step();
}

// Fades from one alpha to the other in a straight line: from 0 to 0.8, the halfway point gives
// 0.4. The caller passes the starting alpha; the sprite's present one is not read.
void AddToInventoryView::StartDimming(float duration, float sourceAlpha, float destAlpha) {
    auto fiber = std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual);
    // The callback captures the sprite and not the view, and checks it on each step, so it does
    // not rely on the view's fields.
    engine::Ref<OmbrelUI::UISprite> sprite = dimmedBackground;
    fiber->Start(Fibers::FiberAnimation::Animate(duration, [sprite, sourceAlpha, destAlpha](float t) {
        if (!sprite) return;
        const float alpha = sourceAlpha + (destAlpha - sourceAlpha) * t;
        sprite->SetAlpha(alpha);
        // The object's active state follows the alpha, so a fade down to 0 ends with the
        // background switched off, with no separate step for it.
        sprite->gameObject()->SetActive(alpha > kDimmedAlphaVisible);
    }));
    // A fade still running is ended before the new one replaces it, so two fades do not compete
    // for the same alpha.
    if (dimmedBackgroundFiber) dimmedBackgroundFiber->Terminate();
    dimmedBackgroundFiber = std::move(fiber);
}

// Call this before the amounts are granted or shown, so that the counters do not jump ahead of the
// animation; ResumeInventoryListeners is its counterpart.
void AddToInventoryView::PauseInventoryListeners() {
    widgets::CurrencyOverlay* overlay = ObtainOverlay<widgets::CurrencyOverlay>();
    // Stored even when null, which drops an overlay remembered from an earlier run.
    savedCurrencyOverlay = overlay;
    if (overlay) {
        overlay->UpdateSafeArea();
        if (overlay->coinButton) overlay->coinButton->PauseRefreshingCoins(true);
        // The overlay is obtained just to reach its counter, so the claim is given back at once.
        // The reference stays behind for the later steps.
        if (auto* manager = OmbrelUI::UIViewManager::Instance()) manager->ReleaseOverlay(typeid(widgets::CurrencyOverlay), this);
    }
    for (const InventoryRewardTarget& rewardTarget : rewardTargets)
        if (widgets::IRewardTarget* target = rewardTarget.Target()) target->DisableInventoryListeners();
}

// Lets go of the overlay saved last. That may be a different one from the overlay paused at the
// start, because AnimateItem saves and pauses a new one if it is handed one.
void AddToInventoryView::ResumeInventoryListeners() {
    if (savedCurrencyOverlay && savedCurrencyOverlay->coinButton) savedCurrencyOverlay->coinButton->PauseRefreshingCoins(false);
    for (const InventoryRewardTarget& rewardTarget : rewardTargets)
        if (widgets::IRewardTarget* target = rewardTarget.Target()) target->ReEnableInventoryListeners();
}

// Puts the old amount on every counter that may show the item, before anything flies. The cases
// are not exclusive: after the overlay, a reward target that has a label for coins or lives gets
// the amount too.
void AddToInventoryView::InitializeViewsWithPreviousAmounts(const economy::ItemAmount& item, int startAmount) {
    OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance();
    if (item.ItemId == economy::kCoin) {
        // An overlay saved by PauseInventoryListeners is reused. One is obtained here only if none
        // is saved, and then it is saved for the following steps.
        if (!savedCurrencyOverlay) {
            if (widgets::CurrencyOverlay* overlay = ObtainOverlay<widgets::CurrencyOverlay>()) {
                overlay->UpdateSafeArea();
                savedCurrencyOverlay = overlay;
                if (manager) manager->ReleaseOverlay(typeid(widgets::CurrencyOverlay), this);
            }
        }
        if (savedCurrencyOverlay && savedCurrencyOverlay->coinButton)
            WriteAmount(savedCurrencyOverlay->coinButton->coins.Get(), startAmount);
    }
    if (item.ItemId == economy::kLife || item.ItemId == kUnlimitedLives) {
        if (widgets::LivesOverlay* overlay = ObtainOverlay<widgets::LivesOverlay>()) {
            overlay->ShowLives(startAmount);
            if (manager) manager->ReleaseOverlay(typeid(widgets::LivesOverlay), this);
        }
    }
    // TargetFor returns only targets whose component exists, which is why Target() is used here
    // without a null check.
    if (const InventoryRewardTarget* target = TargetFor(item.ItemId)) {
        OmbrelUI::UILabel* label = nullptr;
        if (target->Target()->TryGetAmountLabel(item.ItemId, label)) WriteAmount(label, startAmount);
    }
}

// The first match in list order wins. A target must both accept the item and name a transform to
// fly to; accepting it without a transform does not count.
const InventoryRewardTarget* AddToInventoryView::TryGetRewardTarget(const economy::InventoryItem& item) const {
    for (const InventoryRewardTarget& rewardTarget : rewardTargets) {
        widgets::IRewardTarget* target = rewardTarget.Target();
        engine::Transform* found = nullptr;
        if (target && target->TryGetTransformTarget(item, found) && found) return &rewardTarget;
    }
    return nullptr;
}

// The default target is not asked whether it knows the item; having the component is enough.
const InventoryRewardTarget* AddToInventoryView::ValidDefaultTarget() const {
    return defaultTarget.Target() ? &defaultTarget : nullptr;
}

// The default target is the fallback for items that no listed target takes. Null is left for the
// case where that one is missing as well.
const InventoryRewardTarget* AddToInventoryView::TargetFor(const economy::InventoryItem& item) const {
    const InventoryRewardTarget* target = TryGetRewardTarget(item);
    return target ? target : ValidDefaultTarget();
}

// Turns an unlimited item into the countable item it stands for, so that it finds that item's
// target and label. Other items, and all items when the service is absent, come back unchanged.
economy::InventoryItem AddToInventoryView::GetInventoryItem(const economy::ItemAmount& itemAmount) {
    const auto& unlimited = RewardServices::Current().unlimitedItems;
    if (unlimited && unlimited->IsUnlimitedType(itemAmount.ItemId)) return unlimited->GetCorrespondingNonUnlimitedItem(itemAmount.ItemId);
    return itemAmount.ItemId;
}

// Sorting by this puts items with the same target next to each other, which lets AnimateItem keep
// that target in place between them. With three reward targets the ranks are 0 to 2, the default
// target is 3 and an item without a target is -1. Items of one target compare as equal.
int AddToInventoryView::CompareItems(const economy::ItemAmount& a, const economy::ItemAmount& b) const {
    // Targets by their place: the reward targets in order, then the default target, and before
    // them all the items that no target takes.
    auto rank = [this](const economy::ItemAmount& item) -> long {
        const InventoryRewardTarget* target = TargetFor(item.ItemId);
        if (!target) return -1;
        // The default target lies outside the vector, so it must be caught before the pointer
        // subtraction below, which is valid only for elements of the vector.
        if (target == &defaultTarget) return static_cast<long>(rewardTargets.size());
        return static_cast<long>(target - rewardTargets.data());
    };
    const long ra = rank(a), rb = rank(b);
    return ra < rb ? -1 : (ra > rb ? 1 : 0);
}

engine::Vector2 AddToInventoryView::ViewSize() const { return GetElementSize(); }

// Wraps an overlay animation so that the claim on the overlay is given back when it ends.
Fibers::Coroutine AddToInventoryView::ReleasingOverlay(std::type_index overlayType, Fibers::Coroutine inner) {
    // The handler may run late, so it holds a reference and checks it instead of using the view
    // directly.
    engine::Ref<AddToInventoryView> self = this;
    Fibers::OnExitHandler release = [self, overlayType] {
        if (!self) return;
        if (OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance()) manager->ReleaseOverlay(overlayType, self.Get());
    };
    // The handler is registered before the inner coroutine begins, so the release does not hang on
    // reaching a line after it.
    co_yield Fibers::OnExit(std::move(release));
    co_yield std::move(inner);
}

// Plays one item from start to end. prevItem and nextItem must be the items played directly before
// and after, since they decide whether the target slides. If two items share a target, the first
// slides it in and leaves it, and the second uses it and slides it out. movingStarted is called
// once the flight is about to begin, but not at all when nothing takes the item.
Fibers::Coroutine AddToInventoryView::AnimateItem(economy::ItemAmount item, std::optional<economy::ItemAmount> prevItem,
                                                  std::optional<economy::ItemAmount> nextItem, int startAmount, int finalAmount,
                                                  engine::Vector3 sourcePosition, engine::Vector2 size,
                                                  engine::Ref<engine::Transform> space, std::function<void()> movingStarted) {
    const auto& unlimitedItems = RewardServices::Current().unlimitedItems;
    const std::shared_ptr<economy::IInventoryManager> inventory = widgets::WidgetServices::Current().inventory;
    const bool isUnlimited = unlimitedItems && unlimitedItems->IsUnlimitedType(item.ItemId);
    const economy::InventoryItem inventoryItem = GetInventoryItem(item);
    const int current = finalAmount;
    const std::shared_ptr<const economy::InventoryItemMetaData> meta = inventory ? inventory->GetMetaData(item.ItemId) : nullptr;
    // For an unlimited item the label shows the present stock of its countable item, not
    // startAmount. A stock of -1, or no inventory, shows as 0.
    const int previous = isUnlimited ? std::max(0, inventory ? inventory->GetAmount(inventoryItem) : 0) : startAmount;
    auto started = [&movingStarted] {
        if (movingStarted) movingStarted();
    };

    // If no currency overlay can be obtained, the coins fall through to the reward targets below
    // like any other item.
    if (item.ItemId == economy::kCoin) {
        if (widgets::CurrencyOverlay* overlay = ObtainOverlay<widgets::CurrencyOverlay>()) {
            overlay->UpdateSafeArea();
            // An overlay that nobody below held is made anew for the item: its counter must not
            // refresh to the granted amount while the coins fly either.
            if (overlay != savedCurrencyOverlay.Get()) {
                savedCurrencyOverlay = overlay;
                if (overlay->coinButton) overlay->coinButton->PauseRefreshingCoins(true);
            }
            started();
            Fibers::Coroutine coins = AnimateCoins(overlay, sourcePosition, previous, current, item.Amount);
            Fibers::Coroutine released = ReleasingOverlay(typeid(widgets::CurrencyOverlay), std::move(coins));
            co_yield std::move(released);
            co_return;
        }
    }
    // Lives follow the same pattern as coins: the overlay takes them if there is one, otherwise a
    // reward target may.
    if (inventoryItem == economy::kLife || inventoryItem == kUnlimitedLives) {
        if (widgets::LivesOverlay* overlay = ObtainOverlay<widgets::LivesOverlay>()) {
            overlay->UpdateSafeArea();
            started();
            Fibers::Coroutine lives = inventoryItem == economy::kLife
                                          ? AnimateLives(overlay, sourcePosition, previous, current, item.Amount)
                                          : AnimateUnlimitedLives(overlay, sourcePosition, previous);
            Fibers::Coroutine released = ReleasingOverlay(typeid(widgets::LivesOverlay), std::move(lives));
            co_yield std::move(released);
            co_return;
        }
    }

    const InventoryRewardTarget* target = TargetFor(inventoryItem);
    // Nothing takes the item: nothing flies, nothing counts.
    if (!target) co_return;
    // The neighbours are looked up without the default target, so a comparison with it never
    // matches: the default target slides in and out for each item it takes.
    const InventoryRewardTarget* nextTarget = nextItem ? TryGetRewardTarget(GetInventoryItem(*nextItem)) : nullptr;
    const InventoryRewardTarget* prevTarget = prevItem ? TryGetRewardTarget(GetInventoryItem(*prevItem)) : nullptr;

    if (!target->IsActive()) target->SetActive(true);
    OmbrelUI::UILabel* label = nullptr;
    if (widgets::IRewardTarget* rewardTarget = target->Target()) rewardTarget->TryGetAmountLabel(inventoryItem, label);
    engine::Ref<OmbrelUI::UILabel> amountLabel = label;
    // The old amount is written before the slide, so the target already shows it when it comes
    // into view.
    if (label) {
        label->gameObject()->SetActive(true);
        WriteAmount(label, previous);
    }
    const engine::AnimationCurve slideCurve = EaseInOut();
    if (prevTarget != target) {
        Fibers::Coroutine slide = target->SlideIn(ViewSize(), slideCurve, slidingDuration);
        co_yield std::move(slide);
        co_yield Fibers::FiberHelper::Wait(kSlidePause);
    }

    // For a reward target the caller is told after the slide and the pause, when the item itself
    // is about to leave its place.
    started();
    // The destination is read after the slide, because the target moves with it; read earlier, it
    // would point outside the view. Without a transform the instance's own position is used.
    engine::Transform* targetTransform = nullptr;
    if (widgets::IRewardTarget* rewardTarget = target->Target()) rewardTarget->TryGetTransformTarget(inventoryItem, targetTransform);
    engine::GameObject* instance = target->Instance();
    const engine::Vector3 destination = targetTransform ? targetTransform->position()
                                        : instance      ? instance->transform()->position()
                                                        : engine::Vector3{};
    const std::string iconSprite = meta ? meta->iconSpriteName : std::string();
    // An unlimited item sends a single copy and leaves the label alone. A normal one sends one
    // copy per unit and counts the label up.
    Fibers::Coroutine flight =
        isUnlimited ? SpawnAndMoveSingle(sourcePosition, destination, flyCurve, kFlightSeconds, 0.0f, iconSprite, size, space)
                    : AnimateNormal(item, sourcePosition, size, space, destination, iconSprite, amountLabel, previous, current);
    co_yield std::move(flight);

    // When the next item uses the same target, it stays in place and active, and that item skips
    // its own slide in.
    if (nextTarget != target) {
        co_yield Fibers::FiberHelper::Wait(kSlidePause);
        Fibers::Coroutine slide = target->SlideOut(ViewSize(), slideCurve, slidingDuration);
        co_yield std::move(slide);
        target->SetActive(false);
    }
}

// Counts in whole numbers along a straight line. From 5 to 9, a quarter of the way gives 6 and
// half gives 7. The span is taken in double, so two far apart amounts cannot overflow an int.
Fibers::Coroutine AddToInventoryView::CountLabel(engine::Ref<OmbrelUI::UILabel> label, int previous, int current, float duration) {
    const double from = previous, span = static_cast<double>(current) - static_cast<double>(previous);
    Fibers::Coroutine count = Fibers::FiberAnimation::Animate(duration, [label, from, span](float t) {
        if (label) WriteAmount(label.Get(), RoundHalfEven(from + span * static_cast<double>(t)));
    });
    co_yield std::move(count);
}

// A change of 0 or 1 has no steps in between, so 4 to 5 is written at once and the duration is not
// waited for; 4 to 6 is counted.
Fibers::Coroutine AddToInventoryView::AnimateLabel(engine::Ref<OmbrelUI::UILabel> label, int startAmount, int endAmount,
                                                   float duration) {
    if (std::llabs(static_cast<long long>(startAmount) - static_cast<long long>(endAmount)) > 1) {
        const double from = startAmount, span = static_cast<double>(endAmount) - static_cast<double>(startAmount);
        Fibers::Coroutine count = Fibers::FiberAnimation::Animate(duration, [label, from, span](float t) {
            if (label) WriteAmount(label.Get(), RoundHalfEven(from + span * static_cast<double>(t)));
        });
        co_yield std::move(count);
    }
    // Sets the exact end amount, whatever the last step of the count wrote.
    if (label) WriteAmount(label.Get(), endAmount);
}

// The overlay pointer is used only before the first wait; after that the coroutine works through
// the label reference alone.
Fibers::Coroutine AddToInventoryView::AnimateCoins(widgets::CurrencyOverlay* overlay, engine::Vector3 source, int previous,
                                                   int current, int amount) {
    engine::Ref<OmbrelUI::UILabel> label = overlay->coinButton ? overlay->coinButton->coins.Get() : nullptr;
    WriteAmount(label.Get(), previous);
    // The number of coins drawn is limited, and a negative amount draws none, but the label still
    // counts the full difference. Flight and count take the same time, so they end together.
    if (overlay->coinAnimator) overlay->coinAnimator->GiveCoins(source, std::clamp(amount, 0, kMaxVisibleCoins), kFlightSeconds);
    Fibers::Coroutine count = CountLabel(label, previous, current, kFlightSeconds);
    co_yield std::move(count);
    PlayPutIntoInventory();
    co_yield Fibers::FiberHelper::Wait(kCounterSettle);
    // Written once more after the pause, so the counter ends on the final amount.
    WriteAmount(label.Get(), current);
}

// Works as AnimateCoins does, with the life bar's counter and the overlay's heart sprite in place
// of the coin.
Fibers::Coroutine AddToInventoryView::AnimateLives(widgets::LivesOverlay* overlay, engine::Vector3 source, int previous, int current,
                                                   int amount) {
    engine::Ref<OmbrelUI::UILabel> label = overlay->lifeBar ? overlay->lifeBar->lifeCounterLabel.Get() : nullptr;
    WriteAmount(label.Get(), previous);
    if (overlay->heartAnimator)
        overlay->heartAnimator->GiveCoins(source, std::clamp(amount, 0, kMaxVisibleCoins), kFlightSeconds, overlay->HeartSpriteName());
    Fibers::Coroutine count = CountLabel(label, previous, current, kFlightSeconds);
    co_yield std::move(count);
    PlayPutIntoInventory();
    co_yield Fibers::FiberHelper::Wait(kCounterSettle);
    WriteAmount(label.Get(), current);
}

// There is no amount to count to, so one icon flies whatever the item's amount, and at the end the
// counter gives way to the unlimited image.
Fibers::Coroutine AddToInventoryView::AnimateUnlimitedLives(widgets::LivesOverlay* overlay, engine::Vector3 source, int previous) {
    engine::Ref<widgets::LivesOverlay> held = overlay;
    engine::Ref<widgets::LifeBar> bar = overlay->lifeBar;
    engine::Ref<OmbrelUI::UILabel> label = bar ? bar->lifeCounterLabel.Get() : nullptr;
    WriteAmount(label.Get(), previous);
    const auto& inventory = widgets::WidgetServices::Current().inventory;
    const auto meta = inventory ? inventory->GetMetaData(kUnlimitedLives) : nullptr;
    if (overlay->heartAnimator) overlay->heartAnimator->GiveCoins(source, 1, kFlightSeconds, meta ? meta->iconSpriteName : std::string());
    // No count fills the flight time here, so a fixed wait takes its place before the sound.
    co_yield Fibers::FiberHelper::Wait(kUnlimitedLivesWait);
    PlayPutIntoInventory();
    co_yield Fibers::FiberHelper::Wait(kCounterSettle);
    if (bar && bar->unlimitedLivesImage) bar->unlimitedLivesImage->SetActive(true);
    if (label) label->gameObject()->SetActive(false);
}

// Runs the flight, the hit effect and the count side by side and ends when all have ended. Without
// a label only the flight is left.
Fibers::Coroutine AddToInventoryView::AnimateNormal(economy::ItemAmount item, engine::Vector3 source, engine::Vector2 size,
                                                    engine::Ref<engine::Transform> space, engine::Vector3 destination,
                                                    std::string spriteName, engine::Ref<OmbrelUI::UILabel> label, int previous,
                                                    int current) {
    std::vector<Fibers::Coroutine> parts;
    const engine::Vector3 landing{destination.x, destination.y, destination.z - 10.0f};
    parts.push_back(SpawnAndMove(source, landing, flyCurve, kFlightSeconds, spriteName, size, space, item.Amount));
    if (label) {
        // The label's parent is scaled, not the label. Its present scale is read here as the end
        // value, before the effect changes it. With no parent the effect is left out and the count
        // still runs.
        if (engine::Transform* parent = label->transform()->parent())
            parts.push_back(After(kLabelDelay, Fibers::FiberAnimation::ScaleTransform(parent, engine::Vector3{}, parent->localScale(),
                                                                                       itemHitCurve, kHitSeconds)));
        parts.push_back(After(kLabelDelay, AnimateLabel(label, previous, current, kLabelSeconds)));
    }
    Fibers::Coroutine all = Fibers::FiberHelper::RunParallel(std::move(parts));
    co_yield std::move(all);
}

// Sends one copy per unit, with no upper limit, and spreads the starts over the first half of the
// duration. For 4 units and 1 second the delays are 0, 0.125, 0.25 and 0.375, so the last copy
// lands at 1.375. An amount of 0 or less sends nothing and never reaches the division.
Fibers::Coroutine AddToInventoryView::SpawnAndMove(engine::Vector3 source, engine::Vector3 destination, engine::AnimationCurve curve,
                                                   float duration, std::string spriteName, engine::Vector2 size,
                                                   engine::Ref<engine::Transform> space, int amount) {
    std::vector<Fibers::Coroutine> flights;
    for (int i = 0; i < amount; ++i) {
        const float delay = duration * 0.5f / static_cast<float>(amount) * static_cast<float>(i);
        flights.push_back(SpawnAndMoveSingle(source, destination, curve, duration, delay, spriteName, size, space));
    }
    Fibers::Coroutine all = Fibers::FiberHelper::RunParallel(std::move(flights));
    co_yield std::move(all);
    // Played once, after the last copy has landed, and not for each copy.
    PlayPutIntoInventory();
}

// Flies one copy and owns it: the copy is made after the delay and destroyed when the coroutine
// exits.
Fibers::Coroutine AddToInventoryView::SpawnAndMoveSingle(engine::Vector3 source, engine::Vector3 destination,
                                                         engine::AnimationCurve curve, float duration, float delay,
                                                         std::string spriteName, engine::Vector2 size,
                                                         engine::Ref<engine::Transform> space) {
    if (delay > 0.0f) co_yield Fibers::FiberHelper::Wait(delay);
    engine::Engine* current = engine::Engine::TryCurrent();
    engine::GameObject* made = current && !flyingItemTemplate.empty() ? current->Instantiate(flyingItemTemplate, transform()) : nullptr;
    // Without an engine, a template or a copy the flight ends quietly, and parallel flights and
    // counts go on.
    if (!made) co_return;
    made->SetActive(true);
    engine::Ref<engine::GameObject> copy = made;
    Fibers::OnExitHandler destroy = [copy] {
        if (copy)
            if (engine::Engine* e = engine::Engine::TryCurrent()) e->Destroy(copy.Get());
    };
    // Registered before the flight begins, so the copy does not depend on the flight finishing to
    // be removed. The handler checks both the copy and the engine, as either may be gone by then.
    co_yield Fibers::OnExit(std::move(destroy));
    engine::Transform* flying = made->transform();
    if (space) {
        // The reward cell's world scale: scale one under the cell, then back under its parent.
        engine::Transform* former = flying->parent();
        flying->SetParent(space.Get(), false);
        flying->SetLocalScale({1.0f, 1.0f, 1.0f});
        flying->SetParent(former, true);
    }
    OmbrelUI::UISprite* sprite = made->GetComponentInChildren<OmbrelUI::UISprite>(true);
    if (sprite) sprite->SetSpriteName(spriteName);
    // The copy takes the view's layer, children included, so that it is drawn along with the view.
    made->SetLayerRecursively(gameObject()->layer());
    // Falls back to the source size, which makes the resize below have no visible effect. The
    // sprite's own size must be read after SetSpriteName, or it would be that of the template's
    // sprite.
    engine::Vector2 ownSize = size;
    if (sprite)
        if (auto atlasSprite = sprite->Sprite()) ownSize = {atlasSprite->outer.width, atlasSprite->outer.height};
    Fibers::Coroutine move = Fibers::FiberAnimation::MoveTransform(flying, source, destination, std::move(curve), duration);
    // Starts from the scale taken over from the reward cell and ends at 1, while the size goes to
    // the sprite's own. Move, scale and resize share one duration, so they finish together.
    Fibers::Coroutine scale =
        Fibers::FiberAnimation::ScaleTransform(flying, flying->localScale(), {1.0f, 1.0f, 1.0f}, LinearCurve(), duration);
    Fibers::Coroutine resize = AnimateSize(sprite, size, ownSize, duration);
    Fibers::Coroutine all = Fibers::FiberHelper::RunParallel(std::move(move), std::move(scale), std::move(resize));
    co_yield std::move(all);
}

// From a width of 40 to 100, the halfway point gives 70. The progress is clamped, so the size
// stays between the two ends. Without a sprite it still lasts the full duration.
Fibers::Coroutine AddToInventoryView::AnimateSize(engine::Ref<OmbrelUI::UISprite> sprite, engine::Vector2 source, engine::Vector2 dest,
                                                  float duration) {
    Fibers::Coroutine resize = Fibers::FiberAnimation::Animate(duration, [sprite, source, dest](float t) {
        if (sprite) sprite->SetSize(source + (dest - source) * std::clamp(t, 0.0f, 1.0f));
    });
    co_yield std::move(resize);
}

}  // namespace rewards
