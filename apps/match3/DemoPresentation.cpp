/*
 * Shows a match-3 simulation as coloured squares and reports, frame by frame, which pieces
 * appeared and died. Initialize ties the logic world to a visual world and must run before a frame
 * is stepped. From then on, changes of colour and position in the logic are handed to an event
 * runner, which shows them when their logic time comes. StepFrame advances both and compares the
 * visible entities with those already reported.
 */
#include "apps/match3/DemoPresentation.h"

#include <algorithm>
#include <cstdio>

#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/match3/logic/Board.h"
#include "game/match3/logic/Pieces.h"

namespace apps::match3 {

using Match3::Visuals::CameraSystem;
using Match3::Visuals::Renderable;
using Match3::Visuals::Transform2d;

namespace {

engine::Color ColourOf(Match3::Logic::ColorType colour) {
    switch (colour) {
    case Match3::Logic::ColorType::Red: return {0.9f, 0.2f, 0.2f, 1.0f};
    case Match3::Logic::ColorType::Green: return {0.2f, 0.8f, 0.3f, 1.0f};
    case Match3::Logic::ColorType::Blue: return {0.2f, 0.4f, 0.95f, 1.0f};
    case Match3::Logic::ColorType::Yellow: return {0.95f, 0.85f, 0.2f, 1.0f};
    case Match3::Logic::ColorType::Pink: return {0.95f, 0.5f, 0.75f, 1.0f};
    case Match3::Logic::ColorType::Purple: return {0.6f, 0.3f, 0.85f, 1.0f};
    case Match3::Logic::ColorType::Random: break;
    }
    // Random, and a value outside the cases above, ends up white.
    return engine::Color::white();
}

// Blockers and anything else without a colour.
constexpr engine::Color kNoColour{0.45f, 0.42f, 0.4f, 1.0f};

} // namespace

// A pooled copy may be created again for another piece, so the last piece's handlers go first;
// otherwise the old piece could still repaint this square.
void DemoPieceLook::Create(ECS::Entity& entity) {
    Unfollow();
    const auto colour = entity.GetComponent<Match3::Logic::Colorable>();
    Paint(colour ? ColourOf(colour->GetColor()) : kNoColour);
    if (!colour) return;
    // The logic colours a piece after making it: a change shows when its logic time comes, an
    // instant one at once.
    followed_ = colour;
    // The paint is worked out now and carried along, so that two changes in a row each show their
    // own colour when their time comes.
    changed_ = colour->ColorChanged += [this](Match3::Logic::Colorable& changed) {
        const engine::Color paint = ColourOf(changed.GetColor());
        Run([this, paint] { Paint(paint); });
    };
    changedInstant_ = colour->ColorChangedInstant += [this](Match3::Logic::Colorable& changed) { Paint(ColourOf(changed.GetColor())); };
}

// Both handlers hold `this`, so the destructor calls this too. If the logic piece is already gone,
// its events went with it and there is nothing to detach. Calling it twice is harmless, since the
// reset leaves nothing to lock.
void DemoPieceLook::Unfollow() {
    if (auto colour = followed_.lock()) {
        colour->ColorChanged -= changed_;
        colour->ColorChangedInstant -= changedInstant_;
    }
    followed_.reset();
}

void DemoPieceLook::Paint(engine::Color colour) {
    // A pooled copy keeps its mesh; only its colour changes with the piece it shows next.
    auto* filter = gameObject()->GetComponent<engine::MeshFilter>();
    if (!filter) filter = gameObject()->AddComponent<engine::MeshFilter>();
    auto* renderer = gameObject()->GetComponent<engine::MeshRenderer>();
    if (!renderer) {
        renderer = gameObject()->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Transparent Colored")));
    }
    auto mesh = filter->sharedMesh();
    if (!mesh) {
        mesh = std::make_shared<engine::Mesh>();
        // With the default size of 90, h is 45 and the square reaches from -45 to 45 around the
        // piece's centre. Size is read only here, so changing it later leaves an existing mesh as
        // it is.
        const float h = size / 2.0f;
        mesh->SetVertices({{-h, -h, 0.0f}, {-h, h, 0.0f}, {h, h, 0.0f}, {h, -h, 0.0f}});
        mesh->SetTriangles({0, 1, 2, 0, 2, 3}, 0);
        filter->SetSharedMesh(mesh);
    }
    // One colour for each of the four vertices. The mesh belongs to this copy alone, so no other
    // piece changes with it.
    mesh->SetColors({colour, colour, colour, colour});
}

// Ignores the frame's time: three world updates in one action put 0.3 seconds on the logic clock,
// however fast the frames come.
void DemoActionPacing::LogicStep(float) {
    if (auto* runner = GetEventRunner()) runner->IncrementLogicTime(kStepTime);
}

void DemoPresentation::RegisterSceneClasses() {
    auto& registry = engine::Engine::Current().registry();
    registry.Register<DemoPieceLook>(std::string(DemoPieceLook::ClassName));
    registry.RegisterField<DemoPieceLook>(std::string(DemoPieceLook::ClassName), "size", &DemoPieceLook::size);
}

// The simulation is stored first because LogicWorld() reads it. Each visual system gets the runner
// and level type before it is added to the two worlds.
void DemoPresentation::Initialize(Match3::Logic::LevelSimulationBase& levelSimulation, bool editorMode, const std::string& levelType) {
    simulation_ = &levelSimulation;
    editorMode_ = editorMode;
    render_ = visual_.AddSystem(std::make_shared<Match3::Visuals::RenderSystem>(Match3::Visuals::EngineSceneTemplates("Match3/Demo")));
    render_->Initialize(levelSimulation.Database(), &GetEventRunner(), editorMode);
    // Copies go under the board's root, so that the fit moves them all.
    render_->ObjectInstantiated += [this](engine::GameObject* copy) {
        // The handler is attached before the camera exists, hence the check.
        if (camera_ && camera_->Root()) copy->transform()->SetParent(camera_->Root(), false);
    };
    camera_ = LogicWorld().AddSystem(std::make_shared<CameraSystem>());
    camera_->VisualLevelSimulation = this;
    for (Match3::Visuals::IVisualSystem* system : GetVisualSystems()) {
        system->SetEventRunner(&GetEventRunner());
        system->SetLevelType(levelType);
        system->AddToLogic(LogicWorld());
        system->AddToVisual(visual_);
    }
    Subscribe();
}

void DemoPresentation::AfterVisualEntityCreated(ECS::Entity& logicEntity, ECS::Entity& visualEntity) {
    auto position = logicEntity.GetComponent<Match3::Logic::BoardPosition>();
    auto transform = visualEntity.GetComponent<Transform2d>();
    if (!position || !transform) return;
    // A fall is shown when the logic clock of the move comes, as everything else.
    std::weak_ptr<Transform2d> weak = transform;
    Match3::Visuals::EventRunner* runner = &GetEventRunner();
    position->PositionChanged += [weak, runner](Match3::Logic::BoardPosition& moved, Match3::Logic::PositionChangedType) {
        // Read at once, not when shown: a piece that falls twice in a move keeps both stops.
        const engine::Vector2 to = CameraSystem::LogicToVisual(moved.GetPosition());
        runner->Run([weak, to] {
            if (auto t = weak.lock()) t->Position = to;
        });
    };
}

// Holding the entity by shared pointer keeps it alive during the wait, so its name can still be
// read afterwards.
Fibers::Coroutine DemoPresentation::VisualEntityKilled(std::shared_ptr<ECS::Entity> visualEntity, std::shared_ptr<Transform2d>,
                                                       float delay) {
    if (delay > 0.0f) co_yield Fibers::Wait(delay);
    died_.push_back(PieceName(*visualEntity));
    // A later entity may get the same address; left in the set, it would never be reported as
    // appeared.
    shown_.erase(visualEntity.get());
}

std::string DemoPresentation::PieceName(const ECS::Entity& visualEntity) {
    const auto renderable = visualEntity.GetComponent<Renderable>();
    const auto transform = visualEntity.GetComponent<Transform2d>();
    const Match3::Logic::Point at = transform ? CameraSystem::VisualToLogic(transform->Position) : Match3::Logic::Point{};
    return (renderable ? renderable->TemplateId : std::string("?")) + "(" + std::to_string(at.X) + "," + std::to_string(at.Y) + ")";
}

// Deaths gather in died_ while the step runs. A piece that is still hidden is not marked as shown,
// so it is reported in the frame where it first becomes visible.
DemoPresentation::FrameChanges DemoPresentation::StepFrame(float dt) {
    Step(dt);
    FrameChanges changes;
    changes.died = std::move(died_);
    // A moved-from vector may hold anything, so it is emptied for the next frame.
    died_.clear();
    for (const auto& entity : visual_.Entities()) {
        const auto renderable = entity->GetComponent<Renderable>();
        if (!renderable || !renderable->Visible || entity->IsRemoved()) continue;
        // The insert succeeds only the first time, so a piece that stays visible is reported once.
        if (shown_.insert(entity.get()).second) changes.appeared.push_back(PieceName(*entity));
    }
    return changes;
}

} // namespace apps::match3
