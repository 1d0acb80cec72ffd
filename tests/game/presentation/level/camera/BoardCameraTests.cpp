// The board camera on simulated time: shots in the top band pan and slide the booster bar, low
// shots pan nothing, the return waits and never starts during a focus, and the callback of a
// requested return comes when it has ended.
#include "game/presentation/level/camera/BoardCamera.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <memory>

namespace boardcamera {
namespace {

using engine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kColumns = 12;

// Rows 100 units apart on the panning root, row 0 at 800; twelve tiles a row.
class FakeRows : public IBoardCameraRows {
public:
    explicit FakeRows(engine::Transform& panningRoot) : root_(panningRoot) {}
    int RowOfTile(int tileIndex) const override { return tileIndex / kColumns; }
    Vector3 RowWorldPosition(int row) const override { return root_.TransformPoint(Vector3(0.0f, 800.0f - 100.0f * row, 0.0f)); }
    float TileSizeInParentSpace() const override { return 50.0f; }

private:
    engine::Transform& root_;
};

int TileOfRow(int row) { return row * kColumns + 3; }

class BoardCameraTest : public ::testing::Test {
protected:
    BoardCameraTest() {
        panningRoot_ = engine::GameObject::Create("PanningRoot")->transform();
        boosterBar_ = engine::GameObject::Create("BoosterBar")->transform();
        boosterBar_->SetLocalPosition(Vector3(0.0f, -400.0f, 0.0f));
        camera_ = engine::GameObject::Create("BoardCamera")->AddComponent<BoardCamera>();
        camera_->panningRoot = panningRoot_;
        camera_->boosterBarPivot = boosterBar_;
        // The band's top edge is at 200, so rows above 150 pan; the pan limit is y - 250.
        camera_->ownHeight = 400.0f;
        camera_->boardBoundsHeight = 300.0f;
        camera_->Initialize(std::make_shared<FakeRows>(*panningRoot_));
    }
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) engine_.Step(kFrame);
    }
    float RootY() const { return panningRoot_->localPosition().y; }
    float BarY() const { return boosterBar_->localPosition().y; }

    engine::Engine engine_;
    engine::Transform* panningRoot_ = nullptr;
    engine::Transform* boosterBar_ = nullptr;
    BoardCamera* camera_ = nullptr;
};

TEST_F(BoardCameraTest, FocusPositionsComeOnlyFromValidTilesInTheTopBand) {
    Vector3 at;
    EXPECT_TRUE(camera_->TryGetFocusPosition(TileOfRow(3), at));
    EXPECT_FLOAT_EQ(at.y, -250.0f);
    EXPECT_TRUE(camera_->TryGetFocusPosition(TileOfRow(0), at));
    EXPECT_FLOAT_EQ(at.y, -550.0f);
    EXPECT_FALSE(camera_->TryGetFocusPosition(TileOfRow(7), at));  // 100 lies more than 50 below the top edge
    EXPECT_FALSE(camera_->TryGetFocusPosition(-1, at));
    EXPECT_EQ(at, Vector3());
}

// A visible rectangle whose bottom edge is off the root's origin: rows are measured from that edge.
TEST_F(BoardCameraTest, RowsAreMeasuredFromTheRectanglesBottomEdge) {
    camera_->boardBoundsBottom = 100.0f;
    Vector3 at;
    EXPECT_TRUE(camera_->TryGetFocusPosition(TileOfRow(3), at));
    EXPECT_FLOAT_EQ(at.y, -150.0f);
    EXPECT_TRUE(camera_->TryGetFocusPosition(TileOfRow(0), at));
    EXPECT_FLOAT_EQ(at.y, -450.0f);
}

TEST_F(BoardCameraTest, ALowShotPansNothingAndCausesNoReturn) {
    camera_->OnShotFired({TileOfRow(7), -1});
    Run(1.0f);
    camera_->OnResolveCompleted();
    Run(2.0f);
    EXPECT_FALSE(camera_->DidCameraMoveLastTurn());
    EXPECT_FALSE(camera_->IsAnimating());
    EXPECT_FLOAT_EQ(RootY(), 0.0f);
    EXPECT_FLOAT_EQ(BarY(), -400.0f);
}

TEST_F(BoardCameraTest, ShotsThatHitNothingEndTheFocusAtOnce) {
    camera_->OnShotFired({-1, -1});
    engine_.Step(kFrame);
    EXPECT_FALSE(camera_->IsAnimating());
    EXPECT_FALSE(camera_->DidCameraMoveLastTurn());
}

TEST_F(BoardCameraTest, TheHighestShotPansAtFiveHundredUnitsASecondAndTheBarSlidesDown) {
    camera_->OnShotFired({TileOfRow(7), TileOfRow(3), -1});
    Run(0.07f);
    EXPECT_FLOAT_EQ(RootY(), 0.0f);  // the focus first waits 0.1 s
    Run(0.36f);
    EXPECT_GT(RootY(), -250.0f);  // 250 units take half a second
    EXPECT_LT(RootY(), 0.0f);
    Run(0.4f);
    EXPECT_NEAR(RootY(), -250.0f, 1e-3f);
    EXPECT_NEAR(BarY(), -700.0f, 1e-3f);
    EXPECT_TRUE(camera_->DidCameraMoveLastTurn());
    EXPECT_FALSE(camera_->IsAnimating());
}

TEST_F(BoardCameraTest, TheReturnWaitsAtLeastSevenTenthsAndNeverDuringAFocus) {
    camera_->OnShotFired({TileOfRow(0)});  // 550 units: the focus runs until 1.2 s
    Run(0.2f);
    camera_->OnResolveCompleted();
    Run(0.8f);
    const float duringFocus = RootY();
    EXPECT_LT(duringFocus, -300.0f);  // still heading up, not back
    Run(0.15f);
    EXPECT_LT(RootY(), duringFocus);  // the delay is over, but the focus still runs
    EXPECT_TRUE(camera_->IsAnimating());
    Run(0.8f);  // the return is capped at 0.5 s
    EXPECT_NEAR(RootY(), 0.0f, 1e-3f);
    EXPECT_NEAR(BarY(), -400.0f, 1e-3f);
    EXPECT_FALSE(camera_->IsAnimating());
}

TEST_F(BoardCameraTest, ManualControlKeepsTheBoardWhereTheFocusLeftIt) {
    camera_->SetManualControl(true);
    camera_->OnShotFired({TileOfRow(3)});
    Run(0.7f);
    camera_->OnResolveCompleted();
    Run(2.0f);
    EXPECT_NEAR(RootY(), -250.0f, 1e-3f);
    EXPECT_FALSE(camera_->IsAnimating());
}

TEST_F(BoardCameraTest, ARequestedReturnCallsBackOnceItHasEnded) {
    panningRoot_->SetLocalPosition(Vector3(0.0f, -200.0f, 0.0f));
    int calls = 0;
    camera_->MoveCameraToBottom([&] { ++calls; });
    Run(0.69f);
    EXPECT_EQ(calls, 0);
    EXPECT_FLOAT_EQ(RootY(), -200.0f);
    Run(0.75f);  // 200 units at 500 a second, and the bar's 0.6 s
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(RootY(), 0.0f, 1e-3f);
    Run(1.0f);
    EXPECT_EQ(calls, 1);
}

// A camera set up again for the next level while the bar was slid down (the last level was left
// mid-pan) puts the bar back at its rest place and slides it from there, not 300 lower each time.
TEST_F(BoardCameraTest, ACameraSetUpAgainMidSlideKeepsTheBarsRestPlace) {
    camera_->OnShotFired({TileOfRow(0)});
    Run(0.5f);
    ASSERT_LT(BarY(), -450.0f);
    camera_->Initialize(std::make_shared<FakeRows>(*panningRoot_));
    EXPECT_FLOAT_EQ(BarY(), -400.0f);
    EXPECT_FLOAT_EQ(camera_->BoosterBarTargetLocations()[1].y, -700.0f);
    EXPECT_FALSE(camera_->IsAnimating());
    panningRoot_->SetLocalPosition(Vector3());
    camera_->OnShotFired({TileOfRow(3)});
    Run(1.0f);
    EXPECT_NEAR(BarY(), -700.0f, 1e-3f);

    // A new pivot is measured where it stands.
    engine::Transform* other = engine::GameObject::Create("OtherBar")->transform();
    other->SetLocalPosition(Vector3(0.0f, -100.0f, 0.0f));
    camera_->boosterBarPivot = other;
    camera_->Initialize(std::make_shared<FakeRows>(*panningRoot_));
    EXPECT_FLOAT_EQ(camera_->BoosterBarTargetLocations()[0].y, -100.0f);
    EXPECT_NEAR(BarY(), -700.0f, 1e-3f);
}

}  // namespace
}  // namespace boardcamera
