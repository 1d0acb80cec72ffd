#include "game/boot/RunReset.h"

#include "game/screens/widgets/setup/ViewAnimatorCurveSets.h"
#include "game/screens/widgets/setup/WidgetServices.h"
#include "game/tournaments/map/TournamentScreenServices.h"

#include "platform/SignIn.h"
#include "platform/TrackingAuthorization.h"
#include "game/rewards/flows/SagaRewardFlowsManager.h"

#include "game/map/core/GameImplementors.h"
#include "game/screens/flows/FullScreenManager.h"
#include "game/screens/flows/hooks/IFullScreenManager.h"

#include "core/bootstrap/ManagerRepository.h"
#include "core/fibers/Flow.h"
#include "game/presentation/level/view/GameView.h"
#include "game/presentation/views/EndLevelServices.h"
#include "core/game/GameSessionManager.h"
#include "core/logging/Log.h"
#include "game/boot/Boot.h"
#include "game/boot/devtools/commands/DefaultCommandHandlers.h"
#include "game/levels/RegisterGameLevelsTypes.h"
#include "game/map/streaming/dots/MapDotServices.h"
#include "game/progression/gates/GateManager.h"
#include "game/progression/liveops/liveversion/LiveVersionSystemBuilder.h"
#include "game/progression/mainlevels/MainProgressionManager.h"
#include "game/store/quickshop/QuickShop.h"
#include "game/store/shop/views/StoreViewServices.h"
#include "game/store/vip/views/VipViews.h"
#include "game/presentation/views/EndLevelServices.h"
#include "game/screens/menus/MenuServices.h"
#include "game/screens/rewards/RewardServices.h"
#include "game/screens/placements/MapPopupManager.h"
#include "game/sidefeatures/gameevents/GameEventManager.h"
#include "engine/storage/BundleCache.h"
#include "game/support/UserSupportSystem.h"
#include "game/boot/liveevents/BonusDropAdapters.h"
#include "game/screens/tutorials/SagaTutorials.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "runtime/util/assets/SingletonAsset.h"
#include "runtime/util/tools/PuzzleGame.h"
#include "services/device/bridges/ActivityManager.h"
#include "services/liveops/abtests/GameAbTests.h"
#include "services/diagnostics/profiling/VantrelProfiler.h"
#include "services/diagnostics/profiling/live/LiveProfilerHooks.h"
#include "services/localisation/L.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/views/OmbrelUIDebugData.h"
#include "game/progression/mainlevels/LevelProxyExtensionMethods.h"

namespace Fablewick {

void ResetGameForNewRun() {
    Fibers::Flow::TerminateAndClearQueue();
    // The owners of the screen (the main map's flow) hold what holds the manager: let go of them.
    if (auto screens = std::dynamic_pointer_cast<screens::FullScreenManager>(
            VantrelModules::Foundation::ManagerRepository::TryGet<screens::IFullScreenManager>()))
        screens->ReleaseOwners();
    VantrelModules::Foundation::ManagerRepository::Reset();
    Boot::ResetForNewRun();
    platform::SignIn::ResetForNewRun();
    DevTools::DefaultCommandHandlers::Reset();
    menus::MenuServices::Reset();
    Fablewick::Tournament::TournamentScreenServices::Set(nullptr);
    widgets::WidgetServices::Reset();
    widgets::IViewAnimatorCurveSets::SetCurrent(nullptr);
    rewards::RewardServices::Reset();
    VantrelModules::Rewards::SagaRewardFlowsManager::ResetInstance();
    leveldialogs::EndLevelServices::Set(nullptr);
    // The store's screens hold the last run's inventory and catalogue.
    storeviews::StoreViewServices::Set(nullptr);
    Fablewick::Vip::VipViewServices::Set(nullptr);
    VantrelModules::QuickShop::ShopButtonController::Install(nullptr);
    runtime::util::PuzzleGame::Reset();
    placements::MapPopupManager::ResetInstance();
    // The support module's console holder keeps the whole module, and through it the game's side.
    VantrelModules::UserSupport::UserSupportConsoleCommandData::Reset();
    VantrelModules::GameEvents::GameEventManager::ResetInstance();
    Economy::ReleaseBonusDrop();
    // A run ended mid-animation leaves the UI's input off; the next run starts with it on.
    OmbrelUI::UICamera::ResetStaticState();
    game::GameSessionManager::ResetInstance();
    VantrelModules::LiveProfiling::LiveProfilerHooks::ResetInstance();
    VantrelModules::DeviceUtils::ActivityManager::ResetForNewRun();
    // The tracking binding's completion handlers and simulated device belong to one run.
    platform::TrackingAuthorizationBinding::ResetForNewRun();
    VantrelModules::ViewTutorials::PlayButtonTutorialCondition::ResetForNewRun();
    VantrelModules::Profiling::VantrelProfiler::Reset();
    OmbrelUI::OmbrelUIDebugData::Reset();
    runtime::util::SingletonAssets::ResetAll();
    levels::ResetLevelData();
    // The last run's game view environment points at that run's view manager, and the end-level
    // views' services at its care.
    gameview::GameView::SetEnvironment(nullptr);
    leveldialogs::EndLevelServices::Set(nullptr);
    VantrelModules::PuzzleGame::Gates::GateManager::ResetInstance();
    VantrelModules::PuzzleGame::MainLevels::MainProgressionManager::ResetInstance();
    VantrelModules::PuzzleGame::MapStreaming::MapDotServices::Reset();
    VantrelModules::PuzzleGame::MainLevels::LevelProxyExtensionMethods::Reset();
    VantrelModules::SagaCore::GameImplementors::Reset();
    VantrelModules::AbTesting::BeehiveAbTest::ResetForNewRun();
    VantrelModules::LiveVersion::LiveVersionSystemBuilder::ResetConsoleCommands();
    VantrelModules::Localization::L::SetRuntime(nullptr);
    VantrelModules::VantrelLogging::Log::Reset();
    ::JsonSerializer::Reset();
    VantrelPrefStore::ResetForNewRun();
    // Opened under the run's temporary-cache path: a next run in the process may have another.
    engine::BundleCache::ResetShared();
}

}  // namespace Fablewick
