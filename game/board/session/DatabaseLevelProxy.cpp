/*
 * Turns a level proxy into a playable level by loading and checking its asset once, at
 * construction, so later questions need no null check on the asset. Finding a level by asset name
 * is a separate step that yields a plain proxy, which can then be wrapped.
 */
#include "game/board/session/DatabaseLevelProxy.h"

#include "game/levels/ILevelDatabaseCollection.h"
#include "game/levels/MapLevelDatabase.h"
#include "game/levels/assets/LevelAsset.h"

namespace board {

DatabaseLevelProxy::DatabaseLevelProxy(levels::LevelProxy proxy) : proxy_(std::move(proxy)) {
    // The cast gives null both for a missing asset and for one of another kind; either way
    // construction fails.
    asset_ = std::dynamic_pointer_cast<const levels::LevelAssetBase>(proxy_.LevelAsset());
    if (!asset_) throw levels::LevelProxyError("Level Proxy does not name a playable level: " + proxy_.LevelAssetName());
}

bool DatabaseLevelProxy::IsMainLevel() const {
    const auto root = proxy_.GetRootLevelDatabase();
    return root && levels::IsLevelDatabaseOfClass(*root, "MainLevelDatabase");
}

std::vector<int> DatabaseLevelProxy::StarThresholds() const {
    const std::array<int, 3> thresholds = proxy_.StarThresholds();
    return {thresholds.begin(), thresholds.end()};
}

std::optional<levels::LevelProxy> FindShippedLevel(const std::string& name) {
    const auto collection = levels::ILevelDatabaseCollection::Current();
    if (!collection) return std::nullopt;
    for (const levels::MapDatabaseClass& map : levels::kMapDatabaseClasses) {
        const auto database = collection->GetLevelDatabase(levels::MapIdentifier(std::string(map.mapId)));
        if (!database) continue;
        // Maps are tried in the order of kMapDatabaseClasses, so a name listed by two maps
        // resolves to the earlier one.
        for (int i = 0; i < database->NumberOfAvailableLevels(); ++i) {
            levels::LevelProxy proxy = database->GetLevel(i);
            if (proxy.LevelAssetName() == name) return proxy;
        }
    }
    return std::nullopt;
}

}  // namespace board
