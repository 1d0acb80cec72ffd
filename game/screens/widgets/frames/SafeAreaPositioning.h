// Placement on screens whose safe area is smaller than the screen: SafeAreaPositioning moves an
// element clear of the top or bottom inset, ToggleBySafeArea picks between two pivots.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

#include <string_view>

namespace engine {
class ComponentRegistry;
}

namespace widgets {

class SafeAreaPositioning : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "SafeAreaPositioning";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    // Zero: move by the inset scaled to the element's height; otherwise move by this vector.
    engine::Vector2 addedSafeAreaPosition{0.0f, 0.0f};
    // Lowered clear of the top inset when set; raised clear of the bottom inset when cleared.
    bool topSafeArea = true;

    // Whether the engine's safe area differs from the screen in height, or else in width.
    static bool HasSafeArea();
    // Moves the element relative to where it is, so each call moves it again; nothing without a
    // safe area.
    void HandleSafeAreaPositioning();
};

// Runs the placement once, when it starts.
class SafeAreaPositioningAutoStartOnAndroid : public SafeAreaPositioning {
public:
    static constexpr std::string_view ClassName = "SafeAreaPositioningAutoStartOnAndroid";

protected:
    void Start() override { HandleSafeAreaPositioning(); }
};

// Always shows its no-safe-area pivot: the safe-area variant is never used.
class ToggleBySafeArea : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "ToggleBySafeArea";

    engine::Ref<engine::GameObject> hasSafeAreaPivot;
    engine::Ref<engine::GameObject> noSafeAreaPivot;
    engine::Vector3 pushVectorForSafeArea{};  // carried for the templates, not used

    static bool HasSafeArea() { return false; }

protected:
    void OnEnable() override;
};

}  // namespace widgets
