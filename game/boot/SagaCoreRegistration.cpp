// Registration rows 31 and 32: the saga core's client and the saga core, built by hand over the
// build results, with the adapters that fill the map's ports from the modules that are composed.
#include <stdexcept>

#include "core/bootstrap/ManagerRepository.h"
#include "core/fibers/Flow.h"
#include "core/game/GameSessionManager.h"
#include "game/accounts/AccountPortsSystem.h"
#include "game/boot/Boot.h"
#include "game/boot/flows/StoryFlow.h"
#include "game/flow/api/ICorePlayFlow.h"
#include "game/levels/ILevelDatabaseCollection.h"
#include "game/leaderboards/scores/LeaderboardsAccount.h"
#include "game/leaderboards/view/LevelLeaderboardScreen.h"
#include "game/levels/LevelDifficultyModifiersRegistry.h"
#include "game/map/core/GameImplementors.h"
#include "game/map/core/LevelVictory.h"
#include "game/map/core/MainRoad.h"
#include "game/map/features/mapfeature/HardLevelsMapRefresher.h"
#include "game/map/streaming/content/MapStreamerCollection.h"
#include "game/map/victory/VictoryViewsOnScreen.h"
#include "game/progression/gates/GateConfig.h"
#include "game/progression/gates/IGateManager.h"
#include "game/progression/liveops/hardlevels/HardLevelsSystem.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "game/screens/flows/hooks/IFlowStack.h"
#include "game/screens/flows/hooks/IFullScreenManager.h"
#include "game/screens/placements/MapPopupManager.h"
#include "game/screens/placements/PlacementRunners.h"
#include "game/screens/placements/PopupConfig.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "services/analytics/events/IAnalytics.h"
#include "services/liveops/features/manager/IFeatureManager.h"
#include "services/sync/settings/IUserSettings.h"
#include "services/sync/cloud/device/DeviceRegistration.h"
#include "services/sync/usersettings/UserSettingsPorts.h"
#include "ui/toolkit/views/UIViewManager.h"

namespace Fablewick {

namespace {

namespace Saga = VantrelModules::SagaCore;
namespace LevelPlaying = VantrelModules::PuzzleCore::LevelPlaying;
using VantrelModules::Foundation::ManagerRepository;

// The story dot's flow hands the boot's story flow to the flow queue, which runs it once the
// current flow ends; the stack only carries it to there. The boot keeps its flow factory for the
// run, and the factory reaches the main map's services, which hold this: held weakly, or the two
// would keep each other (and the whole map) past the run.
class StoryFlowsOverFlowFactory final : public Saga::IStoryFlows {
public:
    // Takes the owning pointer but stores only a weak one, so making this object adds no owner to
    // the boot's factory.
    explicit StoryFlowsOverFlowFactory(const std::shared_ptr<Flows::IFlowFactory>& flowFactory) : flowFactory(flowFactory) {}
    // Locks the factory for the length of the call and wraps the story it makes in a QueuedStory,
    // the one kind of flow that Enqueue accepts. Once the boot has dropped its factory the lock
    // gives null, and the call throws instead of returning an empty flow.
    std::shared_ptr<screens::IFlow> CreateStoryFlow(const levels::LevelProxy& storyLevel) override {
        const auto factory = flowFactory.lock();
        if (!factory) throw std::logic_error("The boot's flow factory is gone: no story flow after the run");
        return std::make_shared<QueuedStory>(factory->CreateStoryFlow(storyLevel));
    }
    // Unwraps the carrier and queues the story inside it, never the carrier itself. A null flow
    // and a flow of another type both leave the cast null, so both throw before the queue is
    // touched.
    void Enqueue(std::shared_ptr<screens::IFlow> flow) override {
        auto story = std::dynamic_pointer_cast<QueuedStory>(flow);
        if (!story) throw std::invalid_argument("Only a story flow made here goes on the flow queue");
        Fibers::Flow::Enqueue(story->flow);
    }

private:
    // A shell that lets a story flow travel as a screens::IFlow. Its Run ends at once, so running
    // the shell plays nothing: the story reaches the player only through Enqueue.
    struct QueuedStory final : screens::IFlow {
        explicit QueuedStory(std::shared_ptr<Flows::StoryFlow> flow) : flow(std::move(flow)) {}
        Fibers::Coroutine Run() override { co_return; }
        void OnExit() override {}
        std::shared_ptr<Flows::StoryFlow> flow;
    };
    std::weak_ptr<Flows::IFlowFactory> flowFactory;
};

}  // namespace

// Builds in a fixed order: the client system first, because the main road takes its victories and
// story intro provider; then the saga core, whose map facade the hard levels' plug-in needs. What
// must live as long as the run goes into self->kept. The result carries the main map's flow
// factory, the hard levels and the map facade, or is empty when the play flow is missing.
Boot::SagaCoreRegistered Boot::RegisterSagaCore(Boot* self, const SagaCoreInputs& in) {
    auto playFlowFactory = self->LentOrBuildResultOrNone(std::shared_ptr<LevelPlaying::IPlayFlowFactory>());
    auto playFlowEvents = self->LentOrBuildResultOrNone(std::shared_ptr<LevelPlaying::IPlayFlowEvents>());
    // Both halves of the play flow are needed, and the check comes before anything is built or
    // kept. With only the factory present, say, the row leaves a note and an empty result, and no
    // half-made saga core.
    if (!playFlowFactory || !playFlowEvents) {
        self->Note("registration step 2: the saga core waits for the play flow");
        return {};
    }
    auto leaderboards = self->GetBuildResult<Saga::ILeaderboards>();
    auto progression = self->GetBuildResult<VantrelModules::PuzzleGame::MainLevels::IMainProgression>();
    auto gates = self->GetBuildResult<VantrelModules::PuzzleGame::Gates::IGateManager>();
    auto configuration = self->GetBuildResult<VantrelModules::Configuration::IConfigurationGetterFactory>();
    const auto accountPorts = self->GetBuildResult<Accounts::AccountPorts>();
    // One map account serves both the client and the saga core, so the two work on the same
    // object.
    const std::shared_ptr<Accounts::MapAccount> account = accountPorts->map;

    Saga::SagaCoreClientSystemBuilder::Services client;
    client.leaderboards = leaderboards;
    // The client gets a bare pointer and owns nothing through it. The push of playFlowEvents into
    // self->kept below is what keeps the object alive for the run.
    client.playFlowEvents = playFlowEvents.get();
    client.account = account;
    client.mainProgression = progression;
    client.flowFactory = std::make_shared<StoryFlowsOverFlowFactory>(self->flowFactory);
    // The leaderboard after a win reads the signed-in player as the leaderboards do.
    auto leaderboardScreen = std::make_shared<VantrelModules::PuzzleCloud::LevelLeaderboardScreen>(
        *in.viewManager, leaderboards,
        std::make_shared<VantrelModules::PuzzleCloud::AccountOverSignedInUser>(
            self->GetBuildResult<VantrelModules::UserSettings::IAccount>()));
    // The view manager is dereferenced here and for the leaderboard screen above, so the inputs
    // must carry one. It is not optional as the play flow is.
    client.views = std::make_shared<Saga::VictoryViewsOnScreen>(*in.viewManager, leaderboardScreen);
    client.gifts = self->GetBuildResult<Saga::IGiftPresenter>();
    // The lambda keeps the getter, not the configuration: each call asks the getter again and
    // returns a copy. A value read once here would stay fixed for the whole run. The gate
    // configuration below works the same way.
    client.levelImprovementConfig = [getter = configuration->GetConfiguration<board::LevelImprovementConfig>()] { return *getter->Get(); };
    auto clientSystem = std::make_shared<Saga::SagaCoreClientSystem>(Saga::SagaCoreClientSystemBuilder(client).Build());
    self->kept.push_back(clientSystem);
    self->kept.push_back(playFlowEvents);
    self->Note("registration step 2: the saga core's client");

    Saga::SagaCoreDependencies dependencies;
    dependencies.flowStack = in.flowStack;
    dependencies.fullScreenManager = in.fullScreenManager;
    dependencies.gateManager = gates;
    dependencies.account = account;
    dependencies.analytics = self->GetBuildResult<VantrelModules::Analytics::IAnalytics>();
    dependencies.leaderBoards = leaderboards;
    dependencies.mapContent.mapStreamerCollection = self->GetBuildResult<VantrelModules::PuzzleGame::MapStreaming::IMapStreamerCollection>();
    // Asks the progression at each call, so a level unlocked after this registration is counted.
    // The captured shared pointer keeps the progression alive as long as the function is.
    dependencies.mapContent.farthestUnlockedLevel = [progression] { return progression->GetFarthestUnlockedLevelIndex(); };
    dependencies.setup = Saga::LoadMapSystemSetup();

    // Three of the road's parts come from the client system, so this block cannot move above the
    // client's Build.
    Saga::MainRoadServices road;
    road.playFlowFactory = playFlowFactory;
    road.mainProgression = progression;
    road.mainLevelVictory = clientSystem->mainLevelVictory;
    road.gateVictory = clientSystem->gateVictory;
    road.gateConfig = [getter = configuration->GetConfiguration<VantrelModules::PuzzleGame::Gates::GateConfig>()] { return *getter->Get(); };
    road.mainMap.mapPopupManager = placements::MapPopupManager::Instance();
    road.mainMap.gameSessionManager = game::GameSessionManager::Instance();
    road.mainMap.placementRunner = self->GetBuildResult<placements::IPlacementRunner>();
    road.mainMap.storyIntroProvider = clientSystem->storyIntroProvider;
    // Unlike the level improvement and gate configurations, this passes on what Get returns
    // without dereferencing it.
    road.mainMap.popupConfig = [getter = configuration->GetConfiguration<placements::PopupConfig>()] { return getter->Get(); };
    // A bare pointer again: the main map does not keep the view manager alive through this field,
    // so another owner must hold it while the map is in use.
    road.mainMap.viewPresenter = in.viewManager.get();
    road.mainMap.levelDatabases = in.levelDatabases;
    road.mainMap.afterMapPopups = in.afterMapPopups;
    // Must come before the road is moved into the dependencies below, since it works on the events
    // inside this road object.
    accountPorts->FollowLogins(road.mainMap.events);
    // Copied out because the road is moved from before the hard levels are built, and they need
    // the same popup manager. Reading it from the road at that point could give null.
    const auto mapPopupManager = road.mainMap.mapPopupManager;
    // Both come from process-wide instances, not from the build results, so a missing one shows up
    // only as a null pointer. Throwing here stops the row before the saga core is built over it.
    if (!road.mainMap.mapPopupManager || !road.mainMap.gameSessionManager)
        throw std::logic_error("The saga core needs the map popup manager and the game session manager composed");
    // The road reaches the builder only by way of the dependencies, so this has to run before the
    // SagaCoreSystemBuilder on the next line reads them.
    Saga::UseMainRoad(dependencies, std::move(road));
    auto saga = Saga::SagaCoreSystemBuilder(dependencies).Build();
    self->kept.push_back(saga);
    self->Note("registration step 2: the saga core");
    // The game implements none of the saga core's game interfaces in this build.
    Saga::GameImplementors::Initialize({});
    self->Note("registration step 2: the saga core's game implementors");

    // The cast gives back the concrete type, whose hardLevels member the map plug-in takes below.
    // It is not checked at run time, so this builder must go on producing a HardLevelsSystem.
    auto hardLevels = std::static_pointer_cast<VantrelModules::HardLevels::HardLevelsSystem>(
        VantrelModules::HardLevels::HardLevelsSystemBuilder(progression, self->GetBuildResult<VantrelModules::FeatureManager::IFeatureManager>(),
                                                            mapPopupManager, configuration,
                                                            self->GetBuildResult<Vantrel::IUserSettings>(),
                                                            self->GetBuildResult<levels::ILevelDifficultyModifiersRegistry>(), in.levelDatabases,
                                                            in.viewManager)
            .Build());
    // The level databases hold the hard levels weakly: the run keeps them.
    self->kept.push_back(hardLevels);
    // The plug-in's system holds nothing the run needs: the facade keeps the refresher.
    HardLevels::HardLevelsMapPluginSystemBuilder(saga->mapFacade, hardLevels->hardLevels).Build();
    self->Note("registration step 2: the hard levels and their map plug-in");
    // The order must match the fields of SagaCoreRegistered: flow factory, hard levels, map
    // facade.
    return {saga->mainMapFlowFactory, hardLevels, saga->mapFacade};
}

}  // namespace Fablewick
