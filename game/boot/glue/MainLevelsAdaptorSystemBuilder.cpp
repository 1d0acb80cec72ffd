/*
 * Answers level questions from two sources: the progression gives the farthest unlocked and the
 * highest available level, the main map's database gives a level's human number. Build joins both
 * in one MainLevels object and hands it out in a system, typed as the interface. The progression
 * is required, while a missing collection or database only makes the human number -1.
 */
#include "game/boot/glue/MainLevelsAdaptorSystemBuilder.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "game/levels/LevelCollection.h"
#include "game/levels/LevelDatabase.h"

#include <stdexcept>

namespace Fablewick {

namespace {
constexpr const char* kMainMap = "Main";
}

MainLevels::MainLevels(std::shared_ptr<VantrelModules::PuzzleGame::MainLevels::IMainProgression> mainProgression, LevelDatabaseGetter getter)
    : mainProgressionManager(std::move(mainProgression)), levelDatabaseGetter(std::move(getter)) {
    // Tests the member, as the parameter has already been moved from.
    if (!mainProgressionManager) throw std::invalid_argument("MainLevels needs the main progression");
}

int MainLevels::GetFarthestUnlockedLevelIndex() { return mainProgressionManager->GetFarthestUnlockedLevelIndex(); }

int MainLevels::GetHumanNumberFromLevelIndex(int levelIndex) {
    // Holding the pointer keeps the database, and the stub list read below, alive even if the
    // collection swaps its copy meanwhile.
    const std::shared_ptr<levels::LevelDatabase> database = levelDatabaseGetter.Get();
    if (!database || levelIndex < 0) return -1;
    const std::vector<levels::LevelStub>& stubs = database->LevelStubs();
    // Indexes count from 0: with 3 stubs, index 2 gives the last one's number and index 3 gives
    // -1.
    if (static_cast<std::size_t>(levelIndex) >= stubs.size()) return -1;
    return stubs[static_cast<std::size_t>(levelIndex)].humanNumber;
}

int MainLevels::MaxAvailableLevel() { return mainProgressionManager->MaxAvailableLevel(); }

std::shared_ptr<VantrelModules::Foundation::ISystem> MainLevelsAdaptorSystemBuilder::Build() {
    // Any collection serves: the getter asks only the collection's interface.
    auto mainLevels = std::make_shared<MainLevels>(mainProgression_, LevelDatabaseGetter(levelDatabaseCollection_, levels::MapIdentifier(kMainMap)));
    auto system = std::make_shared<MainLevelsAdaptorSystem>();
    system->MainLevels = std::move(mainLevels);
    return system;
}

void MainLevelsAdaptorSystemBuilder::Describe(core::reflection::Registry& registry) {
    using VantrelModules::PuzzleGames::GameCore::IMainLevels;
    registry.Interface<IMainLevels>();
    registry.Class<MainLevels>().Implements<IMainLevels>();
    registry.Class<MainLevelsAdaptorSystem>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("MainLevels", &MainLevelsAdaptorSystem::MainLevels);
    VantrelModules::Foundation::RegisterSystemBuilder<MainLevelsAdaptorSystemBuilder>(registry)
        .Constructor<std::shared_ptr<VantrelModules::PuzzleGame::MainLevels::IMainProgression>, std::shared_ptr<levels::ILevelDatabaseCollection>>();
}

}  // namespace Fablewick
