/*
 * Pulses an object's scale with a sine wave raised to a power. OnEnable records the rest scale
 * before Update begins to overwrite it, and OnDisable writes it back, so the next enabling records
 * the rest scale again and not one caught in mid-pulse.
 */
#include "game/screens/widgets/animations/ScalePulsator.h"

#include "engine/device/Time.h"
#include "engine/math/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace widgets {

void ScalePulsator::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "timeDomain", &ScalePulsator::timeDomain);
    registry.RegisterField(className, "power", &ScalePulsator::power);
    registry.RegisterField(className, "randomPhase", &ScalePulsator::randomPhase);
    registry.RegisterField(className, "speed", &ScalePulsator::speed);
    registry.RegisterField(className, "scaleInfluence", &ScalePulsator::scaleInfluence);
    registry.RegisterField(className, "elapsed", &ScalePulsator::elapsed);
    registry.RegisterField(className, "randomPhaseInSeconds", &ScalePulsator::randomPhaseInSeconds);
    registry.RegisterField(className, "originalScale", &ScalePulsator::originalScale);
}

void ScalePulsator::OnEnable() {
    originalScale = transform()->localScale();
    if (randomPhase) {
        // The engine's value may be 1; the phase is drawn from [0, 1), so 1 counts as 0.
        const float r = engine::Random::value();
        randomPhaseInSeconds = (r < 1.0f ? r : 0.0f) * 2.0f * engine::Mathf::PI;
    }
}

void ScalePulsator::OnDisable() { transform()->SetLocalScale(originalScale); }

void ScalePulsator::Update() {
    float t = 0.0f;
    if (timeDomain == TimeDomain::TimeSinceLevelLoaded) {
        // A clock shared by all instances: those with equal speed and phase pulse together,
        // whenever each was enabled.
        t = engine::Time::timeSinceLevelLoad();
    } else {
        t = elapsed;
        elapsed += engine::Time::deltaTime();
    }
    const float s = std::sin((t + randomPhaseInSeconds) * speed * 2.0f * engine::Mathf::PI);
    // The sine is moved from -1..1 into 0..1 so that a fractional power is valid. At speed 1 and
    // power 1 with no phase, t = 0 gives 0.5, t = 0.25 gives 1 and t = 0.75 gives 0; an influence
    // of 0.2 then makes the scale 1.1, 1.2 and 1.0 times the rest scale.
    const float p = std::pow(0.5f * s + 0.5f, power);
    transform()->SetLocalScale(engine::Vector3::Scale(engine::Vector3::one() + scaleInfluence * p, originalScale));
}

}  // namespace widgets
