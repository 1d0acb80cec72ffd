// Aiming: valid aims, the aim's life over a press, firing and swapping, input gating, touch
// smoothing, side aims and the crossing of a horizontal line.
#include "tests/game/board/SetupFakes.h"

#include "engine/device/Application.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/board/aim/GameCannon.h"
#include "game/board/aim/SessionCannonAdapter.h"
#include "game/board/grid/LevelContext.h"

#include <gtest/gtest.h>

#include <cmath>

namespace board {
namespace {

using engine::Vector2;
using testing::FakeSession;
using testing::KindTemplates;
using testing::LevelWith;
using testing::SparseTiles;

class FakeScreen : public ICannonScreen {
public:
    bool HasCurrentCamera() const override { return camera; }
    engine::Vector3 PointerWorldPosition() const override { return {pointer.x, pointer.y, 0.0f}; }
    engine::Rect CannonWorldRect() const override { return {-6.0f, -25.0f, 12.0f, 25.0f}; }
    engine::Rect SwapAreaWorldRect() const override { return {3.0f, -24.0f, 2.0f, 2.0f}; }

    bool camera = true;
    Vector2 pointer;
};

Vector2 Towards(float degrees, Vector2 from) {
    const float r = degrees * engine::Mathf::Deg2Rad;
    return from + Vector2(std::cos(r), std::sin(r)) * 10.0f;
}

class GameCannonTest : public ::testing::Test {
protected:
    GameCannonTest() {
        level_.Build(SparseTiles(23, {{5, "R"}}));
        engine::GameObject* object = engine::GameObject::Create("Cannon");
        object->transform()->SetPosition(engine::Vector3(muzzle_.x, muzzle_.y, 0.0f));
        cannon_ = object->AddComponent<GameCannon>();
        cannon_->screen = &screen_;
        cannon_->Initialize(board_, [](const AimingState& s) { return s.Main().IsValidForShot(); });
        subscriptions_ += cannon_->AimingStarted().Subscribe([this](AimingState&) { events_ += "started "; });
        subscriptions_ += cannon_->AimingEnded().Subscribe([this](AimingState&) { events_ += "ended "; });
        subscriptions_ += cannon_->Shoot().Subscribe([this](AimingState& s) {
            events_ += "shoot ";
            shotState_ = &s;
        });
        subscriptions_ += cannon_->Swapped().Subscribe([this] { events_ += "swapped "; });
    }
    void PressAt(Vector2 p) {
        screen_.pointer = p;
        cannon_->OnPress(true);
    }
    void DragTo(Vector2 p) {
        screen_.pointer = p;
        cannon_->FrameUpdate();
    }
    void Release() { cannon_->OnPress(false); }

    engine::Engine engine_;
    KindTemplates templates_ = KindTemplates::Standard();
    testing::LevelBoard level_{templates_};
    GameBoard& board_ = level_.board;
    FakeScreen screen_;
    GameCannon* cannon_ = nullptr;
    const Vector2 muzzle_{0.0f, -20.0f};
    const Vector2 up_{0.0f, -10.0f};
    const Vector2 swap_{4.0f, -23.0f};
    std::string events_;
    AimingState* shotState_ = nullptr;
    engine::Subscriptions subscriptions_;
};

TEST_F(GameCannonTest, AnAimMustClimbAtLeastPointTwo) {
    const std::pair<float, bool> cases[] = {{0.19f, false}, {0.1999f, false}, {0.2f, true}, {1.0f, true}, {-0.5f, false}};
    for (auto [y, valid] : cases) {
        AimInfo aim;
        aim.direction = Vector2(std::sqrt(1.0f - y * y), y);
        EXPECT_EQ(aim.IsValidForShot(), valid) << y;
    }
}

TEST_F(GameCannonTest, ThreeWayAimPointingSteeplyLeftLosesItsFlatSideAim) {
    cannon_->AddAim(-AimingState::kThreeWayAngle);
    cannon_->AddAim(AimingState::kThreeWayAngle);
    cannon_->CalculateAim(Towards(162.54f, muzzle_));  // main y about 0.3
    const auto& aims = cannon_->CurrentAimingState().Aims();
    ASSERT_EQ(aims.size(), 3u);
    EXPECT_NEAR(aims[1].direction.y, std::sin((162.54f - 16.18034f) * engine::Mathf::Deg2Rad), 1e-4f);
    EXPECT_LT(aims[2].direction.y, 0.2f);
    const std::vector<AimRay> rays = cannon_->CurrentAimingState().ValidAimRays();
    ASSERT_EQ(rays.size(), 2u);
    EXPECT_EQ(rays[0].direction, aims[0].direction);
    EXPECT_EQ(rays[1].origin, muzzle_);
    for (const AimInfo& aim : aims) EXPECT_FALSE(aim.collisionPoints.empty());
    cannon_->ClearAims();
    EXPECT_EQ(cannon_->CurrentAimingState().Aims().size(), 1u);
}

TEST_F(GameCannonTest, PressDragReleaseShootsOnce) {
    PressAt(up_);
    DragTo(Vector2(1.0f, -10.0f));
    EXPECT_EQ(events_, "started ");
    EXPECT_TRUE(cannon_->hasAimed);
    Release();
    EXPECT_EQ(events_, "started shoot ");
    EXPECT_EQ(shotState_, &cannon_->CurrentAimingState());
    cannon_->FrameUpdate();  // the aim is no longer active
    EXPECT_EQ(events_, "started shoot ended ");
}

// The aim test is asked only on frames that may aim: a press, or aiming started from outside,
// must act on the test's answer of its own frame, not on the one of the last aim.
TEST_F(GameCannonTest, AnAimActsOnTheAimTestsAnswerOfItsOwnFrame) {
    struct Case {
        bool before;
        bool now;
        bool fromOutside;  // StartAiming with no press, in place of a press and release
        const char* events;
    };
    const Case cases[] = {
        {true, false, false, ""},
        {false, true, false, "started shoot "},
        {true, false, true, ""},
        {false, true, true, "started "},
    };
    bool allow = false;
    cannon_->Initialize(board_, [&](const AimingState&) { return allow; });
    for (const Case& c : cases) {
        allow = c.before;
        PressAt(up_);
        Release();
        cannon_->FrameUpdate();
        cannon_->FrameUpdate();  // between presses
        allow = c.now;
        events_.clear();
        if (c.fromOutside) {
            screen_.pointer = up_;
            cannon_->StartAiming();
            cannon_->FrameUpdate();
            cannon_->EndAiming();
        } else {
            PressAt(up_);
            Release();
        }
        EXPECT_EQ(events_, c.events) << c.before << " then " << c.now << (c.fromOutside ? ", from outside" : ", pressed");
        cannon_->FrameUpdate();
    }
}

TEST_F(GameCannonTest, ReleasesInTheSwapArea) {
    // Pressed and released there: one swap, no aim.
    PressAt(swap_);
    DragTo(swap_);
    Release();
    EXPECT_EQ(events_, "swapped ");

    // An aim that became active and ends in the swap area fires nothing.
    events_.clear();
    PressAt(up_);
    DragTo(swap_);
    Release();
    EXPECT_EQ(events_, "started ended ");

    // The next press starts afresh and may swap again.
    events_.clear();
    PressAt(swap_);
    Release();
    EXPECT_EQ(events_, "swapped ");
}

TEST_F(GameCannonTest, LeavingTheCannonEndsTheAimAndTheReleaseFiresNothing) {
    PressAt(up_);
    DragTo(Vector2(0.0f, 5.0f));  // above the cannon's element
    EXPECT_EQ(events_, "started ended ");
    Release();
    EXPECT_EQ(events_, "started ended ");
}

TEST_F(GameCannonTest, DisabledInputAimsNeverAndEndsAnActiveAim) {
    PressAt(up_);
    ASSERT_EQ(events_, "started ");
    cannon_->InputEnabled.Push();
    DragTo(up_);
    Release();
    EXPECT_EQ(events_, "started ended ");

    // Nested: one pop of two pushes keeps it off; a tap in the swap area still swaps.
    events_.clear();
    cannon_->InputEnabled.Push();
    cannon_->InputEnabled.Pop();
    PressAt(up_);
    Release();
    PressAt(swap_);
    Release();
    EXPECT_EQ(events_, "swapped ");
    cannon_->InputEnabled.Pop();
    cannon_->InputEnabled.Pop();  // never below zero
    EXPECT_TRUE(cannon_->InputEnabled.Enabled());
}

// A level ends with the cannon locked (the aftermath pushes a disable that nothing pops); the
// next level of a pooled view takes the same cannon after its release and must be able to shoot.
TEST_F(GameCannonTest, AReleasedCannonShootsForItsNextSessionWhateverTheLastOneLocked) {
    cannon_->InputEnabled.Push();
    cannon_->InputEnabled.Push();
    cannon_->Release();
    cannon_->Initialize(board_, [](const AimingState& s) { return s.Main().IsValidForShot(); });
    EXPECT_TRUE(cannon_->InputEnabled.Enabled());
    PressAt(up_);
    DragTo(Vector2(1.0f, -10.0f));
    Release();
    EXPECT_EQ(events_, "started shoot ");
}

TEST_F(GameCannonTest, NoCameraNoAim) {
    screen_.camera = false;
    PressAt(up_);
    Release();
    EXPECT_EQ(events_, "");
    EXPECT_EQ(cannon_->SetCurrentCamera(), engine::Vector3::zero());
}

TEST_F(GameCannonTest, MobileAimsAtTheMeanOfTheLastThreeSamples) {
    ASSERT_TRUE(engine::Application::isMobilePlatform());
    const auto directionTo = [this](Vector2 target) { return (target - muzzle_).normalized(); };
    PressAt(Vector2(-3.0f, -10.0f));
    EXPECT_EQ(cannon_->CurrentAimingState().Main().direction, directionTo(Vector2(-3.0f, -10.0f)));
    DragTo(Vector2(0.0f, -10.0f));
    DragTo(Vector2(3.0f, -10.0f));
    EXPECT_NEAR(cannon_->CurrentAimingState().Main().direction.x, 0.0f, 1e-5f);
    for (int i = 0; i < 12; ++i) DragTo(Vector2(3.0f, -10.0f));
    EXPECT_EQ(cannon_->storedTouchPositions.size(), 10u);
    EXPECT_EQ(cannon_->CurrentAimingState().Main().direction, directionTo(Vector2(3.0f, -10.0f)));

    engine_.application().platform = engine::RuntimePlatform::LinuxPlayer;
    PressAt(Vector2(-3.0f, -10.0f));
    DragTo(Vector2(3.0f, -10.0f));
    EXPECT_EQ(cannon_->CurrentAimingState().Main().direction, directionTo(Vector2(3.0f, -10.0f)));
}

TEST_F(GameCannonTest, HorizontalLineCrossings) {
    AimInfo aim;
    aim.aimOriginInBoardSpace = Vector2(0, -20);
    aim.collisionPoints = {Vector2(-5, -10), Vector2(5, 0), Vector2(4, 1)};
    Vector2 p;
    EXPECT_TRUE(aim.TryFindIntersectionWithHorizontalLine(-5.0f, p));  // between points 0 and 1
    EXPECT_EQ(p, Vector2(0, -5));
    EXPECT_TRUE(aim.TryFindIntersectionWithHorizontalLine(-15.0f, p));  // above no point: muzzle to point 0
    EXPECT_EQ(p, Vector2(-2.5f, -15));
    EXPECT_FALSE(aim.TryFindIntersectionWithHorizontalLine(2.0f, p));  // the last point is below it
    EXPECT_EQ(p, Vector2());
    aim.collisionPoints.clear();
    EXPECT_FALSE(aim.TryFindIntersectionWithHorizontalLine(-15.0f, p));
}

}  // namespace
}  // namespace board

namespace board {
namespace {

TEST_F(GameCannonTest, TheSessionDrivesTheCannonThroughItsPort) {
    SessionCannonAdapter port(*cannon_);
    std::vector<CannonShot> shots;
    int swaps = 0;
    const engine::Subscription onShoot = port.Shoot().Subscribe([&](const CannonShot& s) { shots.push_back(s); });
    const engine::Subscription onSwapped = port.Swapped().Subscribe([&] { ++swaps; });
    int tests = 0;
    port.Initialize(board_, [&](const CannonShot& s) {
        ++tests;
        return s.MainAim() && s.MainAim()->IsValidForShot();
    });
    port.AddAim(-AimingState::kThreeWayAngle);
    port.AddAim(AimingState::kThreeWayAngle);
    PressAt(up_);
    Release();
    ASSERT_EQ(shots.size(), 1u);
    ASSERT_EQ(shots[0].aims.size(), 3u);
    EXPECT_EQ(shots[0].aims[0].direction, cannon_->CurrentAimingState().Main().direction);
    EXPECT_EQ(shots[0].aims[1].originInBoardSpace, muzzle_);
    EXPECT_GT(tests, 0);

    port.ClearAimingState();
    EXPECT_EQ(cannon_->CurrentAimingState().Aims().size(), 1u);
    port.InputEnabled().Push();
    EXPECT_FALSE(cannon_->InputEnabled.Enabled());
    PressAt(swap_);
    Release();
    EXPECT_EQ(swaps, 1);
}

// The port hands its aim test the same shot each frame, refilled: each ask must see the cannon's
// aims as they are then, fewer as well as more, and not what an earlier frame left.
TEST_F(GameCannonTest, ThePortsAimTestSeesTheAimsOfEachFrame) {
    SessionCannonAdapter port(*cannon_);
    CannonShot seen;
    port.Initialize(board_, [&](const CannonShot& s) {
        seen = s;
        return true;
    });
    const auto expectSeenAsTheCannonAims = [&](const char* when) {
        const std::vector<AimInfo>& aims = cannon_->CurrentAimingState().Aims();
        ASSERT_EQ(seen.aims.size(), aims.size()) << when;
        for (std::size_t i = 0; i < aims.size(); ++i) {
            EXPECT_EQ(seen.aims[i].direction, aims[i].direction) << when << ", aim " << i;
            EXPECT_EQ(seen.aims[i].originInBoardSpace, aims[i].aimOriginInBoardSpace) << when << ", aim " << i;
        }
    };
    port.AddAim(-AimingState::kThreeWayAngle);
    port.AddAim(AimingState::kThreeWayAngle);
    PressAt(up_);
    expectSeenAsTheCannonAims("three aims");
    DragTo(Towards(120.0f, muzzle_));
    expectSeenAsTheCannonAims("three aims, dragged");
    Release();
    port.ClearAimingState();
    PressAt(Towards(60.0f, muzzle_));
    expectSeenAsTheCannonAims("one aim");
    Release();
}

TEST_F(GameCannonTest, ADeadPortLeavesTheCannonsEvents) {
    int shots = 0;
    {
        SessionCannonAdapter port(*cannon_);
        const engine::Subscription onShoot = port.Shoot().Subscribe([&](const CannonShot&) { ++shots; });
        port.Initialize(board_, [](const CannonShot&) { return true; });
    }
    PressAt(up_);
    Release();
    EXPECT_EQ(shots, 0);
    EXPECT_EQ(events_, "started shoot ");
}

// The level screen may destroy the cannon's object before the port goes: the port's handlers
// then leave with nothing to touch (they once removed themselves from the dead cannon's events).
TEST_F(GameCannonTest, APortThatOutlivesItsCannonGoesQuietly) {
    int shots = 0;
    auto port = std::make_unique<SessionCannonAdapter>(*cannon_);
    const engine::Subscription onShoot = port->Shoot().Subscribe([&](const CannonShot&) { ++shots; });
    port->Initialize(board_, [](const CannonShot&) { return true; });
    engine_.DestroyImmediate(cannon_->gameObject());
    cannon_ = nullptr;
    port.reset();
    EXPECT_EQ(shots, 0);
    EXPECT_FALSE(onShoot.Connected());
}

}  // namespace
}  // namespace board
