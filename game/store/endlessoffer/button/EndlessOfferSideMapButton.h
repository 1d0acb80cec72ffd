// The endless offer's side button on the saga map: the level it waits for, when it shows, the
// countdown on its label, and the controller and provider the side-buttons area asks.
#pragma once

#include <any>
#include <memory>
#include <string>

#include "core/fibers/Fiber.h"
#include "engine/scene/Object.h"
#include "game/map/features/sidebuttons/SideMapButton.h"
#include "game/map/features/sidebuttons/SideMapButtonSystem.h"
#include "game/store/endlessoffer/model/EndlessOfferSystemBuilder.h"
#include "runtime/util/time/DateTime.h"

namespace OmbrelUI {
class UILabel;
}

namespace engine {
class ComponentRegistry;
}

namespace VantrelModules::EndlessOffer {

class IEndlessOfferVisibilityCondition {
public:
    virtual ~IEndlessOfferVisibilityCondition() = default;
    // An instance active, "Enabled", the requirements met, and at least one second left.
    virtual bool ShouldBeVisible() = 0;
};

class EndlessOfferVisibilityCondition final : public IEndlessOfferVisibilityCondition {
public:
    EndlessOfferVisibilityCondition(std::shared_ptr<IEndlessOfferProgressionRequirements> requirements,
                                    std::shared_ptr<IEndlessOfferActvation> activation);
    bool ShouldBeVisible() override;

private:
    std::shared_ptr<IEndlessOfferProgressionRequirements> requirements;
    std::shared_ptr<IEndlessOfferActvation> activation;
};

// The label's text for the whole seconds left: the column-separated form with detailed days,
// "Ended" at 0 or below.
std::string EndlessOfferTimerText(int secondsLeft);

// The button's countdown. Lifetime: its loop is a member fiber, stopped when the button is destroyed.
class EndlessOfferSideMapButton : public SideMapButtons::SideMapButton {
public:
    static constexpr std::string_view ClassName = "EndlessOfferSideMapButton";
    engine::Ref<OmbrelUI::UILabel> timerText;

    // True: counts down to `endsAtTime` (UTC), the label at once and then once per second, in a
    // new loop. False does nothing.
    void UpdateVisibility(bool visible, runtime::util::DateTime endsAtTime);
    // Stops the countdown.
    void Reset() { timer.Terminate(); }
    // What the label was last given, also without a label.
    const std::string& TimerText() const { return shownText; }
    bool IsCounting() const { return !timer.IsTerminated(); }
    // Its element's: the area stacks the next button below it.
    engine::Vector2 Size() const override { return ElementSize(); }

protected:
    void Destroy() override { Reset(); }

private:
    static Fibers::Coroutine CountDown(EndlessOfferSideMapButton* self);
    void UpdateLabel();
    runtime::util::DateTime endsAtTime;
    std::string shownText;
    Fibers::Fiber timer;
};

// Makes the "EndlessOfferButton" template's button.
// Port: filled by EndlessOfferButtonTemplate (the shipped template); stand-in:
// tests/game/store/endlessoffer/ButtonTests.cpp (a button on a bare object).
class IEndlessOfferButtonTemplates {
public:
    virtual ~IEndlessOfferButtonTemplates() = default;
    // Null when the template cannot be made.
    virtual EndlessOfferSideMapButton* CreateEndlessOfferButton() = 0;
};

class EndlessOfferSideMapButtonController final : public SideMapButtons::ISideMapButtonController {
public:
    EndlessOfferSideMapButtonController(EndlessOfferSideMapButton* button, std::shared_ptr<IEndlessOfferVisibilityCondition> condition,
                                        std::shared_ptr<IEndlessOfferControllerFactory> controllerFactory,
                                        std::shared_ptr<IEndlessOfferController> controller, std::shared_ptr<IEndlessOfferFeatureHandler> handler);
    // False hides the button (a running countdown keeps running); true restarts the countdown to
    // the instance's end.
    bool VisibilityChecker(const std::any& data) override;
    SideMapButtons::ISideMapButton* GetSideMapButtonInstance() override { return button; }
    // Opens the offer on the shared fiber pool, cooldown or not; nothing without an offer.
    void ButtonClicked();

private:
    EndlessOfferSideMapButton* button;
    std::shared_ptr<IEndlessOfferVisibilityCondition> condition;
    std::shared_ptr<IEndlessOfferControllerFactory> controllerFactory;
    std::shared_ptr<IEndlessOfferController> controller;
    std::shared_ptr<IEndlessOfferFeatureHandler> handler;
    engine::Subscription clicked;
};

class EndlessOfferSideMapButtonControllerProvider final : public SideMapButtons::ISideMapButtonControllerProvider {
public:
    struct Parts {
        std::shared_ptr<IEndlessOfferButtonTemplates> templates;
        std::shared_ptr<IEndlessOfferVisibilityCondition> condition;
        std::shared_ptr<IEndlessOfferControllerFactory> controllerFactory;
        std::shared_ptr<IEndlessOfferController> controller;
        std::shared_ptr<IEndlessOfferFeatureHandler> handler;
    };
    explicit EndlessOfferSideMapButtonControllerProvider(Parts parts);
    // One controller over a new button; none when the template cannot be made.
    std::vector<std::shared_ptr<SideMapButtons::ISideMapButtonController>> CreateButtonControllers() override;

private:
    Parts parts;
};

// The shipped "EndlessOffer/EndlessOfferButton" template's button, on the right; its "Timer"
// child is the label when the template names none.
class EndlessOfferButtonTemplate final : public IEndlessOfferButtonTemplates {
public:
    static constexpr std::string_view kTemplate = "EndlessOffer/EndlessOfferButton";
    EndlessOfferSideMapButton* CreateEndlessOfferButton() override;
};

// The button's class, for its template.
void RegisterEndlessOfferButton(engine::ComponentRegistry& registry);

// Registers the provider with the side-buttons registry.
void BuildEndlessOfferSideMapButton(SideMapButtons::ISideMapButtonControllerProviderRegistry& registry, const EndlessOfferSystem& system,
                                    std::shared_ptr<IEndlessOfferButtonTemplates> templates);

}  // namespace VantrelModules::EndlessOffer
