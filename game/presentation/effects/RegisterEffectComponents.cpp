// The class-table entries of the effects library: factories and the fields templates may set.
#include "game/presentation/effects/RegisterEffectComponents.h"

#include "game/presentation/effects/GroupEffect.h"
#include "game/presentation/effects/SkeletonAnimation.h"
#include "game/presentation/effects/SpineColorizer.h"
#include "game/presentation/effects/Tinters.h"

#include "engine/rendering/ParticleSystem.h"
#include "engine/scene/ComponentRegistry.h"

namespace effects {

// Enters each class with one Describe call on the registry it is given and keeps no state of its
// own, so a second registry needs its own call. A component class added to this library needs a
// line here before templates can name it.
void RegisterEffectComponents(engine::ComponentRegistry& registry) {
    registry.Describe<TimedEffect>();
    registry.Describe<ParticleEffect>();
    registry.Describe<GroupEffect>();
    registry.Describe<engine::ParticleSystem>();
    registry.Describe<SkeletonAnimation>();
    registry.Describe<SpineColorizer>();
    registry.Describe<SpineColorPulsator>();
    registry.Describe<UIResourceQuadTinter>();
    registry.Describe<UISpriteTinter>();
    registry.Describe<UISpineTinter>();
}

}  // namespace effects
