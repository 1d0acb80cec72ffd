// BounceAnimation: hops its object along an axis, a set number of times or for ever.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"

#include <string_view>

namespace engine {
class ComponentRegistry;
}

namespace story {

// Each frame (after `delay` has run out, and while bounces are left or `endless`): with
// c = world y + world x when phasePerPos (else 0), h = (0.5 − 0.5 cos(c + 2π × bouncesLeft)) ^ bias,
// the local position is orgPos + the local rotation applied to axis × h; then bouncesLeft falls by
// frame time × frequency. Not endless, it rests at orgPos once the bounces are used up.
class BounceAnimation : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "BounceAnimation";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    bool phasePerPos = false;
    // Adds a cosmetic draw in [0, 1] to bouncesLeft at start.
    bool randomPhase = false;
    // Takes orgPos from the local position at start.
    bool inheritLocalPos = true;
    float delay = 0.0f;  // seconds
    float bouncesLeft = 2.0f;
    bool endless = true;
    engine::Vector3 axis{0.0f, 1.0f, 0.0f};
    float frequency = 1.0f;  // bounces per second
    float bias = 1.0f;       // exponent of the hop's shape

    engine::Vector3 orgPos{0.0f, 0.0f, 0.0f};

protected:
    void Start() override;
    void Update() override;
};

}  // namespace story
