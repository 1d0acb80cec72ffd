// MainMapFlow: the map flow of the main saga map. A tap on a dot starts the story, a gate or a
// level; after every such flow the post-level sequence runs the placements and map popups, walks
// the avatar and opens the next level by itself when no popup blocks it. It follows logins,
// settings synchronisations, new game sessions and developer progress changes.
#pragma once

#include "core/game/GameSessionManager.h"
#include "game/levels/ILevelDatabaseCollection.h"
#include "game/map/api/IMainMapFlow.h"
#include "game/map/core/MainMapButtonsView.h"
#include "game/map/core/MapFacade.h"
#include "game/map/core/MapFlow.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "game/screens/flows/hooks/HookList.h"
#include "game/screens/placements/MapPopupManager.h"
#include "game/screens/placements/PlacementRunners.h"

#include <functional>
#include <memory>
#include <optional>

namespace OmbrelUI {
class IViewPresenter;
}

namespace VantrelModules::SagaCore {

// What a tap on the story dot starts; the game supplies it (none: dot 0 is a level).
class IStoryIntroProvider {
public:
    virtual ~IStoryIntroProvider() = default;
    virtual std::shared_ptr<screens::IFlow> CreateStoryFlow() = 0;
};

// The account and settings events the main map follows.
// Port: filled by the accounts subsystem and the user-settings store; stand-in:
// tests/game/map/core/MainMapFlowTests.cpp
// An event left out is not followed.
struct MainMapEvents {
    std::optional<engine::EventView<>> loggedIn;
    std::optional<engine::EventView<>> loggedOut;
    std::optional<engine::EventView<>> settingsSynced;
};

struct MainMapServices {
    std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgression;
    std::shared_ptr<placements::IMapPopupManager> mapPopupManager;
    std::shared_ptr<game::IGameSessionManager> gameSessionManager;
    std::shared_ptr<placements::IPlacementRunner> placementRunner;
    std::shared_ptr<IMainLevelsFlowFactory> mainLevelsFlowFactory;
    // May be null.
    std::shared_ptr<IStoryIntroProvider> storyIntroProvider;
    std::function<std::shared_ptr<placements::PopupConfig>()> popupConfig;
    // The gate index of a dot, -1 for a dot that is no gate; the main database's when unset.
    std::function<int(int)> gateIndexOfDot;
    MainMapEvents events;
    // The buttons view over the map: made from the asset model and shown through the presenter
    // while the map holds the screen. Without either no buttons view is shown.
    std::shared_ptr<IAssetModel> assetModel;
    // The run's view manager, which outlives every flow.
    OmbrelUI::IViewPresenter* viewPresenter = nullptr;
    // Asked to take in newly available level databases when the map gets the screen; may be null
    // (the map-streamer collection of the facade's content services is asked as well).
    std::shared_ptr<levels::ILevelDatabaseCollection> levelDatabases;
    // Run at every visit once the map has settled: after its map popups (for a new player, after
    // the placements before the walk), before a level opens by itself. Features that ask the
    // player something once per run join here; may be null.
    std::shared_ptr<screens::HookList<>> afterMapPopups;
};

// Lifetime: made through std::make_shared; every service outlives it, and the full-screen manager
// and the flow stack are only referred to, as MapFlow says. Never ends.
class MainMapFlow final : public MapFlow,
                          public map::IMainMapFlow,
                          public placements::IPopupManagerProvider,
                          public PuzzleGame::MapStreaming::MapStreamer::IDataProvider {
public:
    MainMapFlow(std::shared_ptr<IMapFacade> mapFacade, screens::IFullScreenManager& fullScreenManager, screens::IFlowStack& flowStack,
                MainMapServices services);

    int GetFarthestUnlockedDotIndex() override;
    FriendsAvatarInfos CreateFriendsAvatarInfos() override { return {}; }
    std::optional<SagaAvatarInfo> CreateMeAvatarInfo() override { return SagaAvatarInfo{nullptr, GetFarthestUnlockedDotIndex()}; }
    const PuzzleGame::MapStreaming::MapStreamer::IDataProvider* GetMapStreamerDataProvider() override { return this; }
    int MaxAvailableLevel() const override;
    bool IsDotIndexAvailable(int dotIndex) const { return dotIndex <= MaxAvailableLevel(); }

    Fibers::Coroutine AnimateProgress() override { return AnimateAvatarProgressIfAny(); }
    std::shared_ptr<placements::PopupConfig> GetPopupConfig() override;
    bool NeedsFocusAfterSyncedSettings() const { return needFocusAfterSyncedSettings; }
    // The story, a gate or a level for a dot; none above the release cap.
    std::shared_ptr<screens::IFlow> CreateFlowForDot(int dotIndex) override;
    // The buttons view shown now; none while another flow holds the screen.
    MainMapButtonsView* ButtonsView() const { return mainMapButtonsView.Get(); }

protected:
    Fibers::Coroutine PostPlayFlowSequence(int nextDotIndexToOpen) override;
    // Finishes without waiting: takes in new level databases, then shows a new buttons view.
    Fibers::Coroutine AfterScreenAcquired() override;
    void AfterScreenLost() override;

private:
    static Fibers::Coroutine PostPlay(MainMapFlow* self, int nextDotIndexToOpen);
    static Fibers::Coroutine AfterMapPopups(MainMapFlow* self);
    int GateIndexOf(int dotIndex);
    void HandleNewGameSession();
    void HandleUserSettingsSynced();
    void RefreshContent();

    std::shared_ptr<IMapFacade> facade;
    MainMapServices services;
    // A new instance at every acquisition; held by handle, the view manager may destroy it.
    engine::Ref<MainMapButtonsView> mainMapButtonsView;
    bool needFocusAfterSyncedSettings = false;
    engine::Subscriptions subscriptions;
};

// A new main map flow on every call, from the same services. The factory keeps the full-screen
// manager and the flow stack alive for the flows it makes, which only refer to them; without
// either: std::invalid_argument.
class MainMapFlowFactory final : public IMainMapFlowFactory {
public:
    MainMapFlowFactory(std::shared_ptr<IMapFacade> mapFacade, std::shared_ptr<screens::IFullScreenManager> fullScreen,
                       std::shared_ptr<screens::IFlowStack> flows, MainMapServices services);
    std::shared_ptr<screens::IFlow> CreateMainMapFlow() override {
        return std::make_shared<MainMapFlow>(mapFacade, *fullScreen, *flows, services);
    }

private:
    std::shared_ptr<IMapFacade> mapFacade;
    std::shared_ptr<screens::IFullScreenManager> fullScreen;
    std::shared_ptr<screens::IFlowStack> flows;
    MainMapServices services;
};

struct MapPopupsSystem {
    std::shared_ptr<placements::IMapPopupManager> mapPopupManager;
};

// Creates the one map popup manager of the run, with the game session manager and no sorter.
class MapPopupsSystemBuilder {
public:
    explicit MapPopupsSystemBuilder(std::shared_ptr<game::IGameSessionManager> gameSessionManager)
        : gameSessionManager(std::move(gameSessionManager)) {}
    MapPopupsSystem Build() { return MapPopupsSystem{placements::MapPopupManager::CreateInstance(gameSessionManager, nullptr)}; }

private:
    std::shared_ptr<game::IGameSessionManager> gameSessionManager;
};

}  // namespace VantrelModules::SagaCore
