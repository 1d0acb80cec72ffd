// LevelAnalyticsData: a level's identity as analytics carry it (database, bundle, revision, file,
// hash, number and map position).
#pragma once

#include <string>

namespace levels {

class LevelProxy;

struct LevelAnalyticsData {
    std::string databaseAssetBundleName;  // empty for a shipped database
    std::string databaseAssetBundleUrl;   // empty for a shipped database
    bool isHard = false;
    std::string levelCollectionPath;
    std::string levelDatabaseHash;
    std::string levelDatabaseName;
    int levelDatabaseRevision = 0;  // the app's version code for a shipped database
    std::string levelFilename;
    std::string levelHash;  // empty unless the asset is a level
    int levelIndexInCollection = 0;
    double levelMapPosition = 0;  // human number plus the gate progress
    int levelNumber = 0;

    // Loads the level asset: an invalid proxy fails as LevelProxy::LevelAsset does, and a proxy
    // whose map has no database with LevelProxyError.
    static LevelAnalyticsData Create(const LevelProxy& proxy);
};

}  // namespace levels
