/*
 * Builds the gift scene from a reward record and hands out its animations as coroutines.
 * Initialize must run first: it stores the record, applies the tier, spawns the gift and hides the
 * texts and decorations that later steps bring in. ShowRewardPresenter lets the gift appear, then
 * runs the texts in parallel and may wait for a tap, which arrives through the gift's click event
 * and the hasBeenPressed flag. OpenReward plays the gift's opening together with the hint's exit
 * and the play button. Many of the helpers are plain functions that assemble coroutines, so their
 * direct statements take effect at the call, before the animation runs.
 */
#include "game/rewards/presenter/SagaRewardsPresenter.h"

#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/screens/rewards/ItemTransactions.h"
#include "runtime/util/collections/CollectionExtensions.h"
#include "ui/toolkit/elements/UIWidget.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIFiberAnimations.h"

namespace VantrelModules::Rewards {

using Fibers::FiberAnimation;
using Fibers::FiberHelper;
using engine::Vector3;

namespace {

void SetActive(OmbrelUI::UIWidget* widget, bool active) {
    if (widget) widget->gameObject()->SetActive(active);
}

// Stands in for an absent part, so that callers can pass it to RunParallel or return it without a
// special case.
Fibers::Coroutine Nothing() { return FiberHelper::WaitForFrames(0); }

}  // namespace

// An empty item list, a missing transaction or one of another kind gives false. Ids are compared
// exactly, so an id outside these four, even one differing just in case, counts as a booster: Coin
// with Life gives false, Coin with any fifth id gives true.
bool SagaRewardsPresenter::HoldsBooster(const rewards::SagaRewardData& rewardData) {
    const auto* transaction = dynamic_cast<const rewards::IInventoryItemTransaction*>(rewardData.Transaction().get());
    if (!transaction) return false;
    for (const economy::ItemAmount& item : transaction->GetItems()) {
        const std::string& id = item.ItemId;
        if (id != "Coin" && id != "Life" && id != "UnlimitedLives" && id != "TournamentLife") return true;
    }
    return false;
}

// The record is dereferenced at once and must not be null.
void SagaRewardsPresenter::Initialize(std::shared_ptr<const rewards::SagaRewardData> rewardData) {
    record = std::move(rewardData);
    gameObject()->SetActive(true);
    // The tier goes in before the decorations and the gift are taken from the same applier.
    settingsApplier.ApplyTierSettings(*record);
    decorations = settingsApplier.GetDecorationsToAnimate();
    if (rewards::SagaVisualGift* gift = settingsApplier.SpawnVisualGift()) {
        gift->gameObject()->SetLayerRecursively(gameObject()->layer());
        if (engine::Transform* pivot = Elements().giftSpawnPivot.Get()) gift->transform()->SetParent(pivot, true);
        gift->Init(record);
        // The lambda holds this, and its subscription is kept in a member of the presenter. Clicks
        // set the flag at any time, also when nobody waits for a tap.
        giftClicked = gift->Click().Subscribe([this] { hasBeenPressed = true; });
        visualGift = gift;
    }
    // Decorations are made transparent rather than inactive; Decoration later fades them from 0 to
    // 1.
    for (const auto& decoration : decorations)
        if (OmbrelUI::UIWidget* widget = decoration.Get()) widget->SetAlpha(0.0f);
    const rewards::SagaRewardsPresenterElements& elements = Elements();
    // The casts give the list one element type. A missing element stays null and SetActive skips
    // it.
    for (OmbrelUI::UIWidget* widget : {static_cast<OmbrelUI::UIWidget*>(elements.tapToOpenText.Get()),
                                       static_cast<OmbrelUI::UIWidget*>(elements.title.Get()),
                                       static_cast<OmbrelUI::UIWidget*>(elements.rewardCustomLabel.Get()),
                                       elements.playButtonToAnimate.Get(), elements.playLabelToAnimate.Get()})
        SetActive(widget, false);
}

Fibers::Coroutine SagaRewardsPresenter::ShowRewardPresenter(bool requiresPressToOpen) { return Show(this, requiresPressToOpen); }

// The gift finishes appearing before the first text starts. Without a required tap the hint is
// never brought in. With one, the flag is cleared after the texts and then checked once per step,
// so an early tap does not open the gift.
Fibers::Coroutine SagaRewardsPresenter::Show(SagaRewardsPresenter* self, bool requiresPressToOpen) {
    if (rewards::SagaVisualGift* gift = self->visualGift.Get()) co_yield gift->Appear();
    if (!requiresPressToOpen) {
        co_yield FiberHelper::RunParallel(self->CustomLine(), self->Title());
        co_return;
    }
    co_yield FiberHelper::RunParallel(self->CustomLine(), self->Hint(), self->Title());
    // A tap while the texts came in does not count.
    self->hasBeenPressed = false;
    while (!self->hasBeenPressed) co_yield nullptr;
}

Fibers::Coroutine SagaRewardsPresenter::ScaleIn(OmbrelUI::UIWidget* widget, float duration, const engine::AnimationCurve& curve) const {
    if (!widget) return Nothing();
    return FiberAnimation::ScaleTransform(widget->transform(), Vector3::zero(), Vector3::one(), curve, duration);
}

Fibers::Coroutine SagaRewardsPresenter::CustomLine() {
    // The null check covers a call made before Initialize has stored a record.
    if (!record || record->RewardText.empty()) return Nothing();
    return LabelIn(Elements().rewardCustomLabel.Get(), Parameters().customTextAnimationDelay);
}

Fibers::Coroutine SagaRewardsPresenter::Hint() { return LabelIn(Elements().tapToOpenText.Get(), Parameters().tapToOpenAnimationDelay); }

// With a delay of 0.5 and a duration of 0.3, the label turns active at 0.5 s and reaches full size
// at 0.8 s.
Fibers::Coroutine SagaRewardsPresenter::LabelIn(OmbrelUI::UILabel* label, float delay) const {
    if (!label) return Nothing();
    std::vector<Fibers::Coroutine> steps;
    if (delay > 0.0f) steps.push_back(FiberHelper::Wait(delay));
    // Activation is a step of its own so that it happens after the delay; done directly, it would
    // show the label unscaled while the delay runs.
    steps.push_back(FiberHelper::RunDelayed(0.0f, [label] { SetActive(label, true); }));
    steps.push_back(ScaleIn(label, Parameters().labelsAnimationDuration, Parameters().labelsAppearAnimationCurve));
    return FiberHelper::RunSerial(std::move(steps));
}

Fibers::Coroutine SagaRewardsPresenter::Title() {
    OmbrelUI::UILabel* title = Elements().title.Get();
    // Runs when Title is called, so the title is active before its scaling starts, while the
    // decorations wait for their own delay.
    SetActive(title, true);
    return FiberHelper::RunParallel(Decorations(this), ScaleIn(title, Parameters().labelsAnimationDuration, Parameters().labelsAppearAnimationCurve));
}

Fibers::Coroutine SagaRewardsPresenter::Decorations(SagaRewardsPresenter* self) {
    co_yield FiberHelper::Wait(self->Parameters().decorationsDelayAfterTitle);
    // Shuffles the member list itself, so DecorationsToAnimate returns the new order afterwards.
    if (self->Parameters().animateDecorationsInRandomOrder) runtime::util::CollectionExtensions::Shuffle(self->decorations);
    std::vector<Fibers::Coroutine> each;
    // Starts are staggered by index: with a delay of 0.1, the third decoration (i = 2) begins 0.2
    // s after the first.
    for (std::size_t i = 0; i < self->decorations.size(); ++i)
        each.push_back(self->Decoration(self->decorations[i], self->Parameters().decorationsAnimationDelay * static_cast<float>(i)));
    co_yield FiberHelper::RunParallel(std::move(each));
}

// Takes a Ref and resolves it when the animation is built; a decoration that is gone by then is
// skipped without shifting the delays of the others.
Fibers::Coroutine SagaRewardsPresenter::Decoration(engine::Ref<OmbrelUI::UIWidget> decoration, float delay) const {
    OmbrelUI::UIWidget* widget = decoration.Get();
    if (!widget) return Nothing();
    const rewards::SagaRewardsPresenterParameters& p = Parameters();
    // The resting angles are read before the spin changes them and serve as its end point. With a
    // spin of 180 and a resting z of 0, the widget turns from -180 to 0 while it grows and fades
    // in.
    const Vector3 angles = widget->transform()->localEulerAngles();
    return FiberHelper::RunSerial(
        FiberHelper::Wait(delay),
        FiberHelper::RunParallel(
            FiberAnimation::ScaleTransform(widget->transform(), Vector3::zero(), Vector3::one(), p.decorationsAppearAnimationCurve,
                                           p.decorationAnimationDuration),
            OmbrelUI::UIFiberAnimations::FadeAlpha(decoration, 0.0f, 1.0f, p.decorationAnimationDuration, p.decorationsAppearAnimationCurve),
            FiberAnimation::RotateTransform(widget->transform(), Vector3(angles.x, angles.y, -p.decorationsSpin), angles,
                                            p.decorationsAppearAnimationCurve, p.decorationAnimationDuration)));
}

// The gift is looked up through its Ref at the call; if there is none, the hint and the button
// still animate.
Fibers::Coroutine SagaRewardsPresenter::OpenReward() {
    rewards::SagaVisualGift* gift = visualGift.Get();
    return FiberHelper::RunParallel(gift ? gift->AnimateOpen() : Nothing(), HintFadeOut(), PlayButton());
}

// Uses the appear curve with the end points swapped. The hint ends transparent and at zero scale
// but is not deactivated.
Fibers::Coroutine SagaRewardsPresenter::HintFadeOut() {
    OmbrelUI::UILabel* hint = Elements().tapToOpenText.Get();
    if (!hint) return Nothing();
    const rewards::SagaRewardsPresenterParameters& p = Parameters();
    return FiberHelper::RunParallel(
        OmbrelUI::UIFiberAnimations::FadeAlpha(engine::Ref<OmbrelUI::UIWidget>(hint), 1.0f, 0.0f, p.labelsAnimationDuration, p.labelsAppearAnimationCurve),
        FiberAnimation::ScaleTransform(hint->transform(), Vector3::one(), Vector3::zero(), p.labelsAppearAnimationCurve, p.labelsAnimationDuration));
}

// Without a booster the button and label stay inactive, as Initialize left them.
Fibers::Coroutine SagaRewardsPresenter::PlayButton() {
    if (!record || !HoldsBooster(*record)) return Nothing();
    const rewards::SagaRewardsPresenterParameters& p = Parameters();
    std::vector<Fibers::Coroutine> parts;
    // Button and label are handled apart, so one can be missing while the other still fades and
    // scales in.
    for (const auto& widget : {Elements().playButtonToAnimate, Elements().playLabelToAnimate}) {
        OmbrelUI::UIWidget* w = widget.Get();
        if (!w) continue;
        SetActive(w, true);
        parts.push_back(OmbrelUI::UIFiberAnimations::FadeAlpha(widget, 0.0f, 1.0f, p.playButtonAnimationDuration, p.playButtonAppearAnimationCurve));
        parts.push_back(ScaleIn(w, p.playButtonAnimationDuration, p.playButtonAppearAnimationCurve));
    }
    return FiberHelper::RunParallel(std::move(parts));
}

}  // namespace VantrelModules::Rewards
