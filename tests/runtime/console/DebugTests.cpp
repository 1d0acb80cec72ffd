// The game's debug facade: lines to the engine's drawing, logs kept and passed to the engine's log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Engine.h"
#include "runtime/console/Debug.h"

namespace {

using VantrelModules::RuntimeConsole::Debug;

// Drives the static debug facade against a live engine and reads the effects back from the
// engine's line list and console. The facade's state is static, so the fixture resets it before
// and after each test.
class DebugFacadeTest : public ::testing::Test {
protected:
    DebugFacadeTest() { Debug::Reset(); }
    ~DebugFacadeTest() override { Debug::Reset(); }
    engine::Engine engine;
};

TEST_F(DebugFacadeTest, LinesGoToTheEnginesLineDrawing) {
    Debug::DrawLine({0, 0, 0}, {1, 0, 0});
    Debug::DrawLine({0, 0, 0}, {0, 1, 0}, engine::Color(0, 1, 0));
    const auto lines = engine.debugLines().lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].end, engine::Vector3(1, 0, 0));
    // The first call passes no colour, so white is the default.
    EXPECT_EQ(lines[0].color, engine::Color::white());
    EXPECT_EQ(lines[1].color, engine::Color(0, 1, 0));
}

TEST_F(DebugFacadeTest, TheLast25MessagesAreKeptOldestFirstAndEveryOneIsLogged) {
    for (int i = 0; i < 30; ++i) {
        const std::string message = "message " + std::to_string(i);
        if (i % 3 == 0) Debug::Log(message);
        else if (i % 3 == 1) Debug::LogWarning(message);
        else Debug::LogError(message);
    }
    const auto table = Debug::DebugTable();
    ASSERT_EQ(table.count("logs"), 1u);
    const std::vector<std::string>& kept = table.at("logs");
    ASSERT_EQ(kept.size(), 25u);
    // Of messages 0 to 29 only the last 25 stay, and 30 - 25 = 5 is the oldest.
    EXPECT_EQ(kept.front(), "message 5");
    EXPECT_EQ(kept.back(), "message 29");

    const auto entries = engine.console().entries();
    // The limit applies to the kept list alone; the engine's log gets all 30.
    ASSERT_EQ(entries.size(), 30u);
    EXPECT_EQ(entries[0].text, "message 0");
    EXPECT_EQ(entries[0].type, engine::LogType::Log);
    EXPECT_EQ(entries[1].type, engine::LogType::Warning);
    EXPECT_EQ(entries[2].type, engine::LogType::Error);

    Debug::Reset();
    // Reset empties the list but keeps its key, since at() would throw without it.
    EXPECT_TRUE(Debug::DebugTable().at("logs").empty());
}

}  // namespace
