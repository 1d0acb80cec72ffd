/*
 * Joins the wheel widget's click and end-of-animation events to the event's stored state, and runs
 * the tutorial around the first spin. A tap is rolled in the model at once, the widget then turns
 * to the result, and the wheel's rest refreshes the widget and reports the slot. The tutorial
 * moves from its first explanation through the button press to the spin and its rest, dropping
 * each wheel subscription once it has served. Handlers of both controllers capture `this`, so the
 * objects must stay in place while subscribed.
 */
#include "game/mapevents/slidesandladders/wheel/SlidesAndLaddersWheelControllers.h"

#include <stdexcept>

#include "engine/rendering/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/mapevents/slidesandladders/map/SlidesAndLaddersMapButtons.h"
#include "game/mapevents/slidesandladders/views/SlidesAndLaddersEventViews.h"
#include "game/mapevents/slidesandladders/views/SlidesAndLaddersViewShow.h"
#include "game/mapevents/slidesandladders/wheel/SlidesAndLaddersWheelWidget.h"
#include "game/screens/tutorials/MaskOverlay.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/panels/UIScrollablePanel.h"

namespace VantrelModules::PuzzleGame::SlidesAndLadders {

// `wheelModel` is declared before `data`, so it is built from `dataProvider` before that pointer
// is moved into `data`. Swapping the two members would hand the model an empty pointer.
SlidesAndLaddersWheelWidgetController::SlidesAndLaddersWheelWidgetController(std::shared_ptr<IDataProvider<SlidesAndLaddersInstanceCustomData>> dataProvider,
                                                                             std::vector<WheelSlot> wheelSlots, SlidesAndLaddersWheelWidget& widget,
                                                                             std::shared_ptr<Random::IRandom> random, ClientErrorReporter reportClientError)
    : wheelModel(std::move(wheelSlots), dataProvider, std::move(random), std::move(reportClientError)), wheelWidget(&widget), data(std::move(dataProvider)) {
    widget.SetWheelState(wheelModel.CanSpinWheel());
    clicked = widget.OnWheelClicked().Subscribe([this] { WheelClicked(); });
    done = widget.OnAnimatingIsDone().Subscribe([this] { AnimatingIsDone(); });
}

void SlidesAndLaddersWheelWidgetController::WheelClicked() {
    // The widget reports every tap; only an available wheel rolls.
    if (!wheelModel.CanSpinWheel()) return;
    const std::optional<WheelSlot> slot = wheelModel.Roll();
    // A roll without a slot ends here, before input goes off or a spin is counted.
    if (!slot) return;
    OmbrelUI::UICamera::DisableInput();
    // Kept for AnimatingIsDone, which gets no slot from the widget and reports this one.
    wheelSlot = slot;
    if (SlidesAndLaddersWheelWidget* widget = wheelWidget.Get()) widget->AnimateWheelToAngle({0.0f, 0.0f, wheelModel.GetAngleForWheelSlot(*slot)});
    // The spin counts when it is rolled, not when the wheel stops, so leaving during the animation
    // does not undo it.
    if (const auto record = data ? data->Get() : nullptr) record->SpinCount += 1;
    if (OnWheelClicked) OnWheelClicked(*slot);
}

// The widget and input are brought up to date before the map's flow is told, so whatever its
// handler changes in them stands. Without an earlier roll there is no slot and nothing is
// reported.
void SlidesAndLaddersWheelWidgetController::AnimatingIsDone() {
    RefreshState();
    OmbrelUI::UICamera::EnableInput();
    if (OnAnimatingIsDone && wheelSlot) OnAnimatingIsDone(*wheelSlot);
}

void SlidesAndLaddersWheelWidgetController::RefreshState() {
    if (SlidesAndLaddersWheelWidget* widget = wheelWidget.Get()) widget->SetWheelState(wheelModel.CanSpinWheel());
}

void SlidesAndLaddersWheelWidgetController::Reset() {
    wheelModel.Reset();
    if (SlidesAndLaddersWheelWidget* widget = wheelWidget.Get()) widget->SetWheelState(true);
}

void SlidesAndLaddersWheelWidgetController::PlayWheelAvailableEffect() {
    if (SlidesAndLaddersWheelWidget* widget = wheelWidget.Get()) widget->WheelAvailableEffect();
}

SlidesAndLaddersWheelTutorialController::SlidesAndLaddersWheelTutorialController(SlidesAndLaddersWheelTutorialParts given) : parts(std::move(given)) {
    if (!parts.progression) throw std::invalid_argument("progression");
    if (!parts.wheelWidget) throw std::invalid_argument("wheelWidget");
}

SlidesAndLaddersWheelTutorialController::~SlidesAndLaddersWheelTutorialController() {
    if (SlidesAndLaddersTutorialView* view = tutorialView.Get()) view->OnButtonPressed = nullptr;
}

SlidesAndLaddersTutorialView* SlidesAndLaddersWheelTutorialController::TutorialView() const { return tutorialView.Get(); }

// This controller sets the flag when the tutorial spin is rolled, not when the view is shown, so a
// tutorial left before the spin comes up again at the next start.
void SlidesAndLaddersWheelTutorialController::StartTutorial() {
    if (!parts.progression->HasShownInitialTutorial()) ShowTutorial();
}

void SlidesAndLaddersWheelTutorialController::SetMapScrollable(bool scrollable) {
    OmbrelUI::UIScrollablePanel* panel = parts.scrollablePanel.Get();
    if (!panel) return;
    // Scrolling is held through the panel's collider, which leaves the panel itself active and
    // visible.
    if (auto* collider = panel->GetComponent<engine::Collider>()) collider->SetEnabled(scrollable);
}

void SlidesAndLaddersWheelTutorialController::ShowTutorial() {
    SetMapScrollable(false);
    const auto state = ShowSlidesAndLaddersView<SlidesAndLaddersTutorialView>();
    SlidesAndLaddersTutorialView* view = state ? state->View() : nullptr;
    if (!view) return;
    tutorialView = engine::Ref<SlidesAndLaddersTutorialView>(view);
    Vantrel::MaskOverlay& mask = parts.maskOverlay ? *parts.maskOverlay : Vantrel::MaskOverlay::Instance();
    // The mask is placed relative to the button view; without one the tutorial goes on unmasked.
    if (SlidesAndLaddersMapButtonView* buttons = parts.slidesAndLaddersMapButtonView.Get()) view->ShowMask(mask, *buttons);
    // The view lives in the view manager's pool; the controller takes the handler back when it goes.
    view->OnButtonPressed = [this] { TutorialButtonClicked(); };
}

void SlidesAndLaddersWheelTutorialController::TutorialButtonClicked() {
    SlidesAndLaddersWheelWidget* widget = parts.wheelWidget.Get();
    if (SlidesAndLaddersTutorialView* view = tutorialView.Get()) {
        view->ShowSecondTutorialStep();
        if (widget) view->HighlightWheelInMask(*widget->gameObject());
    }
    // Written before the widget is set, because SetWheelState below is given what CanSpinWheel
    // then answers.
    parts.progression->SetCanSpinWheel(true);
    if (!widget) return;
    widget->SetWheelState(parts.progression->CanSpinWheel());
    // Subscribed only from the second step, so earlier wheel events do not advance the tutorial.
    // Assigning over the members means a repeated button press still leaves one handler for each
    // event.
    wheelClicked = widget->OnWheelClicked().Subscribe([this] { TutorialWheelClicked(); });
    wheelDone = widget->OnAnimatingIsDone().Subscribe([this] { TutorialDone(); });
}

void SlidesAndLaddersWheelTutorialController::TutorialWheelClicked() {
    if (SlidesAndLaddersTutorialView* view = tutorialView.Get()) {
        view->OnButtonPressed = nullptr;
        // Only deactivated, not closed: TutorialDone still needs to reach the view through
        // `tutorialView` to hide the mask.
        view->gameObject()->SetActive(false);
    }
    // Later taps no longer come here, while `wheelDone` stays subscribed to catch the end of this
    // spin.
    wheelClicked = {};
    parts.progression->SetHasShownInitialTutorial(true);
}

void SlidesAndLaddersWheelTutorialController::TutorialDone() {
    if (SlidesAndLaddersTutorialView* view = tutorialView.Get()) view->HideMask();
    SetMapScrollable(true);
    // The wheel's later rests belong to ordinary spins and must not run the tutorial's ending
    // again.
    wheelDone = {};
}

}  // namespace VantrelModules::PuzzleGame::SlidesAndLadders
