// The thrown piece's custom movement on simulated time: in the paw, then onto the trajectory,
// with its depth sorter off meanwhile and on again however the movement ends.
#include "game/presentation/level/cannon/ThrownPieceMovement.h"

#include "game/board/grid/ZSorter.h"

#include "core/fibers/Fiber.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

namespace cannonview {
namespace {

using engine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;

class ThrownPieceTest : public ::testing::Test {
protected:
    ThrownPieceTest() {
        board_ = engine::GameObject::Create("Board")->transform();
        engine::GameObject* piece = engine::GameObject::Create("piece");
        piece->transform()->SetParent(board_);
        piece->transform()->SetLocalPosition(Vector3(0.0f, 0.0f, -2.0f));
        sorter_ = piece->AddComponent<board::ZSorter>();
        piece_ = piece->transform();
        paw_ = engine::GameObject::Create("paw")->transform();
        paw_->SetPosition(Vector3(10.0f, -100.0f, 5.0f));
    }
    // Steps the movement a frame at a time until it ends; returns the frames it took.
    int RunToEnd(Fibers::Fiber& fiber) {
        int frames = 0;
        while (!fiber.IsTerminated() && frames < 1000) {
            engine_.Step(kFrame);
            fiber.Step();
            ++frames;
        }
        return frames;
    }

    engine::Engine engine_;
    engine::Transform* board_ = nullptr;
    engine::Transform* piece_ = nullptr;
    engine::Transform* paw_ = nullptr;
    board::ZSorter* sorter_ = nullptr;
};

TEST_F(ThrownPieceTest, RestsInThePawThenLandsOnTheTrajectoryStartAtTheBoardDepth) {
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    // 0.4 / 1.6 = 0.25 s in the paw, then 300 / 3000 * 1.65 = 0.165 s of flight.
    fiber.Start(ThrownPieceMovement(*piece_, sorter_, *paw_, Vector3(10.0f, 0.0f, 0.0f), Vector3(10.0f, 300.0f, 0.0f),
                                    ThrowSettings{1.6f, 3000.0f, false, {}}));
    fiber.Step();
    EXPECT_FALSE(sorter_->enabled());
    EXPECT_EQ(piece_->position(), paw_->position());
    paw_->SetPosition(Vector3(12.0f, -90.0f, 5.0f));  // the paw moves with the throw; the piece follows
    for (int i = 0; i < 5; ++i) {
        engine_.Step(kFrame);
        fiber.Step();
    }
    EXPECT_EQ(piece_->position(), paw_->position());
    const int frames = RunToEnd(fiber);
    EXPECT_NEAR((5 + frames) * kFrame, 0.25f + 0.165f, 3 * kFrame);
    EXPECT_EQ(piece_->localPosition(), Vector3(10.0f, 300.0f, -2.0f));
    EXPECT_TRUE(sorter_->enabled());
}

TEST_F(ThrownPieceTest, ABouncingShotFliesShorterAndATerminatedThrowGivesTheSorterBack) {
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(ThrownPieceMovement(*piece_, sorter_, *paw_, Vector3(10.0f, 0.0f, 0.0f), Vector3(10.0f, 300.0f, 0.0f),
                                    ThrowSettings{1.0f, 3000.0f, true, {}}));
    fiber.Step();
    // Half-way through its 0.4 s in the paw.
    for (int i = 0; i < 12; ++i) {
        engine_.Step(kFrame);
        fiber.Step();
    }
    EXPECT_EQ(piece_->position(), paw_->position());
    EXPECT_FALSE(sorter_->enabled());
    fiber.Terminate();
    EXPECT_TRUE(sorter_->enabled());

    Fibers::Fiber second(Fibers::FiberBucket::Manual);
    second.Start(ThrownPieceMovement(*piece_, sorter_, *paw_, Vector3(10.0f, 0.0f, 0.0f), Vector3(10.0f, 300.0f, 0.0f),
                                     ThrowSettings{1.0f, 3000.0f, true, {}}));
    second.Step();
    const int frames = RunToEnd(second);
    EXPECT_NEAR(frames * kFrame, 0.4f + 0.1f * 1.54f, 3 * kFrame);
}

}  // namespace
}  // namespace cannonview
