// Slides and ladders as start-up composes it: the handler over the feature manager, the shipped
// event map and the built-in section, the map answering the level start dialog's questions, and
// the reward side: the game's gifts as the reward flow, the inventory for the event's grants and
// the slide reward view over the shown event map.
#pragma once

#include <memory>

#include "game/mapevents/slidesandladders/levels/SlidesAndLaddersLevelDatabase.h"
#include "game/mapevents/slidesandladders/model/SlidesAndLaddersHandler.h"
#include "game/mapevents/slidesandladders/rewards/SlidesAndLaddersRewardsFactory.h"
#include "game/seasonpass/points/SeasonPassLevelAttempts.h"
#include "runtime/config/configuration/ConfigGetter.h"

namespace economy {
class IInventoryManager;
}
namespace engine {
class ComponentRegistry;
}
namespace Vantrel {
class IUserSettings;
}
namespace VantrelModules::SagaCore {
class IGiftPresenter;
}
namespace VantrelModules::FriendsSynchronization {
class IFriendsEvents;
}
namespace VantrelModules::PuzzleCore::LevelPlaying {
class ILivesManager;
class IPlayFlowFactory;
}  // namespace VantrelModules::PuzzleCore::LevelPlaying
namespace VantrelModules::SagaCore {
class IMapFacade;
}
namespace VantrelModules::Analytics {
class IAnalytics;
}
namespace VantrelModules::SideMapButtons {
class ISideMapButtonControllerProviderRegistry;
}
namespace VantrelModules::PuzzleGame::SlidesAndLadders {
class SlidesAndLaddersSystem;
}
namespace placements {
class IMapPopupManager;
}
namespace screens {
class IFlowStack;
class IFullScreenManager;
}  // namespace screens

namespace Fablewick::Economy {

namespace SNL = VantrelModules::PuzzleGame::SlidesAndLadders;

// The event's saves: a local save of the user settings, held weakly (the store outlives the event).
class SlidesAndLaddersLocalSave final : public SNL::ISlidesAndLaddersSave {
public:
    explicit SlidesAndLaddersLocalSave(std::weak_ptr<Vantrel::IUserSettings> settings) : settings_(std::move(settings)) {}
    void Save() override;

private:
    std::weak_ptr<Vantrel::IUserSettings> settings_;
};

// The event map view's collections from the manager repository, and the synchronisations of
// friends and settings as the friends' download raises them (the account passes the same on; held
// weakly: the download outlives the event).
class SlidesAndLaddersMapViewProvider final : public SNL::ISlidesAndLaddersMapViewProvider {
public:
    explicit SlidesAndLaddersMapViewProvider(std::weak_ptr<VantrelModules::FriendsSynchronization::IFriendsEvents> friends)
        : friends_(std::move(friends)) {}
    std::shared_ptr<levels::ILevelDatabaseCollection> LevelDatabaseCollection() override;
    std::shared_ptr<VantrelModules::PuzzleGame::MapStreaming::IMapStreamerCollection> MapStreamerCollection() override;
    engine::Subscription SubscribeToFriendsAndSettingsSynced(std::function<void()> callback) override;

private:
    std::weak_ptr<VantrelModules::FriendsSynchronization::IFriendsEvents> friends_;
};

// The season pass's identity of the event's map: "SlidesAndLadders", completed levels not kept,
// the active instance's id (none without one).
class SlidesAndLaddersMapEntityDataProvider final : public VantrelModules::SeasonPass::IMapEntityDataProvider {
public:
    explicit SlidesAndLaddersMapEntityDataProvider(std::weak_ptr<SNL::SlidesAndLaddersHandler> handler) : handler_(std::move(handler)) {}
    std::string MapType() override { return std::string(SNL::kMapId); }
    bool ShouldStoreAlreadyCompletedLevels() override { return false; }
    std::optional<std::string> GetCurrentGUID() override;

private:
    std::weak_ptr<SNL::SlidesAndLaddersHandler> handler_;
};

struct SlidesAndLaddersBuild {
    std::shared_ptr<SNL::SlidesAndLaddersHandler> handler;
    std::shared_ptr<SNL::SlidesAndLaddersLevelDatabase> map;
    // None without the inventory or the gifts.
    std::shared_ptr<SNL::SlidesAndLaddersRewardsFactory> rewards;
    // None without the rewards or the map side's services.
    std::shared_ptr<SNL::SlidesAndLaddersSystem> system;
};

struct SlidesAndLaddersBuildServices {
    std::shared_ptr<VantrelModules::FeatureManager::IFeatureManager> featureManager;
    std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> configuration;
    std::shared_ptr<Vantrel::IUserSettings> userSettings;
    std::shared_ptr<economy::IInventoryManager> inventory;
    std::shared_ptr<VantrelModules::SagaCore::IGiftPresenter> gifts;
    std::shared_ptr<VantrelModules::PuzzleGame::MapStreaming::IMapStreamerCollection> mapStreamerCollection;
    std::shared_ptr<VantrelModules::FriendsSynchronization::IFriendsEvents> friends;
    // The event map's side: its flow, popups, side button, season-pass identity and analytics.
    std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::ILivesManager> lives;
    std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::IPlayFlowFactory> playFlowFactory;
    std::shared_ptr<VantrelModules::SagaCore::IMapFacade> mapFacade;
    screens::IFullScreenManager* fullScreenManager = nullptr;
    screens::IFlowStack* flowStack = nullptr;
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics;
    std::function<int()> farthestCompletedLevelHumanNumber;
    placements::IMapPopupManager* mapPopups = nullptr;
    VantrelModules::SideMapButtons::ISideMapButtonControllerProviderRegistry* sideButtons = nullptr;
    VantrelModules::SeasonPass::IMapEntityDataProviderRegistry* seasonPass = nullptr;
};

// The wheel's slots from the shipped setup; none when it is missing or unreadable.
std::vector<SNL::WheelSlot> LoadSlidesAndLaddersWheelSlots();

// The cause of a grant that comes without an analytics id.
inline constexpr const char* kSlidesAndLaddersGrantCause = "SlidesAndLadders";

// Nothing when the run has no event map of the event's class or no user settings. The system is
// registered in the manager repository under its own class.
SlidesAndLaddersBuild BuildSlidesAndLadders(SlidesAndLaddersBuildServices services);

// The event's views, its map's view, dots, paths, overlay, wheel and side button, the game's
// animations and extensions, and the event map's curves and slide reward markers.
void RegisterSlidesAndLaddersComponents(engine::ComponentRegistry& registry);

}  // namespace Fablewick::Economy
