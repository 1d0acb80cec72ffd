/*
 * Resolves a template path to a behaviour on Awake and switches that behaviour, with its object,
 * by comparing the farthest unlocked level index with a threshold. Setting the threshold through
 * the setter or the override property applies the switch at once while the application plays; the
 * template field just stores the number.
 */
#include "game/map/streaming/dots/MapProgressionEnabler.h"

#include "engine/device/Application.h"
#include "game/map/streaming/dots/MapDot.h"
#include "game/map/streaming/dots/MapDotServices.h"

namespace VantrelModules::PuzzleGame::MapStreaming {

void MapProgressionEnabler::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterSetter<MapProgressionEnabler, std::string>(className, "component", [](MapProgressionEnabler& e, const std::string& v) {
        e.componentPath = v;
        // An empty path is a valid value, so a separate flag records that the field was given.
        e.componentPathGiven = true;
    });
    registry.RegisterField(className, "enableAtDotIndex", &MapProgressionEnabler::enableAtDotIndex);
}

void MapProgressionEnabler::DescribeProperties(OmbrelUI::OverridePropertyTable& table) {
    table.Property<MapProgressionEnabler, std::int32_t>("EnableAtDotIndex", nullptr,
                                                        [](MapProgressionEnabler& e, std::int32_t v) { e.SetEnableAtDotIndex(v); });
}

void MapProgressionEnabler::Awake() {
    if (!componentPathGiven) return;
    engine::GameObject* target = ChildPaths::Find(*this, componentPath);
    if (!target) return;
    // Skips this behaviour itself, so that an enabler pointed at its own object does not switch
    // itself off.
    for (const auto& candidate : target->components())
        if (auto* behaviour = dynamic_cast<engine::Behaviour*>(candidate.get()); behaviour && behaviour != this) {
            component = behaviour;
            return;
        }
}

void MapProgressionEnabler::SetEnableAtDotIndex(int value) {
    enableAtDotIndex = value;
    if (engine::Application::isPlaying()) ToggleRoadAnimationComponent();
}

void MapProgressionEnabler::ToggleRoadAnimationComponent() {
    engine::Behaviour* target = component.Get();
    if (!target) return;
    const auto& progression = MapDotServices::Current().mainProgression;
    // Without a progression the index counts as 0, so a threshold of 0 or less still switches on.
    const int farthest = progression ? progression->GetFarthestUnlockedLevelIndex() : 0;
    const bool on = farthest >= enableAtDotIndex;
    target->SetEnabled(on);
    target->gameObject()->SetActive(on);
}

}  // namespace VantrelModules::PuzzleGame::MapStreaming
