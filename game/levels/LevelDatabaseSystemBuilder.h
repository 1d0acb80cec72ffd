// The start-up wiring of the level data: the difficulty-modifier registry and the run's database
// collection over the bundle manager and analytics.
#pragma once

#include "game/levels/LevelDatabaseCollection.h"
#include "game/levels/LevelDifficultyModifiersRegistry.h"

#include <memory>

namespace levels {

struct LevelDatabaseSystem {
    std::shared_ptr<ILevelDatabaseCollection> levelDatabaseCollection;
    std::shared_ptr<ILevelDifficultyModifiersRegistry> levelDifficultyModifiersRegistry;
};

class LevelDatabaseSystemBuilder {
public:
    LevelDatabaseSystemBuilder(std::shared_ptr<VantrelModules::Content::IManagedAssetBundleManager> bundles,
                               std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics)
        : bundles_(std::move(bundles)), analytics_(std::move(analytics)) {}

    // Makes the registry and the collection (with the registry as its difficulty modifier, over
    // the map database classes given) and installs the collection as the run's, which it stays while
    // the returned system holds it. Once per run.
    LevelDatabaseSystem Build(LevelDatabaseClassRegistry classes) const;

private:
    std::shared_ptr<VantrelModules::Content::IManagedAssetBundleManager> bundles_;
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics_;
};

}  // namespace levels
