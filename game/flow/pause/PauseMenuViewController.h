// PauseMenuViewController and QuitLevelViewController: run the pause menu and the quit dialog,
// each once, and hand the player's choice back through a holder.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "engine/scene/Event.h"

#include <memory>
#include <string>
#include <string_view>

namespace board {
class ILevelProxy;
class LevelSession;
}  // namespace board
namespace VantrelModules::PlayLevel {
class IQuitConsequencesController;
}
namespace VantrelModules::ViewFramework {
class IViewPresentation;
}

namespace VantrelModules::PuzzleCore::LevelPlaying {

class IPauseMenuView;
class IQuitLevelView;

// Makes the pause menu's and the quit dialog's views; each belongs to the scene and goes with its
// layer. None when the template cannot be had.
class IPauseAssetModel {
public:
    virtual ~IPauseAssetModel() = default;
    virtual IPauseMenuView* CreatePauseMenuView() = 0;
    virtual IQuitLevelView* CreateQuitLevelView() = 0;
};

// Makes the views from the templates "LevelPlaying/PauseMenuView" and "LevelPlaying/QuitLevelView"
// through the current engine; std::runtime_error when a template is missing or carries no such
// view (the half-made instance is destroyed).
class PauseAssetModel final : public IPauseAssetModel {
public:
    static constexpr std::string_view PauseMenuViewTemplate = "LevelPlaying/PauseMenuView";
    static constexpr std::string_view QuitLevelViewTemplate = "LevelPlaying/QuitLevelView";
    IPauseMenuView* CreatePauseMenuView() override;
    IQuitLevelView* CreateQuitLevelView() override;
};

// One per pause press, held by its flow while ShowView runs; the session outlives it.
class PauseMenuViewController {
public:
    enum class ClosingResult { None = 0, Dismiss = 1, GoToMap = 2, CheatComplete = 3, CheatFailed = 4 };

    // std::invalid_argument without the asset model or the view presentation.
    PauseMenuViewController(std::shared_ptr<IPauseAssetModel> assetModel, board::LevelSession& session,
                            std::shared_ptr<ViewFramework::IViewPresentation> viewPresentation);
    ~PauseMenuViewController();
    PauseMenuViewController(const PauseMenuViewController&) = delete;
    PauseMenuViewController& operator=(const PauseMenuViewController&) = delete;

    // Shows the menu and ends once a choice was made and the menu closed. The controller outlives
    // the coroutine (its flow holds it). std::runtime_error when no view can be made.
    [[nodiscard]] Fibers::Coroutine ShowView(Fibers::EnumeratorResult<ClosingResult> closingResult);

    // "Level " and the level's display name, untranslated.
    static std::string GetLevelDisplayName(const board::ILevelProxy& level);
    static std::string GetLevelInternalName(const board::ILevelProxy&) { return {}; }
    static std::string GetObjectiveText();
    static bool AreCheatsEnabled() { return false; }

    IPauseMenuView* View() const { return view_; }

private:
    static Fibers::Coroutine ShowViewBody(PauseMenuViewController* self, Fibers::EnumeratorResult<ClosingResult> closingResult);

    std::shared_ptr<IPauseAssetModel> assetModel_;
    board::LevelSession& session_;
    std::shared_ptr<ViewFramework::IViewPresentation> viewPresentation_;
    IPauseMenuView* view_ = nullptr;
    engine::Subscription dismissClicked_;
    engine::Subscription goToMapClicked_;
    engine::Subscription cheatCompleteClicked_;
    engine::Subscription cheatFailClicked_;
};

// One per quit question, held by its pause flow while ShowView runs; the session outlives it.
class QuitLevelViewController {
public:
    // std::invalid_argument without the asset model, the quit consequences or the view presentation.
    QuitLevelViewController(std::shared_ptr<IPauseAssetModel> assetModel,
                            std::shared_ptr<PlayLevel::IQuitConsequencesController> quitConsequencesController,
                            board::LevelSession& session, std::shared_ptr<ViewFramework::IViewPresentation> viewPresentation);
    ~QuitLevelViewController();
    QuitLevelViewController(const QuitLevelViewController&) = delete;
    QuitLevelViewController& operator=(const QuitLevelViewController&) = delete;

    // `closingResult` becomes true when the player confirmed leaving. Same lifetimes as the menu's.
    [[nodiscard]] Fibers::Coroutine ShowView(Fibers::EnumeratorResult<bool> closingResult);
    // "You have {0} bubbles left!" translated, with the balls left now.
    std::string GetGoalsLeftText() const;

    IQuitLevelView* View() const { return view_; }

private:
    static Fibers::Coroutine ShowViewBody(QuitLevelViewController* self, Fibers::EnumeratorResult<bool> closingResult);

    std::shared_ptr<IPauseAssetModel> assetModel_;
    std::shared_ptr<PlayLevel::IQuitConsequencesController> quitConsequencesController_;
    board::LevelSession& session_;
    std::shared_ptr<ViewFramework::IViewPresentation> viewPresentation_;
    Fibers::EnumeratorResult<bool> closingResult_;
    IQuitLevelView* view_ = nullptr;
    bool closed_ = false;
    engine::Subscription dismissClicked_;
    engine::Subscription continueClicked_;
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
