// Spawning pieces as copies of their templates and keeping despawned ones for reuse.
#include "game/board/pieces/TemplatePiecePool.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateAssets.h"
#include "engine/scene/Transform.h"
#include "game/board/pieces/Piece.h"
#include "game/board/pieces/PieceDatabase.h"

namespace board {

TemplatePiecePool::~TemplatePiecePool() {
    // A reference whose object was destroyed elsewhere yields null and is skipped, so nothing is
    // destroyed twice.
    for (const engine::Ref<engine::GameObject>& made : objects_)
        if (engine::GameObject* object = made.Get()) engine::Object::DestroyImmediate(object);
}

Piece* TemplatePiecePool::Make(const Piece& prefab) {
    const engine::GameObject* original = prefab.gameObject();
    engine::GameObject* copy = original ? engine::Clone(*original) : nullptr;
    Piece* piece = copy ? copy->GetComponent<Piece>() : nullptr;
    if (!piece) return nullptr;
    if (engine::Transform* parent = parent_.Get()) copy->transform()->SetParent(parent, false);
    // A new instance starts as in use. Spawn hands it out in that state, while CreatePrefabPool
    // marks it idle itself.
    instances_[piece] = Instance{&prefab, false};
    objects_.emplace_back(copy);
    ++made_;
    return piece;
}

void TemplatePiecePool::CreatePrefabPool(const PieceInfo& info, int preloadAmount) {
    // An entry in idle_ means the template has its pool already. Spawn creates that entry too, so
    // preloading after a first spawn makes no instances.
    if (!info.gamePrefab || idle_.count(info.gamePrefab)) return;
    std::vector<Piece*>& idle = idle_[info.gamePrefab];
    for (int i = 0; i < preloadAmount; ++i) {
        Piece* piece = Make(*info.gamePrefab);
        if (!piece) break;
        piece->gameObject()->SetActive(false);
        instances_[piece].idle = true;
        idle.push_back(piece);
    }
}

Piece* TemplatePiecePool::Spawn(const PieceInfo& info) {
    if (!info.gamePrefab) return nullptr;
    // Looking up the list adds an empty one for a template that was never preloaded, which then
    // simply falls through to Make.
    std::vector<Piece*>& idle = idle_[info.gamePrefab];
    Piece* piece = nullptr;
    if (!idle.empty()) {
        piece = idle.back();
        idle.pop_back();
    } else {
        piece = Make(*info.gamePrefab);
        if (!piece) return nullptr;
    }
    instances_[piece].idle = false;
    // An instance may still stand under ReclaimAll's holder or have been moved during play; one
    // already in place is not attached again.
    if (engine::Transform* parent = parent_.Get(); parent && piece->transform()->parent() != parent)
        piece->transform()->SetParent(parent, false);
    // The object is active before OnSpawned runs, so the piece resets itself as a live object.
    piece->gameObject()->SetActive(true);
    piece->OnSpawned();
    return piece;
}

void TemplatePiecePool::Despawn(Piece& instance) {
    const auto found = instances_.find(&instance);
    // Not one of ours, or back already: handing it out twice would corrupt two pieces.
    if (found == instances_.end() || found->second.idle) return;
    found->second.idle = true;
    instance.gameObject()->SetActive(false);
    idle_[found->second.prefab].push_back(&instance);
}

// The books are rebuilt from the objects that still exist: with three made and one destroyed
// elsewhere, two remain listed, while InstancesMade still says three.
void TemplatePiecePool::ReclaimAll(engine::Transform* holder) {
    std::vector<engine::Ref<engine::GameObject>> live;
    std::unordered_map<const Piece*, Instance> liveInstances;
    for (const engine::Ref<engine::GameObject>& made : objects_) {
        engine::GameObject* object = made.Get();
        Piece* piece = object ? object->GetComponent<Piece>() : nullptr;
        const auto found = piece ? instances_.find(piece) : instances_.end();
        if (found == instances_.end()) continue;
        // Instances already idle return early from Despawn, so each ends up in its idle list once.
        Despawn(*piece);
        object->transform()->SetParent(holder, false);
        // Copied after Despawn, so that the kept entry says idle; copied earlier, it would make
        // the next Despawn or Spawn work from a stale state.
        liveInstances.emplace(*found);
        live.push_back(made);
    }
    // Instances someone else destroyed leave no entry behind: a new object at one's address must
    // not pass for ours.
    for (auto& [prefab, idle] : idle_)
        std::erase_if(idle, [&liveInstances](const Piece* piece) { return !liveInstances.count(piece); });
    // The move waits until the idle lists are pruned, because the pruning looks pieces up in
    // liveInstances.
    objects_ = std::move(live);
    instances_ = std::move(liveInstances);
}

}  // namespace board
