// What the main map buttons view calls of the rest of the game. The view is made from a template,
// so it finds these services in the manager repository as one record.
#pragma once

#include "game/levels/LevelCollection.h"
#include "game/levels/LevelProxy.h"
#include "game/map/core/SagaCorePorts.h"
#include "game/map/core/SagaMapView.h"
#include "game/progression/gates/IGateManager.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "game/screens/flows/hooks/IFlowStack.h"
#include "services/economy/ports/IInventoryManager.h"

#include <functional>
#include <memory>
#include <string>

namespace VantrelModules::SagaCore {

// The ranked tournament's ranks, with its values (VantrelModules::Tournament::TournamentRank).
enum class TournamentRank { None = 0, Bronze = 1, Silver = 2, Gold = 3 };

// The tournament as the events button and its tap read it: rank locks, the cloud state, the
// locked view and the tournament's map flow.
// Port: filled by game/boot/liveevents/TournamentAdapters.h (TournamentMapEntry); stand-in:
// tests/game/map/features/MainMapFakes.h
class ITournamentMapEntry {
public:
    virtual ~ITournamentMapEntry() = default;
    virtual bool IsRankUnlocked(TournamentRank rank) = 0;
    // The cloud state says the tournament has ended and the player had joined it.
    virtual bool HasJoinedTournamentEnded() = 0;
    // Creates the tournament's map flow with its controller factory and pushes it.
    virtual void PushTournamentMapFlow() = 0;
    // Shows the locked view, initialised with the tournament and the rank.
    virtual void ShowLockedView(TournamentRank rank) = 0;
};

// Port: filled by game/boot/liveevents/AchievementsAdapters.cpp (the achievements' count and the daily
// quest's mark); stand-in: tests/game/map/features/MainMapFakes.h
class IMainMapBadgeSources {
public:
    virtual ~IMainMapBadgeSources() = default;
    virtual int GetTotalUnclaimedAchievements() = 0;
    virtual bool DailyQuestWantsAttention() = 0;
};

// Port: filled by game/boot/economy/ShopScreenAdapters.h (StoreScreens); stand-in:
// tests/game/map/features/MainMapFakes.h
class IMainMapStoreViews {
public:
    virtual ~IMainMapStoreViews() = default;
    virtual void ShowShopView(int coinsNeeded) = 0;
    virtual void ShowNoMoreLivesView() = 0;
};

// Port: filled by game/boot/AnalyticsAdapters.h (MapPlayAnalytics, over the game's analytics);
// stand-in: tests/game/map/features/MainMapFakes.h
class IMapPlayAnalytics {
public:
    virtual ~IMapPlayAnalytics() = default;
    virtual void LogMapPlayClicked(const levels::LevelProxy& level, const std::string& buttonName) = 0;
};

// Registered in the manager repository by the composition; a service left null is not used.
struct MainMapButtonsServices {
    std::shared_ptr<PuzzleGame::Gates::IGateManager> gateManager;
    std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgression;
    std::shared_ptr<IMainLevelsFlowFactory> mainLevelsFlowFactory;
    std::shared_ptr<screens::IFlowStack> flowStack;
    std::shared_ptr<economy::IInventoryManager> inventory;
    std::shared_ptr<ITournamentMapEntry> tournament;
    std::shared_ptr<IMainMapBadgeSources> badges;
    std::shared_ptr<IMainMapStoreViews> storeViews;
    std::shared_ptr<IMapPlayAnalytics> analytics;
    std::shared_ptr<IMainMapViewEventEmitter> viewEvents;
    // The difficulty of a level; the level's own when unset.
    std::function<levels::LevelDifficulty(const levels::LevelProxy&)> difficultyOf;
};

}  // namespace VantrelModules::SagaCore
