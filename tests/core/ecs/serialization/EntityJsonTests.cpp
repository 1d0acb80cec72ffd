// Entities to and from entity JSON, and the entity lookups of entity types.
#include "core/ecs/serialization/EntityJson.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ecs/serialization/EntitySerializer.h"
#include "core/ecs/serialization/EntityType.h"
#include "core/ecs/world/World.h"
#include "tests/core/ecs/EcsTestComponents.h"

namespace ecs_entity_json_test {

using namespace ecs_test;
using ECS::Entity;
using ECS::Identifiable;

// Counts its callbacks; registered as any component is, with nothing more said.
class Counted : public ECS::Component<Counted>, public IJsonSerializationCallback {
public:
    // In entity JSON the component appears under its last part, "Counted", without the namespace.
    static constexpr std::string_view QualifiedName = "ECS.Tests.Counted";
    int Level = 0;
    // Not described as properties, so the counts stay out of the JSON and a read does not
    // overwrite them.
    int preCalls = 0, postCalls = 0;
    static void Describe(core::reflection::ClassBuilder<Counted>& c) { c.Property("Level", &Counted::Level, JsonSerializable("Level")); }
    void PreSerialize() override { ++preCalls; }
    void PostDeserialize() override { ++postCalls; }
};

class EntityJsonTest : public ::testing::Test {
protected:
    // The registration order fixes the component ids, and components are written in id order:
    // Health, Matchable, Counted, Identifiable. The static state behind the three resets outlives
    // a fixture while the registries do not, so each test starts by clearing it.
    EntityJsonTest() {
        components->Register<Health>();
        components->Register<Matchable>();
        components->Register<Counted>();
        ECS::RegisterEcsComponents(components.Get());
        ECS::EntitySerializer::Reset();
        ECS::ResetEntityJson();
        ECS::EntityType::ResetScratch();
    }

    std::shared_ptr<Entity> WithHealthAndId(int hitpoints) {
        auto entity = world.CreateEntity();
        entity->AddComponent<Health>()->Hitpoints = hitpoints;
        // A recognisable text that must not turn up in the JSON, where Identifiable is written as
        // an empty object.
        entity->AddComponent<Identifiable>()->Id = "never written";
        return entity;
    }

    core::reflection::ScopedRegistry types;
    ECS::ScopedComponentRegistry components;
    // Declared last and so destroyed first, while the two registries its entities depend on still
    // exist.
    ECS::World world;
};

TEST_F(EntityJsonTest, WritesComponentsByClassNameInIdOrder) {
    const auto entity = WithHealthAndId(3);
    struct Case {
        const char* what;
        std::optional<std::string> text;
        std::string expected;
    };
    // The second argument of ToJson names classes to leave out and the third names the classes to
    // keep. Passing std::nullopt as the second leaves nothing out.
    const std::vector<Case> cases = {
        {"every component, Identifiable's id not travelling", ECS::ToJson(*entity), R"({"Health":{"Hitpoints":3},"Identifiable":{}})"},
        {"only the required classes", ECS::ToJson(*entity, std::nullopt, ECS::TypesOf<Identifiable>()), R"({"Identifiable":{}})"},
        {"without the ignored classes", ECS::ToJson(*entity, ECS::TypesOf<Identifiable>()), R"({"Health":{"Hitpoints":3}})"},
        {"the indented form", ECS::ToPrettyJson(*entity, ECS::TypesOf<Identifiable>()),
         "{\n    \"Health\": {\n        \"Hitpoints\": 3\n    }\n}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.text, c.expected);
    }
    // Equal entities give equal deterministic text, call after call.
    const auto twin = WithHealthAndId(3);
    // These are two separate entities in one world, so the text must depend on component content
    // and not on which entity it is.
    EXPECT_EQ(ECS::ToJsonDeterministic(*entity), ECS::ToJsonDeterministic(*twin));
    EXPECT_EQ(ECS::ToJsonDeterministic(*entity), ECS::ToJson(*entity));
}

TEST_F(EntityJsonTest, DeserializingAddsComponentsTheEntityLacksOnlyWhenAllowed) {
    // Covers three situations at once: Health is already on the entity, Matchable is registered
    // but absent from it, and NoSuchClass is not registered. The unknown name is passed over
    // without an error.
    const std::string json = R"({"Health":{"Hitpoints":7},"Matchable":{"Flag":"red"},"NoSuchClass":{}})";
    for (const bool allowed : {true, false}) {
        SCOPED_TRACE(allowed ? "non-template components allowed" : "not allowed");
        auto entity = world.CreateEntity();
        // Present before the read, so it is filled even when adding components is not allowed.
        entity->AddComponent<Health>();
        int deserialized = 0;
        entity->Deserialized += [&](Entity&) { ++deserialized; };
        ECS::DeserializeComponentsFromJson(*entity, json, allowed);
        EXPECT_EQ(entity->GetComponent<Health>()->Hitpoints, 7);
        // The event fires once per call, not once per component filled.
        EXPECT_EQ(deserialized, 1);
        ASSERT_EQ(entity->HasComponent<Matchable>(), allowed);
        if (allowed) {
            EXPECT_EQ(entity->GetComponent<Matchable>()->Flag, "red");
            // An added component is stored and readable straight away but becomes enabled only
            // with the world's next update.
            EXPECT_FALSE(entity->IsComponentEnabled<Matchable>());
            world.Update(0.1f);
            EXPECT_TRUE(entity->IsComponentEnabled<Matchable>());
        }
        // Empty text ends the call without raising the event, so the count stays at 1.
        ECS::DeserializeComponentsFromJson(*entity, "", allowed);
        EXPECT_EQ(deserialized, 1);
    }
}

TEST_F(EntityJsonTest, EntitiesFromJsonAreDetachedWithTheirSlotsStoredNotEnabled) {
    EXPECT_EQ(ECS::CreateEntityFromJson(""), nullptr);
    const auto entity = ECS::CreateEntityFromJson(R"({"Matchable":{"Flag":"blue"},"Counted":{"Level":2}})");
    ASSERT_NE(entity, nullptr);
    // Such an entity belongs to no world, so its components are stored without being enabled.
    EXPECT_EQ(entity->GetWorld(), nullptr);
    EXPECT_EQ(entity->GetComponent<Matchable>()->Flag, "blue");
    EXPECT_FALSE(entity->IsComponentEnabled<Matchable>());
    EXPECT_FALSE(entity->HasComponent<Health>());
    // Components find their callbacks without registering the interface.
    EXPECT_EQ(entity->GetComponent<Counted>()->postCalls, 1);
    // The text is discarded; the call is made for its effect on preCalls.
    ECS::ToJson(*entity);
    EXPECT_EQ(entity->GetComponent<Counted>()->preCalls, 1);

    // Refilling empties the slots first; text that is no object leaves the entity empty.
    ECS::UpdateEntityComponentsFromJson(*entity, R"({"Health":{"Hitpoints":1}})");
    EXPECT_FALSE(entity->HasComponent<Matchable>());
    EXPECT_EQ(entity->GetComponent<Health>()->Hitpoints, 1);
    ECS::UpdateEntityComponentsFromJson(*entity, "[1]");
    EXPECT_FALSE(entity->HasComponent<Health>());

    // Starts at a value that neither outcome produces, so both the id on success and the -1 on
    // failure are seen to be written.
    int index = 99;
    const auto health = ECS::DeserializeComponentFromJson("Health", R"({"Hitpoints":4})", index);
    EXPECT_EQ(index, ECS::ComponentHelper::Id<Health>());
    EXPECT_EQ(std::static_pointer_cast<Health>(health)->Hitpoints, 4);
    EXPECT_THROW(ECS::DeserializeComponentFromJson("Ghost", "", index), ECS::ComponentLookupError);
    // The index is set to -1 before the exception leaves the call.
    EXPECT_EQ(index, -1);
    // This route reports an unknown name through the -1 in its result instead of throwing.
    EXPECT_EQ(ECS::CreateComponentFromUnqualifiedName("Ghost").second, -1);
}

TEST_F(EntityJsonTest, EntityTypesAnswerWithTheirOwnComponentsOnly) {
    const ECS::EntityType blocker{"blocker", R"({"Health":{"Hitpoints":3}})"};
    const ECS::EntityType plain{"plain", ""};
    const auto first = blocker.GetEntity();
    EXPECT_EQ(first->GetComponent<Health>()->Hitpoints, 3);
    // The type's JSON has no Identifiable. GetEntity supplies it and sets its Id from the type.
    EXPECT_EQ(first->GetComponent<Identifiable>()->Id, "blocker");
    // The scratch entity is shared, but an empty type does not keep the previous type's parts.
    const auto second = plain.GetEntity();
    // Both pointers name one entity, so asking the second type replaced what first showed. A
    // caller must not hold on to the result across another GetEntity.
    EXPECT_EQ(second, first);
    EXPECT_FALSE(second->HasComponent<Health>());
    EXPECT_EQ(second->GetComponent<Identifiable>()->Id, "plain");

    const auto own = blocker.GetDeserializedEntity();
    // Unlike GetEntity, each call builds an entity of its own, which the caller may keep.
    EXPECT_NE(own, blocker.GetDeserializedEntity());
    EXPECT_EQ(own->GetComponent<Health>()->Hitpoints, 3);
    // With empty JSON there is nothing to build from and the result is null, whereas GetEntity
    // still answered with an entity carrying the id.
    EXPECT_EQ(plain.GetDeserializedEntity(), nullptr);

    EXPECT_TRUE(blocker.IsValid());
    EXPECT_FALSE(ECS::EntityType::None.IsValid());
    // Equality needs both the id and the JSON to match. The extra parentheses keep the macro from
    // splitting the braces at their comma.
    EXPECT_EQ(blocker, (ECS::EntityType{"blocker", R"({"Health":{"Hitpoints":3}})"}));
    EXPECT_FALSE(blocker == (ECS::EntityType{"blocker", ""}));
    EXPECT_EQ(std::hash<ECS::EntityType>{}(blocker), std::hash<ECS::EntityType>{}(ECS::EntityType{blocker}));
}

} // namespace ecs_entity_json_test
