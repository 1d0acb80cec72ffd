#include "game/mapevents/levelrush/popups/views/LevelRushViews.h"

#include <any>

#include "engine/scene/ComponentRegistry.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "services/localisation/L.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/UIViewState.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

namespace VantrelModules::PuzzleGames::LevelRush {

namespace parts = widgets::template_parts;

namespace {

// The text itself where no translation runs (a headless tool).
std::string Translated(const std::string& text) { return Localization::L::HasRuntime() ? Localization::L::Get(text) : text; }

template <class View>
Fibers::Coroutine ShowAndWaitFor(OmbrelUI::OptionalViewParameters parameters) {
    OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance();
    if (!manager) co_return;
    manager->AddViewFromResources(std::string(View::TemplatePath), false);
    auto state = manager->ShowView<View>(std::move(parameters));
    if (!state) co_return;
    auto wait = state->WaitForClose();
    co_yield std::move(wait);
}

}  // namespace

LevelRushStartView::LevelRushStartView() {
    OnMessage<OmbrelUI::UIEvent>("Dismiss", [this](const OmbrelUI::UIEvent&) { Dismiss(); });
}

void LevelRushStartView::ViewLoad(const OmbrelUI::ViewParameters& parameters) {
    parts::Bind(*this, "DismissButton", gameObject(), "Dismiss");
    parts::FillIn(descriptionLabel, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Description"));
    parts::FillIn(buttonLabel, parts::ChildComponent<OmbrelUI::UILabel>(*this, "DismissButton/Label"));
    const bool* reminder = parameters.empty() ? nullptr : std::any_cast<bool>(&parameters.front());
    if (!reminder || !*reminder) return;
    parts::SetText(descriptionLabel, Translated(reminderDescriptionLocalized));
    parts::SetText(buttonLabel, Translated(reminderButtonText));
}

LevelRushEndedView::LevelRushEndedView() {
    OnMessage<OmbrelUI::UIEvent>("Dismiss", [this](const OmbrelUI::UIEvent&) { Dismiss(); });
}

void LevelRushEndedView::ViewLoad(const OmbrelUI::ViewParameters&) { parts::Bind(*this, "DismissButton", gameObject(), "Dismiss"); }

Fibers::Coroutine LevelRushViewsOnScreen::ShowStartView(bool reminder) {
    return ShowAndWaitFor<LevelRushStartView>(OmbrelUI::ViewParameters{std::any(reminder)});
}

Fibers::Coroutine LevelRushViewsOnScreen::ShowEndedView() { return ShowAndWaitFor<LevelRushEndedView>(std::nullopt); }

void RegisterLevelRushViewComponents(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<LevelRushStartView>(registry, std::string(LevelRushStartView::ClassName),
                                               "VantrelModules.PuzzleGames.LevelRush.LevelRushStartView");
    OmbrelUI::RegisterView<LevelRushEndedView>(registry, std::string(LevelRushEndedView::ClassName),
                                               "VantrelModules.PuzzleGames.LevelRush.LevelRushEndedView");
}

}  // namespace VantrelModules::PuzzleGames::LevelRush
