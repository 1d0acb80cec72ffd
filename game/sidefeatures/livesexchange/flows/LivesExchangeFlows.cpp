/*
 * Turns the way a lives exchange screen was closed into the choice of what follows. RunFrom awaits
 * a flow's ShowScreen, which awaits its controller's ShowView, reads the closing result and may
 * leave a successor in the next slot; an empty slot ends the run. Flows get their controllers, the
 * manager and their successors from the one factory they hold. The returnToMain flag travels from
 * flow to flow, so a chain begun on the main screen finds its way back there, while one begun
 * elsewhere can simply end.
 */
#include "game/sidefeatures/livesexchange/flows/LivesExchangeFlows.h"

#include "game/progression/mainlevels/IMainProgression.h"
#include "game/sidefeatures/livesexchange/flows/LivesExchangeControllers.h"
#include "game/sidefeatures/livesexchange/model/LivesExchangeManager.h"

#include <stdexcept>

namespace VantrelModules::LivesExchange {

using Next = Fibers::EnumeratorResult<std::shared_ptr<LivesExchangeFlow>>;

namespace {

// The tutorial shows from this farthest completed level on.
constexpr int kTutorialLevel = 3;

// Taking the pointer by value puts an owner of the current flow into the coroutine frame. Callers
// such as the tutorial runnable create a flow, call Run and drop their own pointer at once, so
// without this owner the flow would die before its screen closed.
Fibers::Coroutine RunFrom(std::shared_ptr<LivesExchangeFlow> flow) {
    while (flow) {
        // A fresh slot each round: one kept from the round before would still hold the earlier
        // successor when a screen names none, and the loop would show that flow again.
        Next next;
        {
            // next goes in by value yet is read here afterwards, so its copies must share one
            // slot. The block destroys step before flow is replaced below, because the step runs
            // inside the flow object and that assignment can release the flow's last owner.
            Fibers::Coroutine step = flow->ShowScreen(next);
            co_yield std::move(step);
        }
        // For example, a MainFlow closed for the inbox gives an InboxFlow here, that gives a new
        // MainFlow, and closing this one without a choice gives null and ends the loop.
        flow = next.value();
    }
}

// The flows hold their factory; the factory holds none of them.
class FlowBase : public LivesExchangeFlow {
public:
    explicit FlowBase(std::shared_ptr<LivesExchangeFlowsFactory> factory) : factory_(std::move(factory)) {}

protected:
    std::shared_ptr<LivesExchangeFlowsFactory> factory_;
};


class MainFlow final : public FlowBase {
public:
    using FlowBase::FlowBase;
    Fibers::Coroutine ShowScreen(Next next) override {
        using R = LivesExchangeMainViewController::ClosingResult;
        // None stands until the controller reports something else, so a view that ends without a
        // result reaches the default case and ends the run.
        Fibers::EnumeratorResult<R> holder(R::None);
        // A local of the coroutine, declared before step, so the controller stays alive for as
        // long as its view is being awaited.
        auto controller = factory_->Controllers().CreateLivesExchangeMainViewController();
        {
            Fibers::Coroutine step = controller->ShowView(holder);
            co_yield std::move(step);
        }
        switch (holder.value()) {
            case R::Inbox: next.Set(factory_->CreateLivesExchangeInboxFlow(true)); break;
            // The arguments mean a plain request, not one for a favour back, and that dismissing
            // it comes back to the main screen.
            case R::RequestLives: next.Set(factory_->CreateLivesExchangeRequestLivesFlow(false, true)); break;
            case R::SendLives: next.Set(factory_->CreateLivesExchangeSendLivesFlow()); break;
            default: break;
        }
    }
};

class SendLivesFlow final : public FlowBase {
public:
    using FlowBase::FlowBase;
    Fibers::Coroutine ShowScreen(Next next) override {
        using R = LivesExchangeSendLivesViewController::ClosingResult;
        Fibers::EnumeratorResult<R> holder(R::None);
        auto controller = factory_->Controllers().CreateLivesExchangeSendLivesViewController();
        {
            Fibers::Coroutine step = controller->ShowView(holder);
            co_yield std::move(step);
        }
        // The manager is asked only after the view has closed, so the cooldown and the inbox are
        // judged as sending the lives left them.
        ILivesExchangeManager& manager = factory_->Manager();
        // Asking for a favour back needs all three: lives sent, no request cooldown running and
        // room in the inbox. With lives sent but a full inbox, or after a plain dismissal, the
        // main screen follows instead.
        if (holder.value() == R::DismissWithLivesSent && !manager.IsRequestLivesCooldownActive() && !manager.IsLivesInboxFull())
            next.Set(factory_->CreateLivesExchangeRequestLivesFlow(true, true));
        else next.Set(factory_->CreateLivesExchangeMainFlow());
    }
};

// The favour flag only shapes the view; returnToMain_ decides what a dismissal does and is handed
// on to the result and inbox flows. Opened with false from the no-more-lives view, Dismiss ends
// the run; with true it makes a new MainFlow.
class RequestLivesFlow final : public FlowBase {
public:
    RequestLivesFlow(std::shared_ptr<LivesExchangeFlowsFactory> factory, bool favour, bool returnToMain)
        : FlowBase(std::move(factory)), favour_(favour), returnToMain_(returnToMain) {}
    Fibers::Coroutine ShowScreen(Next next) override {
        using R = LivesExchangeRequestLivesViewController::ClosingResult;
        Fibers::EnumeratorResult<R> holder(R::None);
        auto controller = factory_->Controllers().CreateLivesExchangeRequestLivesViewController(favour_);
        {
            Fibers::Coroutine step = controller->ShowView(holder);
            co_yield std::move(step);
        }
        switch (holder.value()) {
            case R::Dismiss:
                if (returnToMain_) next.Set(factory_->CreateLivesExchangeMainFlow());
                break;
            case R::LivesRequested: next.Set(factory_->CreateLivesExchangeRequestLivesResultFlow(returnToMain_)); break;
            case R::OpenInbox: next.Set(factory_->CreateLivesExchangeInboxFlow(returnToMain_)); break;
            // A view that closed without a result ends the run even when returnToMain_ is set.
            default: break;
        }
    }

private:
    bool favour_, returnToMain_;
};

class RequestLivesResultFlow final : public FlowBase {
public:
    RequestLivesResultFlow(std::shared_ptr<LivesExchangeFlowsFactory> factory, bool returnToMain) : FlowBase(std::move(factory)), returnToMain_(returnToMain) {}
    Fibers::Coroutine ShowScreen(Next next) override {
        using R = LivesExchangeRequestLivesResultViewController::ClosingResult;
        Fibers::EnumeratorResult<R> holder(R::None);
        auto controller = factory_->Controllers().CreateLivesExchangeRequestLivesResultViewController();
        {
            Fibers::Coroutine step = controller->ShowView(holder);
            co_yield std::move(step);
        }
        // The closing result is not looked at: however the result screen closes, the inbox
        // follows, and returnToMain_ then decides there whether the main screen comes next.
        next.Set(factory_->CreateLivesExchangeInboxFlow(returnToMain_));
    }

private:
    bool returnToMain_;
};

class InboxFlow final : public FlowBase {
public:
    InboxFlow(std::shared_ptr<LivesExchangeFlowsFactory> factory, bool returnToMain) : FlowBase(std::move(factory)), returnToMain_(returnToMain) {}
    Fibers::Coroutine ShowScreen(Next next) override {
        using R = LivesExchangeInboxViewController::ClosingResult;
        Fibers::EnumeratorResult<R> holder(R::None);
        auto controller = factory_->Controllers().CreateLivesExchangeInboxViewController();
        {
            Fibers::Coroutine step = controller->ShowView(holder);
            co_yield std::move(step);
        }
        if (returnToMain_) next.Set(factory_->CreateLivesExchangeMainFlow());
    }

private:
    bool returnToMain_;
};

class TutorialFlow final : public FlowBase {
public:
    using FlowBase::FlowBase;
    // The slot is left unset, so nothing follows the tutorial.
    Fibers::Coroutine ShowScreen(Next) override {
        // Below the level the tutorial waits, unseen, until the player gets there.
        if (factory_->FarthestCompletedLevel() < kTutorialLevel) co_return;
        ILivesExchangeManager& manager = factory_->Manager();
        if (manager.HasSeenTutorial()) co_return;
        // Marked before the view opens, so a run cut short while the tutorial is up does not offer
        // it again. The level check has to come earlier: at level 2 nothing is marked and the
        // tutorial stays due, at level 3 it is marked and shown.
        manager.SetHasSeenTutorial(true);
        using R = LivesExchangeTutorialViewController::ClosingResult;
        Fibers::EnumeratorResult<R> holder(R::None);
        auto controller = factory_->Controllers().CreateLivesExchangeTutorialViewController();
        {
            Fibers::Coroutine step = controller->ShowView(holder);
            co_yield std::move(step);
        }
    }
};

}  // namespace

Fibers::Coroutine LivesExchangeFlow::Run() { return RunFrom(shared_from_this()); }

// Checks the two services that Controllers() and Manager() dereference without a test. The
// progression may be null: the farthest level then reads as 0, which is below 3, so the tutorial
// is never shown.
std::shared_ptr<LivesExchangeFlowsFactory> LivesExchangeFlowsFactory::Create(std::shared_ptr<ILivesExchangeControllersFactory> controllers,
                                                                             std::shared_ptr<ILivesExchangeManager> manager,
                                                                             std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgression) {
    if (!controllers || !manager) throw std::invalid_argument("LivesExchangeFlowsFactory needs the controllers factory and the manager");
    // The private constructor is out of reach for make_shared. The shared pointer made here is
    // also what lets shared_from_this work in the Create methods below.
    return std::shared_ptr<LivesExchangeFlowsFactory>(new LivesExchangeFlowsFactory(std::move(controllers), std::move(manager), std::move(mainProgression)));
}

LivesExchangeFlowsFactory::LivesExchangeFlowsFactory(std::shared_ptr<ILivesExchangeControllersFactory> controllers,
                                                     std::shared_ptr<ILivesExchangeManager> manager,
                                                     std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgression)
    : controllers_(std::move(controllers)), manager_(std::move(manager)), mainProgression_(std::move(mainProgression)) {}

int LivesExchangeFlowsFactory::FarthestCompletedLevel() const {
    return mainProgression_ ? mainProgression_->GetFarthestCompletedLevelHumanNumber() : 0;
}

std::shared_ptr<LivesExchangeFlow> LivesExchangeFlowsFactory::CreateLivesExchangeMainFlow() { return std::make_shared<MainFlow>(shared_from_this()); }
std::shared_ptr<LivesExchangeFlow> LivesExchangeFlowsFactory::CreateLivesExchangeSendLivesFlow() {
    return std::make_shared<SendLivesFlow>(shared_from_this());
}
std::shared_ptr<LivesExchangeFlow> LivesExchangeFlowsFactory::CreateLivesExchangeRequestLivesFlow(bool isAskingForFavorBack, bool returnToMain) {
    return std::make_shared<RequestLivesFlow>(shared_from_this(), isAskingForFavorBack, returnToMain);
}
std::shared_ptr<LivesExchangeFlow> LivesExchangeFlowsFactory::CreateLivesExchangeRequestLivesResultFlow(bool returnToMain) {
    return std::make_shared<RequestLivesResultFlow>(shared_from_this(), returnToMain);
}
std::shared_ptr<LivesExchangeFlow> LivesExchangeFlowsFactory::CreateLivesExchangeInboxFlow(bool returnToMain) {
    return std::make_shared<InboxFlow>(shared_from_this(), returnToMain);
}
std::shared_ptr<LivesExchangeFlow> LivesExchangeFlowsFactory::CreateLivesExchangeTutorialFlow() { return std::make_shared<TutorialFlow>(shared_from_this()); }

LivesExchangeTutorialPlacementRunnable::LivesExchangeTutorialPlacementRunnable(std::shared_ptr<ILivesExchangeFlowsFactory> flows)
    : flows_(std::move(flows)) {
    if (!flows_) throw std::invalid_argument("LivesExchangeTutorialPlacementRunnable needs the flows factory");
}

// The mediator is not used. The coroutine ends when the tutorial closes, or without showing
// anything if the level is too low or the tutorial was seen before.
Fibers::Coroutine LivesExchangeTutorialPlacementRunnable::Run(std::shared_ptr<placements::IPlacementViewMediator>) {
    return flows_->CreateLivesExchangeTutorialFlow()->Run();
}

}  // namespace VantrelModules::LivesExchange
