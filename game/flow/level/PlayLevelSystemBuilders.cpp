#include "game/flow/level/PlayLevelSystemBuilders.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "game/board/tutorial/GameEventType.h"
#include "game/flow/level/BasicMissionEventDecorator.h"
#include "game/flow/level/CannonAimingListener.h"
#include "game/flow/level/LevelSessionFactory.h"
#include "game/flow/level/RelevantQueuePiecesCalculator.h"
#include "game/flow/level/SessionConfiguration.h"

#include <stdexcept>

namespace VantrelModules::PuzzleCore::LevelPlaying {

PlayLevelImplementationFactorySystemBuilder::PlayLevelImplementationFactorySystemBuilder(
    std::shared_ptr<board::IBoostersForSaga> boosters, std::shared_ptr<IPlayLevelControllersFactory> controllers,
    std::shared_ptr<IRequestHold> requestHold, std::shared_ptr<IGameViewShower> gameViews, std::shared_ptr<IPlayFlowEvents> playFlowEvents,
    std::shared_ptr<ILevelMusic> music, std::shared_ptr<INoMoreLivesView> noMoreLives, std::shared_ptr<board::GameEventBus> gameEvents,
    std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> configuration)
    : boosters_(std::move(boosters)),
      controllers_(std::move(controllers)),
      requestHold_(std::move(requestHold)),
      gameViews_(std::move(gameViews)),
      playFlowEvents_(std::move(playFlowEvents)),
      music_(std::move(music)),
      noMoreLives_(std::move(noMoreLives)),
      gameEvents_(std::move(gameEvents)),
      configuration_(std::move(configuration)) {}

std::shared_ptr<VantrelModules::Foundation::ISystem> PlayLevelImplementationFactorySystemBuilder::Build() {
    if (!controllers_ || !requestHold_ || !gameViews_ || !playFlowEvents_)
        throw std::invalid_argument(
            "PlayLevelImplementationFactorySystemBuilder needs the in-level flows, the request hold, the game views and the play flow's events");
    auto system = std::make_shared<PlayLevelImplementationFactorySystem>();
    system->cannonAimingListener = std::make_shared<CannonAimingListener>();
    if (analytics) analytics->RegisterDecorator(std::make_shared<BasicMissionEventDecorator>(system->cannonAimingListener));
    // The one session holder, which queue relevancy and the level context read.
    auto current = std::make_shared<CurrentLevelSession>();
    // Queue relevancy: one calculator answers both of the queue's questions.
    auto relevancy = std::make_shared<RelevantQueuePiecesCalculator>(current);
    system->runnerSessionId = std::make_shared<RunnerSessionId>(*playFlowEvents_);
    // The system owns the id source and the events it listens to outlive nothing of it: the
    // function holds the source weakly, so a session made after the system went keeps its own id.
    std::weak_ptr<RunnerSessionId> ids = system->runnerSessionId;
    board::LevelSessionServices perSession = sessionServices;
    if (!perSession.configuration) perSession.configuration = std::make_shared<SessionConfiguration>(configuration_);
    auto sessions = std::make_shared<LevelSessionFactory>(boosters_, relevancy, relevancy, std::move(perSession), [ids] {
        const std::shared_ptr<RunnerSessionId> source = ids.lock();
        return source ? source->Current() : std::string();
    });
    auto contexts = std::make_shared<QuitLevelContextController>(current);

    PlayLevelServices services;
    services.levelSessionFactory = sessions;
    services.aimingListener = system->cannonAimingListener;
    services.controllers = controllers_;
    services.currentLevelSession = current;
    services.requestHold = requestHold_;
    services.gameViews = gameViews_;
    services.music = music_;
    services.noMoreLives = noMoreLives_;
    services.gameEvents = gameEvents_;
    auto factory = std::make_shared<PlayLevelImplementationFactory>(std::move(services));

    system->playLevelImplementationFactory = factory;
    system->selectedPregameBoosterCallbackRegister = factory;
    system->levelSessionFactory = sessions;
    system->levelSessionSetter = current;
    system->levelSessionGetter = current;
    system->quitLevelContextController = contexts;
    return system;
}

void PlayLevelImplementationFactorySystemBuilder::Describe(core::reflection::Registry& registry) {
    using System = PlayLevelImplementationFactorySystem;
    registry.Class<System>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("playLevelImplementationFactory", &System::playLevelImplementationFactory)
        .Field("levelSessionFactory", &System::levelSessionFactory)
        .Field("selectedPregameBoosterCallbackRegister", &System::selectedPregameBoosterCallbackRegister)
        .Field("levelSessionSetter", &System::levelSessionSetter)
        .Field("levelSessionGetter", &System::levelSessionGetter)
        .Field("quitLevelContextController", &System::quitLevelContextController);
    VantrelModules::Foundation::RegisterSystemBuilder<PlayLevelImplementationFactorySystemBuilder>(registry)
        .Constructor<std::shared_ptr<board::IBoostersForSaga>, std::shared_ptr<IPlayLevelControllersFactory>, std::shared_ptr<IRequestHold>,
                     std::shared_ptr<IGameViewShower>, std::shared_ptr<IPlayFlowEvents>, std::shared_ptr<ILevelMusic>,
                     std::shared_ptr<INoMoreLivesView>, std::shared_ptr<board::GameEventBus>,
                     std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory>>();
}

namespace {
// The inventory manager's amounts as the lives check reads them.
class InventoryManagerAmounts final : public IInventoryAmounts {
public:
    explicit InventoryManagerAmounts(std::shared_ptr<economy::IInventoryManager> inventoryManager)
        : inventoryManager_(std::move(inventoryManager)) {}
    int GetAmount(const std::string& item) const override { return inventoryManager_->GetAmount(item); }

private:
    std::shared_ptr<economy::IInventoryManager> inventoryManager_;
};
}  // namespace

std::shared_ptr<VantrelModules::Foundation::ISystem> SagaLivesCheckerSystemBuilder::Build() {
    if (!livesManager_ || !inventoryManager_)
        throw std::invalid_argument("SagaLivesCheckerSystemBuilder needs the lives manager and the inventory");
    auto system = std::make_shared<SagaLivesCheckerSystem>();
    system->livesChecker = std::make_shared<SagaLivesChecker>(livesManager_, std::make_shared<InventoryManagerAmounts>(inventoryManager_));
    return system;
}

void SagaLivesCheckerSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Class<SagaLivesCheckerSystem>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("livesChecker", &SagaLivesCheckerSystem::livesChecker);
    VantrelModules::Foundation::RegisterSystemBuilder<SagaLivesCheckerSystemBuilder>(registry)
        .Constructor<std::shared_ptr<ILivesManager>, std::shared_ptr<economy::IInventoryManager>>();
}

void RegisterGameFlowLevelTypes(core::reflection::Registry& registry) {
    constexpr std::string_view ns = "VantrelModules.PuzzleCore.LevelPlaying.";
    const auto name = [ns](std::string_view type) { return std::string(ns) + std::string(type); };
    registry.Interface<IPlayLevelImplementationFactory>(name("IPlayLevelImplementationFactory"));
    registry.Interface<ILevelSessionFactory>(name("ILevelSessionFactory"));
    registry.Interface<ISelectedPregameBoosterCallbackRegister>(name("ISelectedPregameBoosterCallbackRegister"));
    registry.Interface<ILevelSessionSetter>(name("ILevelSessionSetter"));
    registry.Interface<ILevelSessionGetter>(name("ILevelSessionGetter"));
    registry.Interface<IQuitLevelContextController>(name("IQuitLevelContextController"));
    registry.Interface<IPlayLevelControllersFactory>(name("IPlayLevelControllersFactory"));
    registry.Interface<IRequestHold>(name("IRequestHold"));
    registry.Interface<IGameViewShower>(name("IGameViewShower"));
    registry.Interface<ILevelMusic>(name("ILevelMusic"));
    registry.Interface<INoMoreLivesView>(name("INoMoreLivesView"));
    registry.Interface<IInventoryAmounts>(name("IInventoryAmounts"));
    PlayLevelImplementationFactorySystemBuilder::Describe(registry);
    SagaLivesCheckerSystemBuilder::Describe(registry);
}

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
