/*
 * Writes the registered colour to the skeleton on each update, so a changed value shows at the
 * next one.
 */
#include "game/audio/band/SkeletonColorer.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/presentation/effects/SkeletonAnimation.h"

namespace band {

void SkeletonColorer::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "color", &SkeletonColorer::color);
}

void SkeletonColorer::Awake() { skeleton = GetComponent<effects::SkeletonAnimation>(); }

void SkeletonColorer::Update() {
    // Repeats the lookup while the reference is empty, so an animation component missing at Awake
    // is still picked up.
    if (!skeleton) skeleton = GetComponent<effects::SkeletonAnimation>();
    effects::SkeletonAnimation* s = skeleton.Get();
    if (s && s->skeleton()) s->skeleton()->SetColor(color);
}

}  // namespace band
