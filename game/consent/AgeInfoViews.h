// The age gate's two views and the repeat-press age button. The consent view accepts the terms (its
// close button quits the game); the age view also takes an age, from 0 to 100, and refuses one
// under the country's threshold with the game's message.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/fibers/Fiber.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Object.h"
#include "services/consent/agegate/AgeInfo.h"
#include "ui/toolkit/views/UIView.h"

namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class UILabel;
struct UIEvent;
}  // namespace OmbrelUI

namespace VantrelModules::AgeInfo {

// The first load parameter is the game's data provider (for the pages the buttons open). Its
// "ConfirmButton", "CloseButton", "InformationButton" and "PrivacyButton" children send "OnConfirm",
// "OnClose", "OnInformation" and "OnPrivacy" unless the template wired them otherwise.
class UserConsentView : public OmbrelUI::UIView {
public:
    static constexpr std::string_view ClassName = "UserConsentView";
    UserConsentView();

    virtual std::string GetViewName() const { return "UserConsentView"; }
    // Closes with the result 0.
    virtual void OnConfirm();
    // There is no going on without confirming: the game quits.
    void OnClose();
    void OnInformation();
    void OnPrivacy();

protected:
    void Awake() override;
    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;

private:
    std::shared_ptr<IDataProvider> provider;
};

// A behaviour on each of the age view's two buttons. A press steps at once, then, while held, again
// after 0.5 s and every 0.1 s; every 2 s of repeats the step grows (1, 2, 4, 6, …).
class AgeInfoIncrementButton final : public engine::Behaviour, public engine::MessageReceiver {
public:
    static constexpr std::string_view ClassName = "AgeInfoIncrementButton";
    static constexpr float kInitialWait = 0.5f;
    static constexpr float kRepeatInterval = 0.1f;
    static constexpr float kStepGrowthAfter = 2.0f;
    static constexpr std::int32_t kGrowth = 2;
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    AgeInfoIncrementButton();

    // Set in the template: true on the decrease button.
    bool IsNegative = false;
    engine::EventView<std::int32_t> OnValueIncrement() { return onValueIncrement; }
    // The press and release of the button on the same object.
    void OnPress(bool pressed);
    std::int32_t CurrentValue() const { return IsNegative ? -step : step; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static Fibers::Coroutine Repeat(AgeInfoIncrementButton* self);
    void Release();

    engine::Event<std::int32_t> onValueIncrement;
    bool pressed = false;
    float pressedTime = 0.0f;
    std::int32_t step = 1;
    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
    engine::Subscription foreground;
};

// The consent view with an age: "AgeLabel" shows the age, "IncrementButton" and "DecrementButton"
// carry the repeat-press behaviour. Confirming an age under the threshold keeps the view open.
class AgeInfoView final : public UserConsentView {
public:
    static constexpr std::string_view ClassName = "AgeInfoView";
    static constexpr std::int32_t kMaximumAge = 100;

    std::string GetViewName() const override { return "AgeInfoView"; }
    // Reads the threshold from the age gate's manager in the manager repository.
    void OnConfirm() override;
    void OnValueIncrement(std::int32_t step);
    std::int32_t SelectedAge() const { return selectedAge; }

    engine::Ref<OmbrelUI::UILabel> labelAge;
    engine::Ref<AgeInfoIncrementButton> buttonIncrement;
    engine::Ref<AgeInfoIncrementButton> buttonDecrement;

protected:
    void Awake() override;
    // A view taken again from the pool starts over: age 0, the template's text on the label.
    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;

private:
    void FillInParts();

    std::int32_t selectedAge = 0;
    std::optional<std::string> templateAgeText;
    engine::Subscription increments;
    engine::Subscription decrements;
};

void RegisterAgeInfoComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::AgeInfo
