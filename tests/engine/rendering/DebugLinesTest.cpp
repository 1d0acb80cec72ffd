// Debug lines are recorded by the running engine, with the frame they were asked in.
#include "engine/rendering/DebugLines.h"

#include "engine/scene/Engine.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(DebugLines, TheRunningEngineRecordsEachLineWithItsFrame) {
    DebugDraw::DrawLine({0, 0, 0}, {1, 1, 1});  // no engine: nothing to record, nothing breaks
    Engine running;
    running.StepFrames(2);
    DebugDraw::DrawLine({0, 0, 0}, {1, 2, 3});
    running.Step();
    DebugDraw::DrawLine({1, 0, 0}, {0, 1, 0}, Color(1, 0, 0), 0.5f, false);

    const std::vector<DebugLine> lines = running.debugLines().lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].end, Vector3(1, 2, 3));
    EXPECT_EQ(lines[0].color, Color::white());
    EXPECT_EQ(lines[0].frame, 2);
    EXPECT_TRUE(lines[0].depthTest);
    EXPECT_EQ(lines[1].color, Color(1, 0, 0));
    EXPECT_EQ(lines[1].duration, 0.5f);
    EXPECT_FALSE(lines[1].depthTest);
    EXPECT_EQ(lines[1].frame, 3);
}

TEST(DebugLines, TheRecordKeepsTheLatestWithinItsCapacity) {
    Engine running;
    running.debugLines().SetCapacity(3);
    for (int i = 0; i < 5; ++i) DebugDraw::DrawLine({0, 0, 0}, {static_cast<float>(i), 0, 0});
    const std::vector<DebugLine> lines = running.debugLines().lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines.front().end.x, 2.0f);
    EXPECT_EQ(lines.back().end.x, 4.0f);
}

}  // namespace
}  // namespace engine
