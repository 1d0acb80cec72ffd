// The controllers of the star tournament's start and leaderboard views, one per showing: each
// shows its view over the given presenter, keeps its countdown running while the view exists and
// closes it. The start view makes the player a participant before it shows.
#pragma once

#include <memory>
#include <string>

#include "core/fibers/Coroutine.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"

namespace OmbrelUI {
class IViewPresenter;
class UIView;
}  // namespace OmbrelUI

namespace VantrelModules::StarTournament {

class IActivation;
class IGroupRewards;
class IResults;
class IStarTournamentViewFactory;
class IStarTournamentStartView;
class IStarTournamentLeaderboardView;
class IStarTournamentRecordSave;

// The countdown's text: the seconds left as "h:mm:ss", "Ended" once none are left.
std::string TimeLeftText(IActivation& activation);

class IStartViewController {
public:
    virtual ~IStartViewController() = default;
    // Ends when the start view has been closed. The coroutine keeps the controller alive.
    [[nodiscard]] virtual Fibers::Coroutine ShowView() = 0;
};

class StartViewController final : public IStartViewController, public std::enable_shared_from_this<StartViewController> {
public:
    static constexpr float kTimerInterval = 0.1f;
    // std::invalid_argument without the activation, presenter or factory; the save may be none.
    StartViewController(std::shared_ptr<IActivation> activation, std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter,
                        IStarTournamentViewFactory& viewFactory, std::shared_ptr<IStarTournamentRecordSave> save);
    Fibers::Coroutine ShowView() override;

private:
    static Fibers::Coroutine Run(std::shared_ptr<StartViewController> self);
    std::shared_ptr<IActivation> activation;
    std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter;
    IStarTournamentViewFactory& viewFactory;
    std::shared_ptr<IStarTournamentRecordSave> save;
    bool viewShowing = false;
    IStarTournamentStartView* startView = nullptr;
};

class ILeaderboardViewController {
public:
    virtual ~ILeaderboardViewController() = default;
    virtual engine::EventView<> ViewClosed() = 0;
    // Each call shows a new view.
    virtual void ShowView() = 0;
    virtual void ShowView(std::shared_ptr<IResults> results) = 0;
    // Hands the results to the view shown; nothing without one.
    virtual void SetResults(std::shared_ptr<IResults> results) = 0;
    // Ends once the view is closed or gone. The coroutine keeps the controller alive.
    [[nodiscard]] virtual Fibers::Coroutine WaitForClose() = 0;
    // As the close button: the view closes with 0 and ViewClosed is raised.
    virtual void CloseView() = 0;
};

class LeaderboardViewController final : public ILeaderboardViewController, public std::enable_shared_from_this<LeaderboardViewController> {
public:
    static constexpr float kTimerInterval = 1.0f;
    // std::invalid_argument without any of them.
    LeaderboardViewController(IStarTournamentViewFactory& viewFactory, std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter,
                              std::shared_ptr<IActivation> activation, std::shared_ptr<IGroupRewards> groupRewards);

    engine::EventView<> ViewClosed() override { return viewClosed; }
    void ShowView() override { Show(nullptr); }
    void ShowView(std::shared_ptr<IResults> results) override { Show(std::move(results)); }
    void SetResults(std::shared_ptr<IResults> results) override;
    Fibers::Coroutine WaitForClose() override;
    void CloseView() override { OnViewClosed(); }

    // The view shown last, for tests and tools; null once it is gone.
    IStarTournamentLeaderboardView* View() const;
    bool ViewShowing() const { return viewShowing; }

private:
    void Show(std::shared_ptr<IResults> results);
    void OnViewClosed();
    bool ViewAlive() const;
    static Fibers::Coroutine Wait(std::shared_ptr<LeaderboardViewController> self);

    engine::Event<> viewClosed;
    IStarTournamentViewFactory& viewFactory;
    std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter;
    std::shared_ptr<IActivation> activation;
    std::shared_ptr<IGroupRewards> groupRewards;
    IStarTournamentLeaderboardView* view = nullptr;
    engine::Ref<OmbrelUI::UIView> viewObject;
    engine::Subscription closeClicked;
    bool viewShowing = false;
};

}  // namespace VantrelModules::StarTournament
