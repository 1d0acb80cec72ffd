/*
 * Collects the analytics description of one level from three sources: the proxy for its identity
 * and difficulty, the root database for bundle, revision and numbering, and the asset for its
 * content hash.
 */
#include "game/levels/LevelAnalyticsData.h"

#include "game/levels/LevelProxy.h"
#include "game/levels/assets/PuzzleLevel.h"

namespace levels {

LevelAnalyticsData LevelAnalyticsData::Create(const LevelProxy& proxy) {
    const std::shared_ptr<LevelCollectionEntry> asset = proxy.LevelAsset();
    const std::shared_ptr<LevelDatabase> database = proxy.GetRootLevelDatabase();
    // The database is required, as most fields are read from it; the asset is not.
    if (!database) throw LevelProxyError("No level database for map " + proxy.MapId().ToString());
    LevelAnalyticsData data;
    data.databaseAssetBundleName = database->AssetBundleFilenameForAnalytics();
    data.databaseAssetBundleUrl = database->AssetBundleURL();
    data.isHard = proxy.GetLevelDifficulty() == LevelDifficulty::Hard;
    data.levelCollectionPath = proxy.LevelCollectionPath();
    data.levelDatabaseHash = database->GetContentHash();
    data.levelDatabaseName = LevelDatabase::GetAssetName(database->GetMapAndLevelsIdentifier());
    data.levelDatabaseRevision = database->DatabaseRevision();
    data.levelFilename = proxy.LevelAssetName();
    // The cast also gives null for a missing asset, and levelHash then keeps its initial value.
    if (const auto* level = dynamic_cast<const LevelAssetBase*>(asset.get())) data.levelHash = level->contentHash;
    data.levelIndexInCollection = proxy.Index();
    data.levelNumber = database->GetHumanNumber(proxy);
    // Needs levelNumber set first: number 20 with a gate progress of 2 gives position 22.
    data.levelMapPosition = data.levelNumber + database->GetGateProgress(proxy);
    return data;
}

}  // namespace levels
