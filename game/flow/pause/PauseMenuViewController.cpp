/*
 * Runs the pause menu and the quit dialog as coroutines that make a view, show it, wait for a
 * button press and close it again. An asset model instantiates the views from templates and
 * returns plain pointers, since the scene owns them. Button events reach the controllers through
 * subscriptions, which set a result that the waiting loop tests at every resume. The menu writes a
 * press straight into the caller's holder, while the quit dialog keeps it in its own members and
 * reports only after closing. Subscriptions are dropped before the view closes.
 */
#include "game/flow/pause/PauseMenuViewController.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/board/session/DatabaseLevelProxy.h"
#include "game/board/session/GameBallQueue.h"
#include "game/board/session/LevelSession.h"
#include "game/flow/pause/PauseMenuView.h"
#include "game/progression/quit/IQuitConsequences.h"
#include "game/screens/widgets/setup/WidgetServices.h"
#include "ui/viewframework/IViewPresentation.h"

#include <stdexcept>

namespace VantrelModules::PuzzleCore::LevelPlaying {

namespace {

template <class View>
View* InstantiateView(std::string_view templateName) {
    engine::Engine& engine = engine::Engine::Current();
    engine::GameObject* instance = engine.Instantiate(templateName);
    if (!instance) throw std::runtime_error("No view template \"" + std::string(templateName) + "\"");
    if (auto* view = instance->GetComponent<View>()) return view;
    // No pointer to the instance leaves this function on failure, so it has to be destroyed before
    // the throw or it would stay in the scene.
    engine.DestroyImmediate(instance);
    throw std::runtime_error("The template \"" + std::string(templateName) + "\" carries no " + std::string(View::ClassName));
}

}  // namespace

IPauseMenuView* PauseAssetModel::CreatePauseMenuView() { return InstantiateView<PauseMenuView>(PauseMenuViewTemplate); }
IQuitLevelView* PauseAssetModel::CreateQuitLevelView() { return InstantiateView<QuitLevelView>(QuitLevelViewTemplate); }

PauseMenuViewController::PauseMenuViewController(std::shared_ptr<IPauseAssetModel> assetModel, board::LevelSession& session,
                                                 std::shared_ptr<ViewFramework::IViewPresentation> viewPresentation)
    : assetModel_(std::move(assetModel)), session_(session), viewPresentation_(std::move(viewPresentation)) {
    // The parameters have been moved from by now, so the test must read the members.
    if (!assetModel_ || !viewPresentation_) throw std::invalid_argument("PauseMenuViewController needs the asset model and the view presentation");
}

PauseMenuViewController::~PauseMenuViewController() = default;

std::string PauseMenuViewController::GetLevelDisplayName(const board::ILevelProxy& level) {
    // A level outside every database has no display name of its own: its human number stands in.
    const auto* database = dynamic_cast<const board::DatabaseLevelProxy*>(&level);
    // The index counts from zero, so index 0 without a database reads "Level 1" and index 41 reads
    // "Level 42".
    return "Level " + (database ? database->Proxy().DisplayName() : std::to_string(level.Index() + 1));
}

std::string PauseMenuViewController::GetObjectiveText() { return widgets::Translate("Save the Kittens!"); }

Fibers::Coroutine PauseMenuViewController::ShowView(Fibers::EnumeratorResult<ClosingResult> closingResult) {
    return ShowViewBody(this, closingResult);
}

// The holder must arrive as None: any other value ends the wait at once and closes the menu
// without a press. The lambdas capture copies of the holder, so the loop relies on copies sharing
// one value.
Fibers::Coroutine PauseMenuViewController::ShowViewBody(PauseMenuViewController* self, Fibers::EnumeratorResult<ClosingResult> closingResult) {
    self->view_ = self->assetModel_->CreatePauseMenuView();
    // PauseAssetModel throws by itself, but the interface lets another asset model return none.
    if (!self->view_) throw std::runtime_error("The pause menu could not be made");
    IPauseMenuView& view = *self->view_;
    self->viewPresentation_->ShowView(view.FrameworkView());
    // There is no yield between showing the view and the subscriptions below, so the texts are set
    // and the buttons are connected before the coroutine first waits.
    view.SetLevelDisplayName(GetLevelDisplayName(self->session_.Level()));
    view.SetLevelInternalName(GetLevelInternalName(self->session_.Level()));
    view.SetObjectiveText(GetObjectiveText());
    // The first choice counts; the developer buttons choose nothing.
    self->dismissClicked_ = view.DismissButtonClicked().Subscribe([closingResult]() mutable {
        if (closingResult.value() == ClosingResult::None) closingResult.Set(ClosingResult::Dismiss);
    });
    self->goToMapClicked_ = view.GoToMapButtonClicked().Subscribe([closingResult]() mutable {
        if (closingResult.value() == ClosingResult::None) closingResult.Set(ClosingResult::GoToMap);
    });
    self->cheatCompleteClicked_ = view.CheatCompleteClicked().Subscribe([] {});
    self->cheatFailClicked_ = view.CheatFailClicked().Subscribe([] {});

    while (closingResult.value() == ClosingResult::None) co_yield nullptr;
    self->dismissClicked_ = {};
    self->goToMapClicked_ = {};
    self->cheatCompleteClicked_ = {};
    self->cheatFailClicked_ = {};
    view.CloseView(0);
}

QuitLevelViewController::QuitLevelViewController(std::shared_ptr<IPauseAssetModel> assetModel,
                                                 std::shared_ptr<PlayLevel::IQuitConsequencesController> quitConsequencesController,
                                                 board::LevelSession& session,
                                                 std::shared_ptr<ViewFramework::IViewPresentation> viewPresentation)
    : assetModel_(std::move(assetModel)),
      quitConsequencesController_(std::move(quitConsequencesController)),
      session_(session),
      viewPresentation_(std::move(viewPresentation)),
      closingResult_(false) {
    if (!assetModel_ || !quitConsequencesController_ || !viewPresentation_)
        throw std::invalid_argument("QuitLevelViewController needs the asset model, the quit consequences and the view presentation");
}

QuitLevelViewController::~QuitLevelViewController() = default;

// The text is translated with its placeholder still in it, so one key serves every count. Without
// a ball queue the count is 0.
std::string QuitLevelViewController::GetGoalsLeftText() const {
    std::string text = widgets::Translate("You have {0} bubbles left!");
    const board::GameBallQueue* queue = session_.BallQueue();
    const std::string balls = std::to_string(queue ? queue->BallsLeft() : 0);
    // The search resumes behind the inserted digits. With 12 balls the placeholder at 9 becomes
    // "12" and the next search starts at 11. A translation may hold the placeholder several times
    // or not at all.
    for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + balls.size()))
        text.replace(at, 3, balls);
    return text;
}

Fibers::Coroutine QuitLevelViewController::ShowView(Fibers::EnumeratorResult<bool> closingResult) { return ShowViewBody(this, closingResult); }

// Nothing resets closed_, so a controller serves one question: a second run would skip the wait
// and report the first choice again.
Fibers::Coroutine QuitLevelViewController::ShowViewBody(QuitLevelViewController* self, Fibers::EnumeratorResult<bool> closingResult) {
    self->view_ = self->assetModel_->CreateQuitLevelView();
    if (!self->view_) throw std::runtime_error("The quit dialog could not be made");
    IQuitLevelView& view = *self->view_;
    self->viewPresentation_->ShowView(view.FrameworkView());
    view.SetGoalsLeft(self->GetGoalsLeftText());
    self->dismissClicked_ = view.DismissButtonClicked().Subscribe([self] {
        // A bool has no value for "not chosen yet", so closed_ marks that a choice was made and
        // later presses are ignored.
        if (self->closed_) return;
        self->closingResult_.Set(false);
        self->closed_ = true;
    });
    self->continueClicked_ = view.ContinueButtonClicked().Subscribe([self] {
        if (self->closed_) return;
        self->closingResult_.Set(true);
        self->closed_ = true;
    });
    // The buttons are already connected here, so a press during this step is kept in closed_ and
    // the loop below ends without waiting.
    co_yield self->quitConsequencesController_->Show(view.ConsequencesView());

    while (!self->closed_) co_yield nullptr;
    self->dismissClicked_ = {};
    self->continueClicked_ = {};
    // The flag is read by no display; it tells whether the player stays.
    co_yield self->quitConsequencesController_->Close(view.ConsequencesView(), !self->closingResult_.value());
    view.CloseView(0);
    // Written last, so a caller that watches the holder sees true only after the dialog was
    // closed.
    closingResult.Set(self->closingResult_.value());
}

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
