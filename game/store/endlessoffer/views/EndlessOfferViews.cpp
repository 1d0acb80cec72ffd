/*
 * Runs a row of tier widgets and the animation that moves the row on after a claim. The view
 * collects its parts on waking, then Init builds the row and lends it to the animator, which
 * records where each widget stands. Each widget draws itself from the DTO given to
 * InitializeWidget, and a press on its claim button only raises an event; the listener decides
 * what follows. Sliding rotates the shared row itself, so the view's GetWidgets order changes with
 * it. Animations are coroutines that look scene objects up again through Refs after each wait,
 * since an object can be gone by the next frame.
 */
#include "game/store/endlessoffer/views/EndlessOfferViews.h"

#include "core/fibers/FiberHelper.h"
#include "engine/device/Time.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/presentation/effects/SkeletonAnimation.h"
#include "game/screens/widgets/frames/IInventoryDisplayHelper.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "services/economy/ports/IInventoryManager.h"
#include "ui/toolkit/elements/UILayout.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewTypeNames.h"
#include "ui/toolkit/widgets/UIButton.h"

#include <algorithm>

namespace VantrelModules::EndlessOffer {

namespace tp = widgets::template_parts;

namespace {

void SetShown(const engine::Ref<engine::GameObject>& part, bool shown) {
    if (engine::GameObject* object = part.Get()) object->SetActive(shown);
}

// A template without a button at `path` yields an empty subscription, so optional buttons such as
// the chest tooltip need no special case at the call.
engine::Subscription Bind(engine::Component& root, std::string_view path, std::function<void()> handler) {
    auto* button = tp::ChildComponent<OmbrelUI::UIButton>(root, path);
    if (!button) return {};
    return button->Clicked().Subscribe([handler = std::move(handler)](OmbrelUI::UIButton*) { handler(); });
}

// The numbered children "<prefix>0", "<prefix>1", … below `path` of `root`, as far as they go.
template <class Each>
void ForNumbered(engine::Component& root, const std::string& prefix, Each each) {
    // The first missing number ends the search: with Slot0, Slot1 and Slot3 present, only the
    // first two are visited. Numbers in a template must start at 0 and leave no gap.
    for (int i = 0;; ++i) {
        engine::GameObject* child = tp::Child(root, prefix + std::to_string(i));
        if (!child) return;
        each(*child);
    }
}

// Runs `step(t)` with the normalised time t from 0 to 1 over `duration` of the engine's frames.
template <class Step>
Fibers::Coroutine OverTime(float duration, Step step) {
    // With a duration of 0.5 and frames of 0.2 the steps get t = 0, 0.4, 0.8 and then 1. The first
    // step runs before any waiting, so an object takes its starting state at once.
    for (float elapsed = 0.0f; elapsed < duration; elapsed += engine::Time::deltaTime()) {
        step(duration > 0.0f ? elapsed / duration : 1.0f);
        co_yield nullptr;
    }
    // Frames seldom land exactly on the duration, so the end state is applied separately. A
    // duration of 0 skips the loop and makes this the only step.
    step(1.0f);
}

}  // namespace

// ---- EndlessOfferClaimButtonAnimation ----

void EndlessOfferClaimButtonAnimation::Describe(engine::ComponentRegistry& registry) {
    registry.Register<EndlessOfferClaimButtonAnimation>(std::string(ClassName));
    // The string is the field's name in the registry, separate from the member's: renaming the
    // member alone does not change it. The curves are not registered here and keep their defaults
    // unless code sets them.
    registry.RegisterField(ClassName, "duration", &EndlessOfferClaimButtonAnimation::duration);
}

// Static, with its arguments taken by value, so the running coroutine owns its copies and does not
// reach back into the component. A target that has been destroyed is skipped while the time still
// runs out.
Fibers::Coroutine EndlessOfferClaimButtonAnimation::Scale(engine::Ref<engine::GameObject> target, engine::AnimationCurve curve, float duration) {
    // Named before the yield: g++ 12 may destroy the captures of a co_yield operand twice.
    auto step = [target, curve](float t) {
        if (engine::GameObject* object = target.Get()) {
            const float s = curve.Evaluate(t);
            object->transform()->SetLocalScale({s, s, s});
        }
    };
    Fibers::Coroutine scaling = OverTime(duration, std::move(step));
    co_yield std::move(scaling);
}

// The two scalings run one after the other, so the whole takes twice `duration`, 1 s by default.
// Nothing is restored at the end; ResetButton has to follow before the widget is used for another
// tier.
Fibers::Coroutine EndlessOfferClaimButtonAnimation::FadeOut() {
    SetShown(checkMark, false);
    Fibers::Coroutine button = Scale(claimButton, btnScaleCurve, duration);
    co_yield std::move(button);
    SetShown(checkMark, true);
    Fibers::Coroutine mark = Scale(checkMark, checkMarkScaleCurve, duration);
    co_yield std::move(mark);
}

// Undoes what FadeOut leaves behind: by the default curve the button ends at scale 0 with the mark
// showing, and the next tier in this widget would have no visible button.
void EndlessOfferClaimButtonAnimation::ResetButton() {
    fiber.Terminate();
    if (engine::GameObject* button = claimButton.Get()) button->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    SetShown(checkMark, false);
    SetShown(particle, false);
}

// ---- EndlessOfferTierWidget ----

void EndlessOfferTierWidget::Describe(engine::ComponentRegistry& registry) { registry.Register<EndlessOfferTierWidget>(std::string(ClassName)); }

void EndlessOfferTierWidget::Awake() {
    // Slots set by the template win over the search by name. The grid is looked up only inside
    // this branch, so a template that sets its own slots must set the grid too, or RefreshSize
    // does nothing.
    if (rewardItems.empty()) {
        if (engine::GameObject* rewards = tp::Child(*this, "Rewards")) {
            ForNumbered(*rewards->transform(), "Slot", [this](engine::GameObject& slot) {
                rewardItems.push_back(Slot{&slot, tp::ChildComponent<OmbrelUI::UISprite>(*slot.transform(), "Icon"),
                                           tp::ChildComponent<OmbrelUI::UILabel>(*slot.transform(), "Amount")});
            });
            if (!gridLayout) gridLayout = rewards->GetComponent<OmbrelUI::UIGridLayout>();
        }
    }
    tp::FillIn(price, tp::ChildComponent<OmbrelUI::UILabel>(*this, "ClaimButton/Price"));
    tp::FillIn(priceDisabled, tp::ChildComponent<OmbrelUI::UILabel>(*this, "LockedButton/PriceDisabled"));
    tp::FillIn(buttonParent, tp::Child(*this, "ClaimButton"));
    tp::FillIn(buttonDisabled, tp::Child(*this, "LockedButton"));
    tp::FillIn(rewardsPosition, tp::Child(*this, "RewardsPosition"));
    tp::FillIn(chestsParent, tp::Child(*this, "Chests"));
    tp::FillIn(chestFX, tp::Child(*this, "ChestFX"));
    tp::FillIn(defaultSkin, tp::Child(*this, "DefaultSkin"));
    tp::FillIn(goldSkin, tp::Child(*this, "GoldSkin"));
    tp::FillIn(lockSkeleton, tp::ChildComponent<effects::SkeletonAnimation>(*this, "Lock"));
    if (!claimButtonAnimation) claimButtonAnimation = gameObject()->GetComponentInChildren<EndlessOfferClaimButtonAnimation>(true);
    if (EndlessOfferClaimButtonAnimation* animation = claimButtonAnimation.Get()) {
        // Relies on buttonParent having been filled above: the animation scales the same object
        // that RefreshBuyButton shows and hides.
        tp::FillIn(animation->claimButton, buttonParent.Get());
        tp::FillIn(animation->checkMark, tp::Child(*this, "ClaimButton/CheckMark"));
        animation->ResetButton();
    }
    if (rewardFX.empty()) ForNumbered(*this, "RewardFX", [this](engine::GameObject& fx) { rewardFX.emplace_back(&fx); });
    // Every direct child of the chests' parent counts as a chest, whatever its name; SetUpChest
    // later picks one by comparing names.
    if (chestTypes.empty())
        if (engine::GameObject* chests = chestsParent.Get())
            for (int i = 0; i < chests->transform()->childCount(); ++i) chestTypes.emplace_back(chests->transform()->GetChild(i)->gameObject());
    if (onFadeOutParticles.empty())
        for (engine::ParticleSystem* particles : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
            onFadeOutParticles.emplace_back(particles->gameObject());
    // Awake adds to this list without clearing it, so a second call would bind each button twice.
    buttons.push_back(Bind(*this, "ClaimButton", [this] { ClaimTier(); }));
    buttons.push_back(Bind(*this, "LockedButton", [this] { TryClaimLockedTier(); }));
    buttons.push_back(Bind(*this, "ChestTooltip", [this] { ShowTooltip(); }));
}

// Can be called again on a widget that showed another tier, so each part is set or hidden
// explicitly. `current` must be stored first, because all the helpers below read the tier and
// index from it.
void EndlessOfferTierWidget::InitializeWidget(const EndlessOfferWidgetDTO& dto) {
    current = dto;
    chestOpened = false;
    // Hides every slot before filling: going from three rewards to one would otherwise leave two
    // old slots visible, and a chest tier would show slots beside its chest.
    for (const Slot& slot : rewardItems) SetShown(slot.root, false);
    if (HasChest())
        SetUpChest();
    else
        SetUpSlots();
    tp::SetText(price, dto.PriceTxt);
    tp::SetText(priceDisabled, dto.PriceTxt);
    RefreshBuyButton();
    UnlockAnimation();
    RefreshSkin();
    RefreshSize();
    RefreshShimmers();
    // Pressing is enabled last, once the widget fully shows the new tier.
    canPress = true;
}

void EndlessOfferTierWidget::SetUpSlots() {
    for (const auto& chest : chestTypes) SetShown(chest, false);
    SetShown(chestsParent, false);
    const auto& rewards = current.WidgetData.Rewards;
    // The shorter list sets the limit: three rewards over two slots show two, and the third gets
    // no slot.
    for (std::size_t i = 0; i < rewards.size() && i < rewardItems.size(); ++i) {
        const Slot& slot = rewardItems[i];
        SetShown(slot.root, true);
        if (OmbrelUI::UISprite* icon = slot.icon.Get(); icon && displayHelper) displayHelper->SetSpriteForItem(*icon, rewards[i].ItemId);
        // Coins bypass the helper's formatting: 500 coins read "x500". Other items use the
        // helper's text, or the bare number when no helper was set.
        const std::string amount = rewards[i].ItemId == economy::kCoin ? "x" + std::to_string(rewards[i].Amount)
                                   : displayHelper                     ? displayHelper->GetFormattedQuantity(rewards[i])
                                                                       : std::to_string(rewards[i].Amount);
        tp::SetText(slot.label, amount);
    }
}

void EndlessOfferTierWidget::SetUpChest() {
    // All chests are switched off first so that at most the matching one stays active; ShownChest
    // depends on that, as it returns the first active chest it meets.
    for (const auto& chest : chestTypes) SetShown(chest, false);
    SetShown(chestsParent, true);
    for (const auto& ref : chestTypes) {
        engine::GameObject* chest = ref.Get();
        // The match is on the scene object's name. When no chest bears ChestName, none is shown,
        // and OpenChest then returns without setting chestOpened.
        if (!chest || chest->name() != current.ChestName) continue;
        chest->SetActive(true);
        if (auto* skeleton = chest->GetComponent<effects::SkeletonAnimation>()) {
            // The skin is set in two places: as the component's initial skin, and on the skeleton
            // directly if one already exists.
            skeleton->initialSkinName = current.SkinName;
            if (engine::Skeleton* bones = skeleton->skeleton()) bones->SetSkin(current.SkinName);
            if (closedAnimation.empty()) {
                skeleton->timeScale = 0.0f;
            } else {
                // ResetTierAnimation leaves the time scale at 0 after a claim, so it must be
                // raised again or the closed animation would stand still on a reused chest.
                skeleton->timeScale = 1.0f;
                skeleton->loop = false;
                skeleton->SetAnimationName(closedAnimation);
            }
        }
    }
}

// Goes by the active flags that SetUpChest left, not by the name. The check on HasChest comes
// first, so a tier in slots gets null even if a chest object is active.
engine::GameObject* EndlessOfferTierWidget::ShownChest() const {
    if (!HasChest()) return nullptr;
    for (const auto& ref : chestTypes)
        if (engine::GameObject* chest = ref.Get(); chest && chest->activeSelf()) return chest;
    return nullptr;
}

// Index 0 is the front of the row and the only place with a claim button. UpdateIndex merely
// stores the number, so after a move this, RefreshSkin, RefreshShimmers and UnlockAnimation must
// be called for the change to show.
void EndlessOfferTierWidget::RefreshBuyButton() {
    SetShown(buttonParent, current.WidgetIndex == 0);
    SetShown(buttonDisabled, current.WidgetIndex != 0);
}

void EndlessOfferTierWidget::PlayLock(std::string_view animation) {
    // Recorded even when the widget has no lock skeleton, so LockAnimation tells what was asked
    // for rather than what was seen.
    lockAnimation = std::string(animation);
    if (effects::SkeletonAnimation* lock = lockSkeleton.Get()) {
        lock->loop = false;
        lock->SetAnimationName(animation);
    }
}

void EndlessOfferTierWidget::UnlockAnimation() { PlayLock(current.WidgetIndex == 0 ? unlockAnimation : lockIdleAnimation); }

void EndlessOfferTierWidget::RefreshSkin() {
    SetShown(goldSkin, current.WidgetIndex == 0);
    SetShown(defaultSkin, current.WidgetIndex != 0);
}

void EndlessOfferTierWidget::RefreshSize() {
    OmbrelUI::UIGridLayout* grid = gridLayout.Get();
    if (!grid) return;
    // One item gives one column at 160, two give two columns at 120, three give two columns at 90.
    // Four or more count as a chest and take the large size again.
    const std::size_t items = current.WidgetData.Rewards.size();
    grid->numColums = items == 1 ? 1 : 2;
    grid->maxElementSize = HasChest() || items <= 1 ? largeSize : items == 2 ? mediumSize : smallSize;
    grid->Layout();
}

void EndlessOfferTierWidget::RefreshShimmers() {
    const bool front = current.WidgetIndex == 0;
    const std::size_t items = current.WidgetData.Rewards.size();
    // One effect for each reward in a slot: a front tier of two items lights the first two and
    // hides the rest. A chest tier lights only chestFX.
    for (std::size_t i = 0; i < rewardFX.size(); ++i) SetShown(rewardFX[i], front && i < items && !HasChest());
    SetShown(chestFX, front && HasChest());
}

void EndlessOfferTierWidget::OpenChest() {
    engine::GameObject* chest = ShownChest();
    if (!chest) return;
    chestOpened = true;
    if (auto* skeleton = chest->GetComponent<effects::SkeletonAnimation>()) {
        skeleton->timeScale = 1.0f;
        skeleton->loop = false;
        skeleton->SetAnimationName(openAnimation);
    }
}

// Freezes the chest in its present pose; the closed pose returns only when SetUpChest runs for a
// chest tier. It reads `current`, so it has to run before the widget receives its next tier.
void EndlessOfferTierWidget::ResetTierAnimation() {
    chestOpened = false;
    if (engine::GameObject* chest = ShownChest())
        if (auto* skeleton = chest->GetComponent<effects::SkeletonAnimation>()) skeleton->timeScale = 0.0f;
}

void EndlessOfferTierWidget::ClaimBtnReset() {
    if (EndlessOfferClaimButtonAnimation* animation = claimButtonAnimation.Get()) animation->ResetButton();
}

// Finishes at once when the widget has no button animation, so the claim sequence goes on without
// the check mark.
Fibers::Coroutine EndlessOfferTierWidget::ClaimBtnFadeOut() {
    EndlessOfferClaimButtonAnimation* animation = claimButtonAnimation.Get();
    if (!animation) co_return;
    co_yield animation->FadeOut();
}

Fibers::Coroutine EndlessOfferTierWidget::FadeOut() {
    for (const auto& ref : onFadeOutParticles) {
        engine::GameObject* object = ref.Get();
        if (!object) continue;
        // The object is activated before its particles are restarted, and Clear drops particles
        // left from an earlier fade.
        object->SetActive(true);
        if (auto* particles = object->GetComponent<engine::ParticleSystem>()) {
            particles->Clear();
            particles->Play();
        }
    }
    // The step holds a Ref to the scene object and a copy of the curve instead of `this`, so it
    // stays valid if the widget is destroyed halfway.
    engine::Ref<engine::GameObject> self(gameObject());
    auto step = [self, curve = fadeOutScaleCurve](float t) {
        if (engine::GameObject* object = self.Get()) {
            const float s = curve.Evaluate(t);
            object->transform()->SetLocalScale({s, s, s});
        }
    };
    Fibers::Coroutine shrinking = OverTime(fadeOutDuration, std::move(step));
    // The widget is left at the curve's last scale, 0 by default. Slide brings it back to 1 when
    // it places the widget at the back.
    co_yield std::move(shrinking);
}

void EndlessOfferTierWidget::Dismiss() {
    if (EndlessOfferClaimButtonAnimation* animation = claimButtonAnimation.Get()) animation->Terminate();
}

// Turns a press into one request with the tier and the places its rewards fly from. Further
// presses are ignored until EnablePressing or InitializeWidget allows them.
void EndlessOfferTierWidget::ClaimTier() {
    if (!canPress) return;
    EndlessOfferClaimRequest request;
    const auto& rewards = current.WidgetData.Rewards;
    if (rewards.size() <= MAX_DISPLAYED_REWARDS) {
        // Three rewards give up to three positions, in reward order. A slot without an icon is
        // left out, so the list can be shorter than the rewards.
        for (std::size_t i = 0; i < rewards.size() && i < rewardItems.size(); ++i)
            if (const OmbrelUI::UISprite* icon = rewardItems[i].icon.Get()) request.positions.push_back(icon->transform()->position());
    } else if (engine::GameObject* from = rewardsPosition.Get()) {
        // A chest tier gives a single starting point for all its items, or none when the template
        // has no such part.
        request.positions.push_back(from->transform()->position());
    }
    request.dto = current;
    // Cleared before the event goes out: a listener that calls EnablePressing during the event
    // keeps its effect, and a press arriving meanwhile cannot claim twice.
    canPress = false;
    clicked.Invoke(request);
}

// Only shakes the lock; no event is raised, so listeners do not learn of a press on a locked tier.
void EndlessOfferTierWidget::TryClaimLockedTier() { PlayLock(lockClickedAnimation); }

void EndlessOfferTierWidget::ShowTooltip() { tooltipShown.Invoke(current); }

// ---- EndlessOfferWidgetsAnimator ----

void EndlessOfferWidgetsAnimator::Describe(engine::ComponentRegistry& registry) {
    registry.Register<EndlessOfferWidgetsAnimator>(std::string(ClassName));
    registry.RegisterField(ClassName, "duration", &EndlessOfferWidgetsAnimator::duration);
    registry.RegisterField(ClassName, "delayBetweenMovements", &EndlessOfferWidgetsAnimator::delayBetweenMovements);
    registry.RegisterField(ClassName, "movementsDelayAfterFadeOutStarted", &EndlessOfferWidgetsAnimator::movementsDelayAfterFadeOutStarted);
}

engine::GameObject* EndlessOfferWidgetsAnimator::ObjectOf(IEndlessOfferTierWidget* widget) {
    // A cast across from the interface to the component side of the same object. It gives null for
    // a widget that is not a scene component, and for null itself.
    auto* behaviour = dynamic_cast<engine::Behaviour*>(widget);
    return behaviour ? behaviour->gameObject() : nullptr;
}

// Keeps the pointer, not a copy, so the caller's vector must outlive its use here. Places are read
// once, so the widgets must already stand where the row should rest.
void EndlessOfferWidgetsAnimator::Init(std::vector<IEndlessOfferTierWidget*>* row) {
    widgets = row;
    waypoints.clear();
    if (!widgets) return;
    for (IEndlessOfferTierWidget* widget : *widgets)
        if (engine::GameObject* object = ObjectOf(widget)) waypoints.push_back(object->transform()->position());
}

// Plays the check mark to its end, then starts the shrink and returns before it is over, so the
// row can begin to move while the front widget still fades.
Fibers::Coroutine EndlessOfferWidgetsAnimator::FadeFrontWidget() {
    if (!widgets || widgets->empty()) co_return;
    auto* front = dynamic_cast<EndlessOfferTierWidget*>(widgets->front());
    if (!front) co_return;
    engine::Ref<EndlessOfferTierWidget> widget(front);
    co_yield front->ClaimBtnFadeOut();
    // Started on the animator's own fiber so that it runs beside this coroutine instead of holding
    // it up; Terminate or the end of Slide stops it. By default the wait below is 0.75 s against a
    // shrink of 1 s.
    if (widget) fiber.Start(widget->FadeOut());
    co_yield Fibers::FiberHelper::WaitForRealtime(movementsDelayAfterFadeOutStarted);
    if (EndlessOfferTierWidget* faded = widget.Get()) {
        faded->ResetTierAnimation();
        faded->ClaimBtnReset();
    }
}

Fibers::Coroutine EndlessOfferWidgetsAnimator::WaitForAnimation() {
    while (animationOngoing) co_yield nullptr;
}

Fibers::Coroutine EndlessOfferWidgetsAnimator::MoveWidgets() {
    // A widget without a scene object adds no waypoint, which leaves the list too short; the move
    // is then skipped whole and no step is reported.
    if (!widgets || widgets->empty() || waypoints.size() < widgets->size()) co_return;
    const auto n = static_cast<std::int32_t>(widgets->size());
    const std::vector<float> delays = EndlessOfferMoveDelays(n, duration, delayBetweenMovements);
    // Built from the order before Slide rotates the row. With four widgets, the one at index 3
    // goes to waypoint 2 and reports step 2, after delays[3].
    std::vector<Move> moves;
    if (engine::GameObject* target = fadeOutMoveTarget.Get())
        moves.push_back(Move{ObjectOf(widgets->front()), target->transform()->position(), 0, 0.0f});
    for (std::int32_t i = 1; i < n; ++i)
        moves.push_back(Move{ObjectOf((*widgets)[static_cast<std::size_t>(i)]), waypoints[static_cast<std::size_t>(i - 1)], i - 1,
                             delays[static_cast<std::size_t>(i)]});
    Fibers::Coroutine slide = Slide(this, std::move(moves));
    co_yield std::move(slide);
}

// Works through a raw `self`, so the animator must stay alive until the slide ends.
Fibers::Coroutine EndlessOfferWidgetsAnimator::Slide(EndlessOfferWidgetsAnimator* self, std::vector<Move> moves) {
    self->animationOngoing = true;
    // The front widget takes the back place in the row at once, so the places the steps name are
    // the places the widgets reach.
    IEndlessOfferTierWidget* front = self->widgets->front();
    // [A, B, C] becomes [B, C, A]. `front` had to be read before this, as the first entry is now
    // another widget.
    std::rotate(self->widgets->begin(), self->widgets->begin() + 1, self->widgets->end());
    engine::Ref<engine::GameObject> former(ObjectOf(front));
    if (engine::GameObject* object = former.Get()) object->SetActive(true);
    co_yield nullptr;
    std::vector<Fibers::Coroutine> running;
    for (Move& move : moves) running.push_back(RunMove(self, std::move(move)));
    Fibers::Coroutine all = Fibers::FiberHelper::RunParallel(std::move(running));
    co_yield std::move(all);
    // The fade must end before the scale is restored below, or its next step would shrink the
    // widget again.
    self->fiber.Terminate();
    self->animationOngoing = false;
    co_yield nullptr;
    if (engine::GameObject* object = former.Get()) {
        // The former front widget jumps to the last place at full size, wherever its fade or its
        // own move left it.
        object->transform()->SetPosition(self->waypoints.back());
        object->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
}

Fibers::Coroutine EndlessOfferWidgetsAnimator::RunMove(EndlessOfferWidgetsAnimator* self, Move move) {
    if (move.delay > 0.0f) co_yield Fibers::FiberHelper::WaitForRealtime(move.delay);
    engine::GameObject* start = move.widget.Get();
    // Read after the delay, so the move starts from where the widget stands at that moment. A
    // missing widget still waits out the duration and reports its step.
    const engine::Vector3 from = start ? start->transform()->position() : move.target;
    const engine::AnimationCurve curve = self->animationCurve;
    auto step = [widget = move.widget, from, to = move.target, curve](float t) {
        if (engine::GameObject* object = widget.Get()) object->transform()->SetPosition(engine::Vector3::Lerp(from, to, curve.Evaluate(t)));
    };
    Fibers::Coroutine moving = OverTime(self->duration, std::move(step));
    co_yield std::move(moving);
    self->stepFinished.Invoke(move.step);
}

// ---- EndlessOfferView ----

void EndlessOfferView::Describe(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<EndlessOfferView>(registry, ClassName, "Fablewick.EndlessOfferView");
}

void EndlessOfferView::Awake() {
    // The base class wakes first, before this view looks up its own parts.
    UIView::Awake();
    tp::FillIn(timer, tp::ChildComponent<OmbrelUI::UILabel>(*this, "Timer"));
    if (tierWidgets.empty())
        if (engine::GameObject* row = tp::Child(*this, "Widgets"))
            ForNumbered(*row->transform(), "Tier", [this](engine::GameObject& tier) {
                // A numbered tier object without the widget component is passed over, and the row
                // closes up around it.
                if (auto* widget = tier.GetComponent<EndlessOfferTierWidget>()) tierWidgets.emplace_back(widget);
            });
    if (!endlessOfferWidgetsAnimator) endlessOfferWidgetsAnimator = gameObject()->GetComponentInChildren<EndlessOfferWidgetsAnimator>(true);
    if (EndlessOfferWidgetsAnimator* animator = endlessOfferWidgetsAnimator.Get()) tp::FillIn(animator->fadeOutMoveTarget, tp::Child(*this, "FadeOutTarget"));
    buttons.push_back(Bind(*this, "CloseButton", [this] { OnClose(); }));
}

EndlessOfferWidgetsAnimator* EndlessOfferView::Animator() {
    // An animator added here has no fadeOutMoveTarget, since Awake fills that in only for one
    // found in the template. The front widget then fades where it stands, without a move of its
    // own.
    if (!endlessOfferWidgetsAnimator) endlessOfferWidgetsAnimator = gameObject()->AddComponent<EndlessOfferWidgetsAnimator>();
    return endlessOfferWidgetsAnimator.Get();
}

void EndlessOfferView::Init(std::shared_ptr<widgets::IInventoryDisplayHelper> helper) {
    // Rebuilt from tierWidgets, so the row returns to template order whatever slides came before.
    // The entries are plain pointers owned by the scene.
    row.clear();
    for (const auto& ref : tierWidgets)
        if (EndlessOfferTierWidget* widget = ref.Get()) {
            widget->SetDisplayHelper(helper);
            row.push_back(widget);
        }
    // Hands over the member itself, not a copy: the rotation in Slide is what later callers of
    // GetWidgets see.
    Animator()->Init(&row);
}

void EndlessOfferView::SetTime(const std::string& text) {
    timeText = text;
    tp::SetText(timer, text);
}

IEndlessOfferWidgetsAnimator& EndlessOfferView::GetWidgetsAnimation() { return *Animator(); }

void EndlessOfferView::OnClose() {
    Animator()->Terminate();
    for (IEndlessOfferTierWidget* widget : row) widget->Dismiss();
    // Raised last, because a listener may close the view, and the row must not be touched after
    // that.
    dismissed.Invoke();
}

void RegisterEndlessOfferViews(engine::ComponentRegistry& registry) {
    EndlessOfferClaimButtonAnimation::Describe(registry);
    EndlessOfferTierWidget::Describe(registry);
    EndlessOfferWidgetsAnimator::Describe(registry);
    EndlessOfferView::Describe(registry);
}

}  // namespace VantrelModules::EndlessOffer
