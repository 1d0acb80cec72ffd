/*
 * Gives one behaviour a place in two ECS worlds at once. AddToLogic and AddToVisual each hand a
 * world a small adapter system, and the adapter passes the world's callbacks on to the matching
 * Logic or Visual hook of the behaviour. An adapter refers back through a raw pointer that the
 * behaviour's destructor clears, so each forward tests it first. The entity queries and Run also
 * work before a world or an event runner is attached: they return an empty list or do nothing.
 */
#include "game/match3/visuals/VisualSystem.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace Match3::Visuals {

void LogicSystem::SetComponentTypes(ECS::ComponentList& list) {
    if (owner_) owner_->SetLogicComponentTypes(list);
}
void LogicSystem::EntityAdded(ECS::Entity& entity) {
    if (owner_) owner_->LogicEntityAdded(entity);
}
void LogicSystem::EntityRemoved(ECS::Entity& entity) {
    if (owner_) owner_->LogicEntityRemoved(entity);
}
void LogicSystem::Update(float dt) {
    if (owner_) owner_->LogicStep(dt);
}
void LogicSystem::Initialize(ECS::World& world) {
    if (owner_) owner_->LogicInitialize(world);
}
void LogicSystem::Destroy() {
    if (owner_) owner_->LogicDestroy();
}
void LogicSystem::WorldCleared() {
    if (owner_) owner_->LogicWorldCleared();
}

void Visual::SetComponentTypes(ECS::ComponentList& list) {
    if (owner_) owner_->SetVisualComponentTypes(list);
}
void Visual::EntityAdded(ECS::Entity& entity) {
    if (owner_) owner_->VisualEntityAdded(entity);
}
void Visual::EntityRemoved(ECS::Entity& entity) {
    if (owner_) owner_->VisualEntityRemoved(entity);
}
void Visual::Update(float dt) {
    if (owner_) owner_->VisualStep(dt);
}
void Visual::Initialize(ECS::World& world) {
    if (owner_) owner_->VisualInitialize(world);
}
void Visual::Destroy() {
    if (owner_) owner_->VisualDestroy();
}
void Visual::WorldCleared() {
    if (owner_) owner_->VisualWorldCleared();
}

VisualSystem::~VisualSystem() {
    // The worlds may outlive the behaviour; their systems must not call back into it.
    if (logic_) logic_->Orphan();
    // Either adapter is null when its Add method was never called.
    if (visual_) visual_->Orphan();
}

void VisualSystem::AddToLogic(ECS::World& logicWorld) {
    // Stored before AddSystem, so a hook that runs during registration already finds logic_ set.
    logic_ = std::make_shared<LogicSystem>(this);
    logicWorld.AddSystem(logic_);
}

void VisualSystem::AddToVisual(ECS::World& visualWorld) {
    visual_ = std::make_shared<Visual>(this, TypeName());
    visualWorld.AddSystem(visual_);
}

// Reads the dynamic type, so a class Game::BoardView yields "BoardView". Inside a base constructor
// it would name the base instead.
std::string VisualSystem::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // If demangling fails, the mangled name is used as it stands.
    std::string name = status == 0 && demangled ? demangled : mangled;
    // __cxa_demangle allocates with malloc, so the buffer is ours to free; free accepts the null
    // of a failure.
    std::free(demangled);
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

std::vector<std::shared_ptr<ECS::Entity>> VisualSystem::LogicEntities() const {
    return logic_ ? logic_->Entities() : std::vector<std::shared_ptr<ECS::Entity>>{};
}

std::vector<std::shared_ptr<ECS::Entity>> VisualSystem::VisualEntities() const {
    return visual_ ? visual_->Entities() : std::vector<std::shared_ptr<ECS::Entity>>{};
}

// Without an event runner the routine is dropped, not queued for later.
void VisualSystem::Run(Fibers::Coroutine routine) {
    if (eventRunner_) eventRunner_->Run(std::move(routine), 0.0f);
}

void VisualSystem::Run(std::function<void()> action) {
    if (eventRunner_) eventRunner_->Run(std::move(action), 0.0f);
}

} // namespace Match3::Visuals
