// The generic effects: groups of sub-effects, particle bursts and plain timed effects.
#include "game/presentation/effects/GroupEffect.h"

#include "core/fibers/FiberHelper.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace effects {

// Supplies the routines that decide when an effect ends: a group with its last sub-effect, a
// particle effect after its longest system's time, a timed effect after a fixed wait. Templates
// can hand a group only path strings, through DescribeFields; its routine has ResolvePaths turn
// them into component handles before it starts anything. Handles already in the list are kept, so
// later runs do no second lookup.
void GroupEffect::ResolvePaths() {
    if (!subEffects.empty()) return;
    for (const std::string& path : subEffectPaths) {
        engine::Transform* node = path.empty() ? transform() : transform()->Find(path);
        if (!node) continue;
        // The path "" yields the root, whose components include this group; without the check the
        // group would start itself again and again.
        for (SpawnedEffect* effect : node->gameObject()->GetComponents<SpawnedEffect>())
            if (effect != this) subEffects.emplace_back(effect);
    }
}

Fibers::Coroutine GroupEffect::AnimationLogic(EffectParameters parameters) {
    ResolvePaths();
    std::vector<Fibers::Coroutine> waits;
    for (auto& sub : subEffects) {
        SpawnedEffect* effect = sub.Get();
        // A sub-effect destroyed since the lookup is passed over, and the rest still run.
        if (!effect) continue;
        effect->StartEffect(false, parameters);
        waits.push_back(effect->WaitUntilFinished());
    }
    // The sub-effects are all started by now, so this wait adds no delay between them.
    co_yield Fibers::FiberHelper::RunParallel(std::move(waits));
}

void ParticleEffect::Awake() {
    if (!particles) particles = engine::Ref<engine::ParticleSystem>(GetComponentInChildren<engine::ParticleSystem>(true));
}

float ParticleEffect::Duration() const {
    engine::ParticleSystem* root = particles.Get();
    // With no particle system the routine waits zero seconds.
    if (!root) return 0.0f;
    float longest = root->TotalTime();
    // For example, a root lasting 1.5 seconds with a child lasting 2.25 gives 2.25.
    for (engine::ParticleSystem* system : root->GetComponentsInChildren<engine::ParticleSystem>(true))
        longest = std::max(longest, system->TotalTime());
    return longest;
}

Fibers::Coroutine ParticleEffect::AnimationLogic(EffectParameters) {
    if (engine::ParticleSystem* system = particles.Get()) system->Play();
    co_yield Fibers::FiberHelper::Wait(Duration());
}

Fibers::Coroutine TimedEffect::AnimationLogic(EffectParameters) { co_yield Fibers::FiberHelper::Wait(duration); }

void GroupEffect::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    SpawnedEffect::DescribeFields(registry, className);
    registry.RegisterField(className, "subEffects", [](engine::Component& target, const engine::AssetValue& value) {
        auto* group = dynamic_cast<GroupEffect*>(&target);
        auto* list = value.AsArray();
        if (!group || !list) return false;
        // Paths are gathered aside, so one item that is not a string rejects the value and leaves
        // the group's earlier paths untouched.
        std::vector<std::string> paths;
        for (auto& item : *list) {
            if (!item.AsString()) return false;
            paths.push_back(*item.AsString());
        }
        group->subEffectPaths = std::move(paths);
        return true;
    });
}

void TimedEffect::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    SpawnedEffect::DescribeFields(registry, className);
    registry.RegisterField<TimedEffect>(className, "duration", &TimedEffect::duration);
}

}  // namespace effects
