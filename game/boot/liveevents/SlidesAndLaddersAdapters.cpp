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
    return {handler, map, rewards};
}

void RegisterSlidesAndLaddersComponents(engine::ComponentRegistry& registry) {
    SNL::RegisterSlidesAndLaddersViewComponents(registry);
    SNL::RegisterSlidesAndLaddersMapComponents(registry);
    SNL::RegisterSlidesAndLaddersEventViewComponents(registry);
    SNL::RegisterSlidesAndLaddersMapViewComponents(registry);
    SNL::RegisterSlidesAndLaddersAnimationComponents(registry);
}

}  // namespace Fablewick::Economy
