/*
 * Drives one start view or leaderboard from creation to close. A view is made by the view factory,
 * wired to its close event, handed to the presenter and given a repeating timer for its countdown
 * text. The close handlers clear a showing flag, and the coroutines poll that flag together with
 * the view's existence, so a wait also ends when the view is destroyed without a click.
 */
#include "game/tournaments/star/controllers/ViewControllers.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "core/fibers/UISafeTimer.h"
#include "game/tournaments/star/feature/Activation.h"
#include "game/tournaments/star/results/Rewards.h"
#include "game/tournaments/star/views/StarTournamentLeaderboardView.h"
#include "game/tournaments/star/views/StarTournamentViewPorts.h"
#include "game/tournaments/star/views/StarTournamentViews.h"
#include "services/localisation/L.h"
#include "ui/toolkit/views/IUIViewManager.h"
#include "ui/toolkit/views/UIView.h"

namespace VantrelModules::StarTournament {

using Localization::L;

// Activation reports 0 seconds when no instance is activated, so a missing tournament reads
// "Ended" just like one that has run out.
std::string TimeLeftText(IActivation& activation) {
    return L::FormatSecondsAsColumnSeparated(activation.GetSecondsLeft(), "Ended", Localization::TimeFormatOptions::None);
}

// ---- Start view

StartViewController::StartViewController(std::shared_ptr<IActivation> activation, std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter,
                                         IStarTournamentViewFactory& viewFactory, std::shared_ptr<IStarTournamentRecordSave> save)
    : activation(std::move(activation)), viewPresenter(std::move(viewPresenter)), viewFactory(viewFactory), save(std::move(save)) {
    if (!this->activation) throw std::invalid_argument("activation");
    if (!this->viewPresenter) throw std::invalid_argument("viewPresenter");
}

// The shared pointer is passed by value into a static coroutine, so its frame owns the controller.
// shared_from_this throws std::bad_weak_ptr unless a shared_ptr already owns this object.
Fibers::Coroutine StartViewController::ShowView() { return Run(shared_from_this()); }

Fibers::Coroutine StartViewController::Run(std::shared_ptr<StartViewController> self) {
    // From here the player takes part, whatever happens to the view.
    self->activation->SetParticipating(true);
    // SetParticipating changes just the record in memory, so the save has to come after it. Both
    // precede the view's creation, so a missing template does not undo the joining.
    if (self->save) self->save->Save();
    self->startView = self->viewFactory.CreateStartView();
    if (!self->startView) co_return;
    OmbrelUI::UIView& view = self->startView->View();
    // startView is a raw pointer and cannot tell that its view was destroyed; this reference can,
    // and the loop and the final close rely on it.
    engine::Ref<OmbrelUI::UIView> alive(&view);
    std::weak_ptr<StartViewController> weak = self;
    // The handler holds the controller weakly, so the subscription adds no owner. It only lowers
    // the flag; the loop below notices and does the closing.
    engine::Subscription closed = self->startView->CloseClicked().Subscribe([weak] {
        if (const auto controller = weak.lock()) controller->viewShowing = false;
    });
    // Raised before the view is presented, so a close click arriving during that call is not
    // overwritten.
    self->viewShowing = true;
    self->viewPresenter->ShowViewInstance(view);
    // The timer captures the activation and the view but not the controller, so the countdown does
    // not prolong the controller's life. It is tied to the view's game object, which bounds the
    // use of the raw view pointer.
    std::shared_ptr<IActivation> activation = self->activation;
    IStarTournamentStartView* startView = self->startView;
    RuntimeTools::UISafeTimer(view.gameObject(), [activation, startView] { startView->SetTimerText(TimeLeftText(*activation)); }, kTimerInterval).Run();
    while (self->viewShowing && alive) co_yield nullptr;
    // The loop may have ended because the view is gone, in which case there is nothing left to
    // close.
    if (OmbrelUI::UIView* shown = alive.Get()) shown->Close(0);
}

// ---- Leaderboard view

LeaderboardViewController::LeaderboardViewController(IStarTournamentViewFactory& viewFactory, std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter,
                                                     std::shared_ptr<IActivation> activation, std::shared_ptr<IGroupRewards> groupRewards)
    : viewFactory(viewFactory), viewPresenter(std::move(viewPresenter)), activation(std::move(activation)), groupRewards(std::move(groupRewards)) {
    if (!this->viewPresenter) throw std::invalid_argument("viewPresenter");
    if (!this->activation) throw std::invalid_argument("activation");
    if (!this->groupRewards) throw std::invalid_argument("groupRewards");
}

// Both parts count: view is null before the first showing or after a failed creation, and
// viewObject turns empty once the view is destroyed while view still holds the old address.
bool LeaderboardViewController::ViewAlive() const { return view && viewObject; }

IStarTournamentLeaderboardView* LeaderboardViewController::View() const { return ViewAlive() ? view : nullptr; }

void LeaderboardViewController::Show(std::shared_ptr<IResults> results) {
    // The group goals are asked about only while an instance runs.
    const bool group = activation->HasActiveFeature() && groupRewards->AreGroupRewardsEnabled();
    // A failed group creation does not fall back to the plain leaderboard; the view is then null.
    view = group ? viewFactory.CreateGroupRewardsLeaderboardView() : viewFactory.CreateLeaderboardView();
    viewObject = view ? &view->View() : nullptr;
    if (!view) return;
    // Results already at hand go in before the view is presented; otherwise they can follow
    // through SetResults.
    if (results) view->SetResults(std::move(results));
    std::weak_ptr<LeaderboardViewController> weak = weak_from_this();
    // this is used only after the lock succeeds, and the locked pointer keeps the controller alive
    // until OnViewClosed returns. The assignment replaces the subscription to an earlier view.
    closeClicked = view->CloseClicked().Subscribe([this, weak] {
        if (const auto controller = weak.lock()) OnViewClosed();
    });
    viewPresenter->ShowViewInstance(view->View());
    viewShowing = true;
    std::shared_ptr<IActivation> timeSource = activation;
    IStarTournamentLeaderboardView* shown = view;
    RuntimeTools::UISafeTimer(view->View().gameObject(), [timeSource, shown] { shown->SetTimerText(TimeLeftText(*timeSource)); }, kTimerInterval).Run();
}

// Results that arrive after the view is gone are dropped, not kept for the next showing.
void LeaderboardViewController::SetResults(std::shared_ptr<IResults> results) {
    if (ViewAlive()) view->SetResults(std::move(results));
}

// Shared by the close button and CloseView. The flag falls first, so ViewClosed listeners already
// see ViewShowing() as false. The event is raised even when the view no longer exists, but a view
// destroyed by other means does not raise it.
void LeaderboardViewController::OnViewClosed() {
    viewShowing = false;
    if (OmbrelUI::UIView* shown = viewObject.Get()) shown->Close(0);
    viewClosed.Invoke();
}

Fibers::Coroutine LeaderboardViewController::WaitForClose() { return Wait(shared_from_this()); }

// Ends at once if nothing has been shown or the view could not be made.
Fibers::Coroutine LeaderboardViewController::Wait(std::shared_ptr<LeaderboardViewController> self) {
    while (self->viewShowing && self->ViewAlive()) co_yield nullptr;
}

}  // namespace VantrelModules::StarTournament
