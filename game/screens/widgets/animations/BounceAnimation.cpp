/*
 * Moves an object out along an axis and back to its rest position on a cosine curve. Start settles
 * the rest position and may shift the phase; Update waits out the delay, places the object and
 * counts bouncesLeft down. That one number is both the bounces still to go and the phase of the
 * curve.
 */
#include "game/screens/widgets/animations/BounceAnimation.h"

#include "engine/device/Time.h"
#include "engine/math/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace widgets {

void BounceAnimation::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "phasePerPos", &BounceAnimation::phasePerPos);
    registry.RegisterField(className, "randomPhase", &BounceAnimation::randomPhase);
    registry.RegisterField(className, "inheritLocalPos", &BounceAnimation::inheritLocalPos);
    registry.RegisterField(className, "delay", &BounceAnimation::delay);
    registry.RegisterField(className, "bouncesLeft", &BounceAnimation::bouncesLeft);
    registry.RegisterField(className, "endless", &BounceAnimation::endless);
    registry.RegisterField(className, "axis", &BounceAnimation::axis);
    registry.RegisterField(className, "frequency", &BounceAnimation::frequency);
    registry.RegisterField(className, "bias", &BounceAnimation::bias);
    registry.RegisterField(className, "phase", &BounceAnimation::phase);
    registry.RegisterField(className, "orgPos", &BounceAnimation::orgPos);
}

void BounceAnimation::Start() {
    if (inheritLocalPos) orgPos = transform()->localPosition();
    if (randomPhase) {
        // The engine's value may be 1; the phase is drawn from [0, 1), so 1 counts as 0.
        const float r = engine::Random::value();
        // The random part lengthens the run as well: 2 bounces plus 0.25 start at half height and
        // last 2.25 bounces.
        bouncesLeft += r < 1.0f ? r : 0.0f;
    }
}

void BounceAnimation::Update() {
    // This test comes first, so the delay does not run down either while the frequency is zero or
    // less.
    if (frequency <= 0.0f) return;
    if (delay > 0.0f) {
        delay -= engine::Time::deltaTime();
        return;
    }
    if (bouncesLeft <= 0.0f && !endless) return;
    engine::Transform* t = transform();
    float offset = 0.0f;
    if (phasePerPos) {
        const engine::Vector3 world = t->position();
        offset = world.x + world.y;
    }
    // With bias 1 and no offset, bouncesLeft 2.0 gives height 0, 1.75 gives 0.5 and 1.5 gives the
    // full 1. The base stays within 0..1, so a fractional bias is valid. An endless bounce runs
    // into negative counts, where the cosine simply repeats.
    const float h = std::pow(0.5f - 0.5f * std::cos(offset + 2.0f * engine::Mathf::PI * bouncesLeft), bias);
    t->SetLocalPosition(orgPos + (t->localRotation() * axis) * h);
    bouncesLeft -= engine::Time::deltaTime() * frequency;
    if (bouncesLeft <= 0.0f && !endless) {
        // The last frame seldom lands on a whole bounce, so the rest position is set exactly.
        t->SetLocalPosition(orgPos);
        bouncesLeft = 0.0f;
    }
}

}  // namespace widgets
