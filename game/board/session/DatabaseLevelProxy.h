// The level of an attempt as a level proxy names it: the asset the proxy loads, and what the map's
// database says of the level (its index, completion, difficulty and star thresholds).
#pragma once

#include "game/board/session/LevelSessionPorts.h"
#include "game/levels/LevelProxy.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace board {

class DatabaseLevelProxy final : public ILevelProxy {
public:
    // Loads the asset at once; throws what the proxy's load throws, and LevelProxyError when the
    // entry is not a playable level (a group).
    explicit DatabaseLevelProxy(levels::LevelProxy proxy);

    const levels::LevelAssetBase* LevelAsset() const override { return asset_.get(); }
    int Index() const override { return proxy_.Index(); }
    bool IsCompleted() const override { return proxy_.IsCompleted(); }
    LevelDifficulty Difficulty() const override { return proxy_.GetLevelDifficulty(); }
    bool IsMainLevel() const override;
    std::vector<int> StarThresholds() const override;

    const levels::LevelProxy& Proxy() const { return proxy_; }
    // The loaded asset, shared with the run's cache of loaded level assets.
    std::shared_ptr<const levels::LevelAssetBase> Asset() const { return asset_; }

private:
    levels::LevelProxy proxy_;
    std::shared_ptr<const levels::LevelAssetBase> asset_;
};

// The entry whose asset is named `name` ("level-01") in the first map database of the run's
// collection that lists one; none when no map does or there is no collection.
std::optional<levels::LevelProxy> FindShippedLevel(const std::string& name);

}  // namespace board
