// An idle scale pulse about the object's rest scale, which comes back when it is disabled.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"

#include <string_view>

namespace engine {
class ComponentRegistry;
}

namespace widgets {

enum class TimeDomain {
    TimeSinceEnabled = 0,      // the component's own running time (kept across re-enabling)
    TimeSinceLevelLoaded = 1,  // the engine's time since the scene was loaded
};

class ScalePulsator : public engine::Behaviour {
public:
    // Named apart from the story map's decoration of the same class name, which behaves otherwise,
    // so that one engine can hold both.
    static constexpr std::string_view ClassName = "Widgets.ScalePulsator";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    TimeDomain timeDomain = TimeDomain::TimeSinceEnabled;
    float power = 1.0f;
    bool randomPhase = false;
    float speed = 1.0f;  // pulses per second
    // How much each axis grows at the top of a pulse, as a fraction of the rest scale.
    engine::Vector3 scaleInfluence{0.2f, 0.2f, 0.0f};
    float elapsed = 0.0f;  // all the time the component has run; not reset on enabling
    float randomPhaseInSeconds = 0.0f;
    engine::Vector3 originalScale{1.0f, 1.0f, 1.0f};  // the rest scale, taken when enabled

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

}  // namespace widgets
