// Scene-object pools and the render system that gives visual entities their scene objects and
// keeps them aligned.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ecs/world/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateAssets.h"
#include "engine/scene/Transform.h"
#include "game/match3/visuals/EventRunner.h"
#include "game/match3/visuals/RenderObjectPool.h"
#include "game/match3/visuals/VisualComponent.h"
#include "tests/game/match3/visuals/VisualsTestFixture.h"

namespace match3_visuals_test {
namespace {

using engine::GameObject;
using engine::Vector3;
using Match3::Visuals::EntityReference;
using Match3::Visuals::EventRunner;
using Match3::Visuals::Renderable;
using Match3::Visuals::RenderObjectPool;
using Match3::Visuals::RenderSystem;
using Match3::Visuals::Transform2d;

// Remembers the entities it was created for.
class PieceLook : public Match3::Visuals::VisualComponentBase {
public:
    // Appends instead of overwriting, so a copy whose component was created twice would show two
    // entries when a test compares the whole list.
    void Create(ECS::Entity& entity) override { createdFor.push_back(&entity); }
    void Destroy() override {}
    std::vector<ECS::Entity*> createdFor;
};

// Puts one render system into the `visual` world and logs the objects it reports through its two
// events. The Gem template carries a PieceLook on its root and another on an inactive child, so a
// copy has two components to create. Initialize is left to the tests, because the database and the
// editor flag differ between them.
class RenderTest : public VisualsTest {
protected:
    RenderTest() {
        // The template JSON below names the component by this string, so both spellings have to
        // match.
        engine.registry().Register<PieceLook>("PieceLook");
        AddPieceTemplate("Gem", R"({"components": [{"class": "PieceLook"}],
            "children": [{"name": "Shine", "active": false, "components": [{"class": "PieceLook"}]}]})");
        render = std::make_shared<RenderSystem>(Match3::Visuals::EngineSceneTemplates("Pieces"));
        visual.AddSystem(render);
        // The handlers write into members of the fixture through `this`, so no event may arrive
        // once those vectors are gone.
        render->ObjectInstantiated += [this](GameObject* object) { instantiated.push_back(object); };
        render->ObjectDestroyed += [this](GameObject* object) { destroyed.push_back(object); };
    }
    // Members die in reverse order of declaration, so `destroyed` would go before `visual`.
    // Clearing here, while the whole fixture is alive, keeps the event handlers valid, and it runs
    // before the base fixture resets the pools.
    ~RenderTest() override { visual.Clear(); }

    // Builds an entity that has no scene object yet; the next update of `visual` supplies it. The
    // fields hold different numbers, so a swapped axis or a dropped offset changes the expected
    // position.
    std::shared_ptr<ECS::Entity> VisualEntity(const std::string& templateId, bool visible,
                                              const std::shared_ptr<ECS::Entity>& logic = nullptr) {
        auto entity = visual.CreateEntity();
        auto transform = entity->AddComponent<Transform2d>();
        transform->Position = {100.0f, -200.0f};
        transform->Offset = {5.0f, 7.0f};
        transform->Scale = {2.0f, 0.5f};
        transform->Depth = -3.0f;
        auto renderable = entity->AddComponent<Renderable>();
        renderable->TemplateId = templateId;
        renderable->Visible = visible;
        // Without a logic entity the reference component is left out altogether, which is the case
        // where components are created for the visual entity itself.
        if (logic) entity->AddComponent<EntityReference>()->SetReference(logic);
        return entity;
    }

    ECS::World visual;
    ECS::World logic;
    EventRunner runner;
    std::shared_ptr<RenderSystem> render;
    std::vector<GameObject*> instantiated;
    std::vector<GameObject*> destroyed;
};

TEST_F(RenderTest, PoolMakesCopiesInBatchesAndResetsWhatItHandsOut) {
    // The second argument is the batch size. Copies are made on demand, so the three takes below
    // create four copies, and one of them stays idle.
    RenderObjectPool pool(engine::LoadTemplateAsset("Pieces/Gem"), 2);
    GameObject* first = pool.Instantiate();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(pool.IdleCount(), 1u) << "the first take makes two and hands out one";
    GameObject* second = pool.Instantiate();
    EXPECT_EQ(pool.IdleCount(), 0u);
    GameObject* third = pool.Instantiate();
    EXPECT_EQ(pool.IdleCount(), 1u) << "the third take makes two more";
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);

    GameObject* holder = engine.CreateGameObject("Board");
    // A parent and a changed scale make the copy differ from a fresh one, so that the reset can be
    // observed.
    first->transform()->SetParent(holder->transform(), false);
    first->transform()->SetLocalScale(Vector3(3.0f, 3.0f, 3.0f));
    pool.Destroy(first);
    // Giving back null adds nothing: one idle copy plus `first` makes the 2 expected below.
    pool.Destroy(nullptr);
    EXPECT_EQ(pool.IdleCount(), 2u);
    // Deactivating and detaching happen when the copy is given back, not when it is next taken.
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(first->transform()->parent(), nullptr);
    // Two copies are idle here, `first` and the unused fourth one, so this result tells
    // last-in-first-out from first-in-first-out.
    EXPECT_EQ(pool.Instantiate(), first) << "the last one given back is the next one out";
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->transform()->localScale(), Vector3(1.0f, 1.0f, 1.0f));
}

TEST_F(RenderTest, NewEntitiesGetPooledCopiesAlignedWithTheirComponentsCreatedFromTheLogicEntity) {
    // Only Gem has a scene template in this fixture, while the database also names Cell. Outside
    // editor mode, this call builds the shared pool table that later instances are taken from.
    render->Initialize(Database({"Cell", "Gem"}), &runner, false);
    ASSERT_NE(RenderSystem::Pools(), nullptr);
    EXPECT_EQ(RenderSystem::Pools()->size(), 1u) << "a template without a scene object gets no pool";

    auto piece = logic.CreateEntity();
    auto referenced = VisualEntity("Gem", true, piece);
    auto unreferenced = VisualEntity("Gem", false);
    // A single update takes the copies, creates their components, aligns them and sets their
    // active state.
    visual.Update(0.0f);

    for (const auto& entity : {referenced, unreferenced}) {
        auto renderable = entity->GetComponent<Renderable>();
        GameObject* object = renderable->SceneObject();
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(renderable->Transform(), object->transform());
        // Position plus offset gives x and y, 100 + 5 = 105 and -200 + 7 = -193, and the depth is
        // used as z.
        EXPECT_EQ(object->transform()->localPosition(), Vector3(105.0f, -193.0f, -3.0f));
        // The entity's scale has two axes, so z stays 1.
        EXPECT_EQ(object->transform()->localScale(), Vector3(2.0f, 0.5f, 1.0f));
        EXPECT_EQ(object->activeSelf(), renderable->Visible);
        // Components on inactive children are created too, for the piece the entity shows.
        const auto looks = object->GetComponentsInChildren<PieceLook>(true);
        // One component sits on the root and one on the inactive Shine child; the `true` passed
        // above is what includes the child.
        ASSERT_EQ(looks.size(), 2u);
        // The components are created for the logic piece when the entity refers to one, otherwise
        // for the visual entity.
        ECS::Entity* expected = entity == referenced ? piece.get() : entity.get();
        for (PieceLook* look : looks) {
            // Comparing the whole list also proves that Create ran exactly once on each component.
            EXPECT_EQ(look->createdFor, std::vector<ECS::Entity*>{expected});
            // This stays the visual entity even where Create received the logic piece.
            EXPECT_EQ(look->VisualEntity(), entity);
            EXPECT_EQ(look->GetEventRunner(), &runner);
        }
    }
    EXPECT_EQ(instantiated.size(), 2u);

    // Every update follows the entity; a hidden one is inactive.
    referenced->GetComponent<Transform2d>()->Position = {0.0f, 0.0f};
    referenced->GetComponent<Renderable>()->Visible = false;
    visual.Update(0.0f);
    GameObject* object = referenced->GetComponent<Renderable>()->SceneObject();
    // The offset still applies at the new position: 0 + 5 and 0 + 7.
    EXPECT_EQ(object->transform()->localPosition(), Vector3(5.0f, 7.0f, -3.0f));
    EXPECT_FALSE(object->activeSelf());

    // Removing the entity gives the copy back; taken again it comes with the identity rotation.
    object->transform()->SetLocalEulerAngles(Vector3(0.0f, 0.0f, 45.0f));
    // Read before the removal, so the check below holds whatever number of copies the pool has
    // made.
    const std::size_t idleBefore = RenderSystem::Pools()->at("Gem")->IdleCount();
    referenced->Remove();
    visual.Update(0.0f);
    // The other entity keeps its copy; only the removed one is announced.
    EXPECT_EQ(destroyed, std::vector<GameObject*>{object});
    EXPECT_EQ(RenderSystem::Pools()->at("Gem")->IdleCount(), idleBefore + 1);
    EXPECT_FALSE(object->activeSelf());
    auto again = VisualEntity("Gem", true);
    visual.Update(0.0f);
    // A different entity receives the same object, because the copy given back last is handed out
    // first.
    EXPECT_EQ(again->GetComponent<Renderable>()->SceneObject(), object);
    EXPECT_EQ(object->transform()->localRotation(), engine::Quaternion::identity());
    EXPECT_TRUE(object->activeSelf());
}

TEST_F(RenderTest, AnEntityWithASceneObjectAlreadyIsOnlyAligned) {
    render->Initialize(Database({"Gem"}), &runner, false);
    GameObject* premade = engine.CreateGameObject("Premade");
    auto entity = VisualEntity("Gem", false);
    auto renderable = entity->GetComponent<Renderable>();
    auto changes = std::make_shared<int>(0);  // the world announces the last change at its clear
    // The lambda owns a share of the counter, because the fixture's destructor clears the world
    // after this test's locals are gone.
    renderable->SceneObjectChanged += [changes](Renderable&) { ++*changes; };
    // Set before the first update, so the render system finds an object in place and takes none
    // from the Gem pool.
    renderable->SetSceneObject(premade);
    renderable->SetSceneObject(premade);
    EXPECT_EQ(*changes, 1) << "setting the same object again announces nothing";
    visual.Update(0.0f);
    EXPECT_EQ(renderable->SceneObject(), premade);
    EXPECT_TRUE(instantiated.empty());
    EXPECT_EQ(premade->transform()->localPosition(), Vector3(105.0f, -193.0f, -3.0f));
    // Visibility is applied to an object from outside the pools as well.
    EXPECT_FALSE(premade->activeSelf());
}

TEST_F(RenderTest, MissingTemplatesAndPools) {
    // In editor mode a template id the database lacks leaves the renderable bare, quietly.
    render->Initialize(Database({"Gem"}), &runner, true);
    EXPECT_EQ(RenderSystem::Pools(), nullptr) << "editor mode makes no pools";
    auto ghost = VisualEntity("Ghost", true);
    auto gem = VisualEntity("Gem", true);
    visual.Update(0.0f);
    EXPECT_EQ(ghost->GetComponent<Renderable>()->SceneObject(), nullptr);
    EXPECT_NE(gem->GetComponent<Renderable>()->SceneObject(), nullptr) << "editor mode copies the template itself";
    EXPECT_EQ(instantiated.size(), 1u);
    // Ends the editor-mode half, so its entities are gone before the second system builds pools.
    visual.Clear();

    // Outside it, an id without a pool is an error naming the id.
    auto played = std::make_shared<RenderSystem>(Match3::Visuals::EngineSceneTemplates("Pieces"));
    played->Initialize(Database({"Gem"}), &runner, false);
    // This world has no render system, so nothing but the direct CreateInstance call below can
    // raise the error.
    ECS::World other;
    auto stray = other.CreateEntity();
    stray->AddComponent<Transform2d>();
    stray->AddComponent<Renderable>()->TemplateId = "Ghost";
    try {
        played->CreateInstance(stray);
        ADD_FAILURE() << "no error for a template id without a pool";
    } catch (const Match3::Visuals::MissingRenderPool& error) {
        EXPECT_NE(std::string(error.what()).find("\"Ghost\""), std::string::npos) << error.what();
    }
    other.Clear();
}

TEST_F(RenderTest, PoolsAreSharedByEveryRenderSystemUntilReset) {
    render->Initialize(Database({"Gem"}), &runner, false);
    const auto* table = RenderSystem::Pools();
    auto entity = VisualEntity("Gem", true);
    visual.Update(0.0f);
    entity->Remove();
    visual.Update(0.0f);

    // A second system, never added to a world, is enough to show that Initialize keeps an existing
    // table.
    RenderSystem later(Match3::Visuals::EngineSceneTemplates("Pieces"));
    later.Initialize(Database({"Gem", "Other"}), &runner, false);
    EXPECT_EQ(RenderSystem::Pools(), table);
    // The first take made a batch of two and handed out one; giving that one back leaves 1 + 1 = 2
    // idle.
    EXPECT_EQ(table->at("Gem")->IdleCount(), 2u) << "the copies made for the first presentation wait for the next";
    // The table is static and outlives both systems, so it has to be dropped explicitly; `table`
    // is read only before this call.
    RenderSystem::ResetPools();
    EXPECT_EQ(RenderSystem::Pools(), nullptr);
}

} // namespace
} // namespace match3_visuals_test
