/*
 * Puts the season pass button at the side of the map, opens the main view when it is clicked and
 * plays the newly earned points into it. The build function at the end checks the services, then
 * registers a provider that creates the button with its controller, and a placement that animates
 * the points. The two meet through an event of the side buttons area: the placement picks up the
 * season pass controller when it is announced and holds it weakly. On each run the placement
 * compares the current points with the last ones it knew and sends a gain through the controller
 * to the button. Visibility is decided apart from this, when the controller is asked.
 */
#include "game/seasonpass/mapbutton/SeasonPassSideMapButton.h"

#include <functional>
#include <stdexcept>
#include <utility>

#include "core/fibers/FiberCtrl.h"
#include "core/fibers/FiberHelper.h"
#include "core/fibers/EnumeratorResult.h"
#include "engine/device/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/map/features/sidebuttons/TemplateSideMapButton.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "game/seasonpass/views/widgets/SeasonPassWidgets.h"
#include "runtime/util/time/DateHelper.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace VantrelModules::SeasonPass {

namespace parts = widgets::template_parts;

namespace {

// The handler gives a Unix timestamp; converting it in one place lets the visibility check compare
// it with UtcNow and the button receive the same end time.
runtime::util::DateTime EndTimeOf(ISeasonPassFeatureHandler& handler) {
    return runtime::util::DateHelper::GetDateTimeFromUnixTimestamp(handler.GetFeatureEndTime());
}

// Runs `apply` with the elapsed fraction from 0 to 1 over `duration` seconds, 1 included.
Fibers::Coroutine Over(float duration, std::function<void(float)> apply) {
    // The first call gets 0 and the last exactly 1, because the loop usually steps past the end.
    // With a duration of 0.5 and frames of 0.2 seconds, apply gets 0, 0.4, 0.8 and then 1. A
    // duration of zero or less skips the loop, so apply(1) runs without a yield.
    float elapsed = 0.0f;
    while (elapsed < duration) {
        apply(elapsed / duration);
        co_yield nullptr;
        elapsed += engine::Time::deltaTime();
    }
    apply(1.0f);
}

}  // namespace

// ---- Button

void SeasonPassSideMapButton::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    // Only the scale-in and the wait can be set from outside under these names; the flight uses
    // the constant kFlyDuration.
    registry.RegisterField(className, "animationDuration", &SeasonPassSideMapButton::animationDuration);
    registry.RegisterField(className, "waitDuration", &SeasonPassSideMapButton::waitDuration);
}

void SeasonPassSideMapButton::Awake() {
    SideMapButton::Awake();
    parts::FillIn(seasonPassMapButton, gameObject()->GetComponent<SeasonPassMapButton>());
    parts::FillIn(pointAnimationPivot, parts::Child(*this, "PointsAnimation"));
    parts::FillIn(pointsAmount, parts::ChildComponent<OmbrelUI::UILabel>(*this, "PointsAnimation/PointsAmount"));
    // Without this child the target stays unset, and AnimatePoints then shrinks the points where
    // they are instead of flying them.
    if (engine::GameObject* target = parts::Child(*this, "PointsTarget")) parts::FillIn(targetPosition, target->transform());
    // The points stay hidden until AnimatePoints switches them on, and it hides them again at its
    // end.
    if (pointAnimationPivot) pointAnimationPivot->SetActive(false);
}

void SeasonPassSideMapButton::UpdateVisibility(bool shouldBeVisible, runtime::util::DateTime endsAtTime) {
    if (SeasonPassMapButton* view = seasonPassMapButton.Get()) view->UpdateVisibility(shouldBeVisible, endsAtTime);
}

// Plays three steps one after another: the text grows in, waits, then flies to the target while
// shrinking. Each step is a coroutine of its own that is yielded, so the next is created only
// after the previous one has finished.
Fibers::Coroutine SeasonPassSideMapButton::AnimatePoints(int points) {
    // The counter and the text are updated before the pivot is looked up, so they record the
    // request even when there is nothing to animate. For 30 points the text is "x30".
    ++pointsAnimationsStarted;
    lastPointsText = "x" + std::to_string(points);
    parts::SetText(pointsAmount, lastPointsText);
    engine::GameObject* pivotObject = pointAnimationPivot.Get();
    if (!pivotObject) co_return;
    // A checked reference rather than a raw pointer: the animation lasts many frames and the map
    // object may be destroyed in between, so each step tests it again before use.
    const engine::Ref<engine::Transform> pivot(pivotObject->transform());
    // The resting scale, read before anything changes it. Both the growing and the shrinking
    // multiply this value, and it is put back at the end.
    const engine::Vector3 scale = pivot->localScale();
    pivotObject->SetActive(true);
    // A local copy, so that the step's lambda can capture the curve itself and need not reach back
    // into the button each frame.
    const engine::AnimationCurve curve = animationCurve;
    // Each step is named before it is yielded: this compiler destroys temporaries of a co_yield twice.
    Fibers::Coroutine scaleIn = Over(animationDuration, [pivot, scale, curve](float t) {
        if (!pivot) return;
        // Stretches the fraction over the curve's own length: for a curve 2 long, t = 0.5 reads it
        // at 1. An empty curve has no length, and the growth is then linear.
        const float factor = curve.Duration() > 0.0f ? curve.Evaluate(t * curve.Duration()) : t;
        pivot->SetLocalScale(scale * factor);
    });
    co_yield std::move(scaleIn);
    Fibers::Coroutine wait = Fibers::FiberHelper::Wait(waitDuration);
    co_yield std::move(wait);
    // The object may have gone during the growing or the wait, and the positions below are read
    // from it.
    if (!pivot) co_return;
    const engine::Vector3 from = pivot->position();
    // Read after the wait, so the flight aims at where the target is when it starts. Without a
    // target both ends are equal and only the scale changes.
    const engine::Vector3 to = targetPosition ? targetPosition->position() : from;
    Fibers::Coroutine fly = Over(kFlyDuration, [pivot, scale, from, to](float t) {
        if (!pivot) return;
        // Scale and position run on the same fraction: at t = 0.25 the points have three quarters
        // of their size and a quarter of the way behind them. At 1 they have no size and sit on
        // the target.
        pivot->SetLocalScale(scale * (1.0f - t));
        pivot->SetPosition(from + (to - from) * t);
    });
    co_yield std::move(fly);
    if (pivot) {
        // Hidden before scale and position are restored, otherwise the points would reappear at
        // full size at their starting place.
        pivot->gameObject()->SetActive(false);
        // Ready for the next flight.
        pivot->SetLocalScale(scale);
        pivot->SetPosition(from);
    }
}

void RegisterSeasonPassSideMapButtonComponents(engine::ComponentRegistry& registry) { registry.Describe<SeasonPassSideMapButton>(); }

// ---- Visibility

VisibilityCondition::VisibilityCondition(std::shared_ptr<ISeasonPassAssetFactory> assetFactory,
                                         std::shared_ptr<IProgressionRequirements> requirements,
                                         std::shared_ptr<ISeasonPassActivation> activation, std::shared_ptr<ISeasonPassProgression> progression,
                                         std::shared_ptr<ISeasonPassFeatureHandler> featureHandler,
                                         std::shared_ptr<ISeasonPassTutorialStatusQuerier> tutorialStatusQuerier)
    : assetFactory(std::move(assetFactory)),
      requirements(std::move(requirements)),
      activation(std::move(activation)),
      progression(std::move(progression)),
      featureHandler(std::move(featureHandler)),
      tutorialStatusQuerier(std::move(tutorialStatusQuerier)) {}

// All checks must pass. The season comes first, so that the end time and the record are asked for
// only while one is active and enabled.
bool VisibilityCondition::ShouldBeVisible() {
    if (!activation->HasActiveFeature() || !activation->FeatureEnabled()) return false;
    if (!assetFactory->AreAssetsReady()) return false;
    if (!requirements->AreRequirementsMet()) return false;
    // Strictly later than the end hides the button; at the very tick of the end it still shows.
    if (runtime::util::DateTime::UtcNow().Ticks() > EndTimeOf(*featureHandler).Ticks()) return false;
    // Having collected the first free reward counts in place of the tutorial, so a player who did
    // either one gets the button.
    if (!tutorialStatusQuerier->HasSeenTutorial() && !progression->HasCollectedFreeReward(1)) return false;
    const auto record = activation->GetInstanceCustomData();
    // The flag is set when the season's intro is marked as shown, so the button does not appear
    // ahead of the intro. A missing record hides it too.
    return record && record->HasSeenIntroView;
}

// ---- Controller

SideMapButtonController::SideMapButtonController(SeasonPassSideMapButton* button, std::shared_ptr<IVisibilityCondition> condition,
                                                 std::shared_ptr<ISeasonPassViewControllersFactory> viewControllersFactory,
                                                 std::shared_ptr<ISeasonPassFeatureHandler> featureHandler)
    : button(button),
      condition(std::move(condition)),
      viewControllersFactory(std::move(viewControllersFactory)),
      featureHandler(std::move(featureHandler)) {
    // The click handler captures the factory and not the controller, so a main view that is still
    // open does not depend on the controller that started it.
    const std::shared_ptr<ISeasonPassViewControllersFactory> factory = this->viewControllersFactory;
    if (button) clicked = button->Clicked().Subscribe([factory] { Fibers::FiberCtrl::Pool().Run(ShowMainView(factory)); });
}

// More than a query: each positive answer also reads the end time again and passes it to the
// button. A negative answer leaves the button's view as it was and only tells the caller.
bool SideMapButtonController::VisibilityChecker(const std::any&) {
    if (!condition->ShouldBeVisible()) return false;
    endTime = EndTimeOf(*featureHandler);
    // The button may be gone while the controller lives on; the answer then still follows the
    // condition alone.
    if (SeasonPassSideMapButton* live = button.Get()) live->UpdateVisibility(true, endTime);
    return true;
}

SideMapButtons::ISideMapButton* SideMapButtonController::GetSideMapButtonInstance() { return button.Get(); }

// Ends at once without a live button, so the waiting placement simply carries on.
Fibers::Coroutine SideMapButtonController::AnimatePoints(int points) {
    SeasonPassSideMapButton* live = button.Get();
    if (!live) co_return;
    Fibers::Coroutine animation = live->AnimatePoints(points);
    co_yield std::move(animation);
}

Fibers::Coroutine SideMapButtonController::ShowMainView(std::shared_ptr<ISeasonPassViewControllersFactory> factory) {
    const std::shared_ptr<ISeasonPassMainViewController> controller = factory->CreateMainViewController();
    // The factory may have no controller to give; the click then does nothing.
    if (!controller) co_return;
    // Whether a purchase was started is not read here.
    Fibers::EnumeratorResult<bool> initiatedPurchase;
    // The controller is a local of this coroutine, whose frame keeps it alive until the view has
    // finished.
    Fibers::Coroutine show = controller->ShowView(initiatedPurchase);
    co_yield std::move(show);
}

SideMapButtonControllerProvider::SideMapButtonControllerProvider(std::shared_ptr<IVisibilityCondition> condition,
                                                                 std::shared_ptr<ISeasonPassViewControllersFactory> viewControllersFactory,
                                                                 std::shared_ptr<ISeasonPassFeatureHandler> featureHandler)
    : condition(std::move(condition)), viewControllersFactory(std::move(viewControllersFactory)), featureHandler(std::move(featureHandler)) {}

std::vector<std::shared_ptr<SideMapButtons::ISideMapButtonController>> SideMapButtonControllerProvider::CreateButtonControllers() {
    SeasonPassSideMapButton* button = SideMapButtons::InstantiateSideMapButtonComponent<SeasonPassSideMapButton>(SeasonPassSideMapButton::TemplatePath);
    // No button means no controller: the caller gets an empty list rather than a controller
    // without a view.
    if (!button) return {};
    return {std::make_shared<SideMapButtonController>(button, condition, viewControllersFactory, featureHandler)};
}

// ---- Tokens placement

SeasonPassMapButtonTokensPlacement::SeasonPassMapButtonTokensPlacement(
    std::shared_ptr<ISeasonPassProgression> progression, std::shared_ptr<SideMapButtons::ISideButtonsAreaLifecycleHandler> sideButtonsArea,
    std::shared_ptr<ISeasonPassFeatureDataProvider> featureDataProvider, std::shared_ptr<ISeasonPassActivation> activation,
    std::shared_ptr<AccountModule::IAccount> account)
    : progression(std::move(progression)), featureDataProvider(std::move(featureDataProvider)), activation(std::move(activation)) {
    // Only notes the login. The next run that gets as far as comparing points consumes the flag,
    // and a logout before that withdraws it.
    subscriptions += account->LoggedIn().Subscribe([this] { didLogInRecently = true; });
    subscriptions += account->LoggedOut().Subscribe([this] { didLogInRecently = false; });
    subscriptions += sideButtonsArea->SideMapButtonControllerCreated().Subscribe(
        [this](const std::shared_ptr<SideMapButtons::ISideMapButtonController>& created) {
            // The event announces controllers of other features as well, and the cast filters
            // those out. If the button is created again, the newest controller replaces the
            // earlier one.
            if (auto ours = std::dynamic_pointer_cast<ISeasonPassSideMapButtonController>(created)) currentController = ours;
        });
    // Moves the baseline to the points held when the purchase is announced, so that points gained
    // up to then are not played as earned ones.
    subscriptions += this->progression->SeasonPassPurchased().Subscribe([this] { UpdateLastKnownPoints(); });
    // Points already held at construction are the starting baseline and are not animated. Read
    // through this->, as the parameter has been moved from.
    lastKnownPoints = this->progression->GetPoints();
}

void SeasonPassMapButtonTokensPlacement::UpdateLastKnownPoints() { lastKnownPoints = progression->GetPoints(); }

Fibers::Coroutine SeasonPassMapButtonTokensPlacement::Run(std::shared_ptr<placements::IPlacementViewMediator>) {
    // Locks the weak self and hands it over as a parameter, so the coroutine's frame owns the
    // placement while the animation runs.
    return RunOnce(self.lock());
}

Fibers::Coroutine SeasonPassMapButtonTokensPlacement::RunOnce(std::shared_ptr<SeasonPassMapButtonTokensPlacement> self) {
    if (!self) co_return;
    const std::shared_ptr<ISeasonPassSideMapButtonController> controller = self->currentController.lock();
    // The baseline is not touched here, so points earned while there is no button are still added
    // up for a later run.
    if (!controller || !self->activation->FeatureEnabled() || !self->activation->HasActiveFeature()) co_return;
    const auto metadata = self->featureDataProvider->GetSeasonPassMetadata();
    const std::int32_t points = self->progression->GetPoints();
    // At or above the last stage's points nothing is played. With a last stage at 500, 499 points
    // go on and 500 end here. This takes the last entry as the highest; the empty check protects
    // back().
    if (!metadata || metadata->Rewards.empty() || points >= metadata->Rewards.back().Points) co_return;
    if (self->didLogInRecently) {
        // Points that came with a login were not earned here.
        self->didLogInRecently = false;
        self->lastKnownPoints = points;
        co_return;
    }
    // With 120 known and 150 now, 30 are played, and a second run without new points finds 0 and
    // ends.
    const std::int32_t added = points - self->lastKnownPoints;
    // Stored before the animation starts, so the same points are not played twice if it is cut
    // short. It also follows a drop: going from 150 to 0 gives -150, plays nothing and counts from
    // 0 afterwards.
    self->lastKnownPoints = points;
    if (added <= 0) co_return;
    // The locked controller stays in the frame, so it lives until its animation has ended.
    Fibers::Coroutine animation = controller->AnimatePoints(added);
    co_yield std::move(animation);
}

std::shared_ptr<SeasonPassMapButtonTokensPlacement> MakeTokensPlacement(
    std::shared_ptr<ISeasonPassProgression> progression, std::shared_ptr<SideMapButtons::ISideButtonsAreaLifecycleHandler> sideButtonsArea,
    std::shared_ptr<ISeasonPassFeatureDataProvider> featureDataProvider, std::shared_ptr<ISeasonPassActivation> activation,
    std::shared_ptr<AccountModule::IAccount> account) {
    auto placement = std::make_shared<SeasonPassMapButtonTokensPlacement>(std::move(progression), std::move(sideButtonsArea),
                                                                          std::move(featureDataProvider), std::move(activation), std::move(account));
    // Can only be set once the shared pointer exists, hence after construction. A placement built
    // without this step would find its self empty and end each run immediately.
    placement->self = placement;
    return placement;
}

// ---- Building

SeasonPassForSideMapButtonSystem BuildSeasonPassForSideMapButton(const SeasonPassForSideMapButtonServices& s) {
    // All services are checked before anything is registered, so a failed build leaves both
    // registries unchanged. The classes built below dereference them without checks of their own.
    if (!s.providerRegistry) throw std::invalid_argument("the season pass side button needs the side map button provider registry");
    if (!s.activation) throw std::invalid_argument("the season pass side button needs the activation");
    if (!s.assetFactory) throw std::invalid_argument("the season pass side button needs the asset factory");
    if (!s.requirements) throw std::invalid_argument("the season pass side button needs the progression requirements");
    if (!s.viewControllersFactory) throw std::invalid_argument("the season pass side button needs the view controllers factory");
    if (!s.featureHandler) throw std::invalid_argument("the season pass side button needs the feature handler");
    if (!s.placementRunnableRegistry) throw std::invalid_argument("the season pass side button needs the placement runnable registry");
    if (!s.sideButtonsAreaLifecycleHandler) throw std::invalid_argument("the season pass side button needs the side buttons area handler");
    if (!s.progression) throw std::invalid_argument("the season pass side button needs the progression");
    if (!s.tutorialStatusQuerier) throw std::invalid_argument("the season pass side button needs the tutorial status querier");
    if (!s.featureDataProvider) throw std::invalid_argument("the season pass side button needs the feature data provider");
    if (!s.account) throw std::invalid_argument("the season pass side button needs the account");

    // One condition serves the provider and, through it, each controller it creates.
    auto condition = std::make_shared<VisibilityCondition>(s.assetFactory, s.requirements, s.activation, s.progression, s.featureHandler,
                                                           s.tutorialStatusQuerier);
    SeasonPassForSideMapButtonSystem system;
    system.ControllerProvider = std::make_shared<SideMapButtonControllerProvider>(condition, s.viewControllersFactory, s.featureHandler);
    s.providerRegistry->Register(system.ControllerProvider);
    auto placement = MakeTokensPlacement(s.progression, s.sideButtonsAreaLifecycleHandler, s.featureDataProvider, s.activation, s.account);
    // The placements configuration decides where it runs ("PreAnimateAvatar" in the shipped one).
    s.placementRunnableRegistry->RegisterRunnable(placement);
    // The caller gets shared pointers to the same provider and placement that were registered, not
    // separate ones.
    system.TokensPlacement = placement;
    return system;
}

}  // namespace VantrelModules::SeasonPass
