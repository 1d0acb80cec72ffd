// The registry of spawn pools: creation on new or existing objects, lookup and destruction by name.
#include "game/presentation/effects/SpawnPoolsDict.h"

#include "game/presentation/effects/SpawnPool.h"

#include "engine/scene/Engine.h"

#include <stdexcept>

namespace effects {

namespace {

// Maps pool names to handles on live pools. Create only adds the component to an object: the pool
// enters the map when it calls Add as it awakes and leaves through Remove. A handle whose pool is
// gone reads as null, so lookups, Count and Entries treat such an entry as absent even while it is
// still in the map.
std::string WithoutPool(std::string_view name) {
    std::string text(name);
    // The search restarts at the front after each cut, so a "Pool" formed by joining the two sides
    // goes too: "PoPoolol" becomes "Pool", then "".
    for (auto at = text.find("Pool"); at != std::string::npos; at = text.find("Pool")) text.erase(at, 4);
    return text;
}

}  // namespace

SpawnPool* SpawnPoolsDict::Find(std::string_view poolName) const {
    auto it = _pools.find(poolName);
    return it == _pools.end() ? nullptr : it->second.Get();
}

SpawnPool* SpawnPoolsDict::Create(std::string_view poolName) {
    engine::GameObject* owner = engine::GameObject::Create(std::string(poolName) + "Pool");
    return owner->AddComponent<SpawnPool>();
}

SpawnPool* SpawnPoolsDict::Create(std::string_view poolName, engine::GameObject& owner) {
    if (Find(WithoutPool(poolName))) return nullptr;
    // The pool takes its name from its object as it awakes; the object keeps its own name.
    std::string ownName = owner.name();
    owner.SetName(std::string(poolName));
    SpawnPool* pool = nullptr;
    try {
        pool = owner.AddComponent<SpawnPool>();
    } catch (...) {
        // The name is put back on this path too, so a failed AddComponent does not leave the
        // object renamed.
        owner.SetName(ownName);
        throw;
    }
    owner.SetName(ownName);
    return pool;
}

SpawnPool& SpawnPoolsDict::operator[](std::string_view poolName) const {
    if (SpawnPool* pool = Find(poolName)) return *pool;
    std::string names;
    for (auto& [name, pool] : _pools) {
        // Dead handles are skipped, so the message names only pools that can be looked up.
        if (!pool) continue;
        if (!names.empty()) names += ", ";
        names += name;
    }
    throw std::out_of_range("A Pool with the name '" + std::string(poolName) + "' not found. \nPools=[" + names + "]");
}

bool SpawnPoolsDict::TryGetValue(std::string_view poolName, SpawnPool*& pool) const {
    pool = Find(poolName);
    return pool != nullptr;
}

bool SpawnPoolsDict::ContainsKey(std::string_view poolName) const { return Find(poolName) != nullptr; }

int SpawnPoolsDict::Count() const {
    int count = 0;
    for (auto& entry : _pools)
        if (entry.second) ++count;
    return count;
}

std::vector<std::pair<std::string, SpawnPool*>> SpawnPoolsDict::Entries() const {
    std::vector<std::pair<std::string, SpawnPool*>> out;
    for (auto& [name, pool] : _pools)
        if (SpawnPool* p = pool.Get()) out.emplace_back(name, p);
    return out;
}

bool SpawnPoolsDict::Destroy(std::string_view poolName) {
    SpawnPool* pool = Find(poolName);
    if (!pool) return false;
    engine::Object::Destroy(pool->gameObject());
    return true;
}

void SpawnPoolsDict::DestroyAll() {
    // Entries() is a copy, so a pool that removes itself from the map while being destroyed cannot
    // upset this loop.
    for (auto& [name, pool] : Entries()) engine::Object::Destroy(pool->gameObject());
}

bool SpawnPoolsDict::Add(SpawnPool& pool) {
    if (Find(pool.poolName)) return false;
    // Reached when the name is new or its handle is dead; a dead entry is overwritten.
    _pools[pool.poolName] = engine::Ref<SpawnPool>(&pool);
    return true;
}

void SpawnPoolsDict::Remove(SpawnPool& pool) {
    auto it = _pools.find(pool.poolName);
    // A pool that was refused because its name was taken also comes here, so the entry goes only
    // if it is this pool's own or dead. Otherwise the rightful holder would be unregistered.
    if (it != _pools.end() && (it->second.Get() == &pool || !it->second)) _pools.erase(it);
}

}  // namespace effects
