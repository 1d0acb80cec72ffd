// MainLevels over the main progression and the main map's level database, and the start-up builder
// that offers it as IMainLevels.
#pragma once

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "game/boot/glue/api/IMainLevels.h"
#include "game/levels/ILevelDatabaseCollection.h"
#include "game/progression/mainlevels/IMainProgression.h"

#include <memory>
#include <string_view>

namespace core::reflection {
class Registry;
}

namespace Fablewick {

// The database of one map, asked of the collection at every call, so a downloaded copy that
// replaces the shipped one is seen.
class LevelDatabaseGetter {
public:
    LevelDatabaseGetter(std::shared_ptr<levels::ILevelDatabaseCollection> levelDatabaseCollection, levels::MapIdentifier mapIdentifier)
        : collection_(std::move(levelDatabaseCollection)), map_(std::move(mapIdentifier)) {}
    // None without a collection or when the map has no database.
    std::shared_ptr<levels::LevelDatabase> Get() const { return collection_ ? collection_->GetLevelDatabase(map_) : nullptr; }

private:
    std::shared_ptr<levels::ILevelDatabaseCollection> collection_;
    levels::MapIdentifier map_;
};

class MainLevels final : public VantrelModules::PuzzleGames::GameCore::IMainLevels {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.MainLevels";
    // std::invalid_argument without a main progression.
    MainLevels(std::shared_ptr<VantrelModules::PuzzleGame::MainLevels::IMainProgression> mainProgression, LevelDatabaseGetter levelDatabaseGetter);

    int GetFarthestUnlockedLevelIndex() override;
    int GetHumanNumberFromLevelIndex(int levelIndex) override;
    int MaxAvailableLevel() override;

private:
    std::shared_ptr<VantrelModules::PuzzleGame::MainLevels::IMainProgression> mainProgressionManager;
    LevelDatabaseGetter levelDatabaseGetter;
};

// The builder's system, named as nested in it.
struct MainLevelsAdaptorSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "Fablewick.MainLevelsAdaptorSystemBuilder+MainLevelsAdaptorSystem";
    std::shared_ptr<VantrelModules::PuzzleGames::GameCore::IMainLevels> MainLevels;
};

class MainLevelsAdaptorSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<MainLevelsAdaptorSystem> {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.MainLevelsAdaptorSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    MainLevelsAdaptorSystemBuilder(std::shared_ptr<VantrelModules::PuzzleGame::MainLevels::IMainProgression> mainProgression,
                                   std::shared_ptr<levels::ILevelDatabaseCollection> levelDatabaseCollection)
        : mainProgression_(std::move(mainProgression)), levelDatabaseCollection_(std::move(levelDatabaseCollection)) {}
    // MainLevels over the progression and the "Main" database. std::invalid_argument without a
    // main progression.
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    std::shared_ptr<VantrelModules::PuzzleGame::MainLevels::IMainProgression> mainProgression_;
    std::shared_ptr<levels::ILevelDatabaseCollection> levelDatabaseCollection_;
};

}  // namespace Fablewick
