/*
 * Runs the end of a star tournament and the flight of won stars into the side button. EndFlow
 * judges the results and picks the reward flow, the final leaderboard or a silent request.
 * RewardFlow asks the service to mark the prize as presented, then grants and shows it, while
 * PendingPrizeClaim keeps a stored note across that request so that a lost answer can still lead
 * to a grant. The flows are coroutines that hold shared copies of most of what they use, so the
 * flow objects need not outlive the call that starts them.
 */
#include "game/tournaments/star/flows/StarTournamentFlows.h"

#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "core/reflection/Registry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/boot/dialogs/IDialogViewProvider.h"
#include "game/map/features/sidebuttons/SideMapButton.h"
#include "game/tournaments/star/cloud/StarTournamentCloudRequests.h"
#include "game/tournaments/star/feature/Activation.h"
#include "game/tournaments/star/feature/FiberRunner.h"
#include "game/tournaments/star/flows/ControllerFactory.h"
#include "game/tournaments/star/results/Results.h"
#include "game/tournaments/star/results/Rewards.h"
#include "game/tournaments/star/views/StarTournamentViewPorts.h"
#include "game/tournaments/star/views/StarTournamentViews.h"
#include "runtime/json/JsonAttributes.h"
#include "services/localisation/L.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/elements/animators/CameraShaker.h"
#include "ui/toolkit/views/IUIViewManager.h"
#include "ui/toolkit/views/UIView.h"

namespace VantrelModules::StarTournament {

using Localization::L;
using engine::Vector3;

namespace {

// Both texts go through L::Get in ShowStarTournamentMessage, so a change to the wording here also
// changes what is looked up.
constexpr const char* kSomethingWentWrong = "Something went wrong, please try again later.";
constexpr const char* kClaimedElsewhere = "You have already claimed the reward on another device.";

// Takes the request by value: the coroutine's frame keeps it alive until Execute is done, and the
// caller need not hold it.
Fibers::Coroutine RunHeld(std::shared_ptr<IStarTournamentCloudRequest> request) { co_yield request->Execute(); }

// Crosses from the star interface to the component behind it. A null star, or one that is not a
// component, gives null.
engine::GameObject* ObjectOf(IStarTournamentStar* star) {
    auto* component = dynamic_cast<engine::Component*>(star);
    return component ? component->gameObject() : nullptr;
}

// The width is cut to a whole number. Without a UI element it is 0, and the stars then all land in
// the middle of the row.
int WidthOf(engine::GameObject& star) {
    const auto* element = star.GetComponent<OmbrelUI::UIElement>();
    return element ? static_cast<int>(element->Size().x) : 0;
}

// Brings the stars down from the dot into a centred row, one after another, then sends them into
// the button in the same order. The caller must keep dotPositions alive until the end, as it is a
// plain pointer; the button is a Ref and is tested again after waits.
Fibers::Coroutine AnimateStars(std::shared_ptr<IStarTournamentViewFactory> viewFactory, int starsToShow, int levelId, IDotPositions* dotPositions,
                               levels::LevelDifficulty difficulty, engine::Ref<SideMapButtons::SideMapButton> button) {
    // Input comes back and whatever is left of the stars goes when the flow ends, cut short or
    // not. One handler (a coroutine has one exit slot), named (a closure built inside a co_yield
    // expression is destroyed twice by this compiler), and the stars shared (the handler runs
    // after the coroutine's frame is gone).
    OmbrelUI::UICamera::DisableInput();
    const auto stars = std::make_shared<std::vector<engine::Ref<engine::GameObject>>>();
    Fibers::OnExitHandler atExit = [stars] {
        OmbrelUI::UICamera::EnableInput();
        // Skips stars that reached the button and were destroyed there.
        for (const auto& star : *stars)
            if (star) engine::Object::Destroy(star.Get());
    };
    co_yield Fibers::Fiber::OnExit(std::move(atExit));
    Vector3 dot{};
    // A level without a dot gets the zero vector, which the length check below takes as having no
    // place to start.
    if (!dotPositions->TryGetDotPosition(levelId, dot)) dot = Vector3{};
    engine::Transform* contentRoot = dotPositions->ContentRoot();
    // The squared length is compared, so a dot closer than 0.00001 to the origin counts as missing
    // too. The exit handler is already in place, so input comes back on this return as well.
    if (dot.sqrMagnitude() < 1e-10f || !contentRoot) co_return;

    for (int i = 0; i < starsToShow; ++i) {
        engine::GameObject* star = ObjectOf(viewFactory->CreateStar(difficulty == levels::LevelDifficulty::Hard));
        // The index still moves on, so a star that could not be made leaves a gap in the row.
        if (!star) continue;
        stars->emplace_back(star);
        const int width = WidthOf(*star);
        engine::Transform* transform = star->transform();
        transform->SetParent(contentRoot, false);
        // The dot's coordinates are used as local ones under the content root, so the star is
        // placed while it is a child there. It is detached afterwards because its place in the row
        // is given without a parent.
        transform->SetLocalPosition(Vector3{dot.x, dot.y, dot.z - 30.0f});
        transform->SetLocalScale(Vector3{0.0f, 0.0f, 0.0f});
        transform->SetParent(nullptr, true);
        star->SetLayerRecursively(contentRoot->gameObject()->layer());
        // Half the distance between the first and last star, which centres the row on 0. Three
        // stars of width 100 give 100, so they land at -100, 0 and 100. Fractions are cut: two
        // stars of width 75 give 37 and land at -37 and 38.
        const int centre = static_cast<int>(std::trunc(width * 0.5 * (starsToShow - 1)));
        const Vector3 rowPlace{static_cast<float>(width * i - centre), 0.0f, AnimateStarsFlow::kRowZ};
        const engine::Ref<engine::Transform> held(transform);
        // Growing and moving run together. The loop waits for both and for the camera shake, so
        // the next star is made after this one has landed.
        co_yield Fibers::FiberHelper::RunParallel(
            Fibers::FiberAnimation::ScaleTransform(held, Vector3{0.0f, 0.0f, 0.0f}, Vector3{1.0f, 1.0f, 1.0f}, {}, AnimateStarsFlow::kDownSeconds),
            Fibers::FiberAnimation::MoveLocalTransform(held, transform->localPosition(), rowPlace, {}, AnimateStarsFlow::kDownSeconds));
        co_yield OmbrelUI::CameraShaker::ShakeDecreasing(0.15f, 5.0f, 15.0f, 0.0f, false);
    }
    // Without a button the stars have nowhere to fly: they go where they stand.
    if (!button) co_return;
    for (const auto& star : *stars) {
        // Tested for each star, because the star or the button may be destroyed during the waits.
        // If the button goes, the remaining stars are left to the exit handler.
        if (!star || !button) continue;
        engine::Transform* transform = star->transform();
        engine::Transform* target = button->transform();
        // This world depth is used below as the local z of the star's goal under the button.
        const float worldZ = transform->position().z;
        transform->SetParent(target, true);
        star->SetLayerRecursively(button->gameObject()->layer());
        const engine::Ref<engine::Transform> held(transform);
        // The starting scale and position are read after the change of parent, since the
        // animations work in the button's local space.
        co_yield Fibers::FiberHelper::RunParallel(
            Fibers::FiberAnimation::RotateTransform(held, Vector3{0.0f, 0.0f, 0.0f}, Vector3{0.0f, 0.0f, 360.0f}, {}, AnimateStarsFlow::kUpSeconds),
            Fibers::FiberAnimation::ScaleTransform(held, transform->localScale(), Vector3{0.0f, 0.0f, 0.0f}, {}, AnimateStarsFlow::kUpSeconds),
            Fibers::FiberAnimation::MoveLocalTransform(held, transform->localPosition(), Vector3{30.0f, 0.0f, worldZ}, {}, AnimateStarsFlow::kUpSeconds));
        if (button) co_yield Fibers::FiberAnimation::ShakeDecreasingLocalPosition(engine::Ref<engine::Transform>(button->transform()), 0.2f, 5.0f, 15.0f, 0.0f);
        if (star) engine::Object::Destroy(star.Get());
    }
}

}  // namespace

// The arguments are taken by value because the coroutine still holds them while it waits for the
// box to close. Callers pass the text before localisation.
Fibers::Coroutine ShowStarTournamentMessage(std::shared_ptr<IDialogViewProvider> dialogs, std::string message) {
    const DialogViewHandle box = dialogs->ShowMessageBox(L::Get("Star Tournament"), L::Get(message), L::Get("OK"), std::nullopt);
    co_yield dialogs->WaitForClosingView(box);
}

// Nobody reads the answer. The request runs on the runner's own fiber, so it goes on after the
// caller has finished, until the next Run on that runner ends it.
void SendSilentPresent(IStarTournamentCloudRequestFactory& requests, IFiberRunner& runner, const std::string& featureId) {
    runner.Run(RunHeld(requests.CreatePresentRequest(featureId, RequestPriority::Default)));
}

// ---- Stars

AnimateStarsFlow::AnimateStarsFlow(std::shared_ptr<IStarTournamentViewFactory> viewFactory) : viewFactory(std::move(viewFactory)) {
    if (!this->viewFactory) throw std::invalid_argument("viewFactory");
}

Fibers::Coroutine AnimateStarsFlow::Run(int starsToShow, int levelId, IDotPositions& dotPositions, levels::LevelDifficulty starCollectorLevelDifficulty,
                                        SideMapButtons::SideMapButton* sideMapButton) {
    // The animation gets its own share of the view factory and does not use this flow object. The
    // dot positions go in by address and must outlive the animation.
    return AnimateStars(viewFactory, starsToShow, levelId, &dotPositions, starCollectorLevelDifficulty,
                        engine::Ref<SideMapButtons::SideMapButton>(sideMapButton));
}

// ---- Pending prize claim

void PendingPrizeClaimData::Describe(core::reflection::Registry& registry) {
    registry.Class<PendingPrizeClaimData>()
        .Constructor<>()
        .BUBBLES_JSON_PROPERTY(PendingPrizeClaimData, FeatureId)
        .BUBBLES_JSON_PROPERTY(PendingPrizeClaimData, Rank);
}

void RegisterStarTournamentFlowsTypes(core::reflection::Registry& registry) { PendingPrizeClaimData::Describe(registry); }

PendingPrizeClaim::PendingPrizeClaim(std::shared_ptr<VantrelPrefs::ILocalStorageObject<PendingPrizeClaimData>> store) : store(std::move(store)) {
    if (!this->store) throw std::invalid_argument("store");
}

void PendingPrizeClaim::Record(const std::string& featureId, std::int32_t rank) {
    PendingPrizeClaimData data;
    data.FeatureId = featureId;
    data.Rank = rank;
    // RankFor reads back a single record, so a note for one instance takes the place of a note for
    // another.
    store->Save(data);
}

std::optional<std::int32_t> PendingPrizeClaim::RankFor(const std::string& featureId) {
    const PendingPrizeClaimData data = store->Load();
    // With rank 3 noted for one instance, that instance gets 3 and any other gets nothing. An
    // empty id is refused first, as it would match a record whose id is empty, and a rank of 0 or
    // less is not a prize rank.
    if (featureId.empty() || data.FeatureId != featureId || data.Rank <= 0) return std::nullopt;
    return data.Rank;
}

void PendingPrizeClaim::Clear() { store->Delete(); }

// ---- Reward flow

RewardFlow::RewardFlow(RewardFlowServices given) : services(std::move(given)) {
    if (!services.results) throw std::invalid_argument("results");
    if (!services.cloudRequestFactory) throw std::invalid_argument("cloudRequestFactory");
    if (!services.viewFactory) throw std::invalid_argument("viewFactory");
    if (!services.viewPresenter) throw std::invalid_argument("viewPresenter");
    if (!services.activation) throw std::invalid_argument("activation");
    if (!services.rewards) throw std::invalid_argument("rewards");
    if (!services.dialogs) throw std::invalid_argument("dialogs");
    if (!services.pendingClaim) throw std::invalid_argument("pendingClaim");
}

// The flow must be owned by a shared_ptr, or shared_from_this throws. The coroutine holds that
// pointer, so the caller may drop its own.
Fibers::Coroutine RewardFlow::Run(bool currentFeature) { return RunFlow(shared_from_this(), currentFeature); }

Fibers::Coroutine RewardFlow::RunFlow(std::shared_ptr<RewardFlow> self, bool current) {
    IStarTournamentEndedView* ended = self->services.viewFactory->CreateEndedView(current);
    if (!ended) co_return;
    engine::Ref<OmbrelUI::UIView> view(&ended->View());
    // The click handlers write to these locals of the coroutine's frame. The subscriptions are
    // declared after them and so are destroyed before them.
    bool ok = false, closed = false;
    engine::Subscription okClicked = ended->OkClicked().Subscribe([&ok] { ok = true; });
    engine::Subscription closeClicked = ended->CloseClicked().Subscribe([&closed] { closed = true; });
    // The loop below checks once per step and also ends when the view is destroyed from elsewhere.
    self->services.viewPresenter->ShowViewInstance(*view);
    while (!ok && !closed && view) co_yield nullptr;
    if (view) view->Close(0);
    // Closing the view without OK claims nothing: the results and the active instance stay as they
    // are, so the prize can be claimed later.
    if (!ok) co_return;
    co_yield Claim(self, current);
    if (closed && view) view->Close(0);
}

// Results may belong to an instance that is no longer the active one. Deactivating then would end
// the wrong instance, so just the results are reset.
void RewardFlow::EndInstance(bool current) {
    if (current) services.activation->Deactivate();
    services.results->Reset();
}

void RewardFlow::Grant(std::int32_t rank, bool current) {
    // The prize goes in before the note is cleared: a stop between the two steps leaves the note
    // for the next claim. Ending the instance comes last, as it resets the results.
    services.rewards->AddRewardToInventory(rank);
    services.pendingClaim->Clear();
    EndInstance(current);
}

// Reads an older note, writes a new one, asks the service, then acts on the answer. Presented
// grants the current rank, PreviouslyPresented grants only on an older note, and NoValidEntry
// clears the note. A failed request or any other result keeps the note for the next try.
Fibers::Coroutine RewardFlow::Claim(std::shared_ptr<RewardFlow> self, bool current) {
    RewardFlowServices& s = self->services;
    const std::string featureId = s.results->FeatureId();
    const DialogViewHandle progress = s.dialogs->ShowProgressView(L::Get("Loading..."));
    // A claim of this instance left pending by an earlier try: the service may have marked it
    // presented without the game granting it (a crash, a lost answer).
    const std::optional<std::int32_t> earlier = s.pendingClaim->RankFor(featureId);
    // Written before the service can mark the prize presented, so a crash before the grant can be
    // made good at the next claim, which the service answers with PreviouslyPresented.
    s.pendingClaim->Record(featureId, s.results->GetRankForCurrentPlayer());
    const std::shared_ptr<IStarTournamentPresentRequest> request = s.cloudRequestFactory->CreatePresentRequest(featureId, RequestPriority::Interactive);
    co_yield request->Execute();
    // Closed before the answer is looked at, so that none of the branches below leaves the
    // progress view open.
    s.dialogs->CloseView(progress);
    // The note is kept here, since the service may have marked the prize as presented although its
    // answer did not arrive.
    if (!request->IsSuccessful()) {
        co_yield ShowStarTournamentMessage(s.dialogs, kSomethingWentWrong);
        co_return;
    }
    const auto response = request->GetPresentResponse();
    // A successful request without a response is treated as Unknown and ends with the general
    // message, the note kept.
    const PresentResult result = response ? response->PresentResult : PresentResult::Unknown;
    if (result == PresentResult::Presented) {
        // Read before Grant, which resets the results; the reward view still needs the rank
        // afterwards.
        const std::int32_t rank = s.results->GetRankForCurrentPlayer();
        self->Grant(rank, current);
        co_yield ShowRewardView(self, rank);
        co_return;
    }
    if (result == PresentResult::PreviouslyPresented) {
        // This is the note as it stood before Record overwrote it. Read after Record, it would be
        // this try's own note, and a prize claimed on another device would be granted here too. If
        // rank 2 was noted and the answer was lost, the next claim gets PreviouslyPresented and
        // grants rank 2.
        if (earlier) {
            self->Grant(*earlier, current);
            co_yield ShowRewardView(self, *earlier);
            co_return;
        }
        // Not this device's claim: nothing is owed here.
        s.pendingClaim->Clear();
        co_yield ShowStarTournamentMessage(s.dialogs, kClaimedElsewhere);
        if (current) self->EndInstance(true);
        co_return;
    }
    co_yield ShowStarTournamentMessage(s.dialogs, kSomethingWentWrong);
    if (result == PresentResult::NoValidEntry) {
        // The service holds nothing to give for this instance.
        s.pendingClaim->Clear();
        if (current) self->EndInstance(true);
    }
}

// The prize is already in the inventory when this runs, so a view that is missing or goes early
// costs the player the animation and not the items.
Fibers::Coroutine RewardFlow::ShowRewardView(std::shared_ptr<RewardFlow> self, std::int32_t rank) {
    IStarTournamentRewardView* reward = self->services.viewFactory->CreateRewardView(rank);
    if (!reward) co_return;
    engine::Ref<OmbrelUI::UIView> view(&reward->View());
    bool claimed = false;
    engine::Subscription claimClicked = reward->ClaimClicked().Subscribe([&claimed] { claimed = true; });
    self->services.viewPresenter->ShowViewInstance(*view);
    while (!claimed && view) co_yield nullptr;
    // Tested again before each use, because the view may have gone during the wait before it.
    if (view) co_yield reward->AnimateRewards(self->services.rewards->GetItemsForRank(rank));
    if (view) view->Close(0);
}

// ---- Final leaderboard

FinalLeaderboardFlow::FinalLeaderboardFlow(std::shared_ptr<IResults> results, std::string featureId, IControllerFactory& controllerFactory,
                                           std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter,
                                           std::shared_ptr<IStarTournamentCloudRequestFactory> cloudRequestFactory, std::shared_ptr<IFiberRunner> fiberRunner)
    : results(std::move(results)),
      featureId(std::move(featureId)),
      controllerFactory(controllerFactory),
      viewPresenter(std::move(viewPresenter)),
      cloudRequestFactory(std::move(cloudRequestFactory)),
      fiberRunner(std::move(fiberRunner)) {}

Fibers::Coroutine FinalLeaderboardFlow::Run() {
    // Copies: the flow object may go before the coroutine ends.
    return Show(results, featureId, controllerFactory.CreateLeaderboardViewController(viewPresenter), cloudRequestFactory, fiberRunner);
}

Fibers::Coroutine FinalLeaderboardFlow::Show(std::shared_ptr<IResults> results, std::string featureId,
                                             std::shared_ptr<ILeaderboardViewController> controller,
                                             std::shared_ptr<IStarTournamentCloudRequestFactory> requests, std::shared_ptr<IFiberRunner> runner) {
    // Sent off without waiting, so the leaderboard appears at once whatever the service answers.
    SendSilentPresent(*requests, *runner, featureId);
    controller->ShowView(results);
    co_yield controller->WaitForClose();
    // The view controller was given these results, so they are reset only after its view has
    // closed.
    results->Reset();
}

// ---- End flow

EndFlow::EndFlow(std::shared_ptr<IActivation> activation, IControllerFactory& controllerFactory, std::shared_ptr<IRewards> rewards,
                 std::shared_ptr<IResults> results, std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter,
                 std::shared_ptr<IStarTournamentCloudRequestFactory> cloudRequestFactory, std::shared_ptr<IFiberRunner> fiberRunner)
    : activation(std::move(activation)),
      controllerFactory(controllerFactory),
      rewards(std::move(rewards)),
      results(std::move(results)),
      viewPresenter(std::move(viewPresenter)),
      cloudRequestFactory(std::move(cloudRequestFactory)),
      fiberRunner(std::move(fiberRunner)) {}

// Judge works on copies and not on this object, so the flow may go early. The controller factory
// is the exception: it goes in as a plain pointer and must outlive the coroutine.
Fibers::Coroutine EndFlow::Run() { return Judge(activation, &controllerFactory, rewards, results, viewPresenter, cloudRequestFactory, fiberRunner); }

// Chooses between four endings. An active instance the player did not join is just deactivated. A
// rank with a prize starts the reward flow, whether the instance is active or older. Without a
// prize, the active instance shows the final leaderboard, and an older one is acknowledged
// silently and reset.
Fibers::Coroutine EndFlow::Judge(std::shared_ptr<IActivation> activation, IControllerFactory* controllers, std::shared_ptr<IRewards> rewards,
                                 std::shared_ptr<IResults> results, std::shared_ptr<OmbrelUI::IViewPresenter> presenter,
                                 std::shared_ptr<IStarTournamentCloudRequestFactory> requests, std::shared_ptr<IFiberRunner> runner) {
    // The results can be those of an earlier instance while another one is active, and the active
    // one must then be left alone.
    const bool current = results->FeatureId() == activation->GetFeatureInstanceId();
    if (current && !activation->GetParticipating()) {
        activation->Deactivate();
        co_return;
    }
    const std::int32_t rank = results->GetRankForCurrentPlayer();
    if (rewards->HasReward(rank)) {
        // The instance is not deactivated here: the reward flow does that once the claim is
        // settled, so a player who closes the view can still claim.
        co_yield controllers->CreateRewardFlow(results, presenter)->Run(current);
    } else if (current) {
        // Nothing is left to claim, so the instance ends before the leaderboard is shown and not
        // after it.
        activation->Deactivate();
        co_yield controllers->CreateFinalLeaderboardFlow(results, results->FeatureId(), presenter)->Run();
    } else {
        // Comes before the reset, as the feature id is read from the results.
        SendSilentPresent(*requests, *runner, results->FeatureId());
        results->Reset();
    }
}

}  // namespace VantrelModules::StarTournament
