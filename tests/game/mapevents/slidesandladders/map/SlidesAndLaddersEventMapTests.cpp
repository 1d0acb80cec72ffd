// The event map headless: the map view over a streamed map and a record driven by the test shows
// its level and chest dots and the overlay with the wheel; a tap spins the wheel to rest on the
// rolled slot, reported once.
#include "tests/game/mapevents/slidesandladders/map/SnlScreenSupport.h"

#include <cmath>

#include "engine/scene/Transform.h"
#include "game/map/streaming/RegisterMapStreamingTypes.h"
#include "game/map/streaming/segments/MapSegment.h"
#include "game/mapevents/slidesandladders/map/SlidesAndLaddersMapButtons.h"
#include "game/mapevents/slidesandladders/wheel/SlidesAndLaddersWheelControllers.h"
#include "game/mapevents/slidesandladders/wheel/SlidesAndLaddersWheelWidget.h"
#include "game/presentation/effects/SpawnPoolsDict.h"
#include "game/sidefeatures/livesexchange/hooks/LivesExchangeHooks.h"
#include "game/sidefeatures/livesexchange/views/LivesExchangeWidgets.h"
#include "tests/game/map/streaming/StreamedMapSupport.h"
#include "ui/toolkit/elements/quads/UITextureQuad.h"

namespace snl_screen_test {
namespace {

namespace smt = streamed_map_test;
// Builds a small streamed map in code: a root template, six placed dots and a view that owns the
// streamer. The record and the level fake come from the base fixture, so a test fills them in and
// then takes the view through loading and appearing.
class SlidesAndLaddersEventMapTest : public ScreenTest {
protected:
    SlidesAndLaddersEventMapTest() {
        // The component types are registered before the template that names them is loaded and
        // before any object is made from them.
        MS::RegisterMapStreamingComponents(engine.registry());
        // The lives overlay over the event map carries the lives exchange's badge and broadcaster.
        VantrelModules::LivesExchange::RegisterLivesExchangeHookComponents(engine.registry());
        VantrelModules::LivesExchange::RegisterLivesExchangeWidgets(engine.registry());
        engine.registry().Describe<smt::StreamDot>();
        engine.RegisterTemplate("SnlRoot", smt::Parsed(R"({"name": "SnlRoot", "components": [
            {"class": "UIElement", "fields": {"mSize": [200, 100]}},
            {"class": "MapRuntimeRoot", "fields": {"mapIdentifier": "SlidesAndLadders",
             "prefabsUsedFromLocalAssets": ["SlidesAndLadders/SlidesAndLaddersLevelDot", "SlidesAndLadders/SlidesAndLaddersChestDot"]}}]})"));
        collection->root = engine::LoadTemplateAsset("SnlRoot");
        collection->settings->identifier = levels::MapIdentifier("SlidesAndLadders");
        collection->setup->totalContentSize = {600, 2000};
        // Places six dots from y 100 to y 850 in steps of 150: indexes 0 to 4 are level dots and
        // index 5 is the chest.
        for (int i = 0; i < 6; ++i) {
            const float y = 100.0f + 150.0f * static_cast<float>(i);
            collection->setup->dotPositions.push_back({300, y, 0});
            // The two numbers are the lower and upper edge of the element, 40 on each side of its
            // dot: 60 and 140 for the first one.
            MS::MapElementData dot = smt::Element(i < 5 ? "SlidesAndLaddersLevelDot" : "SlidesAndLaddersChestDot",
                                                  y - 40, y + 40);
            // The level id travels as JSON text in the element; the test later finds each spawned
            // dot by that id.
            dot.instantiatorDataAsJSON = "{\"LevelId\": " + std::to_string(i) + "}";
            collection->setup->mapElementData.push_back(dot);
        }
        engine::GameObject* viewObject = engine.CreateGameObject("SlidesAndLaddersMapView");
        viewObject->AddComponent<OmbrelUI::UIElement>()->SetSize({600, 1000});
        view = viewObject->AddComponent<SNL::SlidesAndLaddersMapView>();
        // The streamer hangs under the view, so the dots it spawns are found among the view's
        // children.
        map.object->transform()->SetParent(viewObject->transform(), false);
        // Every element spawns, whatever the camera shows.
        map.streamer->preloadMargin = 100000;
        view->mapStreamer = engine::Ref<MS::MapStreamer>(map.streamer);
        view->source = Source();
        view->streamerCollection = collection;
    }
    ~SlidesAndLaddersEventMapTest() override {
        // Pools and the placeholder are shared beyond one test. This body runs before the members
        // and the base fixture are destroyed, so the pooled objects go while the engine still
        // exists.
        effects::Quayward::Pools.DestroyAll();
        MS::MapSegment::ResetSharedPlaceholder();
    }

    // Shared with the view, which gets the same collection as its source of streamed content.
    std::shared_ptr<smt::OneMapCollection> collection = std::make_shared<smt::OneMapCollection>();
    smt::StreamedMap map{engine};
    SNL::SlidesAndLaddersMapView* view = nullptr;
};

TEST_F(SlidesAndLaddersEventMapTest, TheMapShowsItsDotsAndWheelAndATapSpinsTheWheelToRestOnTheRolledSlot) {
    const auto& record = data->value;
    // Levels 0 and 1 are won, the avatar stands on 2 and level 3 has an unpaid chest, so each look
    // checked below belongs to a known dot.
    record->FarthestUnlockedLevelIndex = 2;
    record->CurrentLevelIndex = 2;
    record->CompletedLevels = {0, 1};
    record->NumberOfCurrentWheelSpins = 1;
    levels->treasures = {3};
    // The focus level is chosen while loading, before the view appears, so it is checked between
    // these two steps.
    view->LoadedFromPool({});
    EXPECT_EQ(view->levelToFocus().Index(), 2) << "the map opens on the avatar's level";
    view->ViewWillAppear();
    view->ViewDidAppear();
    // Spawning is spread over frames, so a few must pass before the dots are looked for.
    Frames(5);
    EXPECT_EQ(ConsoleErrors(), "");
    EXPECT_TRUE(view->ViewAppeared());

    std::map<int, SNL::SlidesAndLaddersLevelDot*> dots;
    // Keyed by level id, so two dots with the same id would fall together and the count of 5 would
    // fail.
    for (auto* dot : view->gameObject()->GetComponentsInChildren<SNL::SlidesAndLaddersLevelDot>(true)) dots[dot->LevelId()] = dot;
    ASSERT_EQ(dots.size(), 5u) << "the streamer spawned the level dots";
    for (const auto& [level, dot] : dots) {
        // Brings the dot in line with the record before its parts are read.
        dot->Initialize();
        EXPECT_EQ(dot->IsUnlocked(), level == 2) << level;
        EXPECT_EQ(dot->completedLevel->activeSelf(), level < 2) << level;
        EXPECT_EQ(dot->rewardRoot->activeSelf(), level == 3) << level;
    }
    EXPECT_FALSE(view->gameObject()->GetComponentsInChildren<SNL::SlidesAndLaddersChestDot>(true).empty()) << "and the chest";

    auto* overlay = dynamic_cast<SNL::SlidesAndLaddersMapButtonView*>(view->ButtonView());
    ASSERT_NE(overlay, nullptr) << "the overlay is shown over the map";
    SNL::SlidesAndLaddersWheelWidget* widget = overlay->WheelWidget();
    ASSERT_NE(widget, nullptr);
    const std::vector<SNL::WheelSlot> slots{{0, "Coin"}, {2, ""}, {4, ""}};
    // The test ties its own controller to the overlay's widget, with a short list of slots and a
    // fixed random source, so the result of the tap is known.
    SNL::SlidesAndLaddersWheelWidgetController controller(data, slots, *widget, std::make_shared<FirstSlotRandom>());
    std::vector<SNL::WheelSlot> rolled, rested;
    controller.OnWheelClicked = [&rolled](const SNL::WheelSlot& slot) { rolled.push_back(slot); };
    controller.OnAnimatingIsDone = [&rested](const SNL::WheelSlot& slot) { rested.push_back(slot); };
    EXPECT_TRUE(widget->WheelReady());

    widget->WheelClicked();
    // Leaves 240 frames for the wheel to come to rest; the rest event and the angle are read only
    // after that.
    Frames(60 * 4);
    ASSERT_EQ(rolled, (std::vector<SNL::WheelSlot>{{2, ""}}));
    // Equal lists mean one roll, one rest and the same slot in both.
    EXPECT_EQ(rested, rolled) << "raised once";
    // std::fmod keeps the sign of its input, so 360 is added and the remainder taken again to land
    // in 0 to 360: -30 becomes 330, and 390 becomes 30.
    const float angle = std::fmod(std::fmod(widget->wheel->transform()->localEulerAngles().z, 360.0f) + 360.0f, 360.0f);
    EXPECT_NEAR(angle, controller.WheelModel().GetAngleForWheelSlot(rolled[0]), 0.01f);
    // Here the controller raises the spin count itself, once per tap.
    EXPECT_EQ(record->SpinCount, 1);
    // Takes the view through its closing step while the engine and the record still exist.
    view->ViewWillDisappear();
}

}  // namespace
}  // namespace snl_screen_test
