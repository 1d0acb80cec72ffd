// The background camera of a streamer inside a shown view: made at once, set up one frame later
// under the view layer's camera, copying it with the background layer as mask and depth, and
// the map's segments moved to that layer.
#include "game/map/streaming/RegisterMapStreamingTypes.h"
#include "game/map/streaming/segments/MapSegment.h"
#include "game/presentation/effects/SpawnPoolsDict.h"
#include "tests/game/map/streaming/StreamedMapSupport.h"
#include "tests/ui/toolkit/ViewTestSupport.h"

namespace {

using namespace streamed_map_test;

// Adds the streamer's components and templates to the view tests and offers one view, ViewA, for
// the map to live in.
class MapStreamerCameraTest : public toolkit_test::ViewsTest {
protected:
    MapStreamerCameraTest() {
        RegisterMapStreamingComponents(engine.registry());
        RegisterStreamTemplates(engine);
        UseViews({{"ViewA", "{}"}});
    }
    ~MapStreamerCameraTest() override {
        // Pools and the placeholder are shared state that outlives a test. They are released here,
        // before the base fixture is torn down.
        effects::Quayward::Pools.DestroyAll();
        MapSegment::ResetSharedPlaceholder();
    }
};

TEST_F(MapStreamerCameraTest, TheBackgroundCameraCopiesTheViewLayerCameraOnItsOwnLayer) {
    auto shown = manager->ShowView<toolkit_test::ViewA>();
    Frames(2);
    auto* view = manager->FindView<toolkit_test::ViewA>();
    ASSERT_NE(view, nullptr);
    OmbrelUI::UIViewLayer* layer = LayerOf(view);
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(layer->ViewCamera);

    auto collection = std::make_shared<OneMapCollection>();
    collection->root = engine::LoadTemplateAsset("StreamRoot");
    collection->setup->dotPositions = {{0, 0, 0}};
    collection->setup->totalContentSize = {512, 1000};
    collection->settings->autogenerateMapsegments = true;
    StreamedMap map(engine, layer->CameraLayer);
    // Parented before Initialize, so the streamer is already inside the view when it looks for the
    // layer whose camera it copies.
    map.object->transform()->SetParent(view->transform(), false);
    // Set before Initialize; the same 5 is expected below as the mask, as the depth and as the
    // layer of the segments.
    map.streamer->BackgroundLayer = 5;
    map.streamer->Initialize(levels::MapIdentifier("Stream"), collection, nullptr, nullptr);

    engine::Camera* background = map.streamer->BackgroundCamera();
    // The camera exists without a frame having run, but its parent and settings are not checked
    // until after the frames below.
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->gameObject()->name(), "BackgroundCamera");
    Frames(2);
    EXPECT_EQ(background->transform()->parent(), layer->ViewCamera->transform());
    EXPECT_EQ(background->transform()->localPosition(), engine::Vector3::zero());
    EXPECT_EQ(background->cullingMask, engine::LayerMask::Of(5));
    EXPECT_EQ(background->depth, 5.0f);
    EXPECT_EQ(background->orthographic, layer->ViewCamera->orthographic);
    EXPECT_EQ(background->orthographicSize, layer->ViewCamera->orthographicSize);
    for (MapSegment* segment : map.object->GetComponentsInChildren<MapSegment>(true)) EXPECT_EQ(segment->gameObject()->layer(), 5);

    // On a screen change the copy is taken again.
    layer->ViewCamera->backgroundColor = engine::Color(1, 0, 0, 1);
    engine.screen().SetResolution(800, 960);
    // One frame is enough to take the new colour over.
    Frames(1);
    EXPECT_EQ(background->backgroundColor, engine::Color(1, 0, 0, 1));
    // The view camera has another mask, so a renewed copy must put the background layer's mask
    // back.
    EXPECT_EQ(background->cullingMask, engine::LayerMask::Of(5));
    shown.reset();
}

}  // namespace
