// MapViewBase: the screen of a map that hosts one streamer without a content controller. It
// initialises the streamer, centres on a level, keeps the map's bottom from rising above the
// view's bottom, forwards dot taps to its subclass, shows a button view above the map, runs a
// start-up sequence once per appearance and handles the back key and running out of lives.
// MapBounds is a small rectangle that map content carries.
#pragma once

#include "core/fibers/Fiber.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/levels/LevelProxy.h"
#include "game/map/streaming/avatars/PlayerAvatarMapLocation.h"
#include "game/map/streaming/streamer/MapStreamer.h"
#include "ui/toolkit/views/UIView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace OmbrelUI {
class UIViewState;
class UIScrollablePanel;
}  // namespace OmbrelUI

namespace levels {
class LevelDatabaseCollection;
}

namespace VantrelModules::PuzzleGame::MapStreaming {

class IMapStreamerCollection;
class MapDotBase;

class MapBounds : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "MapBounds";
    engine::Vector2 max;
    engine::Vector2 min;
    engine::Vector2 Size() const { return max - min; }
    engine::Vector2 Center() const { return (max + min) * 0.5f; }
};

// Lifetime: a pooled view; the start-up fiber is a member, so the sequence never outlives it, and
// every subscription is a member dropped when the view disappears or goes.
class MapViewBase : public OmbrelUI::UIView {
public:
    struct MapViewInitData {
        MapViewInitData() = default;
        MapViewInitData(levels::LevelProxy levelToShowAtStartup, levels::LevelProxy levelToFocus, std::string lastLevelPlayedType,
                        bool didProgress)
            : levelToShowAtStartup(std::move(levelToShowAtStartup)), levelToFocus(std::move(levelToFocus)),
              lastLevelPlayedType(std::move(lastLevelPlayedType)), didProgress(didProgress) {}
        levels::LevelProxy levelToShowAtStartup = levels::LevelProxy::Invalid();
        levels::LevelProxy levelToFocus = levels::LevelProxy::Invalid();
        std::string lastLevelPlayedType;
        bool didProgress = false;
    };

    // Set on the scene object.
    engine::Ref<MapStreamer> mapStreamer;
    engine::Ref<MapAvatarController> mapAvatarController;
    levels::MapIdentifier mapIdentifier;
    // Run before the start-up sequence when set.
    std::function<Fibers::Coroutine()> PreStartupSequenceCustomLogic;

    const levels::LevelProxy& levelToShowAtStartup() const { return levelToShowAtStartup_; }
    const levels::LevelProxy& levelToFocus() const { return levelToFocus_; }
    bool didProgress() const { return didProgress_; }
    const std::string& lastLevelPlayedType() const { return lastLevelPlayedType_; }
    const std::optional<MapViewInitData>& initData() const { return initData_; }
    bool startupSequenceWasShown() const { return startupSequenceWasShown_; }
    bool allLevelsCompleted() const { return allLevelsCompleted_; }
    bool IsStartupSequenceRunning() const { return !startupSequenceFiber.IsTerminated(); }
    // The button view shown above the map; none before the view first appeared.
    OmbrelUI::UIViewState* ButtonViewState() const { return buttonLayerViewState.get(); }
    OmbrelUI::UIView* ButtonView() const;

    // Width 960 for a landscape screen (aspect above 1), else 640; height = width / aspect.
    engine::Vector2 CalculateViewSizeForScreen(engine::Vector2 screenSize) const override;
    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void ViewWillAppear() override;
    void ViewDidAppear() override;
    void ViewWillDisappear() override;

    OmbrelUI::UIScrollablePanel* ScrollPanel() const;
    void FocusOnLevel(int dotIndex);
    Fibers::Coroutine FocusOnLevel(int dotIndex, float duration, engine::AnimationCurve curve);
    void RefocusCamera();
    void UpdateDots();
    void InitializeDots();
    void UpdatePlayerAvatar(int overrideId);
    void UpdateOtherAvatars(int overrideId);
    void UpdateOtherAvatars();
    void UpdateAllAvatars();
    Fibers::Coroutine MoveAvatar(levels::LevelProxy source, levels::LevelProxy dest, MapAvatar* avatar);
    Fibers::Coroutine MovePlayerAvatar(levels::LevelProxy source, levels::LevelProxy dest);
    // Shows the no-more-lives view, waits for it to close and, with fewer than one life left,
    // runs the cross-promotion. Ends at once when no such view can be shown. The view outlives it.
    Fibers::Coroutine HandleOutOfLives();
    void ResetLevelInitializationData();
    void UpdateNewLevelDatabaseIfAvailable();
    void RunStartupSequence();

protected:
    virtual bool ClampScrollTop() const { return false; }
    virtual bool ClampScrollBottom() const { return true; }
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnApplicationWillEnterForeground() {}
    virtual void OnFacebookLoginSync() {}
    virtual Fibers::Coroutine ShowCrossPromotionView();
    virtual void UpdateAll() { UpdateDots(); }
    virtual levels::LevelProxy FarthestUnlockedLevel() = 0;
    virtual levels::LevelProxy FarthestCompletedLevel() = 0;
    virtual void OnAndroidBackButton() = 0;
    virtual void HandleScrollPanelClicked(MapDotBase* mapDot) = 0;
    virtual MapAvatarController::IDataRetriever* GetMapAvatarDataRetriever() = 0;
    virtual Fibers::Coroutine StartupSequence() = 0;
    virtual bool LastPlayedLevelBelongsToCurrentMap() = 0;
    virtual std::shared_ptr<levels::LevelDatabaseCollection> LevelDatabaseCollection() = 0;
    virtual std::shared_ptr<IMapStreamerCollection> MapStreamerCollection() = 0;
    virtual std::shared_ptr<OmbrelUI::UIViewState> ShowMapButtonView() = 0;
    virtual const MapStreamer::IDataProvider* GetMapStreamerDataProvider() { return nullptr; }
    // The callback runs after every synchronisation of friends and settings while the returned
    // subscription lives.
    virtual engine::Subscription SubscribeToFriendsAndSettingsSynced(std::function<void()> callback) = 0;
    virtual std::shared_ptr<OmbrelUI::UIViewState> ShowNoMoreLivesView() = 0;

    // Ports of the game the base reads. The player's lives (the game's player state).
    virtual int PlayerLives() = 0;
    // The platform activity's resume event; none where the platform has none.
    virtual std::optional<engine::EventView<>> ApplicationResumed() { return std::nullopt; }
    // Asks the avatar controller to put the player's avatar at a level before the walk.
    virtual void PlacePlayerAvatarAt(const levels::LevelProxy& level);
    // Collects unused engine assets and unloads the loaded level stubs after a load.
    virtual void UnloadUnusedAssets() {}

    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    static Fibers::Coroutine StartupSequenceCr(MapViewBase* self);
    static Fibers::Coroutine HandleOutOfLivesCr(MapViewBase* self);

    levels::LevelProxy levelToShowAtStartup_ = levels::LevelProxy::Invalid();
    levels::LevelProxy levelToFocus_ = levels::LevelProxy::Invalid();
    bool didProgress_ = false;
    std::string lastLevelPlayedType_;
    std::optional<MapViewInitData> initData_;
    bool startupSequenceWasShown_ = false;
    bool allLevelsCompleted_ = false;
    std::shared_ptr<OmbrelUI::UIViewState> buttonLayerViewState;
    Fibers::Fiber startupSequenceFiber;
    engine::Subscription dotClicked;
    engine::Subscription synced;
    engine::Subscription resumed;
};

}  // namespace VantrelModules::PuzzleGame::MapStreaming
