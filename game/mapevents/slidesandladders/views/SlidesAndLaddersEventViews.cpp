/*
 * Drives the event's information, end, tutorial and wheel reward views. Buttons work by message
 * name: a constructor ties a name to a method, and loading the view binds the child button to send
 * that name. Views that need the event look the handler up through the feature manager each time
 * instead of storing it. The wheel reward view steps a fiber from its Update and closes itself
 * when the animation is done, with input switched off in between.
 */
#include "game/mapevents/slidesandladders/views/SlidesAndLaddersEventViews.h"

#include <any>

#include "core/bootstrap/ManagerRepository.h"
#include "engine/device/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/mapevents/slidesandladders/model/SlidesAndLaddersHandler.h"
#include "game/screens/tutorials/MaskOverlay.h"
#include "game/screens/tutorials/MaskOverlayExtensions.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "services/liveops/features/manager/FeatureManager.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

namespace VantrelModules::PuzzleGame::SlidesAndLadders {

namespace parts = widgets::template_parts;

// May return null, for instance when no feature manager is registered, so every caller tests the
// result before using it.
std::shared_ptr<SlidesAndLaddersHandler> FindSlidesAndLadders() {
    const auto featureManager = Foundation::ManagerRepository::TryGet<FeatureManager::FeatureManager>();
    return featureManager ? featureManager->GetFeatureHandler<SlidesAndLaddersHandler>() : nullptr;
}

SlidesAndLaddersRewardInfoView::SlidesAndLaddersRewardInfoView() {
    // The name must match the string bound in ViewLoad exactly; otherwise the button's message
    // finds no method.
    OnMessage<OmbrelUI::UIEvent>("Dismiss", [this](const OmbrelUI::UIEvent&) { Dismiss(); });
    OnMessage<OmbrelUI::UIEvent>("Continue", [this](const OmbrelUI::UIEvent&) { Continue(); });
}

void SlidesAndLaddersRewardInfoView::ViewLoad(const OmbrelUI::ViewParameters&) {
    parts::FillIn(timeLeftLabel, parts::ChildComponent<OmbrelUI::UILabel>(*this, "TimeLeft"));
    parts::Bind(*this, "DismissButton", gameObject(), "Dismiss");
    parts::Bind(*this, "ContinueButton", gameObject(), "Continue");
    // A negative time means "not updated yet", so the first Update after each load fills the label
    // at once, even when the view is shown again.
    lastUpdated = -1.0f;
    const auto handler = FindSlidesAndLadders();
    if (IReward* extension = Extension(); extension && handler) extension->Initialize(handler->GetFeatureRewards());
}

void SlidesAndLaddersRewardInfoView::Update() {
    ExtensibleView::Update();
    const float now = engine::Time::realtimeSinceStartup();
    // Refreshes the label at most once a second. With a last update at 10.0, a frame at 10.4
    // returns here and one at 11.0 goes on; the -1 set on load skips the test.
    if (lastUpdated >= 0.0f && now - lastUpdated < 1.0f) return;
    // Stamped before the handler is looked up, so a missing handler is also retried only after a
    // second.
    lastUpdated = now;
    if (const auto handler = FindSlidesAndLadders()) parts::SetText(timeLeftLabel, handler->GetTimeLeftAsText());
}

SlidesAndLaddersEndView::SlidesAndLaddersEndView() {
    OnMessage<OmbrelUI::UIEvent>("Dismiss", [this](const OmbrelUI::UIEvent&) { Dismiss(); });
}

void SlidesAndLaddersEndView::ViewLoad(const OmbrelUI::ViewParameters&) { parts::Bind(*this, "DismissButton", gameObject(), "Dismiss"); }

SlidesAndLaddersTutorialView::SlidesAndLaddersTutorialView() {
    OnMessage<OmbrelUI::UIEvent>("ButtonPressed", [this](const OmbrelUI::UIEvent&) { ButtonPressed(); });
}

// Looks up only the parts that are still empty, so references set beforehand win over the child
// names. The button's message is bound on every call.
void SlidesAndLaddersTutorialView::FillInParts() {
    if (!tutorialStepFirst) tutorialStepFirst = parts::Child(*this, "StepFirst");
    if (!tutorialStepSecond) tutorialStepSecond = parts::Child(*this, "StepSecond");
    if (!button) button = parts::Child(*this, "Button");
    parts::Bind(*this, "Button", gameObject(), "ButtonPressed");
}

void SlidesAndLaddersTutorialView::ViewLoad(const OmbrelUI::ViewParameters&) {
    // Has to come first: showing the first step at the end of this method works on the parts found
    // here.
    FillInParts();
    // A pooled view comes back with nothing of its last showing.
    OnButtonPressed = nullptr;
    // With the pointer cleared, highlighting the wheel and hiding the mask do nothing until
    // ShowMask is called for this showing.
    maskOverlay = nullptr;
    wheelCutout.reset();
    ShowFirstTutorialStep();
}

namespace {
// An empty reference is skipped, so a template without one of the parts still steps through the
// tutorial.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* go = object.Get()) go->SetActive(shown);
}
}  // namespace

void SlidesAndLaddersTutorialView::ShowFirstTutorialStep() {
    SetShown(tutorialStepFirst, true);
    SetShown(tutorialStepSecond, false);
    SetShown(button, true);
}

void SlidesAndLaddersTutorialView::ShowSecondTutorialStep() {
    SetShown(tutorialStepFirst, false);
    SetShown(tutorialStepSecond, true);
    SetShown(button, false);
}

// Call this before HighlightWheelInMask, which needs the overlay stored here. Only a bare pointer
// is kept, so the overlay must live as long as this view may still highlight or hide it. Alpha and
// depth are set before the overlay is enabled, so it does not appear with old values.
void SlidesAndLaddersTutorialView::ShowMask(Vantrel::MaskOverlay& overlay, OmbrelUI::UIView& buttonView) {
    maskOverlay = &overlay;
    // Initialising builds the overlay's cameras: an overlay built already (the shared one is) keeps its own.
    if (!overlay.RenderBufferCamera()) overlay.Initialize(OmbrelUI::UIViewManager::Instance());
    overlay.SetAlpha(kMaskAlpha);
    if (OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance())
        Vantrel::MaskOverlayExtensions::SetDepthAboveView(overlay, *manager, buttonView);
    overlay.Enable();
}

void SlidesAndLaddersTutorialView::HighlightWheelInMask(engine::GameObject& wheelWidget) {
    if (!maskOverlay) return;
    // The cutout is placed from a world position, so it needs the camera that belongs to the
    // wheel, not one of the overlay's.
    engine::Camera* camera = Vantrel::MaskOverlayExtensions::FindCameraFromGO(&wheelWidget);
    wheelCutout = maskOverlay->AddCutout();
    wheelCutout->SetFromWorldSpace(camera, wheelWidget.transform()->position(), {kWheelCutoutSide, kWheelCutoutSide});
    wheelCutout->SetOval(true);
}

// Only disables the overlay; the pointer and the cutout stay held until the next ViewLoad. Calling
// it twice or without a mask is allowed.
void SlidesAndLaddersTutorialView::HideMask() {
    if (maskOverlay) maskOverlay->Disable();
}

// The routine works on this object's members, so it has to stop before they are destroyed.
SlidesAndLaddersWheelRewardView::~SlidesAndLaddersWheelRewardView() { animationFiber.Terminate(); }

void SlidesAndLaddersWheelRewardView::Initialize(const std::vector<game::ItemAmount>& rewards) {
    if (IRewardAnimation* extension = Extension()) extension->Initialize(rewards);
    // Clears what an earlier run may have left, so Update cannot close the view before the new
    // animation has finished.
    closeWhenDone = false;
    animationFiber.Start(Routine());
    // Takes the first step right away instead of at the next Update, so input is already off when
    // this method returns.
    animationFiber.Step();
}

Fibers::Coroutine SlidesAndLaddersWheelRewardView::Routine() {
    OmbrelUI::UICamera::DisableInput();
    // Input comes back however the routine ends: done, or cut short as its view goes.
    Fibers::OnExitHandler giveInputBack = [] { OmbrelUI::UICamera::EnableInput(); };
    co_yield Fibers::OnExit(std::move(giveInputBack));
    if (IRewardAnimation* extension = Extension()) {
        extension->PlaySound();
        Fibers::Coroutine animation = extension->Animate();
        co_yield std::move(animation);
    }
    // Reached only when the routine runs to its end, at once if there is no extension. A
    // terminated routine leaves the flag false, so Update does not close a view that is already
    // going away.
    closeWhenDone = true;
}

void SlidesAndLaddersWheelRewardView::Update() {
    if (!animationFiber.IsTerminated()) animationFiber.Step();
    // Waits for the fiber to end as well as for the flag, so the routine has wound up before the
    // view closes. Clearing the flag first makes this a single request for each Initialize, and
    // IsClosing leaves a close begun elsewhere alone.
    if (closeWhenDone && animationFiber.IsTerminated() && !IsClosing()) {
        closeWhenDone = false;
        Close(std::any(1));
    }
}

// Covers a view closed from outside in the middle of its animation: input returns as it
// disappears, without waiting for the destructor.
void SlidesAndLaddersWheelRewardView::ViewWillDisappear() { animationFiber.Terminate(); }

// Registers each view under its class name together with its full dotted name. A view added to
// this event needs its own entry here.
void RegisterSlidesAndLaddersEventViewComponents(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<SlidesAndLaddersRewardInfoView>(registry, std::string(SlidesAndLaddersRewardInfoView::ClassName),
                                                           "VantrelModules.PuzzleGame.SlidesAndLadders.SlidesAndLaddersRewardInfoView");
    OmbrelUI::RegisterView<SlidesAndLaddersEndView>(registry, std::string(SlidesAndLaddersEndView::ClassName),
                                                    "VantrelModules.PuzzleGame.SlidesAndLadders.SlidesAndLaddersEndView");
    OmbrelUI::RegisterView<SlidesAndLaddersTutorialView>(registry, std::string(SlidesAndLaddersTutorialView::ClassName),
                                                         "VantrelModules.PuzzleGame.SlidesAndLadders.SlidesAndLaddersTutorialView");
    OmbrelUI::RegisterView<SlidesAndLaddersWheelRewardView>(registry, std::string(SlidesAndLaddersWheelRewardView::ClassName),
                                                            "VantrelModules.PuzzleGame.SlidesAndLadders.SlidesAndLaddersWheelRewardView");
    OmbrelUI::RegisterView<SlidesAndLaddersInfoView>(registry, std::string(SlidesAndLaddersInfoView::ClassName),
                                                     "VantrelModules.PuzzleGame.SlidesAndLadders.SlidesAndLaddersInfoView");
    OmbrelUI::RegisterView<SlidesAndLaddersAdditionalTutorialView>(registry, std::string(SlidesAndLaddersAdditionalTutorialView::ClassName),
                                                                   "VantrelModules.PuzzleGame.SlidesAndLadders.SlidesAndLaddersAdditionalTutorialView");
}

}  // namespace VantrelModules::PuzzleGame::SlidesAndLadders
