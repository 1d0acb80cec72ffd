// The start-up wiring of the main progression: the run's manager over the gates, the game's data
// provider, analytics, the level databases and the release cap.
#pragma once

#include <memory>
#include <string_view>

#include "core/bootstrap/ISystemBuilder.h"
#include "game/progression/mainlevels/MainProgressionManager.h"
#include "services/analytics/events/IAnalytics.h"

namespace VantrelModules::PuzzleGame::MainLevels {

// The analytics as the progression's decorator registry: each decorator given to it stamps every
// BasicEvent (and every event derived from it) that the analytics logs.
class AnalyticsEventDecoratorRegistry final : public IEventDecoratorRegistry {
public:
    // std::invalid_argument without the analytics.
    explicit AnalyticsEventDecoratorRegistry(std::shared_ptr<Analytics::IAnalytics> analytics);
    void RegisterDecorator(std::shared_ptr<IBasicEventDecorator> decorator) override;

private:
    std::shared_ptr<Analytics::IAnalytics> analytics_;
};

struct MainLevelsSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.MainLevels.MainLevelsSystem";
    std::shared_ptr<IMainProgression> mainProgression;
};

// Built after the gates and the level release.
class MainLevelsSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<MainLevelsSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.MainLevels.MainLevelsSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    MainLevelsSystemBuilder(std::shared_ptr<Gates::IGateManager> gateManager, std::shared_ptr<IMainProgressionDataProvider> dataProvider,
                            std::shared_ptr<Analytics::IAnalytics> analytics,
                            std::shared_ptr<levels::ILevelDatabaseCollection> levelDatabaseCollection,
                            std::shared_ptr<ILevelAmountProvider> levelAmountProvider)
        : gateManager_(std::move(gateManager)),
          dataProvider_(std::move(dataProvider)),
          analytics_(std::move(analytics)),
          levelDatabaseCollection_(std::move(levelDatabaseCollection)),
          levelAmountProvider_(std::move(levelAmountProvider)) {}

    // Creates the run's manager with no gap limit (its decorator registered with the analytics,
    // when there is one) and keeps the "Main" database updated from downloaded content.
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    std::shared_ptr<Gates::IGateManager> gateManager_;
    std::shared_ptr<IMainProgressionDataProvider> dataProvider_;
    std::shared_ptr<Analytics::IAnalytics> analytics_;
    std::shared_ptr<levels::ILevelDatabaseCollection> levelDatabaseCollection_;
    std::shared_ptr<ILevelAmountProvider> levelAmountProvider_;
};

}  // namespace VantrelModules::PuzzleGame::MainLevels
