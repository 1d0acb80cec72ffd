// QuitConsequencesContainer: the area of a dialog that receives a consequence's display.
#pragma once

#include <string_view>

#include "engine/scene/Behaviour.h"
#include "game/progression/quit/IQuitConsequences.h"

namespace engine {
class ComponentRegistry;
}

namespace VantrelModules::PlayLevel {

// An engine component on the view's template, beside the area's UIElement.
class QuitConsequencesContainer : public engine::Behaviour, public IQuitConsequencesContainer {
public:
    static constexpr std::string_view ClassName = "QuitConsequencesContainer";
    static void Describe(engine::ComponentRegistry& registry);

    // Makes the display's element a child here at x 0, y 0 (its own z kept), puts it and all its
    // children on this object's layer, then sizes it to this object's element and lays it out.
    void AddConsequenceDisplay(IQuitConsequencesDisplay& display) override;
};

}  // namespace VantrelModules::PlayLevel
