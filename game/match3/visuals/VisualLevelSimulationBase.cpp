/*
 * Mirrors the logic world in a visual world. Each logic piece that can be shown gets a linked
 * visual entity, hidden at first, and its appearance and death become routines on the event
 * runner, so they play in logic order even when the logic is far ahead. Subscribe connects the
 * simulation's events to these handlers, and Step then advances the visual world and the runner. A
 * piece dies visually once, through its removal or through its hit points, whichever comes first.
 */
#include "game/match3/visuals/VisualLevelSimulationBase.h"

#include <utility>

#include "core/ecs/world/ComponentRegistry.h"
#include "core/ecs/world/Identifiable.h"
#include "core/logging/ILogCategory.h"
#include "core/logging/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/match3/logic/Board.h"
#include "game/match3/logic/Pieces.h"

namespace Match3::Visuals {

using VantrelModules::VantrelLogging::Log;

namespace {

const VantrelModules::VantrelLogging::NamedLogCategory kLogCategory{"Match3"};

// What one piece's handlers share: the removal subscription, so that a kill by hit points can
// drop it, and whether the piece's kill was scheduled already.
struct PieceLink {
    // Weak on purpose: the handlers stored in the piece's events own this link, so a strong
    // pointer to the piece would keep it alive through its own subscriptions.
    std::weak_ptr<ECS::Entity> visual;
    std::weak_ptr<ECS::Entity> logic;
    ECS::Event<ECS::Entity&>::Token removed = 0;
    ECS::Event<Logic::Health&>::Token healthChanged = 0;
};

// The entity as a log names it: its id and place when it has them, and its component classes.
std::string Describe(const ECS::Entity& entity) {
    // Gives, for example, entity "red" at (3, 2) with the component names in brackets; an absent
    // id or position is left out.
    std::string text = "entity";
    if (auto id = entity.GetComponent<ECS::Identifiable>()) text += " \"" + id->Id + "\"";
    if (auto at = entity.GetComponent<Logic::BoardPosition>())
        text += " at (" + std::to_string(at->GetX()) + ", " + std::to_string(at->GetY()) + ")";
    text += " with [";
    bool first = true;
    const auto components = entity.GetComponents();
    for (auto it = components.begin(); it != components.end(); ++it) {
        if (!first) text += ", ";
        first = false;
        text += ECS::ComponentRegistry::Current().GetName(it.Id());
    }
    return text + "]";
}

} // namespace

// The subscriptions are dropped by Destroy; what is left finds the presentation gone.
VisualLevelSimulationBase::~VisualLevelSimulationBase() = default;

// The object's own systems come first, then those under the additional root. A system found under
// both is listed twice.
std::vector<IVisualSystem*> VisualLevelSimulationBase::GetVisualSystems() const {
    std::vector<IVisualSystem*> systems = gameObject()->GetComponentsInChildren<IVisualSystem>(false);
    if (additionalSystemsRoot_) {
        for (IVisualSystem* system : additionalSystemsRoot_->gameObject()->GetComponentsInChildren<IVisualSystem>(false))
            systems.push_back(system);
    }
    return systems;
}

void VisualLevelSimulationBase::PieceCreated(ECS::Entity& logicEntity) {
    // Cells are passed over without a log entry, unlike the incomplete pieces below.
    if (stopIncomingVisualChanges_ || logicEntity.HasComponent<Logic::Cell>()) return;
    // Its picture is named by its template id and placed by its board position: without either
    // there is nothing to show, and the piece plays on unseen.
    if (!logicEntity.HasComponent<ECS::Identifiable>() || !logicEntity.HasComponent<Logic::BoardPosition>()) {
        // When both are missing only Identifiable is named; the description shows what the piece
        // does have.
        const char* missing = logicEntity.HasComponent<ECS::Identifiable>() ? "BoardPosition" : "Identifiable";
        Log::Error(kLogCategory, [&] { return "a piece without " + std::string(missing) + " gets no visual entity: " + Describe(logicEntity); });
        return;
    }
    auto visualEntity = CreateAndGetVisualEntityFromLogicEntity(logicEntity);
    auto link = std::make_shared<PieceLink>();
    link->visual = visualEntity;
    link->logic = logicEntity.shared_from_this();
    // These handlers sit on the piece's own events and Unsubscribe does not drop them. Each one
    // tests this pointer before it touches the simulation, which may be gone by then.
    std::weak_ptr<bool> alive = alive_;

    // The handler captures the link rather than the token, because the token is known only once
    // the subscription has been made.
    link->removed = logicEntity.Removed += [this, alive, link](ECS::Entity& removed) {
        if (alive.expired()) return;
        auto visual = link->visual.lock();
        if (!visual) return;
        // The visual entity outlives the piece until its kill has played, so it stops naming the
        // piece now.
        if (visual->HasComponent<EntityReference>()) visual->RemoveComponent<EntityReference>();
        float delay = 0.0f;
        // A piece just removed by a spreadable is sorted at -1 and passes a delay of 1 to its
        // kill. An expired pointer yields null and never matches.
        if (entityJustRemovedBySpreadable.lock().get() == &removed) {
            if (auto renderable = visual->GetComponent<Renderable>()) renderable->SortingOrder = -1;
            delay = 1.0f;
        }
        eventRunner_.Run(Kill(visual, nullptr, delay), 0.0f);
    };

    if (auto health = logicEntity.GetComponent<Logic::Health>()) {
        link->healthChanged = health->HealthChanged += [this, alive, link](Logic::Health& changed) {
            // Going from 2 hit points to 1 does nothing here; going from 1 to 0 starts the kill.
            if (alive.expired() || changed.GetHitpoints() >= 1) return;
            auto visual = link->visual.lock();
            if (auto logic = link->logic.lock()) {
                logic->Removed -= link->removed;
                // One kill only, however often the hit points change afterwards.
                changed.HealthChanged -= link->healthChanged;
            }
            if (!visual) return;
            if (visual->HasComponent<EntityReference>()) visual->RemoveComponent<EntityReference>();
            // Unlike a kill by removal, this one hands over the transform, so VisualEntityKilled
            // can tell the two apart.
            eventRunner_.Run(Kill(visual, visual->GetComponent<Transform2d>(), 0.0f), 0.0f);
        };
    }

    // Created directly because the scene object is needed just below. Outside editor mode this
    // throws when no pool serves the template id.
    Render().CreateInstance(visualEntity);
    auto renderable = visualEntity->GetComponent<Renderable>();
    // Null when the template gave no copy; the visual entity then exists without a picture.
    if (engine::Transform* transform = renderable->Transform()) {
        const auto transform2d = visualEntity->GetComponent<Transform2d>();
        transform->SetLocalPosition(engine::Vector3(transform2d->Position.x, transform2d->Position.y, 0.0f));
        // Stays inactive until AlignEntity sees Visible set, even if an instant runner has already
        // run ShowPiece.
        renderable->SceneObject()->SetActive(false);
    }
}

std::shared_ptr<ECS::Entity> VisualLevelSimulationBase::CreateAndGetVisualEntityFromLogicEntity(ECS::Entity& logicEntity) {
    auto visualEntity = VisualWorld().CreateEntity();
    // An existing reference is pointed at the new visual entity instead of adding a second
    // component.
    auto logicReference = logicEntity.GetComponent<EntityReference>();
    if (!logicReference) logicReference = logicEntity.AddComponent<EntityReference>();
    logicReference->SetReference(visualEntity);
    // Must be set before CreateInstance, which follows this reference to find the piece its
    // components are created for.
    visualEntity->AddComponent<EntityReference>()->SetReference(logicEntity.shared_from_this());

    auto transform2d = visualEntity->AddComponent<Transform2d>();
    const Logic::Point at = logicEntity.GetComponent<Logic::BoardPosition>()->GetPosition();
    // Cell (3, 2) lands at (300, 200) in root space.
    transform2d->Position = CameraSystem::LogicToVisual(at);

    auto renderable = visualEntity->AddComponent<Renderable>();
    renderable->TemplateId = logicEntity.GetComponent<ECS::Identifiable>()->Id;
    const auto layer = logicEntity.GetComponent<Logic::CellLayer>();
    renderable->Layer = layer ? static_cast<std::int32_t>(layer->Layer) : 0;
    renderable->Visible = false;

    // Called before the showing is scheduled: if an override advances the logic time, the piece
    // appears that much later.
    AfterVisualEntityCreated(logicEntity, *visualEntity);
    eventRunner_.Run(ShowPiece(renderable), 0.0f);
    return visualEntity;
}

// Only sets the flag; the scene object follows at the next AlignEntity. The shared pointer keeps
// the renderable alive while the routine waits its turn.
Fibers::Coroutine VisualLevelSimulationBase::ShowPiece(std::shared_ptr<Renderable> renderable) {
    renderable->Visible = true;
    co_return;
}

// The parameters are taken by value, so the coroutine's frame keeps the visual entity alive while
// it waits.
Fibers::Coroutine VisualLevelSimulationBase::Kill(std::shared_ptr<ECS::Entity> visualEntity, std::shared_ptr<Transform2d> transform2D,
                                                  float delay) {
    // Tested at the first step, not when the kill is scheduled; the visual entity is then left in
    // its world.
    if (stopIncomingVisualChanges_) co_return;
    if (!editorMode_) {
        while (!CanVisualEntityBeKilled(*visualEntity)) co_yield nullptr;
    }
    co_yield VisualEntityKilled(visualEntity, std::move(transform2D), delay);
    visualEntity->Remove();
}

// Clearing the logic world empties the visual world too, and resets the spawner mark on the
// simulation.
void VisualLevelSimulationBase::WorldOnCleared() {
    VisualWorld().Clear();
    Simulation().SetLastPieceCreatedBySpawner(false);
}

void VisualLevelSimulationBase::Step(float dt) {
    PreStep(dt);
    // The world updates before the runner, so what a routine changes in this step reaches the
    // scene objects in the next one.
    VisualWorld().Update(dt);
    // While changes are stopped, the schedule is emptied on each step before the runner could play
    // it.
    if (stopIncomingVisualChanges_) eventRunner_.Clear();
    if (!editorMode_) eventRunner_.Update(dt);
}

void VisualLevelSimulationBase::SetCameraAim(engine::Vector3 aimPos) {
    // Raised at the call, so scrolling counts as begun even while the routine still waits for its
    // stamp.
    CameraScrolling = true;
    eventRunner_.Run(CameraSystem::ScrollToPosition(&GetCameraSystem(), aimPos, eventRunner_.Instant), 0.0f);
}

// Goes from world to root space and then to the cell whose square holds the point;
// WorldPositionFromLocation goes the other way and returns the cell's centre.
Logic::Point VisualLevelSimulationBase::LocationFromWorldPosition(engine::Vector3 worldPosition) {
    CameraSystem& camera = GetCameraSystem();
    return CameraSystem::VisualToLogic(camera.WorldToRoot(worldPosition));
}

engine::Vector3 VisualLevelSimulationBase::WorldPositionFromLocation(Logic::Point point) {
    return GetCameraSystem().RootToWorld(CameraSystem::LogicToVisual(point));
}

void VisualLevelSimulationBase::Subscribe() {
    // Calling Subscribe again replaces the old handlers, so no event is handled twice.
    Unsubscribe();
    Logic::LevelSimulationBase& simulation = Simulation();
    // The sources are remembered with their tokens, so that Unsubscribe acts on these same
    // objects. They must still exist when it runs.
    subscriptions_.simulation = &simulation;
    std::weak_ptr<bool> alive = alive_;
    subscriptions_.pieceCreated = simulation.PieceCreated += [this, alive](ECS::Entity& entity) {
        if (!alive.expired()) PieceCreated(entity);
    };
    subscriptions_.simulationStarted = simulation.SimulationStarted += [this, alive] {
        if (!alive.expired()) LevelSimulationOnSimulationStarted();
    };
    subscriptions_.attackSystem = AttackSystem();
    // The attack system is optional; without one, no hit time changes arrive.
    if (subscriptions_.attackSystem) {
        subscriptions_.hitTimeChanged = subscriptions_.attackSystem->EntityHitTimeChanged += [this, alive](float dt) {
            if (!alive.expired()) AttackSystemOnEntityHitTimeChanged(dt);
        };
    }
    subscriptions_.logicWorld = &LogicWorld();
    subscriptions_.cleared = subscriptions_.logicWorld->Cleared += [this, alive] {
        if (!alive.expired()) WorldOnCleared();
    };
}

void VisualLevelSimulationBase::Unsubscribe() {
    if (subscriptions_.simulation) {
        subscriptions_.simulation->PieceCreated -= subscriptions_.pieceCreated;
        subscriptions_.simulation->SimulationStarted -= subscriptions_.simulationStarted;
    }
    if (subscriptions_.attackSystem) subscriptions_.attackSystem->EntityHitTimeChanged -= subscriptions_.hitTimeChanged;
    if (subscriptions_.logicWorld) subscriptions_.logicWorld->Cleared -= subscriptions_.cleared;
    // Resetting the record makes a repeated call do nothing.
    subscriptions_ = Subscriptions{};
}

void VisualLevelSimulationBase::Destroy() {
    VisualWorld().Destroy();
    Unsubscribe();
}

} // namespace Match3::Visuals
