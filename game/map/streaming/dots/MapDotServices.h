// What the map's dots read of the rest of the game, one set per run: the level databases, the
// main progression, the gates, the player's place, the reengagement rewards and analytics.
// Filled by the boot's registration and the main map view (game/map/core/SagaMapView.cpp); tests install their stand-ins
// (tests/game/map/streaming/MapStreamingFakes.h). A missing service reads as "nothing known".
#pragma once

#include "engine/scene/Event.h"
#include "game/levels/ILevelDatabaseCollection.h"
#include "game/map/streaming/bundles/MapStreamingAnalytics.h"
#include "game/progression/gates/IGateManager.h"
#include "game/progression/gates/IPlayerState.h"
#include "game/progression/mainlevels/MainProgressionManager.h"

#include <memory>
#include <string>

namespace VantrelModules::PuzzleGame::MapStreaming {

// Whether a level carries the active reengagement reward, and the event raised when one is set.
// Port: filled by game/map/features/reengagement (ReengagementRewardManager, installed at the first
// registration step); stand-in: tests/game/map/streaming/MapStreamingFakes.h
class IReengagementRewardManager {
public:
    virtual ~IReengagementRewardManager() = default;
    virtual bool IsActiveOnLevel(int levelId) = 0;
    virtual engine::EventView<> OnReengagementActivated() = 0;
};

// The account's platform logins, as the gate view reads them.
// Port: filled by the account facade through PlatformAccount (game/accounts/AccountPorts.h); stand-in: tests/game/map/streaming/MapStreamingFakes.h
class IGateAccount {
public:
    virtual ~IGateAccount() = default;
    // Whether the account offers that platform's login here ("apple", "facebook").
    virtual bool SupportsPlatform(const std::string& platform) = 0;
    virtual bool IsLoggedIn(const std::string& platform) = 0;
};

// The lives and the views a feature map's buttons open.
// Port: filled by game/boot/economy/ShopScreenAdapters.h (StoreScreens: the lives, the out-of-lives view, the slides and ladders information view); stand-in: tests/game/map/streaming/MapStreamingFakes.h
class IFeatureMapButtons {
public:
    virtual ~IFeatureMapButtons() = default;
    virtual int LivesInInventory() = 0;
    virtual void ShowNoMoreLivesView() = 0;
    virtual void ShowSlidesAndLaddersInfoView() = 0;
};

struct MapDotServices {
    std::shared_ptr<levels::ILevelDatabaseCollection> levelDatabases;
    std::shared_ptr<MainLevels::MainProgressionManager> mainProgression;
    std::shared_ptr<Gates::IGateManager> gateManager;
    std::shared_ptr<Gates::IPlayerState> playerState;
    std::shared_ptr<IReengagementRewardManager> reengagement;
    std::shared_ptr<IMapStreamingAnalytics> analytics;
    std::shared_ptr<IGateAccount> account;
    std::shared_ptr<IFeatureMapButtons> featureMapButtons;

    // The run's set; Reset empties it (a new run, or a test's end).
    static MapDotServices& Current();
    static void Install(MapDotServices services) { Current() = std::move(services); }
    static void Reset() { Current() = MapDotServices{}; }
};

}  // namespace VantrelModules::PuzzleGame::MapStreaming
