// The class-table entries of the effects library: factories and the fields templates may set.
#include "game/presentation/effects/RegisterEffectComponents.h"

#include "game/presentation/effects/GroupEffect.h"
#include "game/presentation/effects/SkeletonAnimation.h"
#include "game/presentation/effects/SpineColorizer.h"
#include "game/presentation/effects/Tinters.h"

#include "engine/rendering/ParticleSystem.h"
#include "engine/scene/ComponentRegistry.h"

namespace effects {

namespace {

template <class T>
void RegisterEffect(engine::ComponentRegistry& registry, const char* name) {
    registry.Register<T>(name);
    registry.RegisterField(name, "PrewarmAmount", [](engine::Component& target, const engine::AssetValue& value) {
        auto* effect = dynamic_cast<SpawnedEffect*>(&target);
        auto amount = engine::FieldValueAs<int>(value);
        if (!effect || !amount || *amount < 0) return false;
        effect->PrewarmAmount = *amount;
        return true;
    });
}

}  // namespace

void RegisterEffectComponents(engine::ComponentRegistry& registry) {
    RegisterEffect<TimedEffect>(registry, "TimedEffect");
    registry.RegisterField<TimedEffect>("TimedEffect", "duration", &TimedEffect::duration);

    RegisterEffect<ParticleEffect>(registry, "ParticleEffect");

    RegisterEffect<GroupEffect>(registry, "GroupEffect");
    registry.RegisterField("GroupEffect", "subEffects", [](engine::Component& target, const engine::AssetValue& value) {
        auto* group = dynamic_cast<GroupEffect*>(&target);
        auto* list = value.AsArray();
        if (!group || !list) return false;
        std::vector<std::string> paths;
        for (auto& item : *list) {
            if (!item.AsString()) return false;
            paths.push_back(*item.AsString());
        }
        group->subEffectPaths = std::move(paths);
        return true;
    });

    using engine::ParticleSystem;
    registry.Register<ParticleSystem>("ParticleSystem");
    registry.RegisterField<ParticleSystem>("ParticleSystem", "duration", &ParticleSystem::duration);
    registry.RegisterField<ParticleSystem>("ParticleSystem", "startDelay", &ParticleSystem::startDelay);
    registry.RegisterField<ParticleSystem>("ParticleSystem", "startLifetime", &ParticleSystem::startLifetime);
    registry.RegisterField<ParticleSystem>("ParticleSystem", "loop", &ParticleSystem::loop);
    registry.RegisterField<ParticleSystem>("ParticleSystem", "playOnAwake", &ParticleSystem::playOnAwake);
    registry.RegisterField<ParticleSystem>("ParticleSystem", "startColor", &ParticleSystem::startColor);

    registry.Register<SkeletonAnimation>("SkeletonAnimation");
    registry.RegisterField<engine::SkeletonRenderer>("SkeletonAnimation", "skeletonDataAsset", &engine::SkeletonRenderer::skeletonDataAsset);
    registry.RegisterField<engine::SkeletonRenderer>("SkeletonAnimation", "initialSkinName", &engine::SkeletonRenderer::initialSkinName);
    registry.RegisterField<SkeletonAnimation>("SkeletonAnimation", "_animationName", &SkeletonAnimation::_animationName);
    registry.RegisterField<SkeletonAnimation>("SkeletonAnimation", "loop", &SkeletonAnimation::loop);
    registry.RegisterField<SkeletonAnimation>("SkeletonAnimation", "timeScale", &SkeletonAnimation::timeScale);
    registry.RegisterField<SkeletonAnimation>("SkeletonAnimation", "requiresUpdateOnEveryFrame",
                                              &SkeletonAnimation::requiresUpdateOnEveryFrame);
    registry.Register<SpineColorizer>("SpineColorizer");
    registry.RegisterField<SpineColorizer>("SpineColorizer", "color", &SpineColorizer::color);
    registry.Register<SpineColorPulsator>("SpineColorPulsator");
    registry.RegisterField<SpineColorPulsator>("SpineColorPulsator", "speed", &SpineColorPulsator::speed);
    registry.RegisterField<SpineColorPulsator>("SpineColorPulsator", "bias", &SpineColorPulsator::bias);
    registry.RegisterField<SpineColorPulsator>("SpineColorPulsator", "phase", &SpineColorPulsator::phase);
    registry.RegisterField<SpineColorPulsator>("SpineColorPulsator", "colorB", &SpineColorPulsator::colorB);
    registry.Register<UIResourceQuadTinter>("UIResourceQuadTinter");
    registry.Register<UISpineTinter>("UISpineTinter");
}

}  // namespace effects
