// Entity templates: prototypes built once from their rows and stamped onto entities, and the
// template database as authored under data/Match3.
#include "core/ecs/templates/EntityTemplateDatabase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ecs/serialization/EntitySerializer.h"
#include "core/ecs/world/World.h"
#include "tests/core/ecs/EcsTestComponents.h"

namespace ecs_template_test {

using namespace ecs_test;
using ECS::EntityTemplate;

// Only the rows are filled in here. No prototype is built and no component name is looked up, so a
// template with a bad row can still be made, and the tests decide what triggers the build.
std::shared_ptr<EntityTemplate> Template(std::vector<ECS::ComponentInfo> rows) {
    auto result = std::make_shared<EntityTemplate>();
    result->components = std::move(rows);
    return result;
}

class EntityTemplateTest : public EcsTest {
protected:
    // GoogleTest calls this after the fixture and its world are constructed and before each test
    // body.
    void SetUp() override { ECS::EntitySerializer::Reset(); }
    ECS::World world;
};

TEST_F(EntityTemplateTest, StampsCopiesOfItsPrototypesEnabledAtTheNextUpdate) {
    auto piece = Template({{"Health", R"({"Hitpoints":3})"}, {"Matchable", ""}});
    auto first = world.CreateEntity();
    piece->AddToEntity(*first);
    ASSERT_NE(first->GetComponent<Health>(), nullptr);
    EXPECT_EQ(first->GetComponent<Health>()->Hitpoints, 3);
    EXPECT_EQ(first->GetComponent<Matchable>()->Flag, "");
    // AddToEntity fills the slot at once but leaves the component disabled. The enabling waits for
    // the world's next Update, just as with a plain AddComponent.
    EXPECT_FALSE(first->IsComponentEnabled<Health>());
    world.Update(0.1f);
    EXPECT_TRUE(first->IsComponentEnabled<Health>());
    EXPECT_TRUE(first->IsComponentEnabled<Matchable>());

    // The prototype is shared by later stamps, never by the entities.
    auto prototype = piece->GetLogicComponent<Health>();
    EXPECT_NE(prototype, first->GetComponent<Health>());
    // Editing the prototype changes what later stamps receive: the second entity gets 8, while the
    // first keeps the 3 it was given before the edit.
    prototype->Hitpoints = 8;
    auto second = world.CreateEntity();
    piece->AddToEntity(*second);
    EXPECT_EQ(second->GetComponent<Health>()->Hitpoints, 8);
    EXPECT_EQ(first->GetComponent<Health>()->Hitpoints, 3);
    EXPECT_EQ(piece->GetLogicComponent<Marker>(), nullptr);

    // A rebuild makes new prototypes from the rows; a plain build after the first keeps them.
    piece->CreateCache(false);
    EXPECT_EQ(piece->GetLogicComponent<Health>(), prototype);
    // Passing true discards the edited prototype and reads the row again, so Hitpoints goes from 8
    // back to 3. The local pointer still holds the old object, so the new one cannot reuse its
    // address and the inequality check is reliable.
    piece->CreateCache(true);
    EXPECT_NE(piece->GetLogicComponent<Health>(), prototype);
    EXPECT_EQ(piece->GetLogicComponent<Health>()->Hitpoints, 3);
}

TEST_F(EntityTemplateTest, AddsSingleComponentsByClassAndAnswersWhatItDescribes) {
    auto piece = Template({{"Health", R"({"Hitpoints":2})"}});
    auto entity = world.CreateEntity();
    // A class without a row is skipped quietly: nothing is added and nothing is thrown.
    piece->AddComponentToEntity<Matchable>(*entity);
    EXPECT_FALSE(entity->HasComponent<Matchable>());
    piece->AddComponentToEntity<Health>(*entity);
    EXPECT_EQ(entity->GetComponent<Health>()->Hitpoints, 2);
    EXPECT_FALSE(piece->CachedComponents().has_value());  // answered from the rows alone

    EXPECT_TRUE(piece->HasComponentName("Health"));
    EXPECT_TRUE(piece->HasComponent<Health>());
    EXPECT_FALSE(piece->HasComponent<Matchable>());

    // One name that cannot be resolved fails the whole build, even though the Health row before it
    // is good.
    auto broken = Template({{"Health", ""}, {"Ghost", "{}"}});
    EXPECT_THROW(broken->CreateCache(false), ECS::ComponentLookupError);
}

TEST_F(EntityTemplateTest, DatabaseFindsByIdAndListsTemplatesWithAClass) {
    ECS::EntityTemplateDatabase database;
    database.templates = {{"a", Template({{"Health", ""}})},
                          {"b", Template({{"Matchable", ""}})},
                          {"c", Template({{"Matchable", ""}, {"Health", ""}})}};
    // The ids come back in the order of the list. "c" qualifies although Health is only its second
    // row.
    EXPECT_EQ(database.GetPieceTypesWithComponent<Health>(), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(database.FindTemplate("nope"), nullptr);
    EXPECT_EQ(database.FindTemplate("b"), database.templates[1].Template);
    // The entries were stored as bare rows, yet by the time they are iterated each one has its
    // prototypes.
    for (const auto& entry : database.IterateEntities()) {
        SCOPED_TRACE(entry.id);
        EXPECT_TRUE(entry.Template->CachedComponents().has_value());
    }
}

TEST_F(EntityTemplateTest, LoadsTheShippedDatabase) {
    const auto database = ECS::EntityTemplateDatabase::Load(std::string(BUBBLES_DATA_DIR) + "/Match3/EntityTemplateDatabase.json");
    std::vector<std::string> ids;
    for (const auto& entry : database->IterateEntities()) ids.push_back(entry.id);
    // These expectations are tied to the authored file: its ids in file order, the Blocker's 3 hit
    // points, and which templates carry Matchable. Editing that data means updating this test with
    // it.
    EXPECT_EQ(ids, (std::vector<std::string>{"Blocker", "Gem", "Crate"}));
    auto blocker = world.CreateEntity();
    database->FindTemplate("Blocker")->AddToEntity(*blocker);
    EXPECT_EQ(blocker->GetComponent<Health>()->Hitpoints, 3);
    EXPECT_EQ(database->GetPieceTypesWithComponent<Matchable>(), (std::vector<std::string>{"Gem", "Crate"}));

    EXPECT_THROW(ECS::EntityTemplateDatabase::Load(std::string(BUBBLES_FIXTURES_DIR) + "/no-such-database.json"),
                 ECS::TemplateAssetError);
    // A components element must describe a component. The bare number 3 is refused with the same
    // error type as a file that cannot be found.
    EXPECT_THROW(ECS::EntityTemplateDatabase::TemplateFromJson(R"({"components":[3]})"), ECS::TemplateAssetError);
}

} // namespace ecs_template_test
