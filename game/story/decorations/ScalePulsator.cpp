// The pulsing scale.
#include "game/story/decorations/ScalePulsator.h"

#include "engine/device/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "game/story/decorations/DecorationRandom.h"
#include "runtime/util/random/IRandom.h"

#include <cmath>

namespace story {

namespace {
// Drives a scale from a sine wave over elapsed time. Start records the resting scale and may shift
// the clock; Update then works from that recorded scale, not from the current one, so the pulses
// do not build on each other.
constexpr float kTwoPi = 2.0f * engine::Mathf::PI;
}

void ScalePulsator::Start() {
    originalScale = transform()->localScale();
    if (randomPhase) elapsed = DecorationRandom::Current().GetNextFloat() * kTwoPi;
}

void ScalePulsator::Update() {
    // Elapsed stands still while pulsing is off, so the wave resumes where it stopped.
    if (!pulsate) {
        transform()->SetLocalScale(originalScale);
        return;
    }
    // Read before elapsed advances: without a random phase the first frame has a sine of 0, which
    // at power 1 and influence 0.2 gives 1.1 times the resting scale.
    const float s = std::sin(elapsed * speed * kTwoPi);
    elapsed += engine::Time::deltaTime();
    // Shifts the sine from -1..1 to 0..1, which keeps the base of the power from being negative.
    const float c = std::pow(0.5f * s + 0.5f, power);
    transform()->SetLocalScale({(scaleInfluence.x * c + 1.0f) * originalScale.x, (scaleInfluence.y * c + 1.0f) * originalScale.y,
                                (scaleInfluence.z * c + 1.0f) * originalScale.z});
}

void ScalePulsator::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField<ScalePulsator>(className, "pulsate", &ScalePulsator::pulsate);
    registry.RegisterField<ScalePulsator>(className, "speed", &ScalePulsator::speed);
    registry.RegisterField<ScalePulsator>(className, "power", &ScalePulsator::power);
    registry.RegisterField<ScalePulsator>(className, "randomPhase", &ScalePulsator::randomPhase);
    registry.RegisterField<ScalePulsator>(className, "scaleInfluence", &ScalePulsator::scaleInfluence);
}

}  // namespace story
