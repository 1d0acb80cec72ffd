// Switches a map decoration (a road piece, an animation) on once the player has come far enough.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"
#include "ui/toolkit/elements/templates/OverrideProperties.h"

#include <string>
#include <string_view>

namespace VantrelModules::PuzzleGame::MapStreaming {

// Template fields: "component" (the child path of the object whose first behaviour it switches;
// "" for its own object) and "enableAtDotIndex". "EnableAtDotIndex" is also an override property,
// so the element data sets it when the element spawns.
class MapProgressionEnabler : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "MapProgressionEnabler";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);
    static void DescribeProperties(OmbrelUI::OverridePropertyTable& table);

    engine::Ref<engine::Behaviour> component;

    int EnableAtDotIndex() const { return enableAtDotIndex; }
    // Stores the index and, while the application plays, switches the component.
    void SetEnableAtDotIndex(int value);
    // On (enabled, its object active) exactly when the farthest unlocked dot is at or past the index.
    void ToggleRoadAnimationComponent();

protected:
    void Awake() override;

private:
    int enableAtDotIndex = 0;
    std::string componentPath;
    bool componentPathGiven = false;
};

}  // namespace VantrelModules::PuzzleGame::MapStreaming
