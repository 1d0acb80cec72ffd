/*
 * Ties the event overlay to its exit button, back key and lives button, and gives event dots a way
 * to receive their own taps. The view callbacks come in pairs: appearing obtains the lives overlay
 * and disappearing releases it, while focus sets up and releases the lives click. Button taps and
 * the back key both end in ExitButtonClicked, which raises the event the owner listens to.
 */
#include "game/mapevents/base/views/EventMapViews.h"

#include "game/screens/widgets/views/TemplateParts.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace VantrelModules::MapEvents {

namespace parts = widgets::template_parts;

EventMapOverlayView::EventMapOverlayView() {
    OnMessage<OmbrelUI::UIEvent>("ExitButtonClicked", [this](const OmbrelUI::UIEvent&) { ExitButtonClicked(); });
}

PuzzleGame::MapStreaming::MapViewButtonUtility* EventMapOverlayView::Buttons() {
    // Null when the object carries no such component; each caller checks, and the overlay then
    // works without a lives button.
    return GetComponent<PuzzleGame::MapStreaming::MapViewButtonUtility>();
}

// The template names the button's message but not its receiver: without one a tap sends nothing.
void EventMapOverlayView::ViewLoad(const OmbrelUI::ViewParameters&) { parts::Bind(*this, "Exit", gameObject(), "ExitButtonClicked"); }

void EventMapOverlayView::ViewWillAppear() {
    parts::FillIn(timeLeftLabel, parts::ChildComponent<OmbrelUI::UILabel>(*this, "TimeLeft"));
    if (auto* buttons = Buttons()) buttons->ObtainOverlay(*this);
}

void EventMapOverlayView::ViewGotFocus() {
    if (auto* buttons = Buttons()) buttons->SetupOnLifeButtonClicked();
}

void EventMapOverlayView::ViewLostFocus() {
    if (auto* buttons = Buttons()) buttons->ReleaseOnLifeButtonClicked();
}

void EventMapOverlayView::ViewDidDisappear() {
    if (auto* buttons = Buttons()) buttons->ReleaseOverlay();
}

void EventMapOverlayView::Update() {
    UIView::Update();
    if (const std::optional<std::string> text = TimeLeftText()) parts::SetText(timeLeftLabel, *text);
    OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance();
    if (manager && manager->IsEscapeKeyDownAndAvailable(gameObject()->layer())) ExitButtonClicked();
}

void EventMapDot::BindOwnButton(const char* method) {
    auto* button = GetComponent<OmbrelUI::UIButton>();
    // A receiver that is already set wins and its button is left untouched; otherwise a method
    // name from the template is kept, and `method` only fills an empty one.
    if (!button || button->receiver) return;
    button->receiver = gameObject();
    if (button->methodName.empty()) button->methodName = method;
}

}  // namespace VantrelModules::MapEvents
