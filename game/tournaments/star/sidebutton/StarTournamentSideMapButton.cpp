/*
 * Builds the map button, keeps its timer text current and turns a tap into a coroutine on the
 * tap's fiber runner. The tap chooses once between two paths: a running instance submits stars and
 * fills an already open leaderboard, while one due to end makes sure the shared results hold its
 * rows and then runs the end flow. Both paths wait by polling a flag on the controller that a done
 * event clears. The controller must be owned by a shared_ptr before the first click, because the
 * coroutine takes shared ownership of it.
 */
#include "game/tournaments/star/sidebutton/StarTournamentSideMapButton.h"

#include <stdexcept>
#include <utility>

#include "core/fibers/Fiber.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/boot/dialogs/IDialogViewProvider.h"
#include "game/tournaments/star/cloud/StarTournamentCloudRequests.h"
#include "game/tournaments/star/controllers/ViewControllers.h"
#include "game/tournaments/star/feature/Activation.h"
#include "game/tournaments/star/feature/FiberRunner.h"
#include "game/tournaments/star/flows/ControllerFactory.h"
#include "game/tournaments/star/results/Results.h"
#include "game/tournaments/star/stars/StarsRoad.h"
#include "game/tournaments/star/views/StarTournamentViewPorts.h"
#include "services/localisation/L.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace VantrelModules::StarTournament {

using Localization::L;

// ---- Button

void StarTournamentSideMapButton::Awake() {
    SideMapButton::Awake();
    if (timerLabel) return;
    if (engine::Transform* timer = transform()->Find("Timer")) timerLabel = timer->gameObject()->GetComponent<OmbrelUI::UILabel>();
}

void StarTournamentSideMapButton::SetTimerText(const std::string& text) {
    timerText = text;
    if (timerLabel) timerLabel->SetText(text);
}

void RegisterStarTournamentSideMapButton(engine::ComponentRegistry& registry) {
    registry.Register<StarTournamentSideMapButton>(std::string(StarTournamentSideMapButton::ClassName));
}

// ---- Controller

namespace {

// Called from the constructor's initializer list, so a missing service throws before any button
// object is created. It returns its argument by reference, and the member is then copied from it.
const SideMapButtonServices& Checked(const SideMapButtonServices& s) {
    if (!s.activation) throw std::invalid_argument("activation");
    if (!s.viewFactory) throw std::invalid_argument("viewFactory");
    if (!s.controllerFactory) throw std::invalid_argument("controllerFactory");
    if (!s.viewPresenter) throw std::invalid_argument("viewPresenter");
    if (!s.cloudRequestFactory) throw std::invalid_argument("cloudRequestFactory");
    if (!s.fiberRunner) throw std::invalid_argument("fiberRunner");
    if (!s.results) throw std::invalid_argument("results");
    if (!s.dialogs) throw std::invalid_argument("dialogs");
    if (!s.synchronizer) throw std::invalid_argument("synchronizer");
    if (!s.starSubmitter) throw std::invalid_argument("starSubmitter");
    if (!s.resultsFactory) throw std::invalid_argument("resultsFactory");
    return s;
}

constexpr const char* kSomethingWentWrong = "Something went wrong, please try again later.";
constexpr const char* kNoResultsYet = "Could not get results at this point, please try again.";

}  // namespace

StarTournamentSideMapButtonController::StarTournamentSideMapButtonController(SideMapButtonServices given) : services(Checked(given)) {
    engine::GameObject* root = services.viewFactory->CreateSideMapButton();
    button = root ? root->GetComponent<StarTournamentSideMapButton>() : nullptr;
    if (!button) {
        // An object without the button component would otherwise stay in the scene with no
        // controller to use it.
        if (root) engine::Object::Destroy(root);
        return;
    }
    clicked = button->Clicked().Subscribe([this] { ButtonClicked(); });
}

bool StarTournamentSideMapButtonController::VisibilityChecker(const std::any&) {
    if (!services.activation->IsFeatureEnabled() || !services.activation->HasActiveFeature()) return false;
    // The text is set before participation is looked at, so a button that becomes visible later
    // already has a current time.
    if (button) button->SetTimerText(GetTimeLeftAsString());
    return services.activation->GetParticipating();
}

SideMapButtons::ISideMapButton* StarTournamentSideMapButtonController::GetSideMapButtonInstance() {
    // The button class inherits ISideMapButton twice, through SideMapButton and through
    // IStarTournamentSideMapButton, so a direct conversion would be ambiguous. The cast picks the
    // SideMapButton side; a null button stays null.
    return static_cast<SideMapButtons::SideMapButton*>(button.Get());
}

std::string StarTournamentSideMapButtonController::GetTimeLeftAsString() { return TimeLeftText(*services.activation); }

void StarTournamentSideMapButtonController::ButtonClicked() { services.fiberRunner->Run(Tap(shared_from_this())); }

// Static with a shared_ptr parameter, because the coroutine frame keeps its own copy of the
// parameter and so holds the controller across every suspension. A member coroutine would hold
// only a bare this pointer.
Fibers::Coroutine StarTournamentSideMapButtonController::Tap(std::shared_ptr<StarTournamentSideMapButtonController> self) {
    if (self->services.activation->ShouldDeactivate())
        co_yield EndedInstance(self);
    else
        co_yield LiveLeaderboard(self);
}

Fibers::Coroutine StarTournamentSideMapButtonController::LiveLeaderboard(std::shared_ptr<StarTournamentSideMapButtonController> self) {
    SideMapButtonServices& s = self->services;
    const std::shared_ptr<ILeaderboardViewController> leaderboard = s.controllerFactory->CreateLeaderboardViewController(s.viewPresenter);
    leaderboard->ShowView();
    // Closing the leaderboard before the results are in ends the whole tap: no request, no message.
    IFiberRunner* runner = s.fiberRunner.get();
    engine::Subscription closed = leaderboard->ViewClosed().Subscribe([runner] { runner->Terminate(); });

    // The flag is raised and the event subscribed before the submission starts, so a done event
    // that comes at once, as it can with no stars to send, is not missed. If a submission is
    // already running, SubmitStars does nothing and the wait ends with that one's event.
    self->waitForSubmit = true;
    StarTournamentSideMapButtonController* raw = self.get();
    engine::Subscription submitted = s.starSubmitter->SubmittingDone().Subscribe([raw] { raw->waitForSubmit = false; });
    s.starSubmitter->SubmitStars(true);
    while (self->waitForSubmit) co_yield nullptr;
    submitted.Unsubscribe();

    // Read once after the wait, so that the request and the rows stored from its answer carry the
    // same instance id.
    const std::string featureInstanceId = s.activation->GetFeatureInstanceId();
    const std::shared_ptr<IStarTournamentCloudRequest> request = s.cloudRequestFactory->CreateUpdateResultsRequest(featureInstanceId);
    co_yield request->Execute();
    // From here on a close must not terminate the runner: the success path waits for the close
    // itself, and the failure path closes the view as its last step.
    closed.Unsubscribe();
    const auto response = request->GetResponse();
    if (request->IsSuccessful() && response) {
        // Live standings go into a results object of their own. In the shared one they would carry
        // this instance's id and could later pass for its final results in EndedInstance.
        std::shared_ptr<IResults> fresh = s.resultsFactory->CreateResults();
        fresh->SetResults(*response, featureInstanceId);
        leaderboard->SetResults(std::move(fresh));
        // The controller answers the view's close button: it lives until the view has closed.
        auto waiting = leaderboard->WaitForClose();
        co_yield std::move(waiting);
        co_return;
    }
    co_yield ShowStarTournamentMessage(s.dialogs, kSomethingWentWrong);
    leaderboard->CloseView();
}

Fibers::Coroutine StarTournamentSideMapButtonController::EndedInstance(std::shared_ptr<StarTournamentSideMapButtonController> self) {
    SideMapButtonServices& s = self->services;
    const std::string featureId = s.activation->GetFeatureInstanceId();
    // Both checks are needed: the first only compares the instance id and can be true with no
    // rows, the second only asks for rows and can be true for another instance.
    if (!s.results->ResultsAvailable(featureId) || !s.results->ResultsAvailable()) {
        self->waitForResult = true;
        StarTournamentSideMapButtonController* raw = self.get();
        engine::Subscription done = s.synchronizer->SynchronizationDone().Subscribe([raw] { raw->waitForResult = false; });
        s.synchronizer->Synchronize(true);
        DialogViewHandle progress = s.dialogs->ShowProgressView(L::Get("Loading..."));
        // A second tap ends this one: the notice goes with it.
        std::shared_ptr<IDialogViewProvider> dialogs = s.dialogs;
        // Named: a closure built inside a co_yield expression is destroyed twice by this compiler.
        Fibers::OnExitHandler closeNotice = [dialogs, progress, raw] {
            dialogs->CloseView(progress);
            raw->waitForResult = false;
        };
        co_yield Fibers::Fiber::OnExit(std::move(closeNotice));
        while (self->waitForResult) co_yield nullptr;
        // Closed here as well as on exit, since the end flow or the message still has to run in
        // this same fiber and the notice should be gone by then.
        s.dialogs->CloseView(progress);
    }
    // Asked again because the done event also comes after failed requests; it says that the
    // attempt is over, not that results arrived.
    if (s.results->ResultsAvailable(featureId) && s.results->ResultsAvailable()) {
        self->endedFeatureAttemps = 0;
        co_yield s.controllerFactory->CreateEndFlow(s.results, s.viewPresenter)->Run();
        co_return;
    }
    // The instance is kept however often this fails: giving it up here would lose its prize, and
    // the feature manager's own end rules still end it.
    co_yield ShowStarTournamentMessage(s.dialogs, kNoResultsYet);
    // Counted after the message step, so a tap that is terminated before this point adds nothing.
    ++self->endedFeatureAttemps;
}

// ---- Provider

std::vector<std::shared_ptr<SideMapButtons::ISideMapButtonController>> SideMapButtonControllerProvider::CreateButtonControllers() {
    // Must be a shared_ptr, since a click calls shared_from_this on the controller.
    auto controller = std::make_shared<StarTournamentSideMapButtonController>(services);
    if (!controller->HasButton()) return {};
    return {controller};
}

}  // namespace VantrelModules::StarTournament
