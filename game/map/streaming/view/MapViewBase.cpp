/*
 * Runs the map screen's life cycle around a streamer, an avatar controller and a button view, the
 * first two being optional. Loading refreshes the level data, initialises both helpers and stores
 * the start-up values; appearing places the avatar and aims the camera from those values; having
 * appeared starts the start-up fiber, which clears them when it finishes. Subclasses supply the
 * level queries, views and sequence through virtual methods. Subscriptions and the fiber call back
 * into this object, so they are dropped on disappearing and again on destruction.
 */
#include "game/map/streaming/view/MapViewBase.h"

#include "engine/scene/GameObject.h"
#include "game/levels/LevelDatabaseCollection.h"
#include "game/map/streaming/content/MapStreamerCollection.h"
#include "game/map/streaming/dots/MapDot.h"
#include "ui/toolkit/panels/UIScrollablePanel.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/UIViewState.h"

#include <algorithm>

namespace VantrelModules::PuzzleGame::MapStreaming {

// A 1920x1080 screen gives 960x540. A square screen has aspect 1, which is not above 1, so it
// gives 640x640.
engine::Vector2 MapViewBase::CalculateViewSizeForScreen(engine::Vector2 screenSize) const {
    const float aspect = screenSize.x / screenSize.y;
    const float width = aspect > 1.0f ? 960.0f : 640.0f;
    return {width, width / aspect};
}

OmbrelUI::UIView* MapViewBase::ButtonView() const {
    return buttonLayerViewState ? dynamic_cast<OmbrelUI::UIView*>(buttonLayerViewState->View()) : nullptr;
}

OmbrelUI::UIScrollablePanel* MapViewBase::ScrollPanel() const { return mapStreamer ? mapStreamer->ScrollPanel() : nullptr; }

void MapViewBase::ViewLoad(const OmbrelUI::ViewParameters& parameters) {
    // Comes first so that the streamer set-up and the farthest-level queries below run after the
    // update.
    UpdateNewLevelDatabaseIfAvailable();
    UIView::ViewLoad(parameters);

    if (mapStreamer) {
        mapStreamer->Initialize(mapIdentifier, MapStreamerCollection(), GetMapStreamerDataProvider(), nullptr);
        dotClicked = mapStreamer->MapDotClicked().Subscribe([this](MapDotBase* dot) { HandleScrollPanelClicked(dot); });
    }
    if (mapAvatarController) mapAvatarController->Initialize(GetMapAvatarDataRetriever());

    const auto given = parameters.empty() ? std::nullopt : OmbrelUI::ViewParameter<MapViewInitData>(parameters, 0);
    if (given) {
        initData_ = *given;
        levelToShowAtStartup_ = given->levelToShowAtStartup;
        levelToFocus_ = given->levelToFocus;
        didProgress_ = given->didProgress;
        lastLevelPlayedType_ = given->lastLevelPlayedType;
    } else {
        // Without parameters the map focuses on the farthest unlocked level and reports no
        // progress, so no avatar step back happens on appearing.
        initData_.reset();
        levelToShowAtStartup_ = levels::LevelProxy::Invalid();
        levelToFocus_ = FarthestUnlockedLevel();
        lastLevelPlayedType_.clear();
        didProgress_ = false;
    }
    // Equal means no unlocked level is left to complete: unlocked 21 with completed 20 gives
    // false, 20 with 20 gives true.
    allLevelsCompleted_ = FarthestUnlockedLevel() == FarthestCompletedLevel();

    if (OmbrelUI::UIScrollablePanel* panel = ScrollPanel()) {
        // The map's bottom edge never rises above the view's bottom edge.
        engine::Ref<OmbrelUI::UIScrollablePanel> panelRef(panel);
        // The checker holds a Ref, not the raw pointer, so it can tell when the panel is gone and
        // then returns the offset unchanged. With a panel height of 800 the limit is -400: y of
        // -300 becomes -400, while -500 stays. x is never limited.
        panel->CustomScrollChecker = [panelRef](engine::Vector2 offset) {
            const OmbrelUI::UIScrollablePanel* p = panelRef.Get();
            if (!p) return offset;
            return engine::Vector2{offset.x, std::min(offset.y, -p->Size().y / 2.0f)};
        };
    }
    if (auto event = ApplicationResumed()) resumed = event->Subscribe([this] { OnApplicationWillEnterForeground(); });
    UnloadUnusedAssets();
}

void MapViewBase::ViewWillAppear() {
    UIView::ViewWillAppear();
    synced = SubscribeToFriendsAndSettingsSynced([this] { UpdateAll(); });
    UpdateDots();
    buttonLayerViewState = ShowMapButtonView();
    if (OmbrelUI::UIScrollablePanel* panel = ScrollPanel()) panel->pixelPerfectCamera = ViewCamera();
    // After progress the avatar starts one level before the shown one, leaving it a step to walk.
    // This is skipped when the last level played is on another map or all levels are completed.
    if (didProgress_ && LastPlayedLevelBelongsToCurrentMap() && !allLevelsCompleted_) {
        const levels::LevelProxy& shown = levelToShowAtStartup_.IsValid() ? levelToShowAtStartup_ : levelToFocus_;
        PlacePlayerAvatarAt(shown.PreviousLevel());
    }
    RefocusCamera();
}

void MapViewBase::PlacePlayerAvatarAt(const levels::LevelProxy& level) {
    if (mapAvatarController) mapAvatarController->UpdatePlayerAvatarPosition(level.Index());
}

void MapViewBase::ViewDidAppear() {
    UIView::ViewDidAppear();
    // The check keeps a second sequence from being started while one is still running.
    if (startupSequenceFiber.IsTerminated()) RunStartupSequence();
    InitializeDots();
}

// The start-up level wins only if the last level played belongs to this map; next comes the focus
// level, then the farthest unlocked one. Once the start-up values are reset, the last case
// applies.
void MapViewBase::RefocusCamera() {
    levels::LevelProxy level;
    if (levelToShowAtStartup_.IsValid() && LastPlayedLevelBelongsToCurrentMap())
        level = levelToShowAtStartup_;
    else if (levelToFocus_.IsValid())
        level = levelToFocus_;
    else
        level = FarthestUnlockedLevel();
    FocusOnLevel(level.Index());
}

void MapViewBase::ViewWillDisappear() {
    UIView::ViewWillDisappear();
    synced = {};
    dotClicked = {};
    // Stopping the fiber midway skips the end of StartupSequenceCr, so the start-up values stay
    // set and the sequence isn't marked as shown.
    if (!startupSequenceFiber.IsTerminated()) startupSequenceFiber.Terminate();
    resumed = {};
}

void MapViewBase::OnDestroy() {
    startupSequenceFiber.Terminate();
    synced = {};
    dotClicked = {};
    resumed = {};
    UIView::OnDestroy();
}

void MapViewBase::FocusOnLevel(int dotIndex) {
    if (mapStreamer) mapStreamer->FocusCameraOnLevel(dotIndex);
}

Fibers::Coroutine MapViewBase::FocusOnLevel(int dotIndex, float duration, engine::AnimationCurve curve) {
    // With no streamer the caller still gets a coroutine it can yield, one that ends at once. The
    // lambda captures nothing, so the coroutine doesn't depend on the temporary lambda object.
    if (!mapStreamer) return [](MapViewBase*) -> Fibers::Coroutine { co_return; }(this);
    return mapStreamer->FocusCameraOnLevel(dotIndex, duration, std::move(curve));
}

void MapViewBase::UpdateDots() {
    for (MapDotBase* dot : GetComponentsInChildren<MapDotBase>(true)) dot->UpdateUI();
}

void MapViewBase::InitializeDots() {
    for (MapDotBase* dot : GetComponentsInChildren<MapDotBase>(true)) dot->Initialize();
}

void MapViewBase::UpdatePlayerAvatar(int overrideId) {
    if (mapAvatarController) mapAvatarController->UpdatePlayerAvatar(overrideId);
}
void MapViewBase::UpdateOtherAvatars(int overrideId) {
    if (mapAvatarController) mapAvatarController->UpdateOtherAvatars(overrideId);
}
void MapViewBase::UpdateOtherAvatars() { UpdateOtherAvatars(-1); }
void MapViewBase::UpdateAllAvatars() {
    if (mapAvatarController) mapAvatarController->UpdateAllAvatars();
}

Fibers::Coroutine MapViewBase::MoveAvatar(levels::LevelProxy source, levels::LevelProxy dest, MapAvatar* avatar) {
    return MapAvatarController::MoveAvatar(std::move(source), std::move(dest), avatar);
}

Fibers::Coroutine MapViewBase::MovePlayerAvatar(levels::LevelProxy source, levels::LevelProxy dest) {
    // Without a controller the avatar passed on is null.
    return MoveAvatar(std::move(source), std::move(dest), mapAvatarController ? mapAvatarController->playerAvatar() : nullptr);
}

// Does nothing by default; a subclass overrides it to show something.
Fibers::Coroutine MapViewBase::ShowCrossPromotionView() { co_return; }

Fibers::Coroutine MapViewBase::HandleOutOfLives() { return HandleOutOfLivesCr(this); }

Fibers::Coroutine MapViewBase::HandleOutOfLivesCr(MapViewBase* self) {
    // The local shared pointer keeps the view state alive during the wait.
    std::shared_ptr<OmbrelUI::UIViewState> state = self->ShowNoMoreLivesView();
    if (!state) co_return;
    Fibers::Coroutine waiting = state->WaitForClose();
    co_yield std::move(waiting);
    // Lives are read only after the view has closed, so any gained meanwhile count: 0 runs the
    // cross-promotion, 1 ends here.
    if (self->PlayerLives() < 1) {
        Fibers::Coroutine crossPromotion = self->ShowCrossPromotionView();
        co_yield std::move(crossPromotion);
    }
}

// Leaves allLevelsCompleted_ alone, as that is worked out on each load.
void MapViewBase::ResetLevelInitializationData() {
    initData_.reset();
    didProgress_ = false;
    lastLevelPlayedType_.clear();
    levelToShowAtStartup_ = levels::LevelProxy::Invalid();
    levelToFocus_ = levels::LevelProxy::Invalid();
}

void MapViewBase::UpdateNewLevelDatabaseIfAvailable() {
    if (auto collection = LevelDatabaseCollection()) collection->UpdateLevelDatabasesIfAvailable();
    if (auto collection = MapStreamerCollection()) collection->UpdateLevelDatabasesIfAvailable();
}

// Does not check for a running sequence itself; ViewDidAppear does so before calling.
void MapViewBase::RunStartupSequence() { startupSequenceFiber.Start(StartupSequenceCr(this)); }

Fibers::Coroutine MapViewBase::StartupSequenceCr(MapViewBase* self) {
    if (self->PreStartupSequenceCustomLogic) {
        Fibers::Coroutine custom = self->PreStartupSequenceCustomLogic();
        co_yield std::move(custom);
    }
    Fibers::Coroutine sequence = self->StartupSequence();
    co_yield std::move(sequence);
    self->startupSequenceWasShown_ = true;
    // Must follow the sequence, which can read these values through the getters while it runs.
    self->ResetLevelInitializationData();
}

void MapViewBase::Update() {
    if (OmbrelUI::UIView* buttons = ButtonView()) {
        OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance();
        // The key is tested against the layer of the button view, not the map's own, so without a
        // button view the back key is ignored. OnUpdate runs either way.
        if (manager && buttons->gameObject() && manager->IsEscapeKeyDownAndAvailable(buttons->gameObject()->layer()))
            OnAndroidBackButton();
    }
    OnUpdate();
}

void MapViewBase::LateUpdate() { OnLateUpdate(); }

}  // namespace VantrelModules::PuzzleGame::MapStreaming
