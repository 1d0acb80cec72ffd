// The components of the button area: ButtonAreaButton at the root of a button template, the
// priority id a template may carry, and ButtonArea, the place in a view that holds buttons.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Messages.h"
#include "game/screens/widgets/buttonarea/ButtonAreaCategory.h"
#include "ui/toolkit/elements/templates/UIInstantiator.h"
#include "ui/toolkit/widgets/UIButton.h"

#include <any>
#include <string>
#include <string_view>

namespace engine {
class ComponentRegistry;
}

namespace VantrelModules::GameCore::ButtonArea {

class ButtonAreaButton : public engine::Behaviour, public engine::MessageReceiver {
public:
    static constexpr std::string_view ClassName = "ButtonAreaButton";
    static constexpr const char* kButtonClicked = "ButtonClicked";

    // Receives "ButtonClicked" from the toolkit button on the template.
    ButtonAreaButton();
    void ButtonClicked(const OmbrelUI::UIEvent& event);
    engine::EventView<> Clicked() { return clicked; }

private:
    engine::Event<> clicked;
};

// The id that "buttons" lists of the configuration name this button template by.
class ButtonAreaExternallyConfiguredPriority : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "ButtonAreaExternallyConfiguredPriority";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    std::string id;
};

// A nested-template host whose template, when set, makes it an instance area: it then takes only
// the registration of that very button template. Otherwise it takes the buttons of its category.
class ButtonArea : public OmbrelUI::UIInstantiator {
public:
    static constexpr std::string_view ClassName = "ButtonArea";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    ButtonAreaCategory Category;
    bool fitButtonSizeToArea = false;
    bool stayAtPosition = false;

    bool IsInstanceArea() const { return !GetTemplate().empty(); }
    // True when the button is the template this area names.
    bool TemplateMatch(const ButtonAreaButton* button) const;
    // Without an element on either side nothing happens. The button follows the area's corners;
    // an area without a valid size yet takes the button's size, otherwise the button takes the
    // area's.
    void FitButtonSizeToArea(ButtonAreaButton* button);
    // Nothing while the game runs: the registered buttons fill the area instead. Outside it (a
    // preview) the template instance is made as by any host.
    void CreateInstance() override;
    // Raised when the area's object is destroyed, after the host's own clean-up.
    engine::EventView<> Destroyed() { return destroyed; }

protected:
    void OnDestroy() override;

private:
    engine::Event<> destroyed;
};

// The template components of the button area, the stack-change animator among them.
void RegisterButtonAreaComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::GameCore::ButtonArea
