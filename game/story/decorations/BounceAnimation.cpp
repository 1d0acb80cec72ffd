// The bounce.
#include "game/story/decorations/BounceAnimation.h"

#include "engine/device/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "game/story/decorations/DecorationRandom.h"
#include "runtime/util/random/IRandom.h"

#include <cmath>

namespace story {

void BounceAnimation::Start() {
    // Must be read before the first Update, which overwrites the local position with orgPos plus
    // the hop.
    if (inheritLocalPos) orgPos = transform()->localPosition();
    // The draw also lengthens a finite run: 2 bounces and a draw of 0.25 leave 2.25, starting at
    // half height when bias is 1.
    if (randomPhase) bouncesLeft += DecorationRandom::Current().GetNextFloat();
}

void BounceAnimation::Update() {
    if (frequency <= 0.0f) return;
    const float dt = engine::Time::deltaTime();
    // The frame that uses up the delay does not move the object, and any time beyond the delay is
    // dropped.
    if (delay > 0.0f) {
        delay -= dt;
        return;
    }
    if (bouncesLeft <= 0.0f && !endless) return;
    engine::Transform* t = transform();
    float c = 0.0f;
    if (phasePerPos) {
        const engine::Vector3 world = t->position();
        c = world.y + world.x;
    }
    // Without a position phase, whole values of bouncesLeft lie on the ground and halves at the
    // top. At 1.75 the base is 0.5, which a bias of 2 lowers to 0.25.
    const float h = std::pow(0.5f - 0.5f * std::cos(c + 2.0f * engine::Mathf::PI * bouncesLeft), bias);
    t->SetLocalPosition(orgPos + t->localRotation() * (axis * h));
    // When endless this runs on below zero, which the cosine takes without a break.
    bouncesLeft -= dt * frequency;
    // The last step rarely lands exactly on zero height, and later frames return early, so the
    // rest position is set here.
    if (bouncesLeft <= 0.0f && !endless) {
        t->SetLocalPosition(orgPos);
        bouncesLeft = 0.0f;
    }
}

void BounceAnimation::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField<BounceAnimation>(className, "phasePerPos", &BounceAnimation::phasePerPos);
    registry.RegisterField<BounceAnimation>(className, "randomPhase", &BounceAnimation::randomPhase);
    registry.RegisterField<BounceAnimation>(className, "inheritLocalPos", &BounceAnimation::inheritLocalPos);
    registry.RegisterField<BounceAnimation>(className, "delay", &BounceAnimation::delay);
    registry.RegisterField<BounceAnimation>(className, "bouncesLeft", &BounceAnimation::bouncesLeft);
    registry.RegisterField<BounceAnimation>(className, "endless", &BounceAnimation::endless);
    registry.RegisterField<BounceAnimation>(className, "axis", &BounceAnimation::axis);
    registry.RegisterField<BounceAnimation>(className, "frequency", &BounceAnimation::frequency);
    registry.RegisterField<BounceAnimation>(className, "bias", &BounceAnimation::bias);
    registry.RegisterField<BounceAnimation>(className, "orgPos", &BounceAnimation::orgPos);
}

}  // namespace story
