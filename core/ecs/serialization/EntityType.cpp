#include "core/ecs/serialization/EntityType.h"

#include "core/ecs/serialization/EntityJson.h"
#include "core/ecs/world/Identifiable.h"
#include "core/ecs/world/World.h"

namespace ECS {
namespace {

struct Scratch {
    std::uint64_t epoch = 0;
    std::shared_ptr<Entity> entity;
    std::unique_ptr<World> world;
};

Scratch& TheScratch() {
    static Scratch scratch;
    return scratch;
}

// Made once per component registry: its slots are sized by the registry's count.
Entity& ScratchEntity() {
    Scratch& scratch = TheScratch();
    const std::uint64_t epoch = ComponentRegistry::Current().Epoch();
    if (!scratch.entity || scratch.epoch != epoch) {
        scratch.entity = nullptr;
        scratch.world = std::make_unique<World>();
        scratch.entity = scratch.world->CreateEntity();
        scratch.epoch = epoch;
    }
    return *scratch.entity;
}

} // namespace

const EntityType EntityType::None{};

std::size_t EntityType::Hash() const {
    const std::size_t a = std::hash<std::string>{}(Id);
    const std::size_t b = std::hash<std::string>{}(Data);
    return a ^ (b + 0x9e3779b97f4a7c15ULL + (a << 6) + (a >> 2));
}

std::shared_ptr<Entity> EntityType::GetEntity() const {
    Entity& entity = ScratchEntity();
    // Emptied first, also for empty Data: otherwise this type would answer with the components
    // the previous type left.
    entity.ClearSlots();
    UpdateEntityComponentsFromJson(entity, Data);
    if (!entity.HasComponent<Identifiable>()) {
        auto identifiable = std::make_shared<Identifiable>();
        identifiable->Id = Id;
        // Stored as the other slots are: the scratch world has no systems, and scheduling its
        // enabling on every call would pile actions up in a world nothing updates.
        entity.SetComponent(identifiable, ComponentHelper::Id<Identifiable>());
    }
    return entity.shared_from_this();
}

std::shared_ptr<Entity> EntityType::GetDeserializedEntity() const { return CreateEntityFromJson(Data); }

void EntityType::ResetScratch() {
    Scratch& scratch = TheScratch();
    scratch.entity = nullptr;
    scratch.world = nullptr;
    scratch.epoch = 0;
}

} // namespace ECS
