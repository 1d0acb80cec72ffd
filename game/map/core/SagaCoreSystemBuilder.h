// The saga core's composition: SagaCoreSystemBuilder makes the asset model, the map facade, the
// flow factories (through the makers the main map road gives) and registers the mission-event
// decorator that stamps the gate number; SagaCoreSystem holds what start-up registers.
#pragma once

#include "game/flow/analytics/MissionEvents.h"
#include "game/map/core/MapFacade.h"
#include "game/map/core/SagaCorePorts.h"
#include "services/analytics/events/EventDecorators.h"

#include <functional>
#include <memory>

namespace VantrelModules::Analytics {
class IAnalytics;
}

namespace VantrelModules::PuzzleGame::Gates {
class IGateManager;
}

namespace screens {
class IFlowStack;
class IFullScreenManager;
}  // namespace screens

namespace VantrelModules::SagaCore::MainLevels::Analytics {

// Sets a mission event's gate number: the current key count + 1 while the player stands on a gate,
// 0 otherwise. The analytics keep their decorators for the whole run and the gate manager reaches
// the analytics (through the user settings), so the manager is held weakly; once it is gone, 0.
class BasicMissionEventBaseDecorator final
    : public VantrelModules::Analytics::IEventDecoratorOf<PuzzleCore::LevelPlaying::BasicMissionEventBase> {
public:
    explicit BasicMissionEventBaseDecorator(const std::shared_ptr<PuzzleGame::Gates::IGateManager>& gateManager)
        : gateManager(gateManager) {}
    void Decorate(PuzzleCore::LevelPlaying::BasicMissionEventBase& event) override;

private:
    std::weak_ptr<PuzzleGame::Gates::IGateManager> gateManager;
};

}  // namespace VantrelModules::SagaCore::MainLevels::Analytics

namespace VantrelModules::SagaCore {

struct SagaCoreSystem {
    std::shared_ptr<IMainMapFlowFactory> mainMapFlowFactory;
    std::shared_ptr<IMapFacade> mapFacade;
    std::shared_ptr<IMainLevelsFlowFactory> mainLevelsFlowFactory;
};

// Seams for the main map road, which builds both factories over the services it captures.
using MainLevelsFlowFactoryMaker = std::function<std::shared_ptr<IMainLevelsFlowFactory>()>;
using MainMapFlowFactoryMaker = std::function<std::shared_ptr<IMainMapFlowFactory>(
    std::shared_ptr<IMapFacade> mapFacade, std::shared_ptr<IAssetModel> assetModel, std::shared_ptr<IMainLevelsFlowFactory> mainLevelsFlowFactory)>;

struct SagaCoreDependencies {
    std::shared_ptr<screens::IFlowStack> flowStack;
    std::shared_ptr<screens::IFullScreenManager> fullScreenManager;
    std::shared_ptr<PuzzleGame::Gates::IGateManager> gateManager;
    std::shared_ptr<IAccount> account;
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics;
    std::shared_ptr<ILeaderboards> leaderBoards;
    // The collection, the indicator's retriever factory and the farthest unlocked level.
    MapContentServices mapContent;
    MapSystemSetup setup;
    MainLevelsFlowFactoryMaker mainLevelsFlowFactoryMaker;
    MainMapFlowFactoryMaker mainMapFlowFactoryMaker;
};

// Built by hand during start-up's manager registration. Build may be called once.
class SagaCoreSystemBuilder {
public:
    explicit SagaCoreSystemBuilder(SagaCoreDependencies dependencies) : dependencies(std::move(dependencies)) {}
    // Without analytics or gate manager: std::invalid_argument (the decorator needs both).
    std::shared_ptr<SagaCoreSystem> Build();

private:
    SagaCoreDependencies dependencies;
};

}  // namespace VantrelModules::SagaCore
