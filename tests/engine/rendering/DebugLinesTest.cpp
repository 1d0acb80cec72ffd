// Debug lines are recorded by the running engine, with the frame they were asked in; and the
// console's record keeps the counts of each kind that a frame loop reads every frame.
#include "engine/rendering/DebugLines.h"

#include "engine/console/Debug.h"

#include "engine/scene/Engine.h"

#include <gtest/gtest.h>

#include <thread>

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

std::size_t CountedByHand(const Console& console, LogType type) {
    std::size_t n = 0;
    for (const auto& e : console.entries()) n += e.type == type;
    return n;
}

TEST(Console, CountsOfEachKindFollowTheEntriesKeptThroughTrimmingAndClearing) {
    Console console;
    console.SetCapacity(4);
    const LogType written[] = {LogType::Exception, LogType::Error, LogType::Log, LogType::Exception, LogType::Warning, LogType::Log};
    for (LogType type : written) console.Write(type, "line", "");
    // The first two went out with the capacity.
    for (LogType type : {LogType::Error, LogType::Assert, LogType::Warning, LogType::Log, LogType::Exception})
        EXPECT_EQ(console.count(type), CountedByHand(console, type)) << LogTypeName(type);
    EXPECT_EQ(console.count(LogType::Exception), 1u);
    EXPECT_EQ(console.count(LogType::Error), 0u);

    console.SetCapacity(1);
    EXPECT_EQ(console.count(LogType::Log), 1u);
    EXPECT_EQ(console.count(LogType::Exception), 0u);

    console.Clear();
    EXPECT_EQ(console.count(LogType::Log), 0u);
    console.Write(LogType::Error, "again", "");
    EXPECT_EQ(console.count(LogType::Error), 1u);
    // A value outside the kinds counts none and breaks nothing.
    console.Write(static_cast<LogType>(9), "odd", "");
    EXPECT_EQ(console.count(static_cast<LogType>(9)), 0u);
    EXPECT_EQ(console.count(LogType::Error), 0u);  // trimmed by the odd one, capacity 1
}

TEST(Console, AWriteFromAnotherThreadIsCountedAtOnce) {
    Console console;
    std::thread([&console] { console.Write(LogType::Exception, "from a worker", ""); }).join();
    EXPECT_EQ(console.count(LogType::Exception), 1u);
}

}  // namespace
}  // namespace engine
