/*
 * Puts the endless offer's button among the side map buttons, with a countdown, while the offer
 * can be had. BuildEndlessOfferSideMapButton registers a provider, which on request instantiates
 * the button from its template and wraps it in a controller. The controller's VisibilityChecker
 * asks the condition and, on a yes, gives the button its end time, which starts the label loop. A
 * click runs the offer's flow in the fiber pool.
 */
#include "game/store/endlessoffer/button/EndlessOfferSideMapButton.h"

#include "engine/scene/Transform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include <cmath>
#include <stdexcept>

#include "core/fibers/FiberCtrl.h"
#include "core/fibers/FiberHelper.h"
#include "runtime/util/time/DateHelper.h"
#include "services/localisation/L.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace VantrelModules::EndlessOffer {

EndlessOfferVisibilityCondition::EndlessOfferVisibilityCondition(std::shared_ptr<IEndlessOfferProgressionRequirements> requirements,
                                                                 std::shared_ptr<IEndlessOfferActvation> activation)
    : requirements(std::move(requirements)), activation(std::move(activation)) {
    // Tested through this->, since the parameter of the same name has been moved from and would be
    // null here.
    if (!this->requirements) throw std::invalid_argument("requirements");
    if (!this->activation) throw std::invalid_argument("activation");
}

bool EndlessOfferVisibilityCondition::ShouldBeVisible() {
    // Evaluated left to right and stopped at the first no, so the requirements and the time left
    // are only asked about for an active, enabled feature. At 0 seconds left the button is already
    // hidden.
    return activation->HasActiveFeature() && activation->FeatureEnabled() && requirements->AreRequirementsMet() && activation->GetSecondsLeft() >= 1;
}

std::string EndlessOfferTimerText(int secondsLeft) {
    using Localization::L;
    const std::string ended = L::Get("Ended");
    // Zero and negative times both give the ended text, so a countdown that runs past the end
    // never shows a negative time.
    if (secondsLeft <= 0) return ended;
    return L::FormatSecondsAsColumnSeparated(secondsLeft, ended, Localization::TimeFormatOptions::DetailedDaysFormatting);
}

void EndlessOfferSideMapButton::UpdateVisibility(bool visible, runtime::util::DateTime endsAt) {
    if (!visible) return;
    // Set before the loop starts, because its first step already reads it. The loop reads it anew
    // on each pass, so a later call with another end time shows up in the label.
    endsAtTime = endsAt;
    timer.Start(CountDown(this));
}

void EndlessOfferSideMapButton::UpdateLabel() {
    // Worked out from the clock each time rather than counted down, so waits that run long do not
    // add up to an error.
    const double seconds = (endsAtTime - runtime::util::DateTime::UtcNow()).TotalSeconds();
    // Rounded down: 59.9 seconds show as 59, and 0.4 becomes 0, so the ended text appears during
    // the last second.
    shownText = EndlessOfferTimerText(static_cast<int>(std::floor(seconds)));
    // shownText is kept up to date even when the button has no label.
    if (timerText) timerText->SetText(shownText);
}

Fibers::Coroutine EndlessOfferSideMapButton::CountDown(EndlessOfferSideMapButton* self) {
    // The button outlives the loop: destroying it stops the loop first.
    while (true) {
        // Updated before the first wait, so the label is right at once and not a second late. The
        // loop has no end of its own and goes on showing the ended text.
        self->UpdateLabel();
        Fibers::Coroutine wait = Fibers::FiberHelper::Wait(1.0f);
        co_yield std::move(wait);
    }
}

EndlessOfferSideMapButtonController::EndlessOfferSideMapButtonController(EndlessOfferSideMapButton* button,
                                                                         std::shared_ptr<IEndlessOfferVisibilityCondition> condition,
                                                                         std::shared_ptr<IEndlessOfferControllerFactory> controllerFactory,
                                                                         std::shared_ptr<IEndlessOfferController> controller,
                                                                         std::shared_ptr<IEndlessOfferFeatureHandler> handler)
    : button(button), condition(std::move(condition)), controllerFactory(std::move(controllerFactory)), controller(std::move(controller)),
      handler(std::move(handler)) {
    if (!this->button) throw std::invalid_argument("button");
    if (!this->condition) throw std::invalid_argument("condition");
    if (!this->controllerFactory) throw std::invalid_argument("controllerFactory");
    if (!this->controller) throw std::invalid_argument("controller");
    if (!this->handler) throw std::invalid_argument("handler");
    // Subscribed last, so a constructor that throws on a missing part leaves no handler behind.
    // The handler captures this and must not outlast the controller.
    clicked = this->button->Clicked().Subscribe([this] { ButtonClicked(); });
}

bool EndlessOfferSideMapButtonController::VisibilityChecker(const std::any&) {
    if (!condition->ShouldBeVisible()) return false;
    // A yes does more than answer: it also passes on the current end time and starts the
    // countdown. A no leaves the button untouched.
    button->UpdateVisibility(true, runtime::util::DateHelper::GetDateTimeFromUnixTimestamp(handler->GetFeatureEndTime()));
    return true;
}

void EndlessOfferSideMapButtonController::ButtonClicked() {
    auto offer = controller->GetEndlessOffer();
    // With no offer to show, a click does nothing.
    if (!offer) return;
    // The flow's routine holds what it uses; the view manager shows the screen.
    Fibers::FiberCtrl::Pool().Run(controllerFactory->CreateFlow()->Run(nullptr, std::move(offer)));
}

EndlessOfferSideMapButtonControllerProvider::EndlessOfferSideMapButtonControllerProvider(Parts parts) : parts(std::move(parts)) {
    // The other parts are checked by the controller's constructor, so a missing one throws when
    // the buttons are created, not here.
    if (!this->parts.templates) throw std::invalid_argument("templates");
}

std::vector<std::shared_ptr<SideMapButtons::ISideMapButtonController>> EndlessOfferSideMapButtonControllerProvider::CreateButtonControllers() {
    auto* button = parts.templates->CreateEndlessOfferButton();
    // A template that yields no button gives an empty list, so no controller is made with a null
    // button.
    if (!button) return {};
    return {std::make_shared<EndlessOfferSideMapButtonController>(button, parts.condition, parts.controllerFactory, parts.controller, parts.handler)};
}

void BuildEndlessOfferSideMapButton(SideMapButtons::ISideMapButtonControllerProviderRegistry& registry, const EndlessOfferSystem& system,
                                    std::shared_ptr<IEndlessOfferButtonTemplates> templates) {
    EndlessOfferSideMapButtonControllerProvider::Parts parts;
    parts.templates = std::move(templates);
    // The condition is built here from the system's parts and throws if either is missing; the
    // other parts are shared with the system as they are.
    parts.condition = std::make_shared<EndlessOfferVisibilityCondition>(system.progressionRequirements, system.activation);
    parts.controllerFactory = system.controllerFactory;
    parts.controller = system.controller;
    parts.handler = system.featureHandler;
    registry.Register(std::make_shared<EndlessOfferSideMapButtonControllerProvider>(std::move(parts)));
}

EndlessOfferSideMapButton* EndlessOfferButtonTemplate::CreateEndlessOfferButton() {
    engine::Engine& engine = engine::Engine::Current();
    engine::GameObject* instance = engine.Instantiate(kTemplate);
    if (!instance) return nullptr;
    auto* button = instance->GetComponent<EndlessOfferSideMapButton>();
    if (!button) {
        // The instance is of no use without its button component, so it is removed again and does
        // not stay in the scene.
        engine.DestroyImmediate(instance);
        return nullptr;
    }
    button->side = SideMapButtons::AreaSide::Right;
    // A label set in the template wins; otherwise the child "Timer" is searched. If neither exists
    // the button still works, and UpdateLabel skips the text.
    if (!button->timerText)
        if (engine::Transform* timer = instance->transform()->Find("Timer")) button->timerText = timer->gameObject()->GetComponent<OmbrelUI::UILabel>();
    return button;
}

void RegisterEndlessOfferButton(engine::ComponentRegistry& registry) {
    registry.Register<EndlessOfferSideMapButton>(std::string(EndlessOfferSideMapButton::ClassName));
}

}  // namespace VantrelModules::EndlessOffer
