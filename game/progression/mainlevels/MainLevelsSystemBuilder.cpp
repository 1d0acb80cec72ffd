#include "game/progression/mainlevels/MainLevelsSystemBuilder.h"

#include "core/reflection/ClassBuilder.h"

namespace VantrelModules::PuzzleGame::MainLevels {

std::shared_ptr<VantrelModules::Foundation::ISystem> MainLevelsSystemBuilder::Build() {
    auto system = std::make_shared<MainLevelsSystem>();
    system->mainProgression = MainProgressionManager::CreateInstance(gateManager_, dataProvider_, analytics_, levelDatabaseCollection_,
                                                                     SafeMaxAvailableHumanNumber(), levelAmountProvider_,
                                                                     MainProgressionManager::DefaultProgressionGapThreshold);
    if (levelDatabaseCollection_) levelDatabaseCollection_->RegisterLevelDatabaseListener("Main");
    return system;
}

void MainLevelsSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Class<MainLevelsSystem>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("mainProgression", &MainLevelsSystem::mainProgression);
    VantrelModules::Foundation::RegisterSystemBuilder<MainLevelsSystemBuilder>(registry)
        .Constructor<std::shared_ptr<Gates::IGateManager>, std::shared_ptr<IMainProgressionDataProvider>,
                     std::shared_ptr<IEventDecoratorRegistry>, std::shared_ptr<levels::ILevelDatabaseCollection>,
                     std::shared_ptr<ILevelAmountProvider>>();
}

}  // namespace VantrelModules::PuzzleGame::MainLevels
