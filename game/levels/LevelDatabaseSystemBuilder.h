// The start-up wiring of the level data: the difficulty-modifier registry and the run's database
// collection over the bundle manager and analytics, offered to other builders as a system.
#pragma once

#include "core/bootstrap/ISystemBuilder.h"
#include "game/levels/LevelDatabaseCollection.h"
#include "game/levels/LevelDifficultyModifiersRegistry.h"

#include <memory>
#include <string_view>

namespace levels {

struct LevelDatabaseSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "Levels.LevelDatabaseSystem";

    std::shared_ptr<ILevelDatabaseCollection> levelDatabaseCollection;
    std::shared_ptr<ILevelDifficultyModifiersRegistry> levelDifficultyModifiersRegistry;
};

class LevelDatabaseSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<LevelDatabaseSystem> {
public:
    static constexpr std::string_view QualifiedName = "Levels.LevelDatabaseSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    LevelDatabaseSystemBuilder(std::shared_ptr<VantrelModules::Content::IManagedAssetBundleManager> bundles,
                               std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics)
        : bundles_(std::move(bundles)), analytics_(std::move(analytics)) {}

    // The map database classes composition builds with: the features add theirs before the boot;
    // every name still free gets the stand-in. Emptied by ResetLevelData.
    static LevelDatabaseClassRegistry& DatabaseClasses();

    // Build over DatabaseClasses() with the stand-ins added.
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;
    // Makes the registry and the collection (with the registry as its difficulty modifier, over
    // the map database classes given) and installs the collection as the run's, which it stays while
    // the returned system holds it. Once per run.
    std::shared_ptr<LevelDatabaseSystem> Build(LevelDatabaseClassRegistry classes) const;

private:
    std::shared_ptr<VantrelModules::Content::IManagedAssetBundleManager> bundles_;
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics_;
};

}  // namespace levels
