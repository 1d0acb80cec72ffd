/*
 * Runs a match-3 level on an entity world, from setup through loading and player actions to
 * teardown. Initialize must come first, because it creates the world that the other steps use;
 * LoadLevel or SetState then fills it, and both initialize waiting systems beforehand. Pieces from
 * players, spawners, levels and saved states all go through CreatePiece, which applies spawn
 * overrides and announces the new entity. Simulate then updates the world until the derived game's
 * systems report that they have settled or a limit is reached.
 */
#include "game/match3/logic/LevelSimulation.h"

#include "core/ecs/serialization/EntityJson.h"
#include "core/ecs/world/Identifiable.h"
#include "core/logging/ILogCategory.h"
#include "core/logging/Log.h"
#include "game/match3/logic/Board.h"

namespace Match3::Logic {

using VantrelModules::VantrelLogging::Log;

namespace {
const VantrelModules::VantrelLogging::NamedLogCategory kLogCategory{"Match3"};
}

// Starts with no flag set. HasFlag needs all bits of the flag asked for: with Gravity (2) alone, a
// test for Runtime (6) gives 2 and fails.
LevelSimulationInitFlags LevelSimulationBase::InitializationFlags = static_cast<LevelSimulationInitFlags>(0);

LevelSimulationEvents::LevelSimulationEvents() {
    SimulationInitialized += [](LevelSimulationBase&) {};
    SimulationDestroyed += [](LevelSimulationBase&) {};
    OnPostLevelSerialization += [](const Level&) {};
}

// The events object must not be null: Initialize, Destroy and LoadLevel call it without a check.
LevelSimulationBase::LevelSimulationBase(std::shared_ptr<ILevelSimulationEvents> levelSimulationEvents)
    : levelSimulationEvents_(std::move(levelSimulationEvents)) {}

LevelSimulationBase::~LevelSimulationBase() = default;

// Kept apart from the constructor because CreateGameSystems is pure virtual and needs the derived
// object to exist. The world must be made before that call, and the systems must exist before the
// scan below can find them.
void LevelSimulationBase::Initialize(std::shared_ptr<ECS::IEntityTemplateDatabase> database) {
    database_ = std::move(database);
    database_->CreateCache(false);
    world_ = std::make_unique<ECS::World>();
    CreateGameSystems(InitializationFlags);
    postUpdateSystemsCache_.clear();
    for (const auto& system : world_->Systems()) {
        // These are plain pointers to systems the world owns, so they must not outlive it. The
        // list is cleared first so that a repeated Initialize keeps none from the previous world.
        if (auto* postUpdate = dynamic_cast<IPostUpdateSystem*>(system.get())) postUpdateSystemsCache_.push_back(postUpdate);
    }
    levelSimulationEvents_->InvokeSimulationInitialized(*this);
}

// The event is raised even when no world was made, and after the world's own Destroy, so handlers
// must not expect live entities. The destructor does not call this.
void LevelSimulationBase::Destroy() {
    if (world_) world_->Destroy();
    postUpdateSystemsCache_.clear();
    levelSimulationEvents_->InvokeSimulationDestroyed(*this);
}

std::shared_ptr<ECS::Entity> LevelSimulationBase::CreatePieceAt(const std::string& pieceId, Point location) {
    // Set before the piece is made, because PieceCreated handlers run inside CreatePiece and may
    // read it. It changes even if no template is found.
    lastPieceCreatedBySpawner_ = false;
    return CreatePiece(pieceId, location);
}

std::shared_ptr<ECS::Entity> LevelSimulationBase::SpawnerSystemCreatePiece(const std::string& pieceId, Point location) {
    lastPieceCreatedBySpawner_ = true;
    return CreatePiece(pieceId, location);
}

void LevelSimulationBase::SetSpawnOverride(const std::string& id, const std::string& replacementId) {
    if (!spawnOverrides_.emplace(id, replacementId).second) {
        throw DuplicateSpawnOverride("An item with the same key has already been added. Key: " + id);
    }
}

// Without an override the result refers to the argument itself, so it is valid only as long as the
// caller's string.
const std::string& LevelSimulationBase::GetSpawnOverride(const std::string& id) const {
    const auto it = spawnOverrides_.find(id);
    return it == spawnOverrides_.end() ? id : it->second;
}

std::shared_ptr<ECS::Entity> LevelSimulationBase::CreatePiece(const std::string& pieceId, Point location) {
    const std::string id = GetSpawnOverride(pieceId);
    const auto pieceTemplate = database_->FindTemplate(id);
    // Checked before an entity is created, so an unknown id leaves nothing behind in the world.
    if (!pieceTemplate) return nullptr;
    auto entity = world_->CreateEntity();
    pieceTemplate->AddToEntity(*entity);
    // Stores the id after the override, so GetState saves the piece under the template it was
    // really built from.
    entity->AddComponent<ECS::Identifiable>()->Id = id;
    // The position is set before PieceCreated so that handlers see it. A piece without a
    // BoardPosition ignores the location.
    if (entity->HasComponent<BoardPosition>()) entity->GetComponent<BoardPosition>()->SetPosition(location);
    PieceCreated.Raise(*entity);
    return entity;
}

void LevelSimulationBase::CreatePieceFromJson(const std::string& pieceId, const std::string& json) {
    // The zero location is a placeholder that the JSON can replace. PieceCreated is raised in this
    // call, so its handlers see the template's values, not yet those from the JSON.
    const auto entity = CreatePiece(pieceId, {0, 0});
    if (!entity) return;
    ECS::DeserializeComponentsFromJson(*entity, json, IsNonTemplateComponentsAllowedOnEntity(pieceId));
}

// Can be called before each load, since systems already initialized are skipped. The mark is set
// after Initialize returns, so a system that threw is tried again next time.
void LevelSimulationBase::InitializeSystems() {
    for (const auto& system : world_->Systems()) {
        if (system->IsInitialized()) continue;
        system->Initialize(*world_);
        system->SetInitialized(true);
    }
}

void LevelSimulationBase::LoadLevel(const Level& level, LevelDifficulty difficulty, std::int32_t seed, int maxMatchGroupSize) {
    InitializeSystems();
    // Uses the seed passed in, not the level's own Seed field. Resetting here means that random
    // draws in the hooks and in piece creation start from that seed.
    Random().Reset(seed);
    PreLevelDeserialization(level, difficulty, seed, maxMatchGroupSize);
    // Comes after the pre-load hook, so entities made in that hook do not survive.
    world_->Clear();
    for (const auto& element : level.elements) {
        if (element) CreatePieceFromJson(element->id, element->json);
    }
    // Linking waits until all pieces exist, because an element may be listed before the cell it
    // sits on.
    LinkElementsToCells();
    PostLevelDeserialization(level, difficulty, seed, maxMatchGroupSize);
    levelSimulationEvents_->InvokeOnPostLevelSerialization(level);
    world_->Update(0);
}

std::vector<ECS::EntityType> LevelSimulationBase::GetState() const {
    std::vector<ECS::EntityType> state;
    // The id travels in the record's own field, so the component is left out of the JSON.
    const auto ignored = ECS::TypesOf<ECS::Identifiable>();
    for (const auto& entity : world_->Entities()) {
        if (!entity->HasComponent<ECS::Identifiable>()) continue;
        state.emplace_back(entity->GetComponent<ECS::Identifiable>()->Id, ECS::ToJsonDeterministic(*entity, ignored).value_or(""));
    }
    return state;
}

// A null list leaves the world empty. Unlike LoadLevel, this runs no level hooks and raises no
// post-load event.
void LevelSimulationBase::SetState(const std::vector<ECS::EntityType>* entities) {
    InitializeSystems();
    world_->Clear();
    if (entities) {
        for (const auto& record : *entities) CreatePieceFromJson(record.Id, record.Data);
    }
    LinkElementsToCells();
    world_->Update(0);
}

void LevelSimulationBase::LinkElementsToCells() {
    // A copy: setting cells raises events whose handlers may create entities.
    const auto entities = world_->Entities();
    for (const auto& entity : entities) {
        if (!entity->HasComponent<CellElement>() || !entity->HasComponent<BoardPosition>()) continue;
        const Point position = entity->GetComponent<BoardPosition>()->GetPosition();
        const auto cell = FindCellFromPosition(position);
        // An element whose position has no cell stays unlinked.
        if (!cell) continue;
        const auto element = entity->GetComponent<CellElement>();
        element->SetCell(cell);
        if (element->Size == Point(1, 1)) continue;
        // By coordinates: the new cells' neighbour links are filled by the game's systems only at
        // the next update, so the walk of SetCell reached the anchor alone.
        for (int i = 0; i < element->Size.X; ++i) {
            for (int j = 0; j < element->Size.Y; ++j) {
                // The anchor was linked by SetCell. For a 2 by 2 element at (3, 4) the loop adds
                // (3, 5), (4, 4) and (4, 5), skipping positions without a cell.
                if (i == 0 && j == 0) continue;
                if (const auto covered = FindCellFromPosition(position + Point(i, j))) covered->AddElement(element);
            }
        }
    }
}

// Scans the world's entities on each call, so its cost grows with the number of entities.
std::shared_ptr<Cell> LevelSimulationBase::FindCellFromPosition(Point position) const {
    for (const auto& entity : world_->Entities()) {
        if (!entity->HasComponent<Cell>() || !entity->HasComponent<BoardPosition>()) continue;
        if (entity->GetComponent<BoardPosition>()->GetPosition() == position) return entity->GetComponent<Cell>();
    }
    return nullptr;
}

LevelSimulationBase::SimulateOutcome LevelSimulationBase::Simulate(std::optional<Point> hitLocation,
                                                                   std::function<void()> clickResultedInAnAttack_) {
    // Read before the hit is handled, so a turn counted there is noticed as well.
    const std::int32_t turnsBefore = turnCounter;
    clickResultedInAnAttack = std::move(clickResultedInAnAttack_);
    SimulationStarted.Raise();
    HandleSimulationHitLocation(hitLocation);
    SimulateOutcome outcome;
    bool running = true;
    // At least one update runs, even if nothing is active. Systems that settle on update 1001 end
    // normally; the limit is reported only if they are still running after it.
    while (running && outcome.worldUpdates < kMaxWorldUpdatesPerAction) {
        world_->Update(0);
        ++outcome.worldUpdates;
        running = AreGameSystemsRunning();
    }
    if (running) {
        outcome.updateLimitReached = true;
        Log::Error(kLogCategory, [&] {
            return "The simulation's systems were still running after " + std::to_string(kMaxWorldUpdatesPerAction) +
                   " world updates; the action was stopped there";
        });
    }
    // Runs after the updates, also when the limit stopped them, and before GetResult, so the
    // result reflects what these systems changed.
    for (IPostUpdateSystem* system : postUpdateSystemsCache_) system->Execute(turnCounter > turnsBefore);
    outcome.result = GetResult();
    return outcome;
}

} // namespace Match3::Logic
