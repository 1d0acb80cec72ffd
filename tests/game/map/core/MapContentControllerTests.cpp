// The content controller: the main map's view shown and its streamer initialised once, a feature
// map's own template, jumps recorded without a view, the avatar layer, refresh without a view or
// while closing, and avatars rebuilt where they were remembered.
#include "tests/game/map/core/SagaCoreFakes.h"
#include "ui/toolkit/panels/UIScrollablePanel.h"

namespace saga_core_test {
namespace {

// Makes controllers through the facade and gives them one shared provider. Tests change the
// provider's dots between calls to play progress, and the controller sees that when it builds or
// refreshes its avatars.
class MapContentControllerTest : public SagaCoreTest {
protected:
    std::unique_ptr<MapContentController> Controller(const std::string& map) {
        return facade->CreateMapContentController(levels::MapIdentifier(map));
    }
    // Goes through the view, so it may be called only between CreateViews and DestroyViews.
    static float ScrollY(MapContentController& controller) {
        return controller.MapView()->MapStreamer()->ScrollPanel()->actualScrollOffset().y;
    }
    InfoProvider provider;
};

TEST_F(MapContentControllerTest, JumpWithoutAViewIsRecordedAndTheNewViewLandsThere) {
    auto controller = Controller("Main");
    // Dots 2 to 4 lie where the panel scrolls without meeting its edges.
    controller->JumpToDot(3);
    EXPECT_EQ(controller->MapView(), nullptr);
    EXPECT_EQ(controller->CurrentFocusedDotIndex(), 3);
    // The recorded dot is applied while the views are made: no frame runs between this call and
    // the scroll check.
    controller->CreateViews(provider, nullptr);
    ASSERT_NE(controller->MapView(), nullptr);
    // The scroll offset is the dot's position negated. A dot at y = 300 would be reached at offset
    // -300.
    EXPECT_FLOAT_EQ(ScrollY(*controller), -Dot(3).y);

    controller->JumpToDot(4);
    EXPECT_FLOAT_EQ(ScrollY(*controller), -Dot(4).y);
    controller->DestroyViews();
}

TEST_F(MapContentControllerTest, TheMainMapViewShownAgainKeepsItsStreamer) {
    auto controller = Controller("Main");
    controller->CreateViews(provider, nullptr);
    // The cast does two jobs: it proves that the main map gets its own view type, and it keeps the
    // pointer that the second showing is compared with.
    auto* first = dynamic_cast<MainMapView*>(controller->MapView());
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsMapStreamerInitialized());
    EXPECT_EQ(first->MapStreamer()->MapIdentifier().ToString(), "Main");
    // Taken after the first showing, so lookups made while the streamer was initialised are
    // already counted. An unchanged number later means that no second initialisation took place.
    const int lookups = collection->settingsLookups;
    controller->DestroyViews();
    EXPECT_EQ(controller->MapView(), nullptr);
    // Lets frames pass between the two showings, so the view is not asked for again in the same
    // frame in which it was let go.
    Frames(2);

    controller->CreateViews(provider, nullptr);
    EXPECT_EQ(controller->MapView(), first) << "the pooled instance comes back";
    EXPECT_EQ(collection->settingsLookups, lookups) << "its streamer is not initialised again";
    controller->DestroyViews();
}

TEST_F(MapContentControllerTest, AnotherMapShowsItsOwnTemplateAndAMissingOneIsAContentError) {
    auto controller = Controller("Event");
    controller->CreateViews(provider, nullptr);
    ASSERT_NE(controller->MapView(), nullptr);
    EXPECT_EQ(controller->MapView()->gameObject()->name(), "EventMapSagaView");
    // The main map's view type must not be used for another map, even though both are handled
    // through the same controller.
    EXPECT_EQ(dynamic_cast<MainMapView*>(controller->MapView()), nullptr);
    EXPECT_EQ(controller->MapView()->MapStreamer()->MapIdentifier().ToString(), "Event");
    EXPECT_EQ(controller->GetPlayerAvatarMapLocation(), nullptr) << "the indicator is optional";
    controller->DestroyViews();

    // Making the controller succeeds even for an unknown map. The error comes when its views are
    // created, so that is the call a caller has to guard.
    auto missing = Controller("Nowhere");
    EXPECT_THROW(missing->CreateViews(provider, nullptr), std::runtime_error);
}

TEST_F(MapContentControllerTest, AvatarsSitUnderTheContentRootAtDepthMinusThirty) {
    auto controller = Controller("Main");
    controller->CreateViews(provider, nullptr);
    engine::Transform* root = controller->Avatars().AvatarRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->parent(), controller->ContentRoot());
    // The content root is the panel's scroll root, which is why the avatars move with the map when
    // it scrolls.
    EXPECT_EQ(root->parent(), controller->MapView()->MapStreamer()->ScrollPanel()->ScrollRoot());
    // The avatars' own root is shifted in depth alone, so positions below it can be compared
    // directly with the dots' positions.
    EXPECT_EQ(root->localPosition(), (engine::Vector3{0, 0, -30}));
    ASSERT_NE(controller->Avatars().GetMeAvatar(), nullptr);
    EXPECT_EQ(Local(controller->Avatars().GetMeAvatar()), Dot(1));
    EXPECT_EQ(Local(controller->Avatars().ProgressMarker()), Dot(1));

    ASSERT_NE(controller->GetPlayerAvatarMapLocation(), nullptr);
    // Exactly one request is expected, and the assertion also guards the indexing that follows.
    ASSERT_EQ(retrieverRequests.size(), 1u) << "the indicator gets the game's retriever";
    EXPECT_EQ(retrieverRequests[0].streamer, controller->MapView()->MapStreamer());
    EXPECT_EQ(retrieverRequests[0].farthest, farthestLevel);
    controller->DestroyViews();
    // The root goes with the view, so a pointer to it must not be kept across DestroyViews.
    EXPECT_EQ(controller->ContentRoot(), nullptr);
}

TEST_F(MapContentControllerTest, RefreshDoesNothingWithoutAViewOrWhileItCloses) {
    auto controller = Controller("Main");
    provider.meDot = 1;
    controller->Refresh();  // no view: nothing, and no crash
    EXPECT_EQ(controller->Avatars().CurrentAvatarState(), std::nullopt) << "no state is taken without a view";

    controller->CreateViews(provider, nullptr);
    provider.meDot = 2;
    provider.markerDot = 2;
    // Closing starts here but the controller still has its view and avatars. That is the state in
    // which a refresh must be ignored although the provider already says dot 2.
    controller->MapView()->Close(std::any(0));
    controller->Refresh();
    EXPECT_EQ(Local(controller->Avatars().GetMeAvatar()), Dot(1)) << "a closing view is left alone";

    // The counterpart with an open view: the same kind of change in the provider, from dot 2 to 3,
    // does reach both avatar and marker.
    auto open = Controller("Event");
    open->CreateViews(provider, nullptr);
    provider.meDot = 3;
    provider.markerDot = 3;
    open->Refresh();
    Frames(1);
    EXPECT_EQ(Local(open->Avatars().GetMeAvatar()), Dot(3));
    EXPECT_EQ(Local(open->Avatars().ProgressMarker()), Dot(3));
    open->DestroyViews();
    controller->DestroyViews();
}

TEST_F(MapContentControllerTest, ViewsRebuiltAfterProgressShowTheRememberedDots) {
    auto controller = Controller("Main");
    controller->CreateViews(provider, nullptr);
    controller->DestroyViews();
    Frames(1);
    // Progress is made while no view exists. The controller still remembers dot 1 from the first
    // showing, so the new views start there and the step from 1 to 2 is left to be shown as a
    // walk.
    provider.meDot = 2;
    provider.markerDot = 2;
    controller->CreateViews(provider, nullptr);
    EXPECT_EQ(Local(controller->Avatars().GetMeAvatar()), Dot(1)) << "not at the newest progress";
    EXPECT_TRUE(controller->Avatars().AnyAvatarsNeedMoving());
    controller->DestroyViews();
}

TEST_F(MapContentControllerTest, UpdateAllAvatarsRaisesThePlayersAvatar) {
    auto controller = Controller("Main");
    controller->CreateViews(provider, nullptr);
    std::vector<MapAvatar*> mine;
    std::vector<MapAvatar*> others;
    // The subscriptions are kept in named variables so that they last through the update. They
    // start after the views were created, so updates raised during creation are not counted, and
    // the lists are declared earlier and outlive the handlers.
    engine::Subscription a = controller->OnPlayerAvatarUpdated().Subscribe([&](MapAvatar* avatar) { mine.push_back(avatar); });
    engine::Subscription b = controller->OnOtherAvatarUpdated().Subscribe([&](MapAvatar* avatar) { others.push_back(avatar); });
    controller->UpdateAllAvatars();
    EXPECT_EQ(mine, std::vector<MapAvatar*>{controller->Avatars().GetMeAvatar()});
    EXPECT_TRUE(others.empty()) << "only the player's avatar is shown";
    controller->DestroyViews();
}

}  // namespace
}  // namespace saga_core_test
