/*
 * Shows the season's state in the saga map: progress towards the next stage, the time left, and
 * whether the season's tutorial is running. The scene components only display what they are given,
 * while the controllers read the season's data and push it into a component once that component is
 * handed to them. Points pass through the stage thresholds to the bar, and a tap travels back as a
 * message to the controller, which opens the points info view. Timers share one loop and one end
 * time. The tutorial querier is shared by the listener controller and the provider added to the
 * play-level registry. The build function checks its required services first and then wires these
 * pieces together.
 */
#include "game/seasonpass/mapbutton/SeasonPassVisuals.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "core/fibers/FiberHelper.h"
#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "engine/device/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/screens/tutorials/TutorialPersistence.h"
#include "game/screens/tutorials/TutorialRunner.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "runtime/util/time/DateHelper.h"
#include "runtime/util/time/TimeSpan.h"
#include "services/localisation/L.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/widgets/UIFillModifier.h"

namespace VantrelModules::SeasonPass {

using Localization::L;
namespace parts = widgets::template_parts;

namespace {

std::string BarText(int current, int target) { return std::to_string(current) + "/" + std::to_string(target); }

// A component on the owner's own object wins over the named child, so a template may put the label
// directly on the object or below it.
template <class T>
T* OwnOrChild(const engine::Component& owner, std::string_view child) {
    if (T* own = owner.gameObject()->GetComponent<T>()) return own;
    return parts::ChildComponent<T>(owner, child);
}

}  // namespace

// ---- Progression bar

SeasonPassProgressionBar::SeasonPassProgressionBar() {
    // The message name must match the one bound to the button in Awake, or taps never reach the
    // handler.
    OnMessage<OmbrelUI::UIEvent>("ProgressBarClicked", [this](const OmbrelUI::UIEvent&) { ProgressBarClicked(); });
}

void SeasonPassProgressionBar::Awake() {
    parts::FillIn(progressBarText, parts::ChildComponent<OmbrelUI::UILabel>(*this, "ProgressBarText"));
    parts::FillIn(progressBarFiller, parts::ChildComponent<OmbrelUI::UIFillModifier>(*this, "ProgressBarFiller"));
    parts::Bind(gameObject()->GetComponent<OmbrelUI::UIButton>(), gameObject(), "ProgressBarClicked");
}

// Both values are relative to the current stage, not season totals. The final text and fill are
// written before the animation starts, so the bar already holds the right result without depending
// on the fiber's progress.
void SeasonPassProgressionBar::UpdateProgressBar(int currentPoints, int targetPoints) {
    parts::SetText(progressBarText, BarText(currentPoints, targetPoints));
    // A zero target counts as full, which also avoids dividing by zero. With 30 of 120 points the
    // fill is 0.25.
    const float fill = targetPoints != 0 ? static_cast<float>(currentPoints) / static_cast<float>(targetPoints) : 1.0f;
    if (progressBarFiller) progressBarFiller->SetFillAmount(fill);
    // An animation still under way would keep writing its old numbers over the new ones.
    fiber.Terminate();
    fiber.Start(Animate(engine::Ref<SeasonPassProgressionBar>(this), currentPoints, targetPoints, fill));
}

void SeasonPassProgressionBar::MarkAsCompleted() {
    // Stopping the fiber comes first, as a running animation would replace the completed text and
    // the full bar on its next step.
    fiber.Terminate();
    parts::SetText(progressBarText, L::Get("Completed"));
    if (progressBarFiller) progressBarFiller->SetFillAmount(1.0f);
}

// Counts up from zero to the given values. For 30 of 120 points with a fill of 0.25, the halfway
// step shows "15/120" and a fill of 0.125; the cast drops fractions, so the label moves in whole
// points.
Fibers::Coroutine SeasonPassProgressionBar::Animate(engine::Ref<SeasonPassProgressionBar> self, int current, int target, float fill) {
    // The label and the fill run together, so one loop drives both.
    float elapsed = 0.0f;
    while (true) {
        // The bar is looked up again after each yield, because its object may have been destroyed
        // in the meantime.
        SeasonPassProgressionBar* bar = self.Get();
        if (!bar) co_return;
        const float t = std::min(elapsed / kAnimationDuration, 1.0f);
        parts::SetText(bar->progressBarText, BarText(static_cast<int>(t * static_cast<float>(current)), target));
        if (bar->progressBarFiller) bar->progressBarFiller->SetFillAmount(t * fill);
        // The end is tested after drawing, so the last step still writes the full values; the
        // clamp on t keeps a long frame from overshooting them.
        if (t >= 1.0f) co_return;
        co_yield nullptr;
        elapsed += engine::Time::deltaTime();
    }
}

SeasonPassProgressionBarController::SeasonPassProgressionBarController(std::shared_ptr<ISeasonPassProgression> progression,
                                                                       std::shared_ptr<ISeasonPassFeatureDataProvider> featureDataProvider,
                                                                       std::shared_ptr<ISeasonPassViewControllersFactory> viewControllersFactory)
    : ComponentLifecycleHandler(widgets::InitializationTiming::EnableDisable),
      progression(std::move(progression)),
      featureDataProvider(std::move(featureDataProvider)),
      viewControllersFactory(std::move(viewControllersFactory)) {}

// One bar is tracked at a time. A newer bar replaces the previous one, whose click subscription is
// dropped first.
void SeasonPassProgressionBarController::InitializeComponent(SeasonPassProgressionBar* component) {
    clicked.Unsubscribe();
    bar = component;
    clicked = component->ProgressionBarClicked().Subscribe([this] { OnProgressionBarClicked(); });
    UpdateProgressBar(*component);
}

void SeasonPassProgressionBarController::TeardownComponent(SeasonPassProgressionBar* component) {
    // A late teardown of a bar that was already replaced must not cut off its successor. If A is
    // initialized, then B, tearing down A changes nothing.
    if (bar.Get() != component) return;
    clicked.Unsubscribe();
    bar = nullptr;
}

// Turns total points into progress within the current stage. With thresholds 100, 250 and 500 and
// 180 points, the next threshold is 250 and the previous 100, so the bar shows "80/150". The
// stages must be sorted by ascending points, since the entry before the match is taken as the
// stage's start.
void SeasonPassProgressionBarController::UpdateProgressBar(SeasonPassProgressionBar& target) {
    const std::int32_t points = progression->GetPoints();
    const auto metadata = featureDataProvider->GetSeasonPassMetadata();
    const std::vector<SeasonPassRewardsConfig> none;
    const auto& stages = metadata ? metadata->Rewards : none;
    // The comparison is strict, so reaching a threshold exactly moves on to the next stage: 250
    // points in the same example give "0/250". Past the last threshold, or with no metadata or
    // stages, nothing matches and the bar is marked as completed.
    const auto next = std::find_if(stages.begin(), stages.end(), [points](const SeasonPassRewardsConfig& s) { return s.Points > points; });
    if (next == stages.end()) {
        target.MarkAsCompleted();
        return;
    }
    const std::int32_t previous = next == stages.begin() ? 0 : std::prev(next)->Points;
    target.UpdateProgressBar(points - previous, next->Points - previous);
}

void SeasonPassProgressionBarController::OnProgressionBarClicked() {
    // Another tap replaces the previous show instead of running a second one beside it.
    fiber.Terminate();
    fiber.Start(ShowPointsInfo(viewControllersFactory));
}

Fibers::Coroutine SeasonPassProgressionBarController::ShowPointsInfo(std::shared_ptr<ISeasonPassViewControllersFactory> factory) {
    // The local pointer keeps the view controller alive in the coroutine's frame until its show
    // has finished. A factory that returns none ends the coroutine quietly.
    const std::shared_ptr<ISeasonPassPointsInfoViewController> controller = factory->CreatePointsInfoViewController();
    if (!controller) co_return;
    Fibers::Coroutine show = controller->ShowView();
    co_yield std::move(show);
}

// ---- Timer

void SeasonPassTimer::Awake() { parts::FillIn(timerText, OwnOrChild<OmbrelUI::UILabel>(*this, "TimerText")); }

void SeasonPassTimer::UpdateTimerLabel(const std::string& timeText) {
    text = timeText;
    parts::SetText(timerText, timeText);
}

SeasonPassTimerController::SeasonPassTimerController(std::shared_ptr<ISeasonPassFeatureHandler> featureHandler)
    : ComponentLifecycleHandler(widgets::InitializationTiming::Created), featureHandler(std::move(featureHandler)) {}

std::string SeasonPassTimerController::TimeText(runtime::util::DateTime now, runtime::util::DateTime end) {
    // Integer division drops the fraction, so with less than a full second left the text already
    // reads as ended.
    const std::int64_t seconds = (end.Ticks() - now.Ticks()) / runtime::util::TimeSpan::TicksPerSecond;
    const std::string ended = L::Get(kEnded);
    if (seconds <= 0) return ended;
    // The clamp comes before the narrowing cast, so a very distant end time cannot overflow the
    // int.
    return L::FormatSecondsAsColumnSeparated(static_cast<int>(std::min<std::int64_t>(seconds, INT32_MAX)), ended,
                                             Localization::TimeFormatOptions::DetailedDaysFormatting);
}

// Every listed timer shares the one loop and end time. Initializing a listed timer again adds no
// duplicate; it refreshes the end time, which a running loop picks up on its next pass.
void SeasonPassTimerController::InitializeComponent(SeasonPassTimer* component) {
    const bool listed = std::any_of(timers.begin(), timers.end(), [component](const auto& t) { return t.Get() == component; });
    if (!listed) {
        timers.emplace_back(component);
        // The loop restarts so that the new timer shows the time at once.
        fiber.Terminate();
    }
    // The end time has to be set before the loop starts, because the loop reads it for its first
    // text.
    endTime = runtime::util::DateHelper::GetDateTimeFromUnixTimestamp(featureHandler->GetFeatureEndTime());
    if (fiber.IsTerminated()) fiber.Start(UpdateLoop(this));
}

void SeasonPassTimerController::TeardownComponent(SeasonPassTimer* component) {
    // References to destroyed timers are cleared along with the given one, so they cannot keep the
    // loop running once no live timer remains.
    std::erase_if(timers, [component](const auto& t) { return !t || t.Get() == component; });
    if (timers.empty()) fiber.Terminate();
}

// Runs until the fiber is terminated. It holds a plain pointer, so the controller must outlive the
// loop.
Fibers::Coroutine SeasonPassTimerController::UpdateLoop(SeasonPassTimerController* self) {
    while (true) {
        // The text is worked out from the clock on each pass rather than counted down, so late
        // wake-ups do not add up to a drift. One text serves all timers, which keeps them in step.
        const std::string text = TimeText(runtime::util::DateTime::UtcNow(), self->endTime);
        for (const auto& timer : self->timers)
            if (SeasonPassTimer* live = timer.Get()) live->UpdateTimerLabel(text);
        Fibers::Coroutine second = Fibers::FiberHelper::Wait(1.0f);
        co_yield std::move(second);
    }
}

// ---- Tutorial

SeasonPassTutorialStatusQuerier::SeasonPassTutorialStatusQuerier(std::shared_ptr<ViewTutorials::ITutorialDatabase> database,
                                                                 std::shared_ptr<ViewTutorials::ITutorialPersistence> persistence,
                                                                 std::shared_ptr<ViewTutorials::ITutorials> tutorials)
    : database(std::move(database)), persistence(std::move(persistence)), tutorials(std::move(tutorials)) {}

// Returns the first registered tutorial with the season's condition id, or null when there is
// none.
std::shared_ptr<ViewTutorials::TutorialDefinition> SeasonPassTutorialStatusQuerier::Definition() const {
    for (const auto& definition : database->RegisteredTutorials())
        if (definition && definition->tutorialConditionId == kSeasonPassTutorialConditionId) return definition;
    return nullptr;
}

bool SeasonPassTutorialStatusQuerier::HasSeenTutorial() {
    const auto definition = Definition();
    // A tutorial that is not registered counts as seen, so whatever waits for it is not held up
    // forever.
    return !definition || persistence->HasCompletedTutorial(definition->persistId);
}

bool SeasonPassTutorialStatusQuerier::IsRunningTutorial() {
    const auto running = tutorials->RunningTutorial();
    return running && running->tutorialConditionId == kSeasonPassTutorialConditionId;
}

SeasonPassForSagaTutorial::SeasonPassForSagaTutorial(std::shared_ptr<ISeasonPassActivation> activation,
                                                     std::shared_ptr<SeasonPassConfigGetter> config,
                                                     std::shared_ptr<ISeasonPassProgression> progression)
    : activation(std::move(activation)), config(std::move(config)), progression(std::move(progression)) {}

// The configuration is read only for an active, enabled season, and a missing section means no
// tutorial. Having collected stage 1's free reward also rules the tutorial out.
bool SeasonPassForSagaTutorial::CanRun() {
    if (!activation->HasActiveFeature() || !activation->FeatureEnabled()) return false;
    const auto section = config->Get();
    if (!section || !section->TutorialEnabled) return false;
    return !progression->HasCollectedFreeReward(1);
}

// Ties this condition to the same id constant the status querier searches for; the two must stay
// equal for the tutorial to be recognised.
void SeasonPassForSagaTutorial::Describe(core::reflection::Registry& registry) {
    registry.Class<SeasonPassForSagaTutorial>()
        .Attribute(ViewTutorials::TutorialConditionIdAttribute(std::string(kSeasonPassTutorialConditionId)));
}

SeasonPassTutorialListenerController::SeasonPassTutorialListenerController(std::shared_ptr<ISeasonPassTutorialStatusQuerier> querier)
    : ComponentLifecycleHandler(widgets::InitializationTiming::Created), querier(std::move(querier)) {}

void SeasonPassTutorialListenerController::InitializeComponent(SeasonPassTutorialListener* component) {
    component->IsRunningTutorial = false;
    fiber.Terminate();
    fiber.Start(Watch(this, engine::Ref<SeasonPassTutorialListener>(component)));
}

void SeasonPassTutorialListenerController::TeardownComponent(SeasonPassTutorialListener* component) {
    component->IsRunningTutorial = false;
    fiber.Terminate();
}

// Asks the querier on each fiber step and ends by itself once the listener has been destroyed.
Fibers::Coroutine SeasonPassTutorialListenerController::Watch(SeasonPassTutorialListenerController* self,
                                                              engine::Ref<SeasonPassTutorialListener> listener) {
    while (true) {
        SeasonPassTutorialListener* live = listener.Get();
        if (!live) co_return;
        const bool running = self->querier->IsRunningTutorial();
        if (running && !self->componentInitialized) {
            self->componentInitialized = true;
            live->IsRunningTutorial = true;
        } else if (!running && self->componentInitialized) {
            self->componentInitialized = false;
            live->IsRunningTutorial = false;
        }
        co_yield nullptr;
    }
}

// ---- Building

SeasonPassVisualsForSagaSystem BuildSeasonPassVisualsForSaga(const SeasonPassVisualsForSagaServices& s) {
    // All checks run before anything is registered, so a missing service throws without leaving a
    // half-built system in the registries.
    if (!s.progression) throw std::invalid_argument("the season pass visuals need the progression");
    if (!s.featureDataProvider) throw std::invalid_argument("the season pass visuals need the feature data provider");
    if (!s.viewControllersFactory) throw std::invalid_argument("the season pass visuals need the view controllers factory");
    if (!s.featureHandler) throw std::invalid_argument("the season pass visuals need the feature handler");
    if (!s.activation) throw std::invalid_argument("the season pass visuals need the activation");
    if (!s.playLevelContext) throw std::invalid_argument("the season pass visuals need the play-level context");
    if (!s.config) throw std::invalid_argument("the season pass visuals need the configuration");
    if (!s.tutorialConditionRegistry) throw std::invalid_argument("the season pass visuals need the tutorial condition registry");
    if (!s.tutorials) throw std::invalid_argument("the season pass visuals need the tutorials");
    if (!s.tutorialPersistence) throw std::invalid_argument("the season pass visuals need the tutorial persistence");

    SeasonPassVisualsForSagaSystem system;
    system.ProgressionBarController =
        std::make_shared<SeasonPassProgressionBarController>(s.progression, s.featureDataProvider, s.viewControllersFactory);
    system.TimerController = std::make_shared<SeasonPassTimerController>(s.featureHandler);
    s.tutorialConditionRegistry->AddCondition(std::make_shared<SeasonPassForSagaTutorial>(s.activation, s.config, s.progression));
    // The database is optional, which is why the checks above leave it out; a new one stands in
    // when none is given.
    auto database = s.tutorialDatabase ? s.tutorialDatabase : std::make_shared<ViewTutorials::TutorialDatabase>();
    system.TutorialStatusQuerier = std::make_shared<SeasonPassTutorialStatusQuerier>(database, s.tutorialPersistence, s.tutorials);
    system.TutorialListenerController = std::make_shared<SeasonPassTutorialListenerController>(system.TutorialStatusQuerier);
    system.PointsVeto = std::make_shared<TutorialPlayLevelContextProvider>(system.TutorialStatusQuerier, s.progression);
    // The registry and the returned system share this one provider. The controllers, by contrast,
    // are only returned, and connecting them to their components is left to the caller.
    s.playLevelContext->AddToRegistry(system.PointsVeto);
    return system;
}

void RegisterSeasonPassVisualsComponents(engine::ComponentRegistry& registry) {
    registry.Describe<SeasonPassProgressionBar>();
    registry.Describe<SeasonPassTimer>();
    registry.Describe<SeasonPassTutorialListener>();
}

}  // namespace VantrelModules::SeasonPass
