/*
 * Keeps a countdown label current while its component is enabled. The lifecycle callbacks start
 * and terminate the controller's fiber; each pass of the fiber asks GetTime for the text and hands
 * it to the component, which writes it to its label.
 */
#include "game/progression/liveops/hardlevels/HardLevelsTimer.h"

#include <cmath>
#include <limits>

#include "engine/scene/ComponentRegistry.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "services/localisation/L.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace VantrelModules::HardLevels {

using Localization::L;

void HardLevelsTimer::Describe(engine::ComponentRegistry& registry) { registry.Describe<HardLevelsTimer>(); }

void HardLevelsTimer::Awake() {
    // Looked up before the base class's Awake runs, so whatever that sets off finds the label in
    // place.
    widgets::template_parts::FillIn(timerLabel, widgets::template_parts::ChildComponent<OmbrelUI::UILabel>(*this, "TimerLabel"));
    LifecycleBroadcaster::Awake();
}

void HardLevelsTimer::SetTimeLeft(const std::string& timeLeft) {
    // With no label to write to, the text is dropped silently.
    if (OmbrelUI::UILabel* label = timerLabel.Get()) label->SetText(timeLeft);
}

HardLevelsTimerController::HardLevelsTimerController(std::shared_ptr<IHardLevelsActivation> activation,
                                                     std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgression)
    : ComponentLifecycleHandler(widgets::InitializationTiming::EnableDisable),
      activation(std::move(activation)),
      mainProgression(std::move(mainProgression)),
      timerUpdateFiber(Fibers::FiberBucket::Update) {}

// The fiber works through a raw pointer to this controller, so it has to stop before the members
// are destroyed.
HardLevelsTimerController::~HardLevelsTimerController() { timerUpdateFiber.Terminate(); }

void HardLevelsTimerController::InitializeComponent(HardLevelsTimer* component) {
    // Set before the fiber starts, so its first pass already has a component to write to.
    timer = component;
    timerUpdateFiber.Start(UpdateLoop(this));
}

void HardLevelsTimerController::TeardownComponent(HardLevelsTimer*) { timerUpdateFiber.Terminate(); }

Fibers::Coroutine HardLevelsTimerController::UpdateLoop(HardLevelsTimerController* self) {
    // The controller terminates this fiber before it goes.
    while (true) {
        // Writes first and waits afterwards, so the text does not lag a second behind the start.
        // The reference is read again on each pass because the component may have gone during the
        // wait.
        if (HardLevelsTimer* live = self->timer.Get()) live->SetTimeLeft(self->GetTime());
        co_yield Fibers::Wait(1.0f);
    }
}

std::string HardLevelsTimerController::GetTime() {
    const HardLevelsExpiry expiry = activation->GetExpirationDateForHardLevels(mainProgression->GetFarthestUnlockedLevelProxy());
    // No end: no countdown to show, and no span to compute.
    if (!expiry.HasEnd()) return std::string();
    // Whole seconds, cut toward zero: 90.7 becomes 90, and 0.9 becomes 0, which counts as ended
    // below. A date in the past gives a negative number and ends there too.
    const double seconds = std::trunc((*expiry.date - runtime::util::DateTime::UtcNow()).TotalSeconds());
    const std::string ended = L::Get(EndedText);
    if (seconds < 1) return ended;
    // A far date still fits the label's int.
    const int secondsLeft = seconds >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(seconds);
    return L::FormatSecondsAsColumnSeparated(secondsLeft, ended, Localization::TimeFormatOptions::DetailedDaysFormatting);
}

}  // namespace VantrelModules::HardLevels
