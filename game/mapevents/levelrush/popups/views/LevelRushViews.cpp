/*
 * Shows the level rush's views and turns their button events into a close or a claim. Each routine
 * that shows a view goes through Show, which hands the template and the parameters to the view
 * manager, and then through WaitFor, which makes the resulting state a coroutine that ends with
 * the view. The reward and information views are also given their present through Initialize once
 * they are shown. Buttons send named events to the view's own object, where the handlers
 * registered in the constructors pick them up. A claim runs on the reward view's own fiber, which
 * Update steps until the view closes itself.
 */
#include "game/mapevents/levelrush/popups/views/LevelRushViews.h"

#include <any>

#include "engine/scene/ComponentRegistry.h"
#include "game/mapevents/levelrush/popups/views/LevelRushViewExtensions.h"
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

// Gives null when there is no view manager, so callers test the state before asking it for its
// view.
template <class View>
std::shared_ptr<OmbrelUI::UIViewStateGeneric<View>> Show(OmbrelUI::OptionalViewParameters parameters) {
    OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance();
    if (!manager) return nullptr;
    manager->AddViewFromResources(std::string(View::TemplatePath), false);
    return manager->ShowView<View>(std::move(parameters));
}

// Takes the state by value, so the coroutine itself keeps it alive for as long as it waits. A null
// state ends the wait at once instead of leaving the caller's flow hanging.
Fibers::Coroutine WaitFor(std::shared_ptr<OmbrelUI::UIViewState> state) {
    if (!state) co_return;
    auto wait = state->WaitForClose();
    co_yield std::move(wait);
}

// An ordinary function, not a coroutine: the view is already shown when this returns, and only the
// waiting is left to the routine handed back.
template <class View>
Fibers::Coroutine ShowAndWaitFor(OmbrelUI::OptionalViewParameters parameters) {
    return WaitFor(Show<View>(std::move(parameters)));
}

}  // namespace

LevelRushStartView::LevelRushStartView() {
    // The event name has to match the one ViewLoad binds to the button, or a tap would reach no
    // handler here.
    OnMessage<OmbrelUI::UIEvent>("Dismiss", [this](const OmbrelUI::UIEvent&) { Dismiss(); });
}

void LevelRushStartView::ViewLoad(const OmbrelUI::ViewParameters& parameters) {
    parts::Bind(*this, "DismissButton", gameObject(), "Dismiss");
    parts::FillIn(descriptionLabel, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Description"));
    parts::FillIn(buttonLabel, parts::ChildComponent<OmbrelUI::UILabel>(*this, "DismissButton/Label"));
    // The pointer form of any_cast gives null for a value of another type instead of throwing. A
    // missing parameter, one that is not a bool, and false therefore all keep the template's
    // texts.
    const bool* reminder = parameters.empty() ? nullptr : std::any_cast<bool>(&parameters.front());
    if (!reminder || !*reminder) return;
    parts::SetText(descriptionLabel, Translated(reminderDescriptionLocalized));
    parts::SetText(buttonLabel, Translated(reminderButtonText));
}

LevelRushEndedView::LevelRushEndedView() {
    OnMessage<OmbrelUI::UIEvent>("Dismiss", [this](const OmbrelUI::UIEvent&) { Dismiss(); });
}

void LevelRushEndedView::ViewLoad(const OmbrelUI::ViewParameters&) { parts::Bind(*this, "DismissButton", gameObject(), "Dismiss"); }

LevelRushPresentInfoView::LevelRushPresentInfoView() {
    OnMessage<OmbrelUI::UIEvent>("Dismiss", [this](const OmbrelUI::UIEvent&) { Dismiss(); });
}

void LevelRushPresentInfoView::ViewLoad(const OmbrelUI::ViewParameters&) { parts::Bind(*this, "DismissButton", gameObject(), "Dismiss"); }

LevelRushRewardView::LevelRushRewardView() {
    OnMessage<OmbrelUI::UIEvent>("Claim", [this](const OmbrelUI::UIEvent&) { Claim(); });
    OnMessage<OmbrelUI::UIEvent>("Dismiss", [this](const OmbrelUI::UIEvent&) { Dismiss(); });
}

void LevelRushRewardView::ViewLoad(const OmbrelUI::ViewParameters&) {
    // Claim refuses to start while the fiber is unfinished, so a claim left from an earlier load
    // would block the button.
    claimFiber.Terminate();
    parts::Bind(*this, "ClaimButton", gameObject(), "Claim");
    parts::Bind(*this, "DismissButton", gameObject(), "Dismiss");
}

void LevelRushRewardView::Claim() {
    // The closing test also turns away a claim tapped after Dismiss has begun to close the view.
    if (!claimFiber.IsTerminated() || IsClosing()) return;
    // The routine gets its own copy of the reward, so the view's member stays intact while the
    // animation uses up the copy.
    claimFiber.Start(ClaimRoutine(engine::Ref<LevelRushRewardView>(this), reward));
    // Takes the first step within the tap instead of waiting for the next Update. With no
    // extension there is no animation to wait for, and the routine goes straight to closing the
    // view.
    claimFiber.Step();
}

void LevelRushRewardView::Update() {
    if (!claimFiber.IsTerminated()) claimFiber.Step();
}

// Static, with a Ref in place of `this`: the view can be destroyed while the animation runs, and
// the Ref then tests false instead of dangling.
Fibers::Coroutine LevelRushRewardView::ClaimRoutine(engine::Ref<LevelRushRewardView> self, Reward reward) {
    if (IExtension* extension = self ? self->Extension() : nullptr) {
        auto animation = extension->AnimateClaim(std::move(reward));
        co_yield std::move(animation);
    }
    // Tested again after the animation, because Dismiss may have closed the view in the meantime
    // and it must not be closed twice.
    if (self && !self->IsClosing()) self->Close(0);
}

Fibers::Coroutine LevelRushViewsOnScreen::ShowStartView(bool reminder) {
    return ShowAndWaitFor<LevelRushStartView>(OmbrelUI::ViewParameters{std::any(reminder)});
}

Fibers::Coroutine LevelRushViewsOnScreen::ShowEndedView() { return ShowAndWaitFor<LevelRushEndedView>(std::nullopt); }

// Fills the view in before returning, so its contents do not depend on when the caller first steps
// the routine. Without a state both the filling and the wait fall away.
Fibers::Coroutine LevelRushViewsOnScreen::ShowRewardView(Reward reward, int rewardIndex) {
    auto state = Show<LevelRushRewardView>(std::nullopt);
    if (LevelRushRewardView* view = state ? state->View() : nullptr) view->Initialize(std::move(reward), rewardIndex);
    return WaitFor(std::move(state));
}

// Nothing waits for this view: the state is let go on return, and the view's own Dismiss closes
// it.
void LevelRushPresentInfoViewOnScreen::ShowInfo(const Reward& reward, int rewardIndex) {
    auto state = Show<LevelRushPresentInfoView>(std::nullopt);
    if (LevelRushPresentInfoView* view = state ? state->View() : nullptr) view->Initialize(reward, rewardIndex);
}

void RegisterLevelRushViewComponents(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<LevelRushStartView>(registry, std::string(LevelRushStartView::ClassName),
                                               "VantrelModules.PuzzleGames.LevelRush.LevelRushStartView");
    OmbrelUI::RegisterView<LevelRushEndedView>(registry, std::string(LevelRushEndedView::ClassName),
                                               "VantrelModules.PuzzleGames.LevelRush.LevelRushEndedView");
    OmbrelUI::RegisterView<LevelRushPresentInfoView>(registry, std::string(LevelRushPresentInfoView::ClassName),
                                                     "VantrelModules.PuzzleGames.LevelRush.LevelRushPresentInfoView");
    OmbrelUI::RegisterView<LevelRushRewardView>(registry, std::string(LevelRushRewardView::ClassName),
                                                "VantrelModules.PuzzleGames.LevelRush.LevelRushRewardView");
    RegisterLevelRushViewExtensions(registry);
}

}  // namespace VantrelModules::PuzzleGames::LevelRush
