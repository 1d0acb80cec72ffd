/*
 * Runs the sequences of the two reward views as coroutines and closes each view with 1 at their
 * end. The claim view steps its routine from Update on its own fiber and closes outside it; the
 * slide view hands its routine to the caller and closes from within. Both turn input off first and
 * leave the drawing to an extension that may be absent. The slide view's dimming runs apart from
 * its routine, on a fiber that its Update steps.
 */
#include "game/mapevents/slidesandladders/views/SlidesAndLaddersRewardViews.h"

#include <any>

#include "core/fibers/FiberAnimation.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "ui/toolkit/elements/templates/InstantiatorBase.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/views/UIViewTypeNames.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace VantrelModules::PuzzleGame::SlidesAndLadders {

namespace parts = widgets::template_parts;

namespace {

// At or below this alpha the dimmed background counts as invisible and its object is switched off.
constexpr float kVisibleAlpha = 0.0001f;

}  // namespace

SlidesAndLaddersRewardView::SlidesAndLaddersRewardView() {
    // FillInParts writes the same constant into the button as its method name, so sender and
    // listener agree.
    OnMessage<OmbrelUI::UIEvent>(kClaimMethod, [this](const OmbrelUI::UIEvent&) { Claim(); });
}

// The routine works on this view's members, so its fiber must end before they go.
SlidesAndLaddersRewardView::~SlidesAndLaddersRewardView() { animationFiber.Terminate(); }

void SlidesAndLaddersRewardView::FillInParts() {
    parts::FillIn(ClaimButton, parts::ChildComponent<OmbrelUI::InstantiatorBase>(*this, "ClaimButton"));
    parts::FillIn(ClaimButtonDisabled, parts::ChildComponent<OmbrelUI::InstantiatorBase>(*this, "ClaimButtonDisabled"));
    // A button that already has a receiver in the template keeps it; only an unwired one is
    // pointed at this view.
    if (engine::GameObject* claim = ClaimButton ? ClaimButton->GetInstance() : nullptr)
        if (auto* button = claim->GetComponentInChildren<OmbrelUI::UIButton>(true); button && !button->receiver) {
            button->receiver = gameObject();
            button->methodName = kClaimMethod;
        }
}

void SlidesAndLaddersRewardView::ViewLoad(const OmbrelUI::ViewParameters&) {
    FillInParts();
    // A pooled view comes back with nothing of its last showing.
    animationFiber.Terminate();
    // The fiber has just been terminated, so a flag left true would make the next Update close the
    // new showing at once.
    closeWhenDone = false;
    // A handler set before the load is dropped here, so callers set theirs after it.
    OnViewDidAppear = nullptr;
    claimed = false;
    SetClaimButtonEnabled(true);
}

// Allows a claim again but leaves the buttons as they are; ViewLoad is what puts the enabled one
// back.
void SlidesAndLaddersRewardView::Initialize(const std::vector<game::ItemAmount>& rewards) {
    claimed = false;
    if (IRewardAnimation* extension = Extension()) extension->Initialize(rewards);
}

void SlidesAndLaddersRewardView::ViewDidAppear() {
    if (OnViewDidAppear) OnViewDidAppear();
}

// Two separate objects stand for the two states, so one is always switched against the other.
void SlidesAndLaddersRewardView::SetClaimButtonEnabled(bool enabled) {
    if (ClaimButton) ClaimButton->gameObject()->SetActive(enabled);
    if (ClaimButtonDisabled) ClaimButtonDisabled->gameObject()->SetActive(!enabled);
}

void SlidesAndLaddersRewardView::Claim() {
    if (claimed) return;
    // Set before the routine starts, so a second "Claim" message cannot restart the opening while
    // it runs.
    claimed = true;
    animationFiber.Start(ClaimRoutine());
    // Stepping here instead of waiting for the next Update lets the routine begin, and so turn
    // input off, within the click itself.
    animationFiber.Step();
    if (IRewardAnimation* extension = Extension()) extension->PlaySound();
}

Fibers::Coroutine SlidesAndLaddersRewardView::ClaimRoutine() {
    OmbrelUI::UICamera::DisableInput();
    // Input comes back however the routine ends: done, or cut short as its view goes.
    Fibers::OnExitHandler giveInputBack = [] { OmbrelUI::UICamera::EnableInput(); };
    // Handed over before the extension's animation can suspend the routine, so a cut during the
    // opening still gives input back.
    co_yield Fibers::OnExit(std::move(giveInputBack));
    SetClaimButtonEnabled(false);
    if (IRewardAnimation* extension = Extension()) {
        Fibers::Coroutine opening = extension->Animate();
        co_yield std::move(opening);
    }
    // Only a request. Closing can lead to ViewWillDisappear, which terminates this fiber, and that
    // must not happen while the routine is running on it.
    closeWhenDone = true;
}

// The step comes first, so the view can close in the same Update that finishes the routine. A
// routine cut short before its last line leaves closeWhenDone false and closes nothing.
void SlidesAndLaddersRewardView::Update() {
    if (!animationFiber.IsTerminated()) animationFiber.Step();
    if (closeWhenDone && animationFiber.IsTerminated() && !IsClosing()) {
        closeWhenDone = false;
        Close(std::any(1));
    }
}

void SlidesAndLaddersRewardView::ViewWillDisappear() { animationFiber.Terminate(); }

SlidesAndLaddersSlidesRewardView::~SlidesAndLaddersSlidesRewardView() {
    if (dimmedBackgroundFiber) dimmedBackgroundFiber->Terminate();
}

void SlidesAndLaddersSlidesRewardView::ViewLoad(const OmbrelUI::ViewParameters&) {
    parts::FillIn(dimmedBackground, parts::ChildComponent<OmbrelUI::UISprite>(*this, "DimmedBackground"));
}

// For showings without a map: the extension gets no streamer and the start position is the zero
// vector.
Fibers::Coroutine SlidesAndLaddersSlidesRewardView::Animate(std::vector<game::ItemAmount> rewards, int preSlideIndex, int currentIndex, int chestIndex) {
    return Animate(std::move(rewards), nullptr, engine::Vector3{}, preSlideIndex, currentIndex, chestIndex);
}

Fibers::Coroutine SlidesAndLaddersSlidesRewardView::Animate(std::vector<game::ItemAmount> rewards, MapStreaming::MapStreamer* mapStreamer,
                                                            engine::Vector3 startPosition, int preSlideIndex, int currentIndex, int chestIndex) {
    // The flight spans many frames and the view may go meanwhile, so it is held by handle and
    // looked up again, extension included, after the flight.
    engine::Ref<SlidesAndLaddersSlidesRewardView> self(this);
    if (self) self->rewardsStartPosition = startPosition;
    OmbrelUI::UICamera::DisableInput();
    // Input comes back however the routine ends: done, or cut short as its view goes.
    Fibers::OnExitHandler giveInputBack = [] { OmbrelUI::UICamera::EnableInput(); };
    co_yield Fibers::OnExit(std::move(giveInputBack));
    if (ISlidesRewardAnimation* extension = self ? self->Extension() : nullptr) {
        Fibers::Coroutine flight = extension->Animate(std::move(rewards), mapStreamer, preSlideIndex, currentIndex, chestIndex);
        co_yield std::move(flight);
        if (ISlidesRewardAnimation* after = self ? self->Extension() : nullptr) after->PlaySound();
    }
    // This routine runs on the caller's fiber, which the view does not terminate, so it can close
    // the view from inside.
    if (SlidesAndLaddersSlidesRewardView* view = self.Get(); view && !view->IsClosing()) view->Close(std::any(1));
}

// A new dimming replaces a running one at once and starts from `sourceAlpha`, not from the alpha
// reached so far.
void SlidesAndLaddersSlidesRewardView::StartDimming(float duration, float sourceAlpha, float destAlpha) {
    if (dimmedBackgroundFiber) dimmedBackgroundFiber->Terminate();
    dimmedBackgroundFiber = std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual);
    // The handle is captured in place of `this`, so a step after the sprite has gone does nothing.
    engine::Ref<OmbrelUI::UISprite> background = dimmedBackground;
    std::function<void(float)> dim = [background, sourceAlpha, destAlpha](float t) {
        OmbrelUI::UISprite* sprite = background.Get();
        if (!sprite) return;
        // From 0 to 0.8, a `t` of 0.5 gives 0.4 and the object is active; a `t` of 0 gives 0 and
        // it is off.
        const float alpha = sourceAlpha + (destAlpha - sourceAlpha) * t;
        sprite->SetAlpha(alpha);
        sprite->gameObject()->SetActive(alpha > kVisibleAlpha);
    };
    dimmedBackgroundFiber->Start(Fibers::FiberAnimation::Animate(duration, std::move(dim)));
}

void SlidesAndLaddersSlidesRewardView::Update() {
    // The fiber does not exist until the first StartDimming.
    if (dimmedBackgroundFiber && !dimmedBackgroundFiber->IsTerminated()) dimmedBackgroundFiber->Step();
}

void RegisterSlidesAndLaddersViewComponents(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<SlidesAndLaddersRewardView>(registry, std::string(SlidesAndLaddersRewardView::ClassName),
                                                       "VantrelModules.PuzzleGame.SlidesAndLadders.SlidesAndLaddersRewardView");
    OmbrelUI::RegisterView<SlidesAndLaddersSlidesRewardView>(registry, std::string(SlidesAndLaddersSlidesRewardView::ClassName),
                                                             "VantrelModules.PuzzleGame.SlidesAndLadders.SlidesAndLaddersSlidesRewardView");
}

}  // namespace VantrelModules::PuzzleGame::SlidesAndLadders
