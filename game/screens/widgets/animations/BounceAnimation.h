// An idle bounce along an axis, set up in templates by artists; it moves only its own object.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"

#include <string_view>

namespace engine {
class ComponentRegistry;
}

namespace widgets {

class BounceAnimation : public engine::Behaviour {
public:
    // Named apart from the story map's decoration of the same class name, which behaves otherwise,
    // so that one engine can hold both.
    static constexpr std::string_view ClassName = "Widgets.BounceAnimation";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    bool phasePerPos = false;      // add world x + y to the phase, so neighbours bounce out of step
    bool randomPhase = false;      // start at a random point of the bounce
    bool inheritLocalPos = true;   // take the rest position from the local position on the first frame
    float delay = 0.0f;            // seconds to wait before bouncing
    float bouncesLeft = 2.0f;      // counts down (fractional)
    bool endless = true;
    engine::Vector3 axis{0.0f, 1.0f, 0.0f};  // direction and height of one bounce, rotated with the object
    float frequency = 1.0f;        // bounces per second
    float bias = 1.0f;             // exponent shaping the bounce curve
    float phase = 0.0f;            // carried for the templates, not read
    engine::Vector3 orgPos{};      // rest position

protected:
    void Start() override;
    void Update() override;
};

}  // namespace widgets
