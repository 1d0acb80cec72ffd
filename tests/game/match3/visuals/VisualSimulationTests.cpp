// The camera's board mapping and fit, and the visual simulation that follows the logic's pieces.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ecs/world/Identifiable.h"
#include "core/logging/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/match3/logic/Board.h"
#include "game/match3/logic/LevelSimulation.h"
#include "game/match3/logic/Pieces.h"
#include "game/match3/logic/Random.h"
#include "game/match3/visuals/CameraSystem.h"
#include "game/match3/visuals/VisualLevelSimulationBase.h"
#include "tests/core/logging/RecordingTransport.h"
#include "tests/game/match3/visuals/VisualsTestFixture.h"
#include "ui/toolkit/elements/UIElement.h"

namespace match3_visuals_test {
namespace {

using engine::Vector2;
using engine::Vector3;
using Match3::Logic::Point;
using Match3::Visuals::CameraSystem;
using Match3::Visuals::EntityReference;
using Match3::Visuals::Renderable;
using Match3::Visuals::Transform2d;

// Answers nothing of its own. The tests need it for the EntityHitTimeChanged event it inherits,
// which they raise by hand to set when new pieces are due.
class Attacks : public Match3::Logic::IAttackSystem {
public:
    void SetRayHitTimings(const std::vector<float>&) override {}
    bool WillEntityBeKilled(const ECS::Entity&) override { return false; }
};

// A logic without rules: pieces are made and removed by the tests.
class BareSimulation : public Match3::Logic::LevelSimulationBase {
public:
    using LevelSimulationBase::LevelSimulationBase;
    Match3::Logic::IRandom& Random() override { return random_; }
    // Hands out the public member itself, so an event raised on `simulation.attacks` reaches
    // whoever subscribed through this accessor.
    Match3::Logic::IAttackSystem* AttackSystem() override { return &attacks; }
    Attacks attacks;

protected:
    // With no game systems created, stepping this simulation applies no match rules, and the board
    // changes only where a test changes it.
    void CreateGameSystems(Match3::Logic::LevelSimulationInitFlags) override {}
    bool IsNonTemplateComponentsAllowedOnEntity(const std::string&) override { return true; }
    void PreLevelDeserialization(const Match3::Logic::Level&, Match3::Logic::LevelDifficulty, std::int32_t, int) override {}
    void PostLevelDeserialization(const Match3::Logic::Level&, Match3::Logic::LevelDifficulty, std::int32_t, int) override {}
    void HandleSimulationHitLocation(std::optional<Point>) override {}
    bool AreGameSystemsRunning() override { return false; }
    // The level never finishes by itself, however many frames a test runs.
    SimulationResult GetResult() override { return SimulationResult::Running; }

private:
    Match3::Logic::Random random_{std::make_shared<Match3::Logic::NoiseRNGFactory>()};
};

// One call of VisualEntityKilled. The pointer serves only for comparison and is not dereferenced,
// since the entity leaves the visual world after its kill.
struct Killed {
    ECS::Entity* visual;
    // False when the kill came without a transform, as it does for a piece removed by spreading.
    bool withTransform;
    float delay;
};

// Records the kills it animates; a kill waits while `holdKills` is set.
class TestPresentation : public Match3::Visuals::VisualLevelSimulationBase {
public:
    Match3::Visuals::RenderSystem& Render() override { return *render; }
    CameraSystem& GetCameraSystem() override { return *camera; }
    ECS::World& LogicWorld() override { return simulation->World(); }
    ECS::World& VisualWorld() override { return visual; }
    Match3::Logic::LevelSimulationBase& Simulation() override { return *simulation; }
    Match3::Logic::IAttackSystem* AttackSystem() override { return simulation->AttackSystem(); }
    bool IsRunning() override { return true; }
    // The order matters: `simulation` is set first because LogicWorld() dereferences it, and
    // Subscribe comes last so that the first piece event finds the render system and the camera in
    // place.
    void Initialize(Match3::Logic::LevelSimulationBase& levelSimulation, bool editorMode, const std::string&) override {
        simulation = &levelSimulation;
        editorMode_ = editorMode;
        render = visual.AddSystem(std::make_shared<Match3::Visuals::RenderSystem>(Match3::Visuals::EngineSceneTemplates("Pieces")));
        render->Initialize(levelSimulation.Database(), &GetEventRunner(), editorMode);
        // The camera runs in the logic world, while the render system above runs in the visual
        // one, so the two are updated by different worlds.
        camera = LogicWorld().AddSystem(std::make_shared<CameraSystem>());
        // The camera reports back through this pointer; the tests read its scrolling state from
        // the presentation.
        camera->VisualLevelSimulation = this;
        Subscribe();
    }
    void AfterVisualEntityCreated(ECS::Entity&, ECS::Entity& visualEntity) override { created.push_back(&visualEntity); }
    // The body never waits, so a kill is over as soon as it has run, whatever delay it was given.
    // The delay is recorded, not slept through.
    Fibers::Coroutine VisualEntityKilled(std::shared_ptr<ECS::Entity> visualEntity, std::shared_ptr<Transform2d> transform2D,
                                         float delay) override {
        kills.push_back({visualEntity.get(), transform2D != nullptr, delay});
        co_return;
    }
    // Asked before a kill is animated; answering false postpones the kill rather than dropping it.
    bool CanVisualEntityBeKilled(ECS::Entity&) override { return !holdKills; }
    void PreStep(float) override {}

    Match3::Logic::LevelSimulationBase* simulation = nullptr;
    ECS::World visual;
    std::shared_ptr<Match3::Visuals::RenderSystem> render;
    std::shared_ptr<CameraSystem> camera;
    std::vector<ECS::Entity*> created;
    std::vector<Killed> kills;
    bool holdKills = false;
};

// Joins a rule-free simulation to a recording presentation. Both templates exist as an entity
// template and as a scene template, so a piece that gets no visual was refused for another reason
// than a missing asset.
class PresentationTest : public VisualsTest {
protected:
    PresentationTest() {
        AddPieceTemplate("Gem", R"({"components": []})");
        AddPieceTemplate("Cell", R"({"components": []})");
        auto database = std::make_shared<ECS::EntityTemplateDatabase>();
        database->templates.push_back({"Cell", ECS::EntityTemplateDatabase::TemplateFromJson(
                                                   R"({"components":[{"Name":"Cell","Json":""},{"Name":"BoardPosition","Json":""}]})")});
        // Each component's data is a JSON text inside the JSON, hence the escaped quotes around
        // Hitpoints. A Gem starts with 2 hit points, so setting them to 0 is a real change.
        database->templates.push_back({"Gem", ECS::EntityTemplateDatabase::TemplateFromJson(
                                                  R"({"components":[{"Name":"BoardPosition","Json":""},{"Name":"CellElement","Json":""},)"
                                                  R"({"Name":"Health","Json":"{\"Hitpoints\":2}"}]})")});
        // Has to precede the presentation's Initialize, which reads the database from the
        // simulation.
        simulation.Initialize(database);
        presentation = engine.CreateGameObject("Presentation")->AddComponent<TestPresentation>();
        presentation->Initialize(simulation, false, "test");
    }
    // The presentation goes first, because it holds a plain pointer to the simulation. Both are
    // torn down before the base fixture resets the pools.
    ~PresentationTest() override {
        presentation->Destroy();
        simulation.Destroy();
    }

    // The visual entity that the logic entity names.
    static std::shared_ptr<ECS::Entity> VisualOf(const std::shared_ptr<ECS::Entity>& logic) {
        // The link is looked up on the logic side; a piece that was given no visual has no such
        // component and yields null.
        auto reference = logic->GetComponent<EntityReference>();
        return reference ? reference->Reference() : nullptr;
    }
    // Advances presentation time only: the logic is stepped by 0, then the presentation by `dt`.
    // At the default 0.25, four frames make one second.
    void Frames(int count, float dt = 0.25f) {
        // Code that reads the engine's frame time has to see the same value that is passed to
        // Step.
        frames.deltaTime = dt;
        for (int i = 0; i < count; ++i) {
            simulation.Step(0.0f);
            presentation->Step(dt);
        }
    }

    BareSimulation simulation{std::make_shared<Match3::Logic::LevelSimulationEvents>()};
    TestPresentation* presentation = nullptr;
};

TEST(CameraMappingTest, BoardPointsAndRootSpace) {
    struct Case {
        Vector2 visual;
        Point logic;
    };
    // Cells are 100 units wide and centred on multiples of 100. A lower edge belongs to its cell
    // and an upper edge to the next: 49.9 falls in 0, 50 in 1, -50 in 0 and -50.1 in -1.
    const Case toLogic[] = {{{49.9f, -50.0f}, {0, 0}}, {{50.0f, 0.0f}, {1, 0}}, {{-50.1f, 149.9f}, {-1, 1}}, {{-50.0f, 150.0f}, {0, 2}}};
    for (const Case& c : toLogic) EXPECT_EQ(CameraSystem::VisualToLogic(c.visual), c.logic) << c.visual.x << ", " << c.visual.y;
    EXPECT_EQ(CameraSystem::LogicToVisual({2, -1}), Vector2(200.0f, -100.0f));
    CameraSystem camera;
    EXPECT_EQ(camera.RootToWorld({3.0f, 4.0f}), Vector3(3.0f, 4.0f, 0.0f)) << "without a root";
    // Without a root the coordinates pass through unchanged, and z is dropped.
    EXPECT_EQ(camera.WorldToRoot({3.0f, 4.0f, 9.0f}), Vector2(3.0f, 4.0f));
}

TEST_F(PresentationTest, FitScalesTheBoardIntoTheAreaAndLaterFitsScrollThereAfterASecond) {
    simulation.CreatePieceAt("Cell", {0, 0});
    // Cells at 0 and 8 span from -50 to 850 on both axes, a board of 900 by 900 units.
    simulation.CreatePieceAt("Cell", {8, 8});
    engine::GameObject* root = engine.CreateGameObject("Board");
    engine::GameObject* areaObject = engine.CreateGameObject("BoardArea");
    auto* area = areaObject->AddComponent<OmbrelUI::UIElement>();
    // The width limits the fit: 450 / 900 = 0.5, against 900 / 900 = 1 for the height. The smaller
    // factor is used on both axes.
    area->SetSize({450.0f, 900.0f});
    presentation->camera->SetRoot(root->transform());
    presentation->camera->SetBoardArea(area);

    Frames(1);
    EXPECT_EQ(root->transform()->localScale(), Vector3(0.5f, 0.5f, 1.0f));
    // The outer corners of the board, half a cell beyond the outermost cell centres.
    const Vector3 low = presentation->camera->RootToWorld({-50.0f, -50.0f});
    const Vector3 high = presentation->camera->RootToWorld({850.0f, 850.0f});
    EXPECT_NEAR(low.x, -225.0f, 1e-3f);
    EXPECT_NEAR(high.x, 225.0f, 1e-3f);
    // At scale 0.5 the board is 450 high in an area of 900 that reaches from -450 to 450, which
    // leaves 450 to share between both sides.
    EXPECT_NEAR(low.y - -450.0f, 225.0f, 1e-3f) << "centred vertically: 225 units below";
    EXPECT_NEAR(450.0f - high.y, 225.0f, 1e-3f) << "and 225 above";
    const Vector3 firstAim = root->transform()->position();
    // A fit raises the flag even though the first one has no distance to cover.
    EXPECT_TRUE(presentation->CameraScrolling);
    // Twelve frames are 3 seconds, longer than the one-second wait and the one-second move
    // together.
    Frames(12);
    EXPECT_FALSE(presentation->CameraScrolling) << "the scroll ended";
    EXPECT_EQ(root->transform()->position(), firstAim) << "the first fit is at its aim at once";

    // Shifting the area by 100 shifts the aim of the next fit by the same 100 in x.
    areaObject->transform()->SetPosition({100.0f, 0.0f, 0.0f});
    presentation->camera->MakeDirty();
    // 0.75 seconds in, still within the wait, yet the scroll already counts as running.
    Frames(3);
    EXPECT_EQ(root->transform()->position(), firstAim) << "a later fit leaves the root in place for a second";
    EXPECT_TRUE(presentation->CameraScrolling);
    // Now 1.5 seconds in, about the middle of the move. The strict bounds accept any easing
    // between start and aim.
    Frames(3);
    const float halfway = root->transform()->position().x;
    EXPECT_GT(halfway, firstAim.x);
    EXPECT_LT(halfway, firstAim.x + 100.0f);
    // Ten frames, 2.5 seconds in all, are past the end of the move.
    Frames(4);
    EXPECT_NEAR(root->transform()->position().x, firstAim.x + 100.0f, 1e-3f) << "and moves there within the next second";
    EXPECT_FALSE(presentation->CameraScrolling);
}

TEST_F(PresentationTest, APieceStaysHiddenUntilThePlayClockReachesItsCreation) {
    // Raised by hand, since nothing else here announces the start.
    simulation.SimulationStarted.Raise();
    // Pieces created from now on are due at 0.5 on the play clock.
    simulation.attacks.EntityHitTimeChanged.Raise(0.5f);
    auto piece = simulation.CreatePieceAt("Gem", {2, 1});
    auto visual = VisualOf(piece);
    // No frame has run yet: the visual is made within CreatePieceAt.
    ASSERT_NE(visual, nullptr);
    // The link runs both ways, from logic to visual and back.
    EXPECT_EQ(visual->GetComponent<EntityReference>()->Reference(), piece);
    // Board point (2, 1) times the cell size of 100.
    EXPECT_EQ(visual->GetComponent<Transform2d>()->Position, Vector2(200.0f, 100.0f));
    auto renderable = visual->GetComponent<Renderable>();
    EXPECT_EQ(renderable->TemplateId, "Gem");
    ASSERT_NE(renderable->SceneObject(), nullptr) << "made at once";
    // The object is aligned at its creation too, so it does not wait at the origin for the first
    // update.
    EXPECT_EQ(renderable->Transform()->localPosition(), Vector3(200.0f, 100.0f, 0.0f));
    EXPECT_EQ(presentation->created, std::vector<ECS::Entity*>{visual.get()});

    // The play clock stands at 0.25, short of the 0.5 at which the piece is due.
    Frames(1);
    EXPECT_FALSE(renderable->Visible);
    EXPECT_FALSE(renderable->SceneObject()->activeSelf());
    Frames(1);  // the play clock reaches 0.5: shown, activated by the next render update
    EXPECT_TRUE(renderable->Visible);
    Frames(1);
    EXPECT_TRUE(renderable->SceneObject()->activeSelf());
}

TEST_F(PresentationTest, KillsFollowHitPointsRemovalAndSpreading) {
    auto wounded = simulation.CreatePieceAt("Gem", {0, 0});
    auto spread = simulation.CreatePieceAt("Gem", {1, 0});
    auto plain = simulation.CreatePieceAt("Gem", {2, 0});
    auto woundedVisual = VisualOf(wounded);
    auto spreadVisual = VisualOf(spread);
    auto plainVisual = VisualOf(plain);
    Frames(1);

    // Reaching 0 starts the kill. The further drop and the removal that follow concern the same
    // piece and must not add another.
    wounded->GetComponent<Match3::Logic::Health>()->SetHitpoints(0);
    wounded->GetComponent<Match3::Logic::Health>()->SetHitpoints(-1);
    wounded->Remove();

    // Has to be set before Remove, because the removal handler compares the piece with it.
    presentation->entityJustRemovedBySpreadable = spread;
    spread->Remove();
    // Checked before any frame runs: the sorting order changes during Remove itself, which puts
    // the visual behind those at 0.
    EXPECT_EQ(spreadVisual->GetComponent<Renderable>()->SortingOrder, -1);
    EXPECT_EQ(plainVisual->GetComponent<Renderable>()->SortingOrder, 0);
    plain->Remove();
    // Half a second in all, less than the delay of 1 expected for the spread piece, so the delay
    // is passed on to the animation and not waited out beforehand.
    Frames(2);

    ASSERT_EQ(presentation->kills.size(), 3u) << "no second kill for a piece killed by its hit points";
    EXPECT_EQ(presentation->kills[0].visual, woundedVisual.get());
    EXPECT_TRUE(presentation->kills[0].withTransform);
    EXPECT_EQ(presentation->kills[0].delay, 0.0f);
    EXPECT_EQ(presentation->kills[1].visual, spreadVisual.get());
    // A spread piece is killed without its transform and with a delay of 1, unlike the other two.
    EXPECT_FALSE(presentation->kills[1].withTransform);
    EXPECT_EQ(presentation->kills[1].delay, 1.0f);
    EXPECT_EQ(presentation->kills[2].delay, 0.0f);
    EXPECT_EQ(plainVisual->GetComponent<Renderable>(), nullptr) << "killed visual entities leave the visual world";
    // The local pointers keep the entities themselves alive, so leaving the world is checked on
    // the world's own list.
    EXPECT_TRUE(presentation->VisualWorld().Entities().empty());
}

TEST_F(PresentationTest, AKillWaitsUntilThePresentationAllowsIt) {
    auto piece = simulation.CreatePieceAt("Gem", {0, 0});
    auto visual = VisualOf(piece);
    Frames(1);
    // Set before the removal, so the kill is held back from its first attempt.
    presentation->holdKills = true;
    piece->Remove();
    Frames(3);
    EXPECT_TRUE(presentation->kills.empty());
    // A waiting kill counts as a running animation, so whoever waits for the animations also waits
    // for it.
    EXPECT_TRUE(presentation->AreAnimationsRunning());
    presentation->holdKills = false;
    // The held kill is tried again without a new event from the logic.
    Frames(2);
    EXPECT_EQ(presentation->kills.size(), 1u);
    EXPECT_FALSE(presentation->AreAnimationsRunning());
}

TEST_F(PresentationTest, CellsAndPiecesWithoutIdentityGetNoVisualEntity) {
    auto log = std::make_shared<logging_test::RecordingTransport>();
    // Transports are shared by the whole process, so this one is taken out again below, ahead of
    // the assertions that can leave the test early.
    VantrelModules::VantrelLogging::Log::AddTransport(log);
    auto cell = simulation.CreatePieceAt("Cell", {0, 0});
    EXPECT_EQ(VisualOf(cell), nullptr);
    auto nameless = simulation.World().CreateEntity();
    nameless->AddComponent<Match3::Logic::BoardPosition>()->SetPosition({4, 5});
    // Called directly, because an entity made straight in the world does not pass through
    // CreatePieceAt. It has a position but no Identifiable component.
    presentation->PieceCreated(*nameless);
    VantrelModules::VantrelLogging::Log::RemoveTransport(log);
    EXPECT_EQ(VisualOf(nameless), nullptr);
    EXPECT_TRUE(presentation->VisualWorld().Entities().empty());
    // Exactly one line means the cell was skipped silently and only the nameless piece was
    // reported.
    ASSERT_EQ(log->lines.size(), 1u);
    EXPECT_EQ(log->lines[0].level, VantrelModules::VantrelLogging::Level::Error);
    EXPECT_NE(log->lines[0].message.find("Identifiable"), std::string::npos) << log->lines[0].message;
    // The position is the one thing that helps to find a piece without an identity.
    EXPECT_NE(log->lines[0].message.find("(4, 5)"), std::string::npos) << log->lines[0].message;
}

TEST_F(PresentationTest, StoppedVisualChangesKeepTheVisualUntilTheWorldIsCleared) {
    auto piece = simulation.CreatePieceAt("Gem", {0, 0});
    auto visual = VisualOf(piece);
    Frames(1);
    // From here on, neither removals nor new pieces in the logic reach the visual world.
    presentation->StopIncomingVisualChanges(true);
    piece->Remove();
    Frames(2);
    EXPECT_TRUE(presentation->kills.empty());
    EXPECT_FALSE(visual->IsRemoved());
    // The ignored removal leaves no kill waiting, so nothing holds up the animations.
    EXPECT_FALSE(presentation->AreAnimationsRunning());
    auto later = simulation.CreatePieceAt("Gem", {1, 1});
    EXPECT_EQ(VisualOf(later), nullptr) << "no new visuals either";
    // Spawned through the spawner's own entry, which sets the flag that the clear below has to
    // reset.
    simulation.SpawnerSystemCreatePiece("Gem", {2, 2});
    ASSERT_TRUE(simulation.LastPieceCreatedBySpawner());
    // Clearing the logic world still removes the visuals that were kept, even though changes are
    // stopped.
    simulation.World().Clear();
    // The local pointer keeps the entity alive, so it can be asked after its removal.
    EXPECT_TRUE(visual->IsRemoved());
    EXPECT_FALSE(simulation.LastPieceCreatedBySpawner()) << "forgotten with the cleared world";
}

} // namespace
} // namespace match3_visuals_test
