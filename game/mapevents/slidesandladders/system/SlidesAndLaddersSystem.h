// Where the event comes together: the controller factory that makes every short-lived object of
// the event on demand (play flows, the map flow, controllers, model views), the map-feature
// provider the main map's popups and side button open the event through, and the system the
// builder returns after it made the handler's popups and the two analytics listeners.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/mapevents/slidesandladders/analytics/SlidesAndLaddersAnalytics.h"
#include "game/mapevents/slidesandladders/flow/SlidesAndLaddersMapFlow.h"
#include "game/mapevents/slidesandladders/levels/SlidesAndLaddersPlayFlow.h"
#include "game/mapevents/slidesandladders/model/SlidesAndLaddersHandler.h"
#include "game/mapevents/slidesandladders/rewards/SlidesAndLaddersRewardsFactory.h"
#include "game/mapevents/slidesandladders/wheel/SlidesAndLaddersWheelControllers.h"

namespace placements {
class IMapPopupManager;
}
namespace VantrelModules::PuzzleCore::LevelPlaying {
class IPlayFlowFactory;
}

namespace VantrelModules::PuzzleGame::SlidesAndLadders {

class ISlidesAndLaddersControllerFactory {
public:
    virtual ~ISlidesAndLaddersControllerFactory() = default;
    virtual std::shared_ptr<SlidesAndLaddersPlayFlow> CreatePlayFlow(const levels::LevelProxy& levelToPlay) = 0;
    // Made and pushed on the flow stack at once; none without an active instance.
    virtual std::shared_ptr<SlidesAndLaddersMapFlow> CreateAndPushMapFlow() = 0;
    virtual std::unique_ptr<SlidesAndLaddersRewardController> CreateRewardController() = 0;
    virtual std::unique_ptr<SlidesAndLaddersWheelTutorialController> CreateTutorialController(SlidesAndLaddersWheelWidget& wheel,
                                                                                             OmbrelUI::UIScrollablePanel* scrollPanel,
                                                                                             SlidesAndLaddersMapButtonView& buttonView) = 0;
    virtual std::unique_ptr<SlidesAndLaddersWheelWidgetController> CreateWheelController(SlidesAndLaddersWheelWidget& wheel) = 0;
    // A new progression each call; all of them read the active instance on every access.
    virtual std::shared_ptr<ISlidesAndLaddersFeatureProgression> GetFeatureProgression() = 0;
    virtual std::shared_ptr<ISlidesAndLaddersRewards> GetRewards() = 0;
};

struct SlidesAndLaddersFactoryServices {
    // The feature manager keeps the handler; held weakly so the handler's provider does not ring.
    std::weak_ptr<SlidesAndLaddersHandler> handler;
    std::shared_ptr<ISlidesAndLaddersLevelDatabase> levelDatabase;
    std::shared_ptr<SlidesAndLaddersRewardsFactory> rewards;
    std::shared_ptr<Vantrel::IUserSettings> userSettings;
    std::shared_ptr<PuzzleCore::LevelPlaying::ILivesManager> lives;
    std::shared_ptr<PuzzleCore::LevelPlaying::IPlayFlowFactory> playLevelFacade;
    std::shared_ptr<SagaCore::IMapFacade> mapFacade;
    screens::IFullScreenManager* fullScreenManager = nullptr;
    screens::IFlowStack* flowStack = nullptr;
    // The wheel's slots in their order around the wheel.
    std::vector<WheelSlot> wheelSlots;
    // What the map flow shows through; none: the stage over the shown event map.
    std::function<std::shared_ptr<ISlidesAndLaddersMapStage>(ISlidesAndLaddersControllerFactory&)> createStage;
    // Where the map flow's walk runs; tests step it by hand.
    Fibers::FiberBucket flowBucket = Fibers::FiberBucket::Update;
};

class SlidesAndLaddersControllerFactory final : public ISlidesAndLaddersControllerFactory {
public:
    // std::invalid_argument naming the first missing service.
    explicit SlidesAndLaddersControllerFactory(SlidesAndLaddersFactoryServices services);

    std::shared_ptr<SlidesAndLaddersPlayFlow> CreatePlayFlow(const levels::LevelProxy& levelToPlay) override;
    std::shared_ptr<SlidesAndLaddersMapFlow> CreateAndPushMapFlow() override;
    std::unique_ptr<SlidesAndLaddersRewardController> CreateRewardController() override;
    std::unique_ptr<SlidesAndLaddersWheelTutorialController> CreateTutorialController(SlidesAndLaddersWheelWidget& wheel,
                                                                                     OmbrelUI::UIScrollablePanel* scrollPanel,
                                                                                     SlidesAndLaddersMapButtonView& buttonView) override;
    std::unique_ptr<SlidesAndLaddersWheelWidgetController> CreateWheelController(SlidesAndLaddersWheelWidget& wheel) override;
    std::shared_ptr<ISlidesAndLaddersFeatureProgression> GetFeatureProgression() override;
    std::shared_ptr<ISlidesAndLaddersRewards> GetRewards() override;
    std::shared_ptr<IDataProvider<SlidesAndLaddersInstanceCustomData>> GetInstanceData();

private:
    SlidesAndLaddersFactoryServices services_;
};

// Opens the event's map, goes back to the main map and shows the event's start, session-start and
// end views for the main map's machinery.
class SlidesAndLaddersMapFeatureProvider final : public MapFeature::IMapFeatureProvider {
public:
    // The system keeps the factory; held weakly so the handler's provider forms no ring with it.
    explicit SlidesAndLaddersMapFeatureProvider(std::weak_ptr<ISlidesAndLaddersControllerFactory> controllerFactory)
        : controllerFactory_(std::move(controllerFactory)) {}
    // Pushes a new map flow on every call.
    void SwitchToFeatureMapView() override;
    void SwitchToMainMapView() override {}
    Fibers::Coroutine ShowFeatureEndedView() override;
    // True exactly when the view closed with 1.
    Fibers::Coroutine ShowFeatureStartView(Fibers::EnumeratorResult<bool> viewClosingResult) override;
    Fibers::Coroutine ShowFeatureStartSessionView(Fibers::EnumeratorResult<bool> viewClosingResult) override;
    void Save() override {}

    // The start view's closing value as the result.
    static bool ChoseToPlay(const std::any& closingResult);

private:
    std::weak_ptr<ISlidesAndLaddersControllerFactory> controllerFactory_;
};

class SlidesAndLaddersSystem {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.SlidesAndLadders.SlidesAndLaddersSystem";
    std::shared_ptr<SlidesAndLaddersHandler> Handler;
    std::shared_ptr<ISlidesAndLaddersControllerFactory> GetControllerFactory() const { return controllerFactory; }

    std::shared_ptr<ISlidesAndLaddersControllerFactory> controllerFactory;
    // Kept for the run: they listen to the flow stack.
    std::unique_ptr<SlidesAndLaddersWheelAnalytics> wheelAnalytics;
    std::unique_ptr<SlidesAndLaddersGameSessionAnalytics> gameSessionAnalytics;
};

struct SlidesAndLaddersSystemServices {
    std::shared_ptr<SlidesAndLaddersHandler> handler;
    SlidesAndLaddersFactoryServices factory;
    std::shared_ptr<IDataProvider<SlidesAndLaddersConfig>> config;
    std::function<int()> farthestCompletedLevelHumanNumber;
    std::shared_ptr<VA::IAnalytics> analytics;
};

struct SlidesAndLaddersSystemBuilder {
    // The factory, the handler's map side, the three popups (registered with `mapPopups`) and the
    // analytics. std::invalid_argument naming the first missing service.
    static std::shared_ptr<SlidesAndLaddersSystem> Build(SlidesAndLaddersSystemServices services, placements::IMapPopupManager& mapPopups);
};

}  // namespace VantrelModules::PuzzleGame::SlidesAndLadders
