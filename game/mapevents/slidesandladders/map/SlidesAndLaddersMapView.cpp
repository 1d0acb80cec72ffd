/*
 * Answers the streamed map base class from the event's record and level database, which are looked
 * up on first use and then kept. ViewDidAppear has to run before sounds, the no-lives view or the
 * way back to the main map have an effect, because it finds the extension component those calls go
 * to; it also collects the paths that Splines() hands out. A sound's delay is counted by a
 * manually stepped fiber, which OnUpdate advances. Without a running event the getters fall back
 * to null, zero or invalid values.
 */
#include "game/mapevents/slidesandladders/map/SlidesAndLaddersMapView.h"

#include "core/fibers/FiberCtrl.h"
#include "engine/device/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/levels/LevelDatabaseCollection.h"
#include "game/map/streaming/dots/MapDotServices.h"
#include "game/mapevents/slidesandladders/map/SlidesAndLaddersMapButtons.h"
#include "game/mapevents/slidesandladders/map/SlidesAndLaddersSpline.h"
#include "game/mapevents/slidesandladders/model/SlidesAndLaddersHandler.h"
#include "game/mapevents/slidesandladders/views/SlidesAndLaddersEventViews.h"
#include "game/mapevents/slidesandladders/views/SlidesAndLaddersViewShow.h"
#include "game/screens/widgets/setup/AssetEncoders.h"
#include "game/mapevents/slidesandladders/wheel/SlidesAndLaddersWheelWidget.h"
#include "ui/toolkit/elements/templates/OverrideProperties.h"
#include "ui/toolkit/panels/UIScrollablePanel.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

namespace VantrelModules::PuzzleGame::SlidesAndLadders {

namespace {

// The player's own avatar only: the event map shows no friends.
class OwnAvatarOnly final : public MapStreaming::MapAvatarController::IDataRetriever {
public:
    std::optional<VantrelCloud::Api::CloudUser> GetCachedMe() override { return std::nullopt; }
};

}  // namespace

// The quoted names tie template data to the members, so renaming a member must leave its string
// alone.
void SlidesAndLaddersMapView::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField<SlidesAndLaddersMapView>(className, "disableMapSpawning", &SlidesAndLaddersMapView::disableMapSpawning);
    widgets::RegisterCurveField(registry, className, "ladderCurve", &SlidesAndLaddersMapView::ladderCurve);
    widgets::RegisterCurveField(registry, className, "slideCurve", &SlidesAndLaddersMapView::slideCurve);
    widgets::RegisterCurveField(registry, className, "avatarMoveCurve", &SlidesAndLaddersMapView::avatarMoveCurve);
    widgets::RegisterCurveField(registry, className, "avatarMoveOffsetCurve", &SlidesAndLaddersMapView::avatarMoveOffsetCurve);
}

// Set at construction, so the identifier is in place before ViewLoad hands over to the base class.
SlidesAndLaddersMapView::SlidesAndLaddersMapView() { mapIdentifier = levels::MapIdentifier(std::string(kMapId)); }

// Ends a sound still waiting for its delay, so its coroutine does not outlast the view.
SlidesAndLaddersMapView::~SlidesAndLaddersMapView() { slideOrLadderSoundFiber.Terminate(); }

// A handler that was found or set from outside is kept for the view's life; after a failed lookup
// the next call tries again. The member owns the handler, so callers must not keep the raw pointer
// beyond the view.
SlidesAndLaddersHandler* SlidesAndLaddersMapView::Handler() {
    if (!handler) handler = FindSlidesAndLadders();
    return handler.get();
}

// Both parts count as one: a source with only its data or only its levels set is replaced as a
// whole. Either part can still be null afterwards, so each caller checks the part it uses.
const SlidesAndLaddersMapSource& SlidesAndLaddersMapView::Source() {
    if (!source.Complete()) source = RunMapSource();
    return source;
}

// Without a record the index is 0, the same answer as for a player who has just started.
int SlidesAndLaddersMapView::FarthestUnlockedIndex() {
    const auto& data = Source().data;
    const auto record = data ? data->Get() : nullptr;
    return record ? record->FarthestUnlockedLevelIndex : 0;
}

// A view that is loaded again reports that it has not appeared until ViewDidAppear runs once more.
void SlidesAndLaddersMapView::ViewLoad(const OmbrelUI::ViewParameters& parameters) {
    MapViewBase::ViewLoad(parameters);
    viewAppeared = false;
}

// The first live component that implements the interface becomes the extension. It is held as a
// component reference, since the interface itself is no scene object, and Extension() casts it
// back on each call.
void SlidesAndLaddersMapView::ViewDidAppear() {
    MapViewBase::ViewDidAppear();
    extension = {};
    for (const auto& component : gameObject()->components())
        if (!component->IsDestroyed() && dynamic_cast<ISlidesAndLaddersMapView*>(component.get())) {
            extension = engine::Ref<engine::Component>(component.get());
            break;
        }
    viewAppeared = true;
    // Emptied first, so a view that appears a second time does not list its paths twice.
    splines.clear();
    MapStreaming::MapStreamer* streamer = mapStreamer.Get();
    OmbrelUI::UIScrollablePanel* panel = streamer ? streamer->ScrollPanel() : nullptr;
    if (engine::Transform* root = panel ? panel->ScrollRoot() : nullptr)
        for (SlidesAndLaddersSpline* spline : root->gameObject()->GetComponentsInChildren<SlidesAndLaddersSpline>(true)) splines.emplace_back(spline);
    // The flag is handed over here, so a change made while the view is showing waits for the next
    // appearance.
    if (streamer) streamer->SetDisableSpawning(disableMapSpawning);
}

// The result holds raw pointers that are good for immediate use only; a coroutine should copy what
// it needs before it yields.
std::vector<SlidesAndLaddersSpline*> SlidesAndLaddersMapView::Splines() const {
    std::vector<SlidesAndLaddersSpline*> live;
    for (const auto& spline : splines)
        if (SlidesAndLaddersSpline* s = spline.Get()) live.push_back(s);
    return live;
}

levels::LevelProxy SlidesAndLaddersMapView::FarthestUnlockedLevel() {
    const auto& levels = Source().levels;
    return levels ? levels->GetLevelProxy(FarthestUnlockedIndex()) : levels::LevelProxy::Invalid();
}

// The level before the farthest unlocked one: with progress 5 this asks for index 4, and with
// progress 0 for index -1, which the database has to answer.
levels::LevelProxy SlidesAndLaddersMapView::FarthestCompletedLevel() {
    const auto& levels = Source().levels;
    return levels ? levels->GetLevelProxy(FarthestUnlockedIndex() - 1) : levels::LevelProxy::Invalid();
}

void SlidesAndLaddersMapView::HandleScrollPanelClicked(MapStreaming::MapDotBase* mapDot) {
    if (OnScrollPanelClicked) OnScrollPanelClicked(mapDot);
}

// Created on the first request and owned by the view, so the returned pointer is valid as long as
// the view is.
MapStreaming::MapAvatarController::IDataRetriever* SlidesAndLaddersMapView::GetMapAvatarDataRetriever() {
    if (!avatarDataRetriever) avatarDataRetriever = std::make_unique<OwnAvatarOnly>();
    return avatarDataRetriever.get();
}

Fibers::Coroutine SlidesAndLaddersMapView::StartupSequence() { co_return; }

// The provider's collection is handed out only if it really is a LevelDatabaseCollection; another
// type gives null, just as a missing event or provider does.
std::shared_ptr<levels::LevelDatabaseCollection> SlidesAndLaddersMapView::LevelDatabaseCollection() {
    SlidesAndLaddersHandler* event = Handler();
    const auto& provider = event ? event->MapViewProvider() : nullptr;
    return provider ? std::dynamic_pointer_cast<levels::LevelDatabaseCollection>(provider->LevelDatabaseCollection()) : nullptr;
}

// A collection set from outside wins over the event's own.
std::shared_ptr<MapStreaming::IMapStreamerCollection> SlidesAndLaddersMapView::MapStreamerCollection() {
    if (streamerCollection) return streamerCollection;
    SlidesAndLaddersHandler* event = Handler();
    return event ? event->MapStreamerCollection() : nullptr;
}

std::shared_ptr<OmbrelUI::UIViewState> SlidesAndLaddersMapView::ShowMapButtonView() { return ShowSlidesAndLaddersView<SlidesAndLaddersMapButtonView>(); }

// Without an event or provider the callback is dropped and the returned subscription is empty.
engine::Subscription SlidesAndLaddersMapView::SubscribeToFriendsAndSettingsSynced(std::function<void()> callback) {
    SlidesAndLaddersHandler* event = Handler();
    const auto& provider = event ? event->MapViewProvider() : nullptr;
    return provider ? provider->SubscribeToFriendsAndSettingsSynced(std::move(callback)) : engine::Subscription{};
}

std::shared_ptr<OmbrelUI::UIViewState> SlidesAndLaddersMapView::ShowNoMoreLivesView() {
    ISlidesAndLaddersMapView* game = Extension();
    return game ? game->ShowNoMoreLivesView() : nullptr;
}

// The count comes from the map buttons service; while that is not set, the player counts as having
// no lives.
int SlidesAndLaddersMapView::PlayerLives() {
    const auto& buttons = MapStreaming::MapDotServices::Current().featureMapButtons;
    return buttons ? buttons->LivesInInventory() : 0;
}

void SlidesAndLaddersMapView::SwitchFromMapViewToMainMap() {
    if (ISlidesAndLaddersMapView* game = Extension()) game->FadeAndSwitchToMainMapView();
}

// The reference to the view lives in the coroutine's frame, because the view can go away during
// the wait. Time is added up per step, so the delay ends on a whole frame: a timer of 0.5 with
// frames of 0.2 seconds waits three steps, 0.6 seconds. A timer of zero or less skips the wait.
Fibers::Coroutine SlidesAndLaddersMapView::PlaySlideOrLadderSound(float soundTriggerTimer, bool slide) {
    engine::Ref<SlidesAndLaddersMapView> self(this);
    if (!self || !self->Extension()) co_return;
    float waited = 0.0f;
    while (waited < soundTriggerTimer) {
        co_yield nullptr;
        waited += engine::Time::deltaTime();
    }
    // Looked up afresh after the wait, since the view or its extension may have gone meanwhile.
    ISlidesAndLaddersMapView* game = self ? self->Extension() : nullptr;
    if (!game) co_return;
    if (slide) game->PlaySlideSound(soundTriggerTimer);
    else game->PlayLadderSound(soundTriggerTimer);
}

// Slide and ladder sounds share one fiber, so either replaces the other while it waits. The step
// right after the start runs the coroutine to its first yield, so a zero delay plays within this
// call.
void SlidesAndLaddersMapView::PlaySlideSound(float soundTriggerTimer) {
    slideOrLadderSoundFiber.Start(PlaySlideOrLadderSound(soundTriggerTimer, true));
    slideOrLadderSoundFiber.Step();
}

void SlidesAndLaddersMapView::PlayLadderSound(float soundTriggerTimer) {
    slideOrLadderSoundFiber.Start(PlaySlideOrLadderSound(soundTriggerTimer, false));
    slideOrLadderSoundFiber.Step();
}

// One step per update keeps the delay right, as each step adds a full frame time; a second step in
// the same frame would shorten the wait.
void SlidesAndLaddersMapView::OnUpdate() {
    if (!slideOrLadderSoundFiber.IsTerminated()) slideOrLadderSoundFiber.Step();
}

// The limit is inclusive: 7 refreshes the dots of levels 0 to 7. Dots of later levels keep the
// look they have.
void SlidesAndLaddersMapView::UpdateMapDotsToLevel(int levelIndex) {
    for (SlidesAndLaddersLevelDot* dot : gameObject()->GetComponentsInChildren<SlidesAndLaddersLevelDot>(true))
        if (dot->LevelId() <= levelIndex) dot->Initialize();
}

void SlidesAndLaddersMapView::HandleOutOfLivesPopup() {
    engine::Ref<SlidesAndLaddersMapView> self(this);
    // The view is passed as a parameter rather than captured: parameters are copied into the
    // coroutine's frame, whereas the lambda object is gone once this statement ends.
    Fibers::FiberCtrl::Pool().Run([](engine::Ref<SlidesAndLaddersMapView> view) -> Fibers::Coroutine {
        if (SlidesAndLaddersMapView* v = view.Get()) {
            Fibers::Coroutine outOfLives = v->HandleOutOfLives();
            co_yield std::move(outOfLives);
        }
    }(self));
}

void RegisterSlidesAndLaddersMapViewComponents(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<SlidesAndLaddersMapView>(registry, std::string(SlidesAndLaddersMapView::ClassName),
                                                    "VantrelModules.PuzzleGame.SlidesAndLadders.SlidesAndLaddersMapView");
    SlidesAndLaddersMapView::DescribeFields(registry, SlidesAndLaddersMapView::ClassName);
    registry.Describe<SlidesAndLaddersLevelDot>();
    registry.Describe<SlidesAndLaddersChestDot>();
    registry.Describe<SlidesAndLaddersDummyDot>();
    auto& properties = OmbrelUI::OverridePropertyTable::Of(registry);
    // Described on the dots' shared base, where the level id is declared, and not once per dot
    // class.
    properties.Describe<SlidesAndLaddersMapDot>();
    RegisterSlidesAndLaddersSplineComponent(registry);
    RegisterSlidesAndLaddersMapButtonComponents(registry);
    registry.Describe<SlidesAndLaddersWheelWidget>();
}

}  // namespace VantrelModules::PuzzleGame::SlidesAndLadders
