// The streamer: what it spawns with and without a release cap, where it cuts the map off, the
// background segments it generates, dot positions and focus, taps, frozen spawning, and a
// frame-by-frame walk checked against a brute-force overlap of every element.
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "game/map/streaming/segments/MapSegment.h"
#include "ui/toolkit/elements/quads/UITextureQuad.h"
#include "game/presentation/effects/SpawnPool.h"
#include "game/presentation/effects/SpawnPoolsDict.h"
#include "tests/game/map/streaming/MapContentSupport.h"
#include "tests/game/map/streaming/StreamedMapSupport.h"

#include <random>
#include <set>

namespace map_streaming_test {
namespace {

using streamed_map_test::Element;
using streamed_map_test::FixedProvider;
using streamed_map_test::LiveIndices;
using streamed_map_test::OneMapCollection;
using streamed_map_test::StreamDot;
using streamed_map_test::StreamedMap;

// Holds one map, "Stream", with content of 1000 by 4000. Tests first fill the collection with dots
// and elements, then call Init, and step the engine to let elements spawn.
class MapStreamerTest : public MapContentTest {
protected:
    MapStreamerTest() {
        streamed_map_test::RegisterStreamTemplates(engine);
        collection->root = engine::LoadTemplateAsset("StreamRoot");
        collection->settings->identifier = levels::MapIdentifier("Stream");
        collection->settings->endPiecePrefabPath = "Assets/Resources/StreamEnd.prefab";
        // This height is added above the end piece: one standing at y 900 gives a content height
        // of 930.
        collection->settings->endPieceVisibleHeight = 30;
        collection->setup->totalContentSize = {1000, 4000};
    }
    ~MapStreamerTest() override {
        // The pools and the shared placeholder would otherwise carry over into the next test.
        effects::Quayward::Pools.DestroyAll();
        MapSegment::ResetSharedPlaceholder();
    }

    // Eight dots at y 100, 300, ... with a tree after each, all within [y − 20, y + 20].
    void EightDotsAndTrees() {
        // Dots and trees alternate, so dot i is element 2i and its tree 2i + 1. Dot 4 is element 8
        // at y 900.
        for (int i = 0; i < 8; ++i) {
            const float y = 100.0f + 200.0f * static_cast<float>(i);
            collection->setup->dotPositions.push_back({50, y, 0});
            collection->setup->mapElementData.push_back(Element("StreamDot", y - 20, y + 20));
            collection->setup->mapElementData.push_back(Element("StreamTree", y - 20, y + 20));
        }
    }
    // The provider is handed over as a raw pointer and stays owned by the test; the filter is
    // moved into the streamer.
    void Init(const MapStreamer::IDataProvider* provider = nullptr, MapStreamer::SpawnFilter filter = nullptr) {
        map.streamer->Initialize(levels::MapIdentifier("Stream"), collection, provider, std::move(filter));
    }

    // Declared before map and therefore destroyed after it.
    std::shared_ptr<OneMapCollection> collection = std::make_shared<OneMapCollection>();
    StreamedMap map{engine};
};

TEST_F(MapStreamerTest, ReleaseCapDecidesDotsAndTheEndPieceWhileOtherElementsSpawn) {
    EightDotsAndTrees();
    struct Case {
        const char* name;
        // No value means that Init gets no provider at all, which is different from a cap of zero.
        std::optional<int> maxAvailable;
        float authoredHeight;
        std::vector<int> live;
        float endPieceY;  // < 0: no end piece
        float contentHeight;
    };
    const std::vector<int> everything{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    // A cap of 4 keeps dots 0 to 4, the even elements up to 8. Elements 10, 12 and 14 are the dots
    // beyond it, while all the odd ones, the trees, stay.
    const std::vector<int> fiveDots{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 13, 15};
    // With an authored height of 920 the end piece is held at 920 − 50 = 870. In each capped case
    // the content ends 30 above the end piece, so here at 900.
    const Case cases[] = {
        {"no provider: every element, authored size", std::nullopt, 4000, everything, -1, 4000},
        // Dot 4 at y 900 lies below H − opaque line (4000 − 50), so the end piece stands on it.
        {"cap 4 below the authored top", 4, 4000, fiveDots, 900, 930},
        // Dot 4 at 900 is above H − 50 = 850 but below H: limited to 850.
        {"cap 4 within the opaque line of the top", 4, 900 + 20, fiveDots, 870, 900},
        // Dot 4 above H: the end piece takes the dot's y unlimited.
        {"cap 4 above the authored top", 4, 800, fiveDots, 900, 930},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The map's pool hangs under the map object, so the pools go before that object is
        // destroyed and a new map is made.
        effects::Quayward::Pools.DestroyAll();
        if (map.object) engine.DestroyImmediate(map.object);
        map = StreamedMap(engine);
        // Wide enough to bring every element into range, so the live set shows the effect of the
        // cap alone. It belongs to the streamer and must be set again for each new map.
        map.streamer->preloadMargin = 100000;
        collection->setup->totalContentSize = {1000, c.authoredHeight};
        std::optional<FixedProvider> provider;
        if (c.maxAvailable) provider.emplace(*c.maxAvailable);
        // Passes the address of the provider inside the optional, or null when the case has none.
        Init(provider ? &*provider : nullptr);
        engine.Step();

        EXPECT_EQ(LiveIndices(*map.streamer), c.live);
        EXPECT_EQ(map.streamer->totalContentSize, engine::Vector2(1000, c.contentHeight));
        // The streamer and the panel must agree on the height, as the panel limits its scrolling
        // by it.
        EXPECT_EQ(map.panel->TotalContentSize(), engine::Vector2(1000, c.contentHeight));
        engine::Transform* root = map.streamer->SpawnedContentRoot();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->gameObject()->name(), "[Spawned Content Root]");
        EXPECT_EQ(root->parent(), map.panel->ScrollRoot());
        engine::Transform* end = root->Find("StreamEnd");
        if (c.endPieceY < 0) {
            EXPECT_EQ(end, nullptr);
        } else {
            ASSERT_NE(end, nullptr);
            // The end piece is centred across the content: x 500 is half of the width of 1000.
            EXPECT_EQ(end->localPosition(), engine::Vector3(500, c.endPieceY, 7));
            EXPECT_EQ(end->gameObject()->layer(), 8);
        }
    }
}

TEST_F(MapStreamerTest, GeneratedSegmentsFollowTheLoopWithNamesCentresAndSideTiles) {
    collection->setup->dotPositions = {{0, 0, 0}};
    MapSettings& s = *collection->settings;
    s.autogenerateMapsegments = true;
    s.hasSideTiles = true;
    s.autogeneratedImageFolder = "Assets/Resources/MapSegments/ImagesAutoGenerated/";
    // The fraction of the width is dropped, giving square tiles of 1024.
    collection->setup->totalContentSize = {1024.7f, 5000};
    Init();

    std::vector<MapSegment*> segments;
    // Reads direct children in order. Each main tile is followed by its four side tiles, so row i
    // starts at 5i and its sides take 5i + 1 to 5i + 4.
    for (engine::Transform* child : map.panel->ScrollRoot()->children())
        if (auto* segment = child->gameObject()->GetComponent<MapSegment>()) segments.push_back(segment);
    ASSERT_EQ(segments.size(), 25u) << "S = 1024, N = floor(5000 / 1024) + 1 = 5, each with four side tiles";
    const float S = 1024;
    for (int i = 0; i < 5; ++i) {
        MapSegment* main = segments[static_cast<size_t>(i) * 5];
        const std::string name = "worldmap_00" + std::to_string(i);
        EXPECT_EQ(main->imageName, name);
        EXPECT_EQ(main->gameObject()->name(), "Autogenerated_" + name);
        EXPECT_EQ(main->imagePath, "MapSegments/ImagesAutoGenerated/");
        EXPECT_EQ(main->Size(), engine::Vector2(S, S));
        // Every row is lowered by a further 0.05, so neighbouring tiles overlap slightly, and lies
        // 0.01 deeper. Row 2 is centred at y 512 + 2048 − 0.1 = 2559.9 with z 0.02.
        const engine::Vector3 centre(S / 2, S / 2 + S * i - 0.05f * i, 0.01f * i);
        EXPECT_EQ(main->transform()->localPosition(), centre);
        EXPECT_EQ(main->gameObject()->layer(), 8);
        // Offsets are in side tiles of 512, from the centre of the main tile. For row 0, "_L0"
        // lands at x 512 − 768 = −256 and y 512 + 256 = 768: flush against the left edge, beside
        // the upper half.
        const struct { const char* suffix; float dx, dy; } sides[] = {{"_L0", -1.5f, 0.5f}, {"_L1", -1.5f, -0.5f},
                                                                     {"_R0", 1.5f, 0.5f}, {"_R1", 1.5f, -0.5f}};
        for (int k = 0; k < 4; ++k) {
            MapSegment* side = segments[static_cast<size_t>(i) * 5 + 1 + static_cast<size_t>(k)];
            EXPECT_EQ(side->imageName, name + sides[k].suffix);
            EXPECT_EQ(side->Size(), engine::Vector2(512, 512));
            EXPECT_EQ(side->transform()->localPosition(),
                      engine::Vector3(centre.x + sides[k].dx * 512, centre.y + sides[k].dy * 512, centre.z));
        }
    }

    EXPECT_TRUE(segments[0]->ElementIsVisible()) << "the panel shows the tile in view";
    // A material is present on the visible tile and absent on the one out of view, so textures are
    // held only where they are shown.
    EXPECT_NE(segments[0]->textureQuad()->Material(), nullptr);
    EXPECT_FALSE(segments[20]->ElementIsVisible());
    EXPECT_EQ(segments[20]->textureQuad()->Material(), nullptr);

    // The loop: 10 … 15 once, then 11, 12, 13, 14, 10, 11, …
    const std::pair<int, int> loop[] = {{0, 0}, {9, 9}, {15, 15}, {16, 11}, {19, 14}, {20, 10}, {21, 11}};
    // From 16 on the image is 10 + (segment − 10) mod 5: 16 gives 11 and 20 gives 10. Segment 15
    // still shows its own image, 15.
    for (auto [segment, image] : loop) EXPECT_EQ(MapStreamer::SegmentImageIndex(segment, 10, 15), image) << segment;
    EXPECT_EQ(MapStreamer::SegmentImageIndex(30, 10, 10), 30) << "a loop shorter than one image does not repeat";
    // "D3" pads to at least three digits: longer numbers are not cut, and the minus sign does not
    // count as a digit. An empty format prints the plain number.
    const std::tuple<int, const char*, const char*> formats[] = {{7, "D3", "007"}, {1234, "D3", "1234"}, {-5, "D3", "-005"}, {7, "", "7"}};
    for (auto [value, format, text] : formats) EXPECT_EQ(MapStreamer::FormatIndex(value, format), text);
}

TEST_F(MapStreamerTest, FixedContentPoolAndLocalTemplates) {
    collection->setup->dotPositions = {{0, 0, 0}};
    Init();
    engine::Transform* fixed = map.panel->ScrollRoot()->Find("Fixed");
    ASSERT_NE(fixed, nullptr);
    // The authored position is (10, 20); half the root's size, (100, 50), is added to it.
    EXPECT_EQ(fixed->localPosition(), engine::Vector3(110, 70, 3)) << "plus half the root's 200 x 100";
    EXPECT_EQ(fixed->gameObject()->layer(), 8);
    effects::SpawnPool* pool = nullptr;
    // The pool is registered under a key that ends in the map's identifier.
    ASSERT_TRUE(effects::Quayward::Pools.TryGetValue("_poolRoot_Stream", pool));
    EXPECT_EQ(pool, map.streamer->SpawnPool());
    EXPECT_EQ(pool->transform()->parent(), map.object->transform());
    EXPECT_NE(map.streamer->GetLocalPrefabFromName("StreamTree"), nullptr);
    EXPECT_EQ(map.streamer->GetLocalPrefabFromName("Elsewhere"), nullptr);
}

TEST_F(MapStreamerTest, DotPositionsClampAndFocusMovesTheScroll) {
    collection->setup->dotPositions = {{10, 100, 0}, {20, 300, 0}, {30, 3000, 0}};
    map.element->SetSize({600, 100});  // the panel keeps the view inside the content
    Init();
    engine::Vector3 p;
    // Indices outside the list are pulled to its ends: -3 gives the first dot, 99 the last.
    const std::pair<int, float> clamps[] = {{-3, 100}, {0, 100}, {1, 300}, {2, 3000}, {99, 3000}};
    for (auto [index, y] : clamps) {
        EXPECT_TRUE(map.streamer->TryGetDotPosition(index, p));
        EXPECT_EQ(p.y, y) << index;
    }

    Fibers::Fiber fiber(map.streamer->FocusCameraBetweenTwoLevels(0, 1, 0.5f, engine::AnimationCurve::Linear(0, 0, 1, 1)));
    ASSERT_TRUE(StepUntil(engine, [&] { return fiber.IsTerminated(); }));
    // The focus lies midway between the two dots: (100 + 300) / 2 = 200. Offsets are negative
    // because the content moves down as the view goes up.
    EXPECT_EQ(map.panel->actualScrollOffset().y, -200);

    Fibers::Fiber one(map.streamer->FocusCameraOnLevel(1, 0.25f, engine::AnimationCurve::Linear(0, 0, 1, 1)));
    ASSERT_TRUE(StepUntil(engine, [&] { return one.IsTerminated(); }));
    EXPECT_EQ(map.panel->actualScrollOffset().y, -300);

    // Without a duration the scroll jumps at once, so no step is needed before it is read.
    map.streamer->FocusCameraOnLevel(2);
    EXPECT_EQ(map.panel->actualScrollOffset().y, -3000);
}

TEST_F(MapStreamerTest, TapsOnDotsOnlyRaiseTheClick) {
    EightDotsAndTrees();
    map.streamer->preloadMargin = 100000;
    Init();
    engine.Step();
    std::vector<int> clicked;
    auto subscription = map.streamer->MapDotClicked().Subscribe([&](MapDotBase* dot) { clicked.push_back(dot->LevelId()); });
    // Elements 2 and 3 are the second dot and the tree that follows it.
    engine::Transform* dot = map.streamer->SpawnedObjects().at(2)->SpawnedObject();
    engine::Transform* tree = map.streamer->SpawnedObjects().at(3)->SpawnedObject();
    ASSERT_NE(dot, nullptr);
    // Given by hand so that the click reported below can be recognised by its id.
    dot->gameObject()->GetComponent<StreamDot>()->levelId = 1;
    // The tree and the null object come before the dot, so a wrongly raised click would add an
    // entry to the list.
    map.panel->Click(tree->gameObject());
    map.panel->Click(nullptr);
    map.panel->Click(dot->gameObject());
    map.streamer->DebugMapDotClick(nullptr);
    EXPECT_EQ(clicked, std::vector<int>{1});
}

TEST_F(MapStreamerTest, DisabledSpawningFreezesTheLiveSetUntilCleared) {
    EightDotsAndTrees();
    collection->setup->totalContentSize = {1000, 1600};
    map.element->SetSize({600, 200});
    Init();
    // The view is 200 tall and now centred on y 100, where the first dot and tree are. The next
    // pair begins at 280 and is out of range.
    map.panel->SetScroll({0, -100});
    engine.Step();
    const std::vector<int> bottom = LiveIndices(*map.streamer);
    EXPECT_EQ(bottom, (std::vector<int>{0, 1}));

    map.streamer->SetDisableSpawning(true);
    // This centres the view on the last pair, elements 14 and 15. While spawning is disabled, two
    // steps must neither spawn them nor release the old pair.
    map.panel->SetScroll({0, -1500});
    engine.Step();
    engine.Step();
    EXPECT_EQ(LiveIndices(*map.streamer), bottom);

    map.streamer->SetDisableSpawning(false);
    // One step after clearing, the set catches up with the scroll, releasing the old pair as well
    // as spawning the new one.
    engine.Step();
    EXPECT_EQ(LiveIndices(*map.streamer), (std::vector<int>{14, 15}));

    // The same set must be live again directly after the call, without a step in between.
    map.streamer->ForceRespawn();
    EXPECT_EQ(LiveIndices(*map.streamer), (std::vector<int>{14, 15}));
    map.streamer->DespawnAll();
    EXPECT_TRUE(map.streamer->SpawnedObjects().empty());
}

TEST_F(MapStreamerTest, BrokenMapDataIsRefused) {
    collection->setup->dotPositions = {{0, 0, 0}};
    collection->settings->endPiecePrefabPath = "Assets/Resources/StreamTree.prefab";
    // A provider is needed here, since without one no end piece is placed and the template would
    // not be examined.
    FixedProvider provider(0);
    EXPECT_THROW(Init(&provider), std::runtime_error) << "a template without RuntimeEndPiece";
    // With no dots left there is no position to clamp to, so the lookup throws instead of
    // returning false.
    collection->setup->dotPositions.clear();
    EXPECT_THROW(map.streamer->TryGetDotPosition(0, *std::make_unique<engine::Vector3>()), std::logic_error);
}

// While the map is scrolled and jumped frame by frame, the live elements are exactly those whose
// extent overlaps [−Y − h/2 − m, −Y + h/2 + m] and that pass the base and game filters.
TEST_F(MapStreamerTest, LiveElementsMatchABruteForceOverlapFrameByFrame) {
    // The fixed seed repeats the same layout and moves on every run, so a failing frame can be
    // reproduced.
    std::mt19937 random(81);
    std::uniform_real_distribution<float> bottomAt(0.0f, 9000.0f), extent(1.3f, 400.0f);
    const int dots = 60;
    for (int i = 0; i < dots; ++i) collection->setup->dotPositions.push_back({0, 150.0f * static_cast<float>(i) + 0.25f, 0});
    for (int i = 0; i < 600; ++i) {
        // The fractions here and in the margin make it unlikely that an element's edge falls
        // exactly on the edge of the window.
        const float bottom = bottomAt(random) + 0.37f;
        collection->setup->mapElementData.push_back(Element(i % 3 == 0 ? "StreamDot" : "StreamTree", bottom, bottom + extent(random)));
    }
    collection->setup->totalContentSize = {1000, 9500};
    map.streamer->preloadMargin = 130.5f;
    FixedProvider provider(25);
    // The game filter rejects elements whose bottom edge, cut to a whole number, divides by 7;
    // 14.6 is rejected, 15.2 passes.
    Init(&provider, [](const MapElementData& e) { return static_cast<int>(e.bottomEdge) % 7 != 0; });
    const auto& elements = collection->setup->mapElementData;

    std::uniform_int_distribution<int> move(0, 9), step(-400, 400), jump(0, 9000);
    for (int frame = 0; frame < 400; ++frame) {
        const float y = map.panel->actualScrollOffset().y;
        // About one move in ten jumps to an arbitrary place; the others shift the scroll by up to
        // 400 either way. Both gradual changes and complete replacements of the live set are
        // exercised.
        map.panel->SetScroll({0, move(random) == 0 ? -static_cast<float>(jump(random)) : y + static_cast<float>(step(random))});
        engine.Step();

        // Read back from the scroll root after the step, so the expectation holds even where the
        // panel limited the requested scroll.
        const float Y = -map.panel->ScrollRoot()->localPosition().y;
        // Half the view's height is 500. At Y 2000 the window runs from 1369.5 to 2630.5.
        const float low = Y - 500 - 130.5f, high = Y + 500 + 130.5f;
        std::vector<int> expected;
        for (size_t i = 0; i < elements.size(); ++i) {
            const MapElementData& e = elements[i];
            // Both comparisons are strict: an element that merely touches the window is not
            // expected to be live.
            const bool overlaps = e.bottomEdge < high && e.topEdge > low;
            if (overlaps && map.streamer->IsElementAvailable(static_cast<int>(i)) && static_cast<int>(e.bottomEdge) % 7 != 0)
                expected.push_back(static_cast<int>(i));
        }
        // Asserts rather than expects, so the walk stops at the first frame that differs. The
        // indices are compared in ascending order.
        ASSERT_EQ(LiveIndices(*map.streamer), expected) << "frame " << frame << " at Y " << Y;
    }
    int hidden = 0;
    for (size_t i = 0; i < elements.size(); ++i) hidden += map.streamer->IsElementAvailable(static_cast<int>(i)) ? 0 : 1;
    // Every third of the 600 elements is a dot, which makes 200. A cap of 25 is an inclusive
    // index, so dots 0 to 25 are available and 174 are not.
    EXPECT_EQ(hidden, 200 - 26) << "dots past the 26th never spawn";
}

}  // namespace
}  // namespace map_streaming_test
