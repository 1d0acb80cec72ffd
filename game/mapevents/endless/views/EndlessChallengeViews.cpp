/*
 * Shows the endless challenge's views through the view manager and turns their closing into
 * coroutines that a flow can wait on. One helper puts a view's template into the pool and shows
 * it, and a second adds the wait. The end view is split over two calls that share a static state:
 * ShowEndView stores it and WaitForEndViewClosed takes it out, so the showing has to come first.
 * The views register their click messages when constructed, then bind the buttons and fill the
 * labels when loaded.
 */
#include "game/mapevents/endless/views/EndlessChallengeViews.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/mapevents/endless/ui/EndlessChallengeMapButton.h"
#include "game/mapevents/endless/views/EndlessChallengeLeaderboardView.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "services/localisation/L.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/UIViewState.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

namespace VantrelModules::PuzzleGames::EndlessChallenge {

namespace parts = widgets::template_parts;

namespace {

// The source text is looked up first and the number put in afterwards, so the lookup key stays the
// same for every value. Only the first "{0}" is replaced: with 12, "You reached row {0}" becomes
// "You reached row 12". A translation without the placeholder comes back unchanged.
std::string FillIn(const char* sourceText, int value) {
    std::string text = VantrelModules::Localization::L::Get(sourceText);
    const std::size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(value));
    return text;
}

// Gives null without a view manager, so callers check the state before they use it.
template <class View>
std::shared_ptr<OmbrelUI::UIViewStateGeneric<View>> Show(OmbrelUI::ViewParameters parameters = {}) {
    OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance();
    if (!manager) return nullptr;
    // The template joins the pool on first use and stays there for the next showing.
    if (!manager->HasViewInStaticPool(typeid(View))) manager->AddViewFromResources(std::string(View::TemplatePath), false);
    return manager->ShowView<View>(std::move(parameters));
}

// The state is a local of the coroutine and so stays held while the wait on it runs.
template <class View>
Fibers::Coroutine ShowAndWait() {
    auto state = Show<View>();
    if (!state) co_return;
    Fibers::Coroutine wait = state->WaitForClose();
    co_yield std::move(wait);
}

// The end view last shown, waited for by the play flow.
std::shared_ptr<OmbrelUI::UIViewStateGeneric<EndlessChallengeEndView>>& LastEndView() {
    static std::shared_ptr<OmbrelUI::UIViewStateGeneric<EndlessChallengeEndView>> state;
    return state;
}

}  // namespace

EndlessChallengeStartPopupView::EndlessChallengeStartPopupView() {
    OnMessage<OmbrelUI::UIEvent>("OnOkClicked", [this](const OmbrelUI::UIEvent&) { OnOkClicked(); });
    OnMessage<OmbrelUI::UIEvent>("OnCloseClicked", [this](const OmbrelUI::UIEvent&) { OnCloseClicked(); });
}

void EndlessChallengeStartPopupView::ViewLoad(const OmbrelUI::ViewParameters&) {
    parts::Bind(*this, "Ok", gameObject(), "OnOkClicked");
    parts::Bind(*this, "Close", gameObject(), "OnCloseClicked");
}

void EndlessChallengeStartPopupView::OnOkClicked() {
    if (const auto handler = FindEndlessChallenge()) handler->StartFlow();
}

EndlessChallengeEndPopupView::EndlessChallengeEndPopupView() {
    OnMessage<OmbrelUI::UIEvent>("OnCloseClicked", [this](const OmbrelUI::UIEvent&) { OnCloseClicked(); });
}

void EndlessChallengeEndPopupView::ViewLoad(const OmbrelUI::ViewParameters&) {
    parts::Bind(*this, "Close", gameObject(), "OnCloseClicked");
    parts::FillIn(yourBestLabel, parts::ChildComponent<OmbrelUI::UILabel>(*this, "YourBest"));
    const auto handler = FindEndlessChallenge();
    // Shows 0 when there is no handler. This is HighestRow, whereas the end view shows
    // AllTimeHighestRow.
    parts::SetText(yourBestLabel, FillIn("Your best:{0}", handler ? handler->HighestRow() : 0));
}

EndlessChallengeEndView::EndlessChallengeEndView() {
    OnMessage<OmbrelUI::UIEvent>("OnCloseClicked", [this](const OmbrelUI::UIEvent&) { OnCloseClicked(); });
}

void EndlessChallengeEndView::ViewLoad(const OmbrelUI::ViewParameters& parameters) {
    parts::Bind(*this, "Close", gameObject(), "OnCloseClicked");
    parts::FillIn(descriptionRoundScore, parts::ChildComponent<OmbrelUI::UILabel>(*this, "RoundScore"));
    parts::FillIn(descriptionBestScore, parts::ChildComponent<OmbrelUI::UILabel>(*this, "BestScore"));
    if (!happyImage) happyImage = parts::Child(*this, "HappyImage");
    if (!parameters.empty())
        if (const int* row = std::any_cast<int>(&parameters.front())) currentRow = *row;
    if (engine::GameObject* image = happyImage.Get()) image->SetActive(true);
    const auto handler = FindEndlessChallenge();
    parts::SetText(descriptionRoundScore, FillIn("You reached row {0}", currentRow));
    parts::SetText(descriptionBestScore, FillIn("Your best: {0}", handler ? handler->AllTimeHighestRow() : 0));
}

Fibers::Coroutine EndlessChallengeViewsOnScreen::ShowStartPopupView() { return ShowAndWait<EndlessChallengeStartPopupView>(); }
Fibers::Coroutine EndlessChallengeViewsOnScreen::ShowEndPopupView() { return ShowAndWait<EndlessChallengeEndPopupView>(); }
// The braces make a list of one parameter holding an int, the type that ViewLoad looks for. A
// showing that fails stores null over the former state, so the next wait does not pick up an
// earlier view.
void EndlessChallengeViewsOnScreen::ShowEndView(int rowsCleared) { LastEndView() = Show<EndlessChallengeEndView>({std::any(rowsCleared)}); }

Fibers::Coroutine EndlessChallengeViewsOnScreen::WaitForEndViewClosed() {
    // Moved out before waiting, so each showing is waited for at most once; a second call with no
    // new showing ends at once.
    auto state = std::move(LastEndView());
    LastEndView().reset();
    if (!state) co_return;
    Fibers::Coroutine wait = state->WaitForClose();
    co_yield std::move(wait);
}

Fibers::Coroutine EndlessChallengeViewsOnScreen::ShowLeaderboardView(bool showOthers, bool waitUntilClosed) {
    auto state = Show<EndlessChallengeLeaderboardView>();
    if (!state) co_return;
    // The rows are filled on the view just shown, with no yield in between, so the flow is not
    // suspended while the table is still unfilled.
    if (EndlessChallengeLeaderboardView* view = state->View()) view->UpdateTable(showOthers);
    // Ends here with the view still open; closing it is then left to its own buttons.
    if (!waitUntilClosed) co_return;
    Fibers::Coroutine wait = state->WaitForClose();
    co_yield std::move(wait);
}

void RegisterEndlessChallengeViewComponents(engine::ComponentRegistry& registry) {
    // Each view is registered under its ClassName and its full name. The full name is a literal,
    // so it does not follow when a class or the namespace is renamed.
    OmbrelUI::RegisterView<EndlessChallengeLeaderboardView>(registry, std::string(EndlessChallengeLeaderboardView::ClassName),
                                                            "VantrelModules.PuzzleGames.EndlessChallenge.EndlessChallengeLeaderboardView");
    OmbrelUI::RegisterView<EndlessChallengeStartPopupView>(registry, std::string(EndlessChallengeStartPopupView::ClassName),
                                                           "VantrelModules.PuzzleGames.EndlessChallenge.EndlessChallengeStartPopupView");
    OmbrelUI::RegisterView<EndlessChallengeEndPopupView>(registry, std::string(EndlessChallengeEndPopupView::ClassName),
                                                         "VantrelModules.PuzzleGames.EndlessChallenge.EndlessChallengeEndPopupView");
    OmbrelUI::RegisterView<EndlessChallengeEndView>(registry, std::string(EndlessChallengeEndView::ClassName),
                                                    "VantrelModules.PuzzleGames.EndlessChallenge.EndlessChallengeEndView");
}

}  // namespace VantrelModules::PuzzleGames::EndlessChallenge
