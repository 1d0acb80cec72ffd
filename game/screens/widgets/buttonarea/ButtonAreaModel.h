// The button-area model: features register button templates by category, views push and pop
// areas, and each registration keeps one instance of its button in the newest area that takes it.
// RegisteredButtonPriorityListBuilder orders the registrations of a category by the
// "ButtonAreaCategoryConfig" section.
#pragma once

#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/screens/widgets/buttonarea/ButtonAreaCategory.h"
#include "game/screens/widgets/buttonarea/ButtonAreaComponents.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "runtime/config/configuration/IConfigurationRepository.h"

#include <functional>
#include <memory>
#include <vector>

namespace VantrelModules::GameCore::ButtonArea {

using ButtonCallback = std::function<void(ButtonAreaButton*)>;
using ClickCallback = std::function<void()>;

// One registration. The template must live for the run (a template asset does).
class RegisteredButton {
public:
    RegisteredButton(ButtonAreaButton& buttonTemplate, ButtonAreaCategory category, ButtonCallback created,
                     ButtonCallback destroyed, ClickCallback clicked);
    ~RegisteredButton();
    RegisteredButton(const RegisteredButton&) = delete;
    RegisteredButton& operator=(const RegisteredButton&) = delete;

    ButtonAreaButton* Template() const { return buttonTemplate; }
    const ButtonAreaCategory& Category() const { return category; }
    // The live instance; none while the button is in no area.
    ButtonAreaButton* Instance() const { return instance.Get(); }
    const std::vector<ButtonArea*>& Areas() const { return areas; }

    // Missing areas are never accepted; an instance area only takes its own template.
    bool Match(const ButtonArea* area) const;
    void PushArea(ButtonArea* area);
    // Nothing for an area this registration does not hold.
    void PopArea(ButtonArea* area);

    engine::EventView<ButtonAreaButton*> ButtonCreated() { return buttonCreated; }
    engine::EventView<ButtonAreaButton*> ButtonDestroyed() { return buttonDestroyed; }
    engine::EventView<ButtonAreaButton*, ButtonArea*> ButtonChangedArea() { return buttonChangedArea; }

    // The model's relays of the three events, kept with the registration they listen to.
    engine::Subscriptions relays;

private:
    struct HeldArea {
        ButtonArea* area;
        engine::Subscription destroyed;
    };
    // Takes the area out of the list without events; false when it was not there.
    bool Forget(ButtonArea* area);

    ButtonAreaButton* buttonTemplate;
    ButtonAreaCategory category;
    ButtonCallback created;
    ButtonCallback destroyed;
    ClickCallback clicked;
    engine::Ref<ButtonAreaButton> instance;
    engine::Subscription instanceClicked;
    std::vector<ButtonArea*> areas;
    std::vector<HeldArea> held;
    engine::Event<ButtonAreaButton*> buttonCreated;
    engine::Event<ButtonAreaButton*> buttonDestroyed;
    engine::Event<ButtonAreaButton*, ButtonArea*> buttonChangedArea;
};

using RegisteredButtons = std::vector<std::shared_ptr<RegisteredButton>>;

class RegisteredButtonPriorityListBuilder {
public:
    explicit RegisteredButtonPriorityListBuilder(
        std::shared_ptr<PuzzleGames::Configuration::IConfigGetter<ButtonAreaCategoryConfig>> configGetter);

    // The other categories' registrations first, then this category's: those the configured
    // "buttons" list names, id by id, then the rest, each group in its present order. An id listed
    // twice counts at its first mention, so no registration appears twice.
    RegisteredButtons GetPrioritizedRegisteredButtonsForCategory(const RegisteredButtons& list, const ButtonAreaCategory& category) const;
    // The None registrations first, then each category's, categories in order of first appearance.
    RegisteredButtons GetPrioritizedRegisteredButtonsForAllCategories(const RegisteredButtons& list) const;

private:
    std::shared_ptr<PuzzleGames::Configuration::IConfigGetter<ButtonAreaCategoryConfig>> configGetter;
};

class IButtonAreaModel {
public:
    virtual ~IButtonAreaModel() = default;
    // The template must live for the run; the callbacks may be empty.
    virtual void RegisterButton(ButtonAreaButton& buttonTemplate, ButtonCallback onCreated, ButtonCallback onDestroyed,
                                ClickCallback onClicked) = 0;
    virtual void RegisterButton(const ButtonAreaCategory& category, ButtonAreaButton& buttonTemplate, ButtonCallback onCreated,
                                ButtonCallback onDestroyed, ClickCallback onClicked) = 0;
    virtual void PrioritizeRegisteredButtonsInCategory(const ButtonAreaCategory& category) = 0;
    // Only the first registration of that template goes.
    virtual void UnregisterButton(const ButtonAreaButton& buttonTemplate) = 0;
    virtual void UnregisterButtons(const ButtonAreaCategory& category) = 0;
    virtual void PushArea(ButtonArea* buttonArea) = 0;
    virtual void PopArea(ButtonArea* buttonArea) = 0;
    virtual engine::EventView<ButtonAreaButton*> ButtonCreated() = 0;
    virtual engine::EventView<ButtonAreaButton*> ButtonDestroyed() = 0;
    virtual engine::EventView<ButtonAreaButton*, ButtonArea*> ButtonChangedArea() = 0;
};

// Lifetime: the configuration manager must outlive the model (both live for the run). An area
// that is destroyed while pushed leaves the model by itself. Main thread only.
class ButtonAreaModel final : public IButtonAreaModel {
public:
    explicit ButtonAreaModel(std::shared_ptr<PuzzleGames::Configuration::IConfigurationManager> configurationManager);
    ~ButtonAreaModel() override;
    ButtonAreaModel(const ButtonAreaModel&) = delete;
    ButtonAreaModel& operator=(const ButtonAreaModel&) = delete;

    void RegisterButton(ButtonAreaButton& buttonTemplate, ButtonCallback onCreated, ButtonCallback onDestroyed,
                        ClickCallback onClicked) override;
    void RegisterButton(const ButtonAreaCategory& category, ButtonAreaButton& buttonTemplate, ButtonCallback onCreated,
                        ButtonCallback onDestroyed, ClickCallback onClicked) override;
    void PrioritizeRegisteredButtonsInCategory(const ButtonAreaCategory& category) override;
    void PrioritizeRegisteredButtonsInAllCategories();
    void UnregisterButton(const ButtonAreaButton& buttonTemplate) override;
    void UnregisterButtons(const ButtonAreaCategory& category) override;
    void PushArea(ButtonArea* buttonArea) override;
    void PopArea(ButtonArea* buttonArea) override;
    engine::EventView<ButtonAreaButton*> ButtonCreated() override { return buttonCreated; }
    engine::EventView<ButtonAreaButton*> ButtonDestroyed() override { return buttonDestroyed; }
    engine::EventView<ButtonAreaButton*, ButtonArea*> ButtonChangedArea() override { return buttonChangedArea; }

    // The priority order.
    const RegisteredButtons& Registrations() const { return registeredButtons; }
    std::vector<ButtonArea*> PushedAreas() const;

private:
    struct PushedArea {
        ButtonArea* area;
        engine::Subscription destroyed;
    };
    void PopAllAreasFrom(RegisteredButton& registration);
    void Forget(ButtonArea* area);

    engine::Event<ButtonAreaButton*> buttonCreated;
    engine::Event<ButtonAreaButton*> buttonDestroyed;
    engine::Event<ButtonAreaButton*, ButtonArea*> buttonChangedArea;
    RegisteredButtons registeredButtons;
    std::vector<PushedArea> pushedAreas;
    RegisteredButtonPriorityListBuilder registeredButtonPriorityListBuilder;
    engine::Subscription configurationUpdated;
};

}  // namespace VantrelModules::GameCore::ButtonArea
