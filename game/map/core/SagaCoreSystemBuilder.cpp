/*
 * Assembles the saga core at start-up and stamps gate numbers on mission events. Build passes one
 * asset model and one facade to the parts that need them, lets the optional makers supply the flow
 * factories, and returns the facade and factories in one holder.
 */
#include "game/map/core/SagaCoreSystemBuilder.h"

#include "game/progression/gates/IGateManager.h"
#include "services/analytics/events/IAnalytics.h"

#include <stdexcept>

namespace VantrelModules::SagaCore::MainLevels::Analytics {

void BasicMissionEventBaseDecorator::Decorate(PuzzleCore::LevelPlaying::BasicMissionEventBase& event) {
    const auto gates = gateManager.lock();
    // On a gate holding 2 keys the event gets 3. With no keys yet it gets 1, so 0 stays reserved
    // for a player who is not on a gate.
    event.SetGateNumber(gates && gates->PlayerOnGate() ? gates->CurrentGateKeys() + 1 : 0);
}

}  // namespace VantrelModules::SagaCore::MainLevels::Analytics

namespace VantrelModules::SagaCore {

std::shared_ptr<SagaCoreSystem> SagaCoreSystemBuilder::Build() {
    if (!dependencies.analytics || !dependencies.gateManager)
        throw std::invalid_argument("The saga core needs the analytics and the gate manager");
    auto assetModel = std::make_shared<AssetModel>();
    auto mapFacade = std::make_shared<MapFacade>(dependencies.account, assetModel, dependencies.mapContent, dependencies.setup);
    // Made before the map flow factory, whose maker takes it as an argument; without its own maker
    // it is passed on as null.
    std::shared_ptr<IMainLevelsFlowFactory> mainLevelsFlowFactory =
        dependencies.mainLevelsFlowFactoryMaker ? dependencies.mainLevelsFlowFactoryMaker() : nullptr;
    std::shared_ptr<IMainMapFlowFactory> mainMapFlowFactory =
        dependencies.mainMapFlowFactoryMaker ? dependencies.mainMapFlowFactoryMaker(mapFacade, assetModel, mainLevelsFlowFactory) : nullptr;
    dependencies.analytics->RegisterDecorator(
        std::make_shared<MainLevels::Analytics::BasicMissionEventBaseDecorator>(dependencies.gateManager));
    auto system = std::make_shared<SagaCoreSystem>();
    system->mainMapFlowFactory = std::move(mainMapFlowFactory);
    system->mapFacade = std::move(mapFacade);
    system->mainLevelsFlowFactory = std::move(mainLevelsFlowFactory);
    return system;
}

}  // namespace VantrelModules::SagaCore
