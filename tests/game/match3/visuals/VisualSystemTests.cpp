// Visual systems: one behaviour, a system in each world, every operation reaching its own hook.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ecs/world/World.h"
#include "engine/scene/GameObject.h"
#include "game/match3/logic/Board.h"
#include "game/match3/visuals/VisualSystem.h"
#include "tests/game/match3/visuals/VisualsTestFixture.h"

namespace match3_visuals_test {
namespace {

// Writes every hook into one shared list, so the order of calls can be compared across both worlds
// and not just within each.
class SwapEffects : public Match3::Visuals::VisualSystem {
public:
    std::vector<std::string> calls;
    // The types added here select the entities for this role: the piece counts as a logic entity
    // because it has a BoardPosition.
    void SetLogicComponentTypes(ECS::ComponentList& list) override {
        calls.push_back("logic types");
        list.Add<Match3::Logic::BoardPosition>();
    }
    void LogicEntityAdded(ECS::Entity&) override { calls.push_back("logic added"); }
    void LogicEntityRemoved(ECS::Entity&) override { calls.push_back("logic removed"); }
    // Cast to int so that 2.0 is logged as "2"; tests should step by whole numbers, since a
    // fraction would be cut off.
    void LogicStep(float dt) override { calls.push_back("logic step " + std::to_string(static_cast<int>(dt))); }
    void LogicInitialize(ECS::World&) override { calls.push_back("logic init"); }
    void LogicDestroy() override { calls.push_back("logic destroy"); }
    void LogicWorldCleared() override { calls.push_back("logic cleared"); }
    void SetVisualComponentTypes(ECS::ComponentList& list) override {
        calls.push_back("visual types");
        list.Add<Match3::Visuals::Transform2d>();
    }
    void VisualEntityAdded(ECS::Entity&) override { calls.push_back("visual added"); }
    void VisualEntityRemoved(ECS::Entity&) override { calls.push_back("visual removed"); }
    void VisualStep(float dt) override { calls.push_back("visual step " + std::to_string(static_cast<int>(dt))); }
    void VisualInitialize(ECS::World&) override { calls.push_back("visual init"); }
    void VisualDestroy() override { calls.push_back("visual destroy"); }
    void VisualWorldCleared() override { calls.push_back("visual cleared"); }
};

TEST_F(VisualsTest, EachWorldReachesTheHooksOfItsOwnRole) {
    ECS::World logic;
    ECS::World visual;
    auto* effects = engine.CreateGameObject("Effects")->AddComponent<SwapEffects>();
    // One behaviour joins two worlds, and each world holds a system of its own that forwards to
    // the hooks of that role.
    effects->AddToLogic(logic);
    effects->AddToVisual(visual);
    Match3::Visuals::EventRunner runner;
    effects->SetEventRunner(&runner);
    effects->SetLevelType("moves");
    EXPECT_EQ(effects->LevelType(), "moves");
    EXPECT_EQ(effects->LogicWorld(), &logic);
    EXPECT_EQ(effects->VisualWorld(), &visual);
    // The effects are the only system in this world, so the front one is the forwarding system.
    auto* named = dynamic_cast<Match3::Visuals::Visual*>(visual.Systems().front().get());
    ASSERT_NE(named, nullptr);
    // It takes the name of the behaviour's class, which tells several forwarding systems apart.
    EXPECT_EQ(named->name, "SwapEffects");
    EXPECT_EQ(named->ToString(), "Match3.Visuals.Visual SwapEffects");

    auto piece = logic.CreateEntity();
    piece->AddComponent<Match3::Logic::BoardPosition>();
    auto picture = visual.CreateEntity();
    picture->AddComponent<Match3::Visuals::Transform2d>();
    // The first update of a world also initialises its system and hands over the entities already
    // present.
    logic.Update(2.0f);
    visual.Update(3.0f);
    EXPECT_EQ(effects->LogicEntities().size(), 1u);
    EXPECT_EQ(effects->VisualEntities().size(), 1u);
    logic.Destroy();
    visual.Destroy();
    // "visual init" follows "logic step 2" although both roles were added before either update, so
    // initialisation waits for the world's own first update. On destruction, entities are removed
    // first, then the world is cleared, and the destroy hook comes last.
    EXPECT_EQ(effects->calls, (std::vector<std::string>{"logic init", "logic types", "logic added", "logic step 2", "visual init",
                                                        "visual types", "visual added", "visual step 3", "logic removed",
                                                        "logic cleared", "logic destroy", "visual removed", "visual cleared",
                                                        "visual destroy"}));

    // Work goes to the runner set above, not to a world, so it is accepted after both worlds are
    // destroyed. The runner is not stepped here, so even an empty action still counts as running.
    effects->Run([] {});
    EXPECT_TRUE(runner.AnyRunning());
}

} // namespace
} // namespace match3_visuals_test
