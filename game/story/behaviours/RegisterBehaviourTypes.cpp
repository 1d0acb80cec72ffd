/*
 * Enters the skeleton-driven and effect behaviours into a component registry in one call that can
 * be repeated.
 */
#include "game/story/behaviours/RegisterBehaviourTypes.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/story/behaviours/BoneAlphaFollower.h"
#include "game/story/behaviours/EffectSpawner.h"
#include "game/story/behaviours/SpinePivotEnabler.h"
#include "game/story/behaviours/SpineTimelineAnimation.h"

namespace story {

void RegisterBehaviourComponents(engine::ComponentRegistry& registry) {
    // BoneAlphaFollower stands for the whole set: if the registry already has it, the other
    // classes are not added either.
    if (registry.Has(BoneAlphaFollower::ClassName)) return;
    registry.Describe<BoneAlphaFollower>();
    registry.Describe<SpinePivotEnabler>();
    registry.Describe<SpineTimelineAnimation>();
    registry.Describe<SkeletonAnimationDelay>();
    registry.Describe<EffectSpawner>();
}

}  // namespace story
