/*
 * Puts the run's screens on the view manager and drives the side button on the main map. Start and
 * failed views share one path: the template is pooled, the view is shown with the puzzle count,
 * and the coroutine waits for the close and hands back the number it closed with. A puzzle instead
 * fades to the game view and polls its result. The button finds the run through the manager
 * repository at each check or tap, so it copes with there being none.
 */
#include "game/mapevents/findthedifference/flow/FindTheDifferenceViews.h"

#include "core/bootstrap/ManagerRepository.h"
#include "core/fibers/FiberCtrl.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/map/features/sidebuttons/TemplateSideMapButton.h"
#include "game/mapevents/findthedifference/flow/FindTheDifferenceSystem.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "services/localisation/L.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/UIViewState.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

namespace VantrelModules::PuzzleGame::FindTheDifference {

namespace parts = widgets::template_parts;
using Localization::L;

namespace {

// Returns null when there is no view manager, so callers test the result before showing anything.
OmbrelUI::UIViewManager* ViewManagerWith(std::type_index type, std::string_view templatePath) {
    OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance();
    // The template joins the pool on first use and stays there for the next showing.
    if (manager && !manager->HasViewInStaticPool(type)) manager->AddViewFromResources(std::string(templatePath), false);
    return manager;
}

// The result is written only after the view was shown and closed. With no manager or no view state
// the coroutine ends early and leaves the caller's value as it was, so the caller should set it
// beforehand. A null result means the caller does not care how the view closed.
template <class View>
Fibers::Coroutine ShowAndWait(int numberOfPuzzles, std::shared_ptr<int> result) {
    OmbrelUI::UIViewManager* manager = ViewManagerWith(typeid(View), View::TemplatePath);
    if (!manager) co_return;
    auto state = manager->ShowView<View>(OmbrelUI::ViewParameters{std::any(numberOfPuzzles)});
    if (!state) co_return;
    Fibers::Coroutine wait = state->WaitForClose();
    co_yield std::move(wait);
    // Falls back to 0, the same number Dismiss closes with, so a close without a usable result
    // counts as a dismissal.
    if (result) *result = state->ResultOr(0);
}

}  // namespace

// The count must be passed as exactly an int: any_cast on a pointer gives null for another type,
// such as a long, and numberOfPuzzles then keeps its earlier value, 1 on a new view.
void FindTheDifferencePuzzleCountView::ViewLoad(const OmbrelUI::ViewParameters& parameters) {
    parts::FillIn(descriptionLabel, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Description"));
    if (!parameters.empty())
        if (const int* count = std::any_cast<int>(&parameters.front())) numberOfPuzzles = *count;
}

// The message names must match those bound in ViewLoad, which directs each button's message to
// this view's own game object.
FindTheDifferenceStartView::FindTheDifferenceStartView() {
    OnMessage<OmbrelUI::UIEvent>("StartGame", [this](const OmbrelUI::UIEvent&) { StartGame(); });
    OnMessage<OmbrelUI::UIEvent>("Dismiss", [this](const OmbrelUI::UIEvent&) { Dismiss(); });
}

void FindTheDifferenceStartView::ViewLoad(const OmbrelUI::ViewParameters& parameters) {
    // The base load comes first: it finds the label and reads the count that ViewWillAppear puts
    // into the text.
    FindTheDifferencePuzzleCountView::ViewLoad(parameters);
    // The templates name each button's message but not its receiver.
    parts::Bind(*this, "StartGame", gameObject(), "StartGame");
    parts::Bind(*this, "Dismiss", gameObject(), "Dismiss");
}

void FindTheDifferenceStartView::ViewWillAppear() {
    // The number goes in after the text is looked up, so a translation can place {0} where its
    // grammar needs it. With 3 puzzles the English text begins "Complete 3 Find the difference
    // puzzles".
    parts::SetText(descriptionLabel, FillIn(L::Get("Complete {0} Find the difference puzzles within the time limit to win a prize"),
                                            {std::to_string(numberOfPuzzles)}));
}

FindTheDifferenceFailedView::FindTheDifferenceFailedView() {
    OnMessage<OmbrelUI::UIEvent>("Dismiss", [this](const OmbrelUI::UIEvent&) { Dismiss(); });
}

void FindTheDifferenceFailedView::ViewLoad(const OmbrelUI::ViewParameters& parameters) {
    FindTheDifferencePuzzleCountView::ViewLoad(parameters);
    parts::Bind(*this, "Dismiss", gameObject(), "Dismiss");
}

void FindTheDifferenceFailedView::ViewWillAppear() {
    parts::SetText(descriptionLabel,
                   FillIn(L::Get("Oh no you ran out of time!\nComplete all {0} puzzles to win a prize"), {std::to_string(numberOfPuzzles)}));
}

Fibers::Coroutine ViewManagerFindTheDifferenceScreens::ShowStartView(int numberOfPuzzles, std::shared_ptr<int> result) {
    return ShowAndWait<FindTheDifferenceStartView>(numberOfPuzzles, std::move(result));
}

Fibers::Coroutine ViewManagerFindTheDifferenceScreens::ShowFailedView(int numberOfPuzzles) {
    // Passes no result because this view can only be dismissed, so there is no choice to report.
    return ShowAndWait<FindTheDifferenceFailedView>(numberOfPuzzles, nullptr);
}

// Ends with the game view's final result, or with QuitGame if the view can't be reached. The
// result pointer must not be null, since it is written before anything else is tested.
Fibers::Coroutine ViewManagerFindTheDifferenceScreens::PlayPuzzle(std::shared_ptr<FindTheDifferenceGameViewParams> params,
                                                                  std::shared_ptr<FindTheDifferenceGameResult> result) {
    OmbrelUI::UIViewManager* manager = ViewManagerWith(typeid(FindTheDifferenceGameView), FindTheDifferenceGameView::TemplatePath);
    // Without a screen to play on, the puzzle counts as quit: the flow then gives the map back.
    *result = FindTheDifferenceGameResult::QuitGame;
    if (!manager) co_return;
    manager->FadeAndSwitchView<FindTheDifferenceGameView>(OmbrelUI::ViewParameters{std::any(params)});
    // The view is looked up only after the switch has finished.
    Fibers::Coroutine switched = manager->WaitForFadeAndSwitch();
    co_yield std::move(switched);
    // The cast gives null if the view found is not a game view. The loop then ends at once and
    // QuitGame stands. Otherwise it yields once per pass while the result is InProgress, testing
    // the view again each time.
    engine::Ref<FindTheDifferenceGameView> view = dynamic_cast<FindTheDifferenceGameView*>(manager->FindView(typeid(FindTheDifferenceGameView)));
    while (view && view->Result() == FindTheDifferenceGameResult::InProgress) co_yield nullptr;
    if (view) *result = view->Result();
}

std::shared_ptr<FindTheDifferenceSystem> FindFindTheDifference() { return Foundation::ManagerRepository::TryGet<FindTheDifferenceSystem>(); }

void FindTheDifferenceMapButton::Awake() {
    parts::FillIn(timerLabel, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Timer"));
    // The handler captures this, so the subscription is stored in the button itself.
    clicked_ = Clicked().Subscribe([this] { OnButtonClicked(); });
}

// Ignores its argument. The order matters: the system is tested before it is used, and an active
// feature is required before the handler is asked for its config and time. At 0 seconds left the
// button is already hidden, even if the run still counts as active.
bool FindTheDifferenceMapButton::VisibilityChecker(const std::any&) {
    const auto system = FindFindTheDifference();
    if (!system || !system->activation->HasActiveFeature()) return false;
    return system->handler->Config().FeatureEnabled && system->handler->SecondsLeft() > 0;
}

// Does nothing while the button should be hidden, so the label keeps its last text.
void FindTheDifferenceMapButton::UpdateOncePerSecond() {
    if (!VisibilityChecker({})) return;
    const auto system = FindFindTheDifference();
    parts::SetText(timerLabel, L::FormatSecondsAsColumnSeparated(system->handler->SecondsLeft(), L::Get("Ended"), Localization::TimeFormatOptions::None));
}

// Looks the run up again, because it may have ended since the last visibility check. This is a
// plain function that can't wait, so the coroutine that shows the start view is handed to the
// fiber pool.
void FindTheDifferenceMapButton::OnButtonClicked() {
    const auto system = FindFindTheDifference();
    if (!system || !system->activation->HasActiveFeature()) return;
    Fibers::FiberCtrl::Pool().Run(ShowStartViewAndPlay(system->popupServices));
}

std::vector<std::shared_ptr<SideMapButtons::ISideMapButtonController>> FindTheDifferenceMapButtonProvider::CreateButtonControllers() {
    return SideMapButtons::InstantiateSideMapButton<FindTheDifferenceMapButton>(FindTheDifferenceMapButton::TemplatePath);
}

// The two views are registered under their class name and their qualified name. The button is not
// a UIView, so it is described to the registry directly.
void RegisterFindTheDifferenceViewComponents(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<FindTheDifferenceStartView>(registry, std::string(FindTheDifferenceStartView::ClassName),
                                                       "VantrelModules.PuzzleGame.FindTheDifference.UI.FindTheDifferenceStartView");
    OmbrelUI::RegisterView<FindTheDifferenceFailedView>(registry, std::string(FindTheDifferenceFailedView::ClassName),
                                                        "VantrelModules.PuzzleGame.FindTheDifference.UI.FindTheDifferenceFailedView");
    registry.Describe<FindTheDifferenceMapButton>();
}

}  // namespace VantrelModules::PuzzleGame::FindTheDifference
