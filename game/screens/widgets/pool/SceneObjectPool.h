// A pool of copies of one object template, made in batches and handed out as scoped handles, so
// that long scrolling lists reuse their rows instead of making and destroying scene objects.
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace widgets {

class ScopedPoolInstance;

// A copy is idle (inactive, at the scene root, in the pool) or out (active, wherever its user put
// it); copies out are not tracked. The pool may go before its handles: they then leave their
// copies where they are. Main thread, on the engine current when the pool was made.
class SceneObjectPool {
public:
    // Makes one batch at once. A batch of less than one makes one copy when the pool runs dry.
    SceneObjectPool(std::string templateName, int batchSize);
    SceneObjectPool(const SceneObjectPool&) = delete;
    SceneObjectPool& operator=(const SceneObjectPool&) = delete;

    // Makes `amount` copies and puts them into the pool; a template the engine cannot make is
    // logged by the engine and makes nothing.
    void Alloc(int amount);
    // Gives every idle copy, with its children, the render layer.
    void SetLayer(int layer);
    // An active copy with local scale 1, the one returned last first; null only when the
    // template cannot be made.
    engine::GameObject* Instantiate();
    // Returns a copy to the pool: deactivated and moved to the scene root (its world position
    // not kept). Nothing for none, for a destroyed copy, or for one already idle.
    void Destroy(engine::GameObject* instance);
    // Destroys every idle copy (at the end of the frame while the game plays, else at once) and
    // empties the pool; copies out stay alive and unpooled until returned.
    void Destroy();
    // A handle holding a fresh copy, which returns it when disposed or destroyed.
    ScopedPoolInstance InstantiateScopedObject();

    const std::string& templateName() const { return state_->templateName; }
    int batchSize() const { return state_->batchSize; }
    // Idle copies, not counting any destroyed behind the pool's back.
    int idleCount() const;

private:
    friend class ScopedPoolInstance;
    struct State {
        std::string templateName;
        int batchSize = 0;
        std::vector<engine::Ref<engine::GameObject>> instances;

        void Return(engine::GameObject* instance);
    };
    // Shared with the handles' weak pointers, so a handle outliving the pool does nothing.
    std::shared_ptr<State> state_;
};

// Move-only, so that one copy has one owner: a copied handle disposed along with the original
// would return its copy twice and hand it to two later users.
class [[nodiscard]] ScopedPoolInstance {
public:
    ScopedPoolInstance() = default;
    // Takes a copy from the pool.
    explicit ScopedPoolInstance(SceneObjectPool& pool);
    ScopedPoolInstance(ScopedPoolInstance&& other) noexcept;
    ScopedPoolInstance& operator=(ScopedPoolInstance&& other) noexcept;
    ScopedPoolInstance(const ScopedPoolInstance&) = delete;
    ScopedPoolInstance& operator=(const ScopedPoolInstance&) = delete;
    ~ScopedPoolInstance() { Dispose(); }

    // The copy held; none after disposal, after a move, or once the copy was destroyed.
    engine::GameObject* Instance() const { return instance_.Get(); }
    operator engine::GameObject*() const { return Instance(); }
    // Returns the copy to its pool; a second call finds no copy and does nothing.
    void Dispose() noexcept;

private:
    std::weak_ptr<SceneObjectPool::State> pool_;
    engine::Ref<engine::GameObject> instance_;
};

}  // namespace widgets
