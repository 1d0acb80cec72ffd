#include "game/boot/liveevents/SlidesAndLaddersAdapters.h"

#include "game/boot/economy/InventoryAdapters.h"
#include "core/bootstrap/ManagerRepository.h"
#include "game/levels/LevelDatabaseCollection.h"
#include "game/map/streaming/content/MapStreamerCollection.h"
#include "services/sync/cloud/friends/FriendsSynchronization.h"
#include "game/mapevents/slidesandladders/rewards/SlidesAndLaddersRewardFlow.h"
#include "game/mapevents/slidesandladders/animations/SlidesAndLaddersAnimations.h"
#include "game/mapevents/slidesandladders/map/SlidesAndLaddersSlideRewardsOnMap.h"
#include "game/mapevents/slidesandladders/views/SlidesAndLaddersDefaultRewardFlow.h"
#include "game/mapevents/slidesandladders/views/SlidesAndLaddersEventViews.h"
#include "game/mapevents/slidesandladders/views/SlidesAndLaddersMapComponents.h"
#include "game/mapevents/slidesandladders/views/SlidesAndLaddersRewardViews.h"
#include "game/mapevents/slidesandladders/map/SlidesAndLaddersMapButtons.h"
#include "game/mapevents/slidesandladders/system/SlidesAndLaddersSystem.h"
#include "game/map/features/sidebuttons/SideMapButtonSystem.h"
#include "engine/storage/Resources.h"
#include "runtime/json/JsonSerializer.h"
#include "services/sync/settings/IUserSettings.h"

namespace Fablewick::Economy {

void SlidesAndLaddersLocalSave::Save() {
    if (const auto settings = settings_.lock()) settings->SaveLocalSettings();
}

std::shared_ptr<levels::ILevelDatabaseCollection> SlidesAndLaddersMapViewProvider::LevelDatabaseCollection() {
    return VantrelModules::Foundation::ManagerRepository::TryGet<levels::LevelDatabaseCollection>();
}

std::shared_ptr<VantrelModules::PuzzleGame::MapStreaming::IMapStreamerCollection> SlidesAndLaddersMapViewProvider::MapStreamerCollection() {
    return VantrelModules::Foundation::ManagerRepository::TryGet<VantrelModules::PuzzleGame::MapStreaming::MapStreamerCollection>();
}

engine::Subscription SlidesAndLaddersMapViewProvider::SubscribeToFriendsAndSettingsSynced(std::function<void()> callback) {
    const auto friends = friends_.lock();
    if (!friends || !callback) return {};
    return friends->FriendsAndSettingsSynchronized().Subscribe(std::move(callback));
}

std::optional<std::string> SlidesAndLaddersMapEntityDataProvider::GetCurrentGUID() {
    const auto handler = handler_.lock();
    return handler ? handler->ActiveInstanceId() : std::nullopt;
}

std::vector<SNL::WheelSlot> LoadSlidesAndLaddersWheelSlots() {
    const auto text = engine::Resources::LoadText("SlidesAndLadders/SlidesAndLaddersSetup");
    if (!text) return {};
    try {
        const auto setup = JsonSerializer::Decode<std::shared_ptr<SNL::SlidesAndLaddersSetup>>(text->text);
        return setup ? setup->wheelSlots : std::vector<SNL::WheelSlot>{};
    } catch (const std::exception& error) {
        // A broken setup leaves the wheel without slots: the wheel model reports it and never spins.
        SNL::LogClientErrors()("SlidesAndLaddersSetup", error.what());
        return {};
    }
}

namespace {

std::shared_ptr<SNL::SlidesAndLaddersSystem> BuildSystem(SlidesAndLaddersBuildServices& built, const std::shared_ptr<SNL::SlidesAndLaddersHandler>& handler,
                                                         const std::shared_ptr<SNL::SlidesAndLaddersLevelDatabase>& map,
                                                         const std::shared_ptr<SNL::SlidesAndLaddersRewardsFactory>& rewards,
                                                         const std::shared_ptr<SNL::IDataProvider<SNL::SlidesAndLaddersConfig>>& config) {
    if (!rewards || !built.lives || !built.playFlowFactory || !built.mapFacade || !built.fullScreenManager || !built.flowStack || !built.mapPopups ||
        !built.farthestCompletedLevelHumanNumber)
        return nullptr;
    SNL::SlidesAndLaddersSystemServices services;
    services.handler = handler;
    services.config = config;
    services.analytics = built.analytics;
    services.farthestCompletedLevelHumanNumber = built.farthestCompletedLevelHumanNumber;
    services.factory.levelDatabase = map;
    services.factory.rewards = rewards;
    services.factory.userSettings = built.userSettings;
    services.factory.lives = built.lives;
    services.factory.playLevelFacade = built.playFlowFactory;
    services.factory.mapFacade = built.mapFacade;
    services.factory.fullScreenManager = built.fullScreenManager;
    services.factory.flowStack = built.flowStack;
    services.factory.wheelSlots = LoadSlidesAndLaddersWheelSlots();
    auto system = SNL::SlidesAndLaddersSystemBuilder::Build(std::move(services), *built.mapPopups);
    if (built.sideButtons) built.sideButtons->Register(std::make_shared<SNL::SlidesAndLaddersMapButtonProvider>());
    if (built.seasonPass) built.seasonPass->RegisterDataProvider(std::make_shared<SlidesAndLaddersMapEntityDataProvider>(handler));
    return system;
}

}  // namespace

SlidesAndLaddersBuild BuildSlidesAndLadders(SlidesAndLaddersBuildServices built) {
    const auto& featureManager = built.featureManager;
    const auto& configuration = built.configuration;
    const auto& userSettings = built.userSettings;
    const auto collection = levels::ILevelDatabaseCollection::Current();
    auto map = collection ? collection->GetLevelDatabase<SNL::SlidesAndLaddersLevelDatabase>(levels::MapIdentifier(std::string(SNL::kMapId))) : nullptr;
    if (!featureManager || !map || !userSettings) return {};
    SNL::SlidesAndLaddersHandlerServices services;
    services.featureManager = featureManager;
    services.levelDatabase = map;
    services.save = std::make_shared<SlidesAndLaddersLocalSave>(userSettings);
    auto config = std::make_shared<SNL::ConfigProvider<SNL::SlidesAndLaddersConfig>>(
        configuration ? configuration->GetConfiguration<SNL::SlidesAndLaddersConfig>() : nullptr);
    services.config = config;
    services.userSettings = userSettings;
    services.mapStreamerCollection = built.mapStreamerCollection;
    services.mapViewProvider = std::make_shared<SlidesAndLaddersMapViewProvider>(built.friends);
    auto handler = std::make_shared<SNL::SlidesAndLaddersHandler>(std::move(services));
    map->SetHandler(handler);
    std::shared_ptr<SNL::SlidesAndLaddersRewardsFactory> rewards;
    if (built.inventory && built.gifts) {
        SNL::SlidesAndLaddersRewardsParts parts;
        parts.handler = handler;
        parts.levelDatabase = map;
        parts.config = config;
        parts.inventory = std::make_shared<EventInventoryGrants>(built.inventory, kSlidesAndLaddersGrantCause);
        parts.rewardFlow = std::make_shared<SNL::SlidesAndLaddersRewardFlow>(built.gifts);
        parts.slideRewards = std::make_shared<SNL::SlidesAndLaddersSlideRewardsOnMap>();
        rewards = std::make_shared<SNL::SlidesAndLaddersRewardsFactory>(std::move(parts));
    }
    auto system = BuildSystem(built, handler, map, rewards, config);
    if (system) VantrelModules::Foundation::ManagerRepository::Register(system);
    return {handler, map, rewards, system};
}

void RegisterSlidesAndLaddersComponents(engine::ComponentRegistry& registry) {
    SNL::RegisterSlidesAndLaddersViewComponents(registry);
    SNL::RegisterSlidesAndLaddersMapComponents(registry);
    SNL::RegisterSlidesAndLaddersEventViewComponents(registry);
    SNL::RegisterSlidesAndLaddersMapViewComponents(registry);
    SNL::RegisterSlidesAndLaddersAnimationComponents(registry);
}

}  // namespace Fablewick::Economy
