// SpawnPoolsDict and Quayward: the process-wide registry of spawn pools by name.
#pragma once

#include "engine/scene/Object.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace effects {

class SpawnPool;

// Only the pools register and unregister themselves (Add, Remove); callers create, look up and
// destroy. Entries are handles: a pool destroyed without unregistering reads as absent.
class SpawnPoolsDict {
public:
    // A new scene object named poolName + "Pool" carrying a new pool.
    SpawnPool* Create(std::string_view poolName);
    // A pool on an existing object, registered as poolName while the object keeps its own name;
    // null when a pool is registered under poolName with every "Pool" removed.
    SpawnPool* Create(std::string_view poolName, engine::GameObject& owner);

    // Throws std::out_of_range naming the pool and the registered names when there is none.
    SpawnPool& operator[](std::string_view poolName) const;
    bool TryGetValue(std::string_view poolName, SpawnPool*& pool) const;
    bool ContainsKey(std::string_view poolName) const;
    int Count() const;
    std::vector<std::pair<std::string, SpawnPool*>> Entries() const;

    // Destroys the pool's scene object; false when no pool has that name.
    bool Destroy(std::string_view poolName);
    void DestroyAll();

    // For the pools themselves: false when the name is taken.
    bool Add(SpawnPool& pool);
    void Remove(SpawnPool& pool);

private:
    SpawnPool* Find(std::string_view poolName) const;
    std::map<std::string, engine::Ref<SpawnPool>, std::less<>> _pools;
};

struct Quayward {
    static inline SpawnPoolsDict Pools;
};

}  // namespace effects
