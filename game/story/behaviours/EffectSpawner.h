// EffectSpawner: places named pooled effects at locations, each at random intervals, for as long
// as it is enabled; disabling it ends the effects it placed.
#pragma once

#include "core/fibers/Fiber.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ComponentRegistry;
class Transform;
}  // namespace engine
namespace effects {
class IEffectPool;
class SpawnedEffect;
}  // namespace effects
namespace VantrelModules::Random {
class IRandom;
}

namespace story {

class EffectSpawner : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "EffectSpawner";
    // "spawners": [{"Effect", "spawnLocation" (a path), "minFrequency", "maxFrequency"}].
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    struct Spawner {
        std::string Effect;
        engine::Ref<engine::Transform> spawnLocation;
        std::string spawnLocationPath;
        float minFrequency = 1.0f;
        float maxFrequency = 1.0f;
        std::unique_ptr<Fibers::Fiber> spawnFiber;
        std::vector<engine::Ref<effects::SpawnedEffect>> spawnedEffects;
    };

    std::vector<std::shared_ptr<Spawner>> spawners;
    // The pool to spawn from; none: the game's effect pool.
    effects::IEffectPool* pool = nullptr;
    // The intervals' draws; none: the decorations' cosmetic stream.
    VantrelModules::Random::IRandom* random = nullptr;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    Fibers::Coroutine SpawnRoutine(std::weak_ptr<Spawner> weak);
    effects::IEffectPool* Pool() const;
};

}  // namespace story
