/*
 * Connects the event's overlay view and side button to the engine's messages, view lifecycle and
 * running event. ViewLoad binds the template's buttons to message names, and the handlers
 * registered in the constructors answer them. The view passes its appear, disappear and focus
 * steps to its extension, if it has one. For the main map, the provider instantiates the side
 * button and wraps it in a controller that asks it whether to show.
 */
#include "game/mapevents/slidesandladders/map/SlidesAndLaddersMapButtons.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/mapevents/slidesandladders/model/SlidesAndLaddersHandler.h"
#include "game/mapevents/slidesandladders/views/SlidesAndLaddersEventViews.h"
#include "game/mapevents/slidesandladders/wheel/SlidesAndLaddersWheelWidget.h"
#include "game/screens/tutorials/MaskOverlay.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "services/liveops/features/manager/IFeatureManager.h"
#include "ui/toolkit/elements/templates/InstantiatorBase.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

namespace VantrelModules::PuzzleGame::SlidesAndLadders {

namespace parts = widgets::template_parts;

SlidesAndLaddersMapButtonUtility::SlidesAndLaddersMapButtonUtility() {
    // The name must match the one ViewLoad binds to the "Info" button, or the tap finds no handler
    // here.
    OnMessage<OmbrelUI::UIEvent>("InfoButtonClicked", [this](const OmbrelUI::UIEvent& e) { InfoButtonClicked(e); });
}

SlidesAndLaddersMapButtonView::SlidesAndLaddersMapButtonView() {
    OnMessage<OmbrelUI::UIEvent>("ExitButtonClicked", [this](const OmbrelUI::UIEvent&) { ExitButtonClicked(); });
}

void SlidesAndLaddersMapButtonView::ViewLoad(const OmbrelUI::ViewParameters&) {
    parts::FillIn(wheelInstantiator, parts::ChildComponent<OmbrelUI::InstantiatorBase>(*this, "Wheel"));
    // The template names the buttons' messages but not their receivers.
    parts::Bind(*this, "Exit", gameObject(), "ExitButtonClicked");
    parts::Bind(*this, "Info", gameObject(), "InfoButtonClicked");
}

// Looked up on each call and not cached, so a new instance is picked up. Also null when the
// instance carries no wheel widget, so callers must check.
SlidesAndLaddersWheelWidget* SlidesAndLaddersMapButtonView::WheelWidget() {
    OmbrelUI::InstantiatorBase* instantiator = wheelInstantiator.Get();
    engine::GameObject* instance = instantiator ? instantiator->GetInstance() : nullptr;
    return instance ? instance->GetComponentInChildren<SlidesAndLaddersWheelWidget>(true) : nullptr;
}

bool SlidesAndLaddersMapButtonView::TutorialShown() {
    // A supplied function decides alone. Without one, a missing event or missing flags count as
    // not shown, which keeps the exit button without effect.
    if (hasShownTutorial) return hasShownTutorial();
    const auto handler = FindSlidesAndLadders();
    const auto flags = handler ? handler->GetPersistableState() : nullptr;
    return flags && flags->HasShownTutorial;
}

void SlidesAndLaddersMapButtonView::ExitButtonClicked() {
    // A tap made too early is dropped, not remembered, so the player has to tap again after the
    // tutorial.
    if (TutorialShown()) exitClicked.Invoke();
}

void SlidesAndLaddersMapButtonView::ViewWillAppear() {
    // Paired with ReleaseOverlay in ViewDidDisappear, as the life button's setup and release are
    // paired over gaining and losing focus. A change to one half needs the same change in the
    // other.
    if (IMapButtonView* extension = Extension()) extension->ObtainOverlay(*this);
}

void SlidesAndLaddersMapButtonView::ViewDidDisappear() {
    if (IMapButtonView* extension = Extension()) {
        // The mask overlay is a shared instance, so its alpha is put back before the release;
        // otherwise a changed value would carry over to its next user.
        Vantrel::MaskOverlay::Instance().SetAlpha(Vantrel::MaskOverlay::kDefaultAlpha);
        extension->ReleaseOverlay();
    }
}

void SlidesAndLaddersMapButtonView::ViewGotFocus() {
    if (IMapButtonView* extension = Extension()) extension->SetupOnLifeButtonClicked();
}

void SlidesAndLaddersMapButtonView::ViewLostFocus() {
    if (IMapButtonView* extension = Extension()) extension->ReleaseOnLifeButtonClicked();
}

void SlidesAndLaddersMapButton::Awake() {
    SideMapButton::Awake();
    parts::FillIn(timerLabel, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Timer"));
}

SlidesAndLaddersHandler* SlidesAndLaddersMapButton::Handler() {
    // The first event found is kept, and the shared pointer keeps it alive as long as the button
    // holds it. A failed lookup is not remembered, so the next call tries again.
    if (!handler) handler = FindSlidesAndLadders();
    return handler.get();
}

MapFeature::MapFeatureHandler* SlidesAndLaddersMapButton::GetMapFeatureHandler() { return Handler(); }

// Ignores its argument and reads the record afresh, so the button fails this check as soon as
// CompletedFeature is set. No event or no record also hides it.
bool SlidesAndLaddersMapButton::VisibilityCheckerImplementor(const std::any&) {
    SlidesAndLaddersHandler* event = Handler();
    const auto record = event ? event->InstanceCustomData() : nullptr;
    return record && !record->CompletedFeature;
}

namespace {

class SlidesAndLaddersMapButtonController final : public SideMapButtons::ISideMapButtonController {
public:
    explicit SlidesAndLaddersMapButtonController(SlidesAndLaddersMapButton* button) : button_(button) {}
    bool VisibilityChecker(const std::any& data) override { return button_ && button_->VisibilityChecker(data); }
    SideMapButtons::ISideMapButton* GetSideMapButtonInstance() override { return button_.Get(); }

private:
    // The controller does not own the button, so VisibilityChecker tests the reference first and
    // answers false when it is empty.
    engine::Ref<SlidesAndLaddersMapButton> button_;
};

}  // namespace

std::vector<std::shared_ptr<SideMapButtons::ISideMapButtonController>> SlidesAndLaddersMapButtonProvider::CreateButtonControllers() {
    engine::GameObject* object = engine::Engine::Current().Instantiate(SlidesAndLaddersMapButton::TemplatePath);
    auto* button = object ? object->GetComponent<SlidesAndLaddersMapButton>() : nullptr;
    if (!button) {
        // The template was instantiated but lacks the button component, so the object is destroyed
        // to avoid leaving a stray one in the scene. The caller gets an empty list.
        if (object) engine::Engine::Current().DestroyImmediate(object);
        return {};
    }
    return {std::make_shared<SlidesAndLaddersMapButtonController>(button)};
}

void RegisterSlidesAndLaddersMapButtonComponents(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<SlidesAndLaddersMapButtonView>(registry, std::string(SlidesAndLaddersMapButtonView::ClassName),
                                                          "VantrelModules.PuzzleGame.SlidesAndLadders.SlidesAndLaddersMapButtonView");
    registry.Register<SlidesAndLaddersMapButtonUtility>(std::string(SlidesAndLaddersMapButtonUtility::ClassName));
    registry.Describe<SlidesAndLaddersMapButton>();
}

}  // namespace VantrelModules::PuzzleGame::SlidesAndLadders
