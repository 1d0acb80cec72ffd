// The class-table entries of the effects library: factories and the fields templates may set.
#include "game/presentation/effects/RegisterEffectComponents.h"

#include "game/presentation/effects/GroupEffect.h"

#include "engine/ComponentRegistry.h"
#include "engine/ParticleSystem.h"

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
}

}  // namespace effects
