/*
 * Keeps inactive copies of one template in a shared state and hands them out last in, first out.
 * Instantiate takes from the back of the idle list and calls Alloc for another batch when the list
 * is empty. New copies and copies coming back both enter through State::Return, so idle copies
 * have been deactivated and detached in the same way. Handles hold only a weak pointer to the
 * state: they return their copy while the pool exists and otherwise just let go of it.
 */
#include "game/screens/widgets/pool/SceneObjectPool.h"

#include "engine/device/Application.h"
#include "engine/math/Math.h"
#include "engine/scene/Engine.h"
#include "runtime/util/geometry/GeometryExtensions.h"

#include <algorithm>
#include <utility>

namespace widgets {

SceneObjectPool::SceneObjectPool(std::string templateName, int batchSize) : state_(std::make_shared<State>()) {
    state_->templateName = std::move(templateName);
    state_->batchSize = batchSize;
    Alloc(batchSize);
}

// The one way into the idle list. The search for a duplicate walks the whole list, so a return
// costs more the more copies are idle.
void SceneObjectPool::State::Return(engine::GameObject* instance) {
    if (!instance || instance->IsDestroyed()) return;
    // Listed twice, one copy would go to two users.
    for (const auto& idle : instances)
        if (idle.Get() == instance) return;
    instance->SetActive(false);
    instance->transform()->SetParent(nullptr, false);
    instances.emplace_back(instance);
}

void SceneObjectPool::Alloc(int amount) {
    engine::Engine& engine = engine::Engine::Current();
    for (int i = 0; i < amount; ++i) {
        engine::GameObject* copy = engine.Instantiate(state_->templateName);
        if (!copy) return;  // logged by the engine; every further try would fail alike
        state_->Return(copy);
    }
}

void SceneObjectPool::SetLayer(int layer) {
    for (const auto& idle : state_->instances)
        if (engine::GameObject* go = idle.Get()) runtime::util::EngineObjectExtensions::SetLayerRecursively(*go, layer);
}

engine::GameObject* SceneObjectPool::Instantiate() {
    auto& instances = state_->instances;
    for (;;) {
        if (instances.empty()) {
            // A batch size of 10 makes ten copies here and leaves nine idle after this call; a
            // size of 0 or less is raised to 1, since Alloc would otherwise make nothing and the
            // call would return null.
            Alloc(std::max(state_->batchSize, 1));
            if (instances.empty()) return nullptr;
        }
        engine::GameObject* copy = instances.back().Get();
        instances.pop_back();
        if (!copy) continue;  // destroyed while idle by someone else
        copy->SetActive(true);
        // Only the active flag and the scale are reset; other changes the last user made to the
        // copy come back with it.
        copy->transform()->SetLocalScale(engine::Vector3::one());
        return copy;
    }
}

void SceneObjectPool::Destroy(engine::GameObject* instance) { state_->Return(instance); }

void SceneObjectPool::Destroy() {
    engine::Engine& engine = engine::Engine::Current();
    // The list is emptied before anything is destroyed, so a call back into the pool during
    // destruction cannot change the vector being walked.
    std::vector<engine::Ref<engine::GameObject>> idle = std::exchange(state_->instances, {});
    const bool playing = engine::Application::isPlaying();
    for (const auto& ref : idle) {
        engine::GameObject* go = ref.Get();
        if (!go) continue;
        if (playing) engine.Destroy(go);
        else engine.DestroyImmediate(go);
    }
}

int SceneObjectPool::idleCount() const {
    return static_cast<int>(std::count_if(state_->instances.begin(), state_->instances.end(),
                                          [](const engine::Ref<engine::GameObject>& r) { return r.Get() != nullptr; }));
}

ScopedPoolInstance SceneObjectPool::InstantiateScopedObject() { return ScopedPoolInstance(*this); }

ScopedPoolInstance::ScopedPoolInstance(SceneObjectPool& pool) : pool_(pool.state_), instance_(pool.Instantiate()) {}

ScopedPoolInstance::ScopedPoolInstance(ScopedPoolInstance&& other) noexcept
    : pool_(std::move(other.pool_)), instance_(std::exchange(other.instance_, {})) {}

ScopedPoolInstance& ScopedPoolInstance::operator=(ScopedPoolInstance&& other) noexcept {
    if (this != &other) {
        // Returns the copy held so far; overwriting the reference first would leave that copy out
        // of the pool for good.
        Dispose();
        pool_ = std::move(other.pool_);
        instance_ = std::exchange(other.instance_, {});
    }
    return *this;
}

void ScopedPoolInstance::Dispose() noexcept {
    engine::GameObject* copy = instance_.Get();
    // Cleared before the early exits, so the handle ends empty even when the copy cannot be
    // returned.
    instance_.Reset();
    if (!copy) return;
    // No engine (it went first) means no scene to return the copy into.
    if (!engine::Engine::TryCurrent()) return;
    if (std::shared_ptr<SceneObjectPool::State> pool = pool_.lock()) pool->Return(copy);
}

}  // namespace widgets
