/*
 * Maps the subclass's sequence index onto the stored entries and builds level proxies with a
 * two-step path, sequence then level; the level count comes from the first entry.
 */
#include "game/levels/SequenceLevelDatabase.h"

#include "game/levels/LevelGroupAsset.h"

namespace levels {

int SequenceLevelDatabase::SequenceIndexModulo() const {
    const int index = GetSequenceIndex();
    const int count = static_cast<int>(levelStubs.size());
    // The remainder keeps the sign: with 4 entries, 6 gives 2, while -1 gives -1, for which
    // GetLevel returns the invalid proxy.
    return count == 0 ? index : index % count;
}

LevelProxy SequenceLevelDatabase::GetLevel(int levelIndex) {
    const int sequence = SequenceIndexModulo();
    if (sequence == -1) return LevelProxy::Invalid();
    return LevelProxy(GetMapAndLevelsIdentifier(), std::vector<int>{sequence}).CreateChildProxy(levelIndex);
}

int SequenceLevelDatabase::NumberOfAvailableLevels() const {
    if (levelStubs.empty()) return 0;
    // Loading fills the stub's cache entry; the database's answer does not change with it.
    auto& self = const_cast<SequenceLevelDatabase&>(*this);
    LevelStub& first = self.levelStubs.front();
    first.Load(&self);
    // The cast also gives null when no asset was loaded, which then counts as 0.
    const auto group = std::dynamic_pointer_cast<LevelGroupAsset>(first.GetLevelAsset());
    return group ? group->NumberOfAvailableLevels() : 0;
}

}  // namespace levels
