// The map view base on a streamed map: its size for a screen, the limit on scrolling below the
// map, the start-up sequence across appearances, the avatar placement after progress, and taps.
#include "game/map/streaming/view/MapViewBase.h"

#include "core/fibers/FiberHelper.h"
#include "game/map/streaming/segments/MapSegment.h"
#include "game/presentation/effects/SpawnPoolsDict.h"
#include "tests/game/map/streaming/MapContentSupport.h"
#include "tests/game/map/streaming/StreamedMapSupport.h"

#include <vector>

namespace map_streaming_test {
namespace {

using streamed_map_test::OneMapCollection;
using streamed_map_test::StreamDot;
using streamed_map_test::StreamedMap;

// A level on the map "Stream", the same identifier the fixture gives to the view and the
// collection settings.
levels::LevelProxy Dot(int index) { return levels::LevelProxy(levels::MapIdentifier("Stream"), std::vector<int>{index}); }

// A view that plays its start-up sequence until a test lets it end, and records what it was asked.
class TestMapView : public MapViewBase {
public:
    // One above `farthestCompleted`, so by default a level is still left to play.
    int farthestUnlocked = 5;
    int farthestCompleted = 4;
    bool belongs = true;
    // While false, the start-up sequence yields every frame and never ends by itself.
    bool releaseSequence = false;
    int sequencesStarted = 0;
    std::vector<std::string> log;
    std::vector<int> placements;
    std::vector<MapDotBase*> taps;
    std::shared_ptr<OneMapCollection> collection;
    engine::Event<> synced;
    int updates = 0;

protected:
    levels::LevelProxy FarthestUnlockedLevel() override { return Dot(farthestUnlocked); }
    levels::LevelProxy FarthestCompletedLevel() override { return Dot(farthestCompleted); }
    void OnAndroidBackButton() override {}
    void HandleScrollPanelClicked(MapDotBase* dot) override { taps.push_back(dot); }
    MapAvatarController::IDataRetriever* GetMapAvatarDataRetriever() override { return nullptr; }
    Fibers::Coroutine StartupSequence() override { return Sequence(this); }
    bool LastPlayedLevelBelongsToCurrentMap() override { return belongs; }
    std::shared_ptr<levels::LevelDatabaseCollection> LevelDatabaseCollection() override { return nullptr; }
    std::shared_ptr<IMapStreamerCollection> MapStreamerCollection() override { return collection; }
    std::shared_ptr<OmbrelUI::UIViewState> ShowMapButtonView() override { return nullptr; }
    engine::Subscription SubscribeToFriendsAndSettingsSynced(std::function<void()> callback) override {
        return synced.Subscribe(std::move(callback));
    }
    // Null stands for a view that could not be shown; the out-of-lives test at the end relies on
    // it.
    std::shared_ptr<OmbrelUI::UIViewState> ShowNoMoreLivesView() override { return nullptr; }
    int PlayerLives() override { return 0; }
    void PlacePlayerAvatarAt(const levels::LevelProxy& level) override { placements.push_back(level.Index()); }
    void UpdateAll() override {
        // Counted first, then the base still runs, so the real update is exercised as well.
        ++updates;
        MapViewBase::UpdateAll();
    }

private:
    static Fibers::Coroutine Sequence(TestMapView* self) {
        ++self->sequencesStarted;
        // Logged when the sequence starts, which shows that the played type is still available
        // then; it is cleared only once the sequence completes.
        self->log.push_back("sequence with " + self->lastLevelPlayedType());
        while (!self->releaseSequence) co_yield nullptr;
    }
};

class MapViewBaseTest : public MapContentTest {
protected:
    MapViewBaseTest() {
        // Must come first: "StreamRoot" can only be loaded after it has been registered.
        streamed_map_test::RegisterStreamTemplates(engine);
        collection->root = engine::LoadTemplateAsset("StreamRoot");
        collection->settings->identifier = levels::MapIdentifier("Stream");
        collection->setup->totalContentSize = {600, 4000};
        // Dot i sits at y = 100 + 200 * i, so the eight dots run from 100 to 1500 and dot 5 is at
        // 1100. The focus test depends on these numbers.
        for (int i = 0; i < 8; ++i) collection->setup->dotPositions.push_back({50, 100.0f + 200.0f * static_cast<float>(i), 0});
        engine::GameObject* viewObject = engine.CreateGameObject("View");
        viewObject->AddComponent<OmbrelUI::UIElement>()->SetSize({600, 1000});
        view = viewObject->AddComponent<TestMapView>();
        map.object->transform()->SetParent(viewObject->transform(), false);
        view->mapStreamer = map.streamer;
        view->mapIdentifier = levels::MapIdentifier("Stream");
        view->collection = collection;
    }
    ~MapViewBaseTest() override {
        // The pools and the shared placeholder are static and would carry objects of this test's
        // engine into the next test. They are cleared here because the engine, a member of the
        // base fixture, still exists while this destructor runs.
        effects::Quayward::Pools.DestroyAll();
        MapSegment::ResetSharedPlaceholder();
    }
    void Load(std::optional<MapViewBase::MapViewInitData> data) {
        OmbrelUI::ViewParameters parameters;
        // Without data the parameter list stays empty, which is how a view opened without init
        // data is loaded.
        if (data) parameters.push_back(*data);
        view->LoadedFromPool(parameters);
    }
    void Appear() {
        view->ViewWillAppear();
        view->ViewDidAppear();
    }

    std::shared_ptr<OneMapCollection> collection = std::make_shared<OneMapCollection>();
    StreamedMap map{engine};
    TestMapView* view = nullptr;
};

TEST_F(MapViewBaseTest, ViewSizeFollowsTheScreensAspect) {
    struct Case {
        engine::Vector2 screen;
        engine::Vector2 size;
    };
    // Landscape gets a width of 960, portrait and square a width of 640, and the height follows
    // the aspect: 640 * 1920 / 1080 = 1137.78. The tolerance covers that rounding.
    for (const Case& c : {Case{{1920, 1080}, {960, 540}}, Case{{1080, 1920}, {640, 1137.78f}}, Case{{800, 800}, {640, 640}}}) {
        const engine::Vector2 size = view->CalculateViewSizeForScreen(c.screen);
        EXPECT_NEAR(size.x, c.size.x, 0.01f);
        EXPECT_NEAR(size.y, c.size.y, 0.01f);
    }
}

TEST_F(MapViewBaseTest, ScrollingBelowTheMapsBottomStopsWhereItMeetsTheViewsBottom) {
    Load(std::nullopt);
    // Loading installs the checker; the assertion stops the test before an empty one is called.
    ASSERT_TRUE(map.panel->CustomScrollChecker);
    struct Case {
        engine::Vector2 requested;
        engine::Vector2 applied;
    };
    // An offset of -y centres height y, so at -500 the 1000-high view spans 0 to 1000 and its
    // bottom meets the map's. Requests above -500 are pulled down to it, as (7, -499) becomes (7,
    // -500) with x untouched, while -2000 lies further up the map and passes.
    for (const Case& c : {Case{{0, 0}, {0, -500}}, Case{{7, -499}, {7, -500}}, Case{{0, -500}, {0, -500}}, Case{{0, -2000}, {0, -2000}}})
        EXPECT_EQ(map.panel->CustomScrollChecker(c.requested), c.applied);
}

TEST_F(MapViewBaseTest, WithoutParametersTheViewFocusesTheFarthestUnlockedLevel) {
    Load(std::nullopt);
    EXPECT_EQ(view->levelToFocus().Index(), 5);
    EXPECT_FALSE(view->didProgress());
    EXPECT_FALSE(view->initData().has_value());
    EXPECT_FALSE(view->allLevelsCompleted());
    view->ViewWillAppear();
    // Dot 5 is at 100 + 200 * 5 = 1100, and the offset is its negative. That is beyond the -500
    // limit, so the clamp doesn't alter it.
    EXPECT_EQ(map.panel->actualScrollOffset().y, -1100.0f);  // dot 5
    view->ViewWillDisappear();
}

TEST_F(MapViewBaseTest, DisappearingTerminatesTheStartupSequenceAndTheNextAppearanceRunsItAgainWithTheSameData) {
    int custom = 0;
    // A coroutine lambda reaches its captures through the closure, so the closure must stay stored
    // in the view while the coroutine runs.
    view->PreStartupSequenceCustomLogic = [&]() -> Fibers::Coroutine {
        view->log.push_back("custom");
        ++custom;
        co_return;
    };
    Load(MapViewBase::MapViewInitData(Dot(3), Dot(4), "main", true));
    Appear();
    EXPECT_TRUE(view->IsStartupSequenceRunning());
    view->ViewWillDisappear();
    EXPECT_FALSE(view->IsStartupSequenceRunning());
    // A terminated sequence does not count as shown, so the init data and the progress flag
    // survive for the next appearance.
    EXPECT_FALSE(view->startupSequenceWasShown());
    EXPECT_TRUE(view->didProgress());

    // There is no second Load, so whatever this run uses comes from the first one.
    Appear();
    EXPECT_EQ(view->sequencesStarted, 2);
    // The custom logic runs before the sequence both times, and the second "main" proves the data
    // was kept.
    EXPECT_EQ(view->log, (std::vector<std::string>{"custom", "sequence with main", "custom", "sequence with main"}));
    view->releaseSequence = true;
    // One frame is enough to resume the waiting sequence and let it finish.
    engine.Step(1.0f / 60.0f);
    EXPECT_FALSE(view->IsStartupSequenceRunning());
    EXPECT_TRUE(view->startupSequenceWasShown());
    // Completion uses up the data: progress, played type and init data are cleared, and the
    // focused level falls back to index -1.
    EXPECT_FALSE(view->didProgress());
    EXPECT_TRUE(view->lastLevelPlayedType().empty());
    EXPECT_FALSE(view->initData().has_value());
    EXPECT_EQ(view->levelToFocus().Index(), -1);
    view->ViewWillDisappear();
}

TEST_F(MapViewBaseTest, TheAvatarIsPlacedBeforeTheShownLevelOnlyAfterProgressOnThisMapWithLevelsLeft) {
    struct Case {
        const char* name;
        int farthestCompleted;
        bool belongs;
        bool didProgress;
        std::vector<int> placements;
    };
    // Each later case changes one condition of the first. There, shown level 4 gives placement 3,
    // the level before it. Completed 5 equals the farthest unlocked level, so nothing is left to
    // play.
    const std::vector<Case> cases = {
        {"progress on this map", 4, true, true, {3}},
        {"everything completed", 5, true, true, {}},
        {"another map's level", 4, false, true, {}},
        {"no progress", 4, true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one view, so placements of the previous case must be dropped.
        view->placements.clear();
        view->farthestCompleted = c.farthestCompleted;
        view->belongs = c.belongs;
        Load(MapViewBase::MapViewInitData(levels::LevelProxy::Invalid(), Dot(4), "main", c.didProgress));
        // ViewDidAppear is not called, so the placement has to happen in this step already.
        view->ViewWillAppear();
        EXPECT_EQ(view->placements, c.placements);
        view->ViewWillDisappear();
    }
}

TEST_F(MapViewBaseTest, DotTapsAndSynchronisationsReachTheViewOnlyWhileItIsShown) {
    Load(std::nullopt);
    StreamDot* dot = engine.CreateGameObject("dot")->AddComponent<StreamDot>();
    // Taps arrive after Load alone, before the view has appeared.
    map.streamer->DebugMapDotClick(dot);
    EXPECT_EQ(view->taps, (std::vector<MapDotBase*>{dot}));
    Appear();
    view->synced.Invoke();
    // Exactly one update also shows that loading and appearing did not call UpdateAll themselves.
    EXPECT_EQ(view->updates, 1);
    view->ViewWillDisappear();
    view->synced.Invoke();
    map.streamer->DebugMapDotClick(dot);
    // Both counts stay at 1, so disappearing cut the sync subscription as well as the tap handler.
    EXPECT_EQ(view->updates, 1);
    EXPECT_EQ(view->taps.size(), 1u);
}

TEST_F(MapViewBaseTest, AnOutOfLivesSequenceWithoutAViewEndsAtOnce) {
    Fibers::Coroutine sequence = view->HandleOutOfLives();
    // The first MoveNext already returns false, so the sequence ends without yielding a frame when
    // there is no view to wait for.
    EXPECT_FALSE(sequence.MoveNext());
}

}  // namespace
}  // namespace map_streaming_test
