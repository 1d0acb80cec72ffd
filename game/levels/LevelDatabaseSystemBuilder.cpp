#include "game/levels/LevelDatabaseSystemBuilder.h"

#include "core/reflection/ClassBuilder.h"
#include "game/levels/MapLevelDatabase.h"

namespace levels {

LevelDatabaseClassRegistry& LevelDatabaseSystemBuilder::DatabaseClasses() {
    static LevelDatabaseClassRegistry classes;
    return classes;
}

std::shared_ptr<VantrelModules::Foundation::ISystem> LevelDatabaseSystemBuilder::Build() {
    LevelDatabaseClassRegistry classes = DatabaseClasses();
    RegisterStandInLevelDatabases(classes);
    return Build(std::move(classes));
}

std::shared_ptr<LevelDatabaseSystem> LevelDatabaseSystemBuilder::Build(LevelDatabaseClassRegistry classes) const {
    auto registry = std::make_shared<LevelDifficultyModifiersRegistry>();
    auto collection = std::make_shared<LevelDatabaseCollection>(bundles_, analytics_, registry, std::move(classes));
    // Level proxies resolve their map through ILevelDatabaseCollection::Current, so they depend on
    // this step.
    ILevelDatabaseCollection::SetCurrent(collection);
    auto system = std::make_shared<LevelDatabaseSystem>();
    system->levelDatabaseCollection = collection;
    system->levelDifficultyModifiersRegistry = registry;
    return system;
}

void LevelDatabaseSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Interface<ILevelDifficultyModifiersRegistry>();
    registry.Class<LevelDifficultyModifiersRegistry>("Levels.LevelDifficultyModifiersRegistry")
        .Implements<ILevelDifficultyModifiersRegistry>();
    registry.Class<LevelDatabaseSystem>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("levelDatabaseCollection", &LevelDatabaseSystem::levelDatabaseCollection)
        .Field("levelDifficultyModifiersRegistry", &LevelDatabaseSystem::levelDifficultyModifiersRegistry);
    VantrelModules::Foundation::RegisterSystemBuilder<LevelDatabaseSystemBuilder>(registry)
        .Constructor<std::shared_ptr<VantrelModules::Content::IManagedAssetBundleManager>,
                     std::shared_ptr<VantrelModules::Analytics::IAnalytics>>();
}

}  // namespace levels
