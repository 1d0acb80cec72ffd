// The event map's screen: a streamed map over the event's map identifier whose dots, paths and
// overlay (with the wheel) follow the event's record. It is passive: the map's flow moves the
// avatar, runs the wheel and opens the levels; the view draws and forwards taps.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "core/fibers/Fiber.h"
#include "engine/math/AnimationCurve.h"
#include "game/map/streaming/view/MapViewBase.h"
#include "game/mapevents/slidesandladders/map/SlidesAndLaddersMapDots.h"

namespace engine {
class ComponentRegistry;
}

namespace VantrelModules::PuzzleGame::SlidesAndLadders {

class SlidesAndLaddersHandler;
class SlidesAndLaddersSpline;

// The game's part of the map view, a component on the same object (the game's is
// SlidesAndLaddersMapViewUtility, animations/).
class ISlidesAndLaddersMapView {
public:
    virtual ~ISlidesAndLaddersMapView() = default;
    virtual void PlaySlideSound(float triggerTimer) = 0;
    virtual void PlayLadderSound(float triggerTimer) = 0;
    virtual std::shared_ptr<OmbrelUI::UIViewState> ShowNoMoreLivesView() = 0;
    virtual void FadeAndSwitchToMainMapView() = 0;
};

class SlidesAndLaddersMapView : public MapStreaming::MapViewBase {
public:
    static constexpr std::string_view ClassName = "SlidesAndLaddersMapView";
    static constexpr std::string_view TemplatePath = "SlidesAndLadders/SlidesAndLaddersMapView";
    static constexpr std::string_view LevelType = "slides-and-ladders";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    SlidesAndLaddersMapView();
    ~SlidesAndLaddersMapView() override;

    bool disableMapSpawning = false;
    engine::AnimationCurve ladderCurve, slideCurve, avatarMoveCurve, avatarMoveOffsetCurve;
    std::function<void(MapStreaming::MapDotBase*)> OnScrollPanelClicked;
    Fibers::Fiber slideOrLadderSoundFiber{Fibers::FiberBucket::Manual};
    // What the view reads; the run's event when left empty.
    SlidesAndLaddersMapSource source;
    std::shared_ptr<SlidesAndLaddersHandler> handler;
    // The maps' settings the streamer reads; the run's event's when left empty.
    std::shared_ptr<MapStreaming::IMapStreamerCollection> streamerCollection;

    const engine::AnimationCurve& LadderCurve() const { return ladderCurve; }
    const engine::AnimationCurve& SlideCurve() const { return slideCurve; }
    const engine::AnimationCurve& AvatarMoveCurve() const { return avatarMoveCurve; }
    const engine::AnimationCurve& AvatarMoveOffsetCurve() const { return avatarMoveOffsetCurve; }
    bool ViewAppeared() const { return viewAppeared; }
    // What the view and its dots read.
    const SlidesAndLaddersMapSource& MapSource() { return Source(); }
    // Every path under the map's scroll root, collected when the view appeared; those gone since
    // are left out.
    std::vector<SlidesAndLaddersSpline*> Splines() const;
    ISlidesAndLaddersMapView* Extension() const { return extension.Get() ? dynamic_cast<ISlidesAndLaddersMapView*>(extension.Get()) : nullptr; }

    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void ViewDidAppear() override;

    // After `soundTriggerTimer` seconds, the extension's sound (replacing one still waiting).
    void PlaySlideSound(float soundTriggerTimer);
    void PlayLadderSound(float soundTriggerTimer);
    // Initialize on every level dot whose level is at most `levelIndex`.
    void UpdateMapDotsToLevel(int levelIndex);
    void HandleOutOfLivesPopup();
    void UpdateMapDotsAndAvatar() {}
    void SwitchFromMapViewToMainMap();

protected:
    levels::LevelProxy FarthestUnlockedLevel() override;
    levels::LevelProxy FarthestCompletedLevel() override;
    void OnAndroidBackButton() override { SwitchFromMapViewToMainMap(); }
    void HandleScrollPanelClicked(MapStreaming::MapDotBase* mapDot) override;
    MapStreaming::MapAvatarController::IDataRetriever* GetMapAvatarDataRetriever() override;
    Fibers::Coroutine StartupSequence() override;
    bool LastPlayedLevelBelongsToCurrentMap() override { return lastLevelPlayedType() == LevelType; }
    std::shared_ptr<levels::LevelDatabaseCollection> LevelDatabaseCollection() override;
    std::shared_ptr<MapStreaming::IMapStreamerCollection> MapStreamerCollection() override;
    std::shared_ptr<OmbrelUI::UIViewState> ShowMapButtonView() override;
    engine::Subscription SubscribeToFriendsAndSettingsSynced(std::function<void()> callback) override;
    std::shared_ptr<OmbrelUI::UIViewState> ShowNoMoreLivesView() override;
    int PlayerLives() override;
    void OnUpdate() override;

private:
    SlidesAndLaddersHandler* Handler();
    const SlidesAndLaddersMapSource& Source();
    int FarthestUnlockedIndex();
    Fibers::Coroutine PlaySlideOrLadderSound(float soundTriggerTimer, bool slide);

    engine::Ref<engine::Component> extension;
    bool viewAppeared = false;
    std::vector<engine::Ref<SlidesAndLaddersSpline>> splines;
    std::unique_ptr<MapStreaming::MapAvatarController::IDataRetriever> avatarDataRetriever;
};

// The map view and its extension, the dots, the paths, the overlay and side button, the wheel.
void RegisterSlidesAndLaddersMapViewComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::PuzzleGame::SlidesAndLadders
