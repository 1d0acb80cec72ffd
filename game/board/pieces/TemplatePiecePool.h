// A piece pool over the engine's templates: instances are copies of a piece's template, kept inactive for reuse.
#pragma once

#include "engine/scene/GameObject.h"
#include "game/board/pieces/IPiecePool.h"

#include <unordered_map>
#include <vector>

namespace board {

// The instances are engine objects: the engine must outlive the pool's use of them. Despawned
// instances of one template come back newest first; despawning one twice changes nothing.
// Destroying the pool destroys every instance it made that still exists, on the board or idle,
// so a level torn down leaves none of its pieces in the engine.
class TemplatePiecePool : public IPiecePool {
public:
    TemplatePiecePool() = default;
    // Instances stand under `parent` (the board's pool object), so that they move and scale with
    // the board's root; one that has been moved elsewhere goes back there when spawned again. A
    // parent destroyed before the pool leaves new instances at the top of the scene.
    explicit TemplatePiecePool(engine::Transform* parent) : parent_(parent) {}
    ~TemplatePiecePool() override;
    TemplatePiecePool(const TemplatePiecePool&) = delete;
    TemplatePiecePool& operator=(const TemplatePiecePool&) = delete;

    void CreatePrefabPool(const PieceInfo& info, int preloadAmount) override;
    Piece* Spawn(const PieceInfo& info) override;
    void Despawn(Piece& instance) override;

    int InstancesMade() const { return made_; }

    // A pool that outlives its board hands its instances to the next board's pool object: spawns
    // from here on go under `parent`.
    void SetParent(engine::Transform* parent) { parent_ = parent; }
    // Takes back every instance still in the engine, as the board's teardown leaves them: those out
    // on the board go idle as Despawn sends them, and all wait under `holder`, which must outlive
    // the board's root, until a spawn moves them under the pool's parent again.
    void ReclaimAll(engine::Transform* holder);

private:
    Piece* Make(const Piece& prefab);

    std::unordered_map<const Piece*, std::vector<Piece*>> idle_;
    struct Instance {
        const Piece* prefab;
        bool idle;
    };
    // Every object made, in order; someone else may have destroyed one since.
    std::vector<engine::Ref<engine::GameObject>> objects_;
    std::unordered_map<const Piece*, Instance> instances_;
    int made_ = 0;
    engine::Ref<engine::Transform> parent_;
};

}  // namespace board
