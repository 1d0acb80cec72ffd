// Logging: silence without transports, thresholds, categories, facades and the console transport.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "core/logging/Category.h"
#include "core/logging/ConsoleLogTransport.h"
#include "core/logging/GameLog.h"
#include "core/logging/Log.h"

namespace {

using VantrelModules::VantrelLogging::ConsoleLogTransport;
using VantrelModules::VantrelLogging::ConsoleLogType;
using VantrelModules::VantrelLogging::ITransport;
using VantrelModules::VantrelLogging::Level;
using VantrelModules::VantrelLogging::Log;
using VantrelModules::VantrelLogging::LogContext;
using VantrelModules::VantrelLogging::NamedLogCategory;
using GameLog = VantrelModules::VantrelLogger::Log;
using VantrelModules::VantrelLogger::Category;

// Drives two static logging facades against a transport that stores what it receives, then
// compares the stored lines with the expected ones. Both facades act on the same static state, so
// the fixture resets it around each test, and a test attaches its transport before it logs.
// Messages are passed as callables, which lets a test see whether a message was built at all. The
// console transport is checked through the text it writes to a stream, and the category type
// through equality and hashing.
struct Line {
    Level level;
    std::string category, message;
    bool operator==(const Line&) const = default;
};

struct RecordingTransport : ITransport {
    std::vector<Line> lines;
    void Log(Level level, std::string_view category, std::string_view message, LogContext) override {
        // Both views are copied into owned strings because the lines are read after the logging
        // call has returned, when the viewed text may be gone.
        lines.push_back({level, std::string(category), std::string(message)});
    }
};

const NamedLogCategory configuration("Configuration");

class LoggingTest : public ::testing::Test {
protected:
    void SetUp() override { Log::Reset(); }
    void TearDown() override { Log::Reset(); }
    // Returned as a shared pointer so that a test can read the recorded lines and later hand the
    // same pointer to RemoveTransport.
    std::shared_ptr<RecordingTransport> Attach() {
        auto transport = std::make_shared<RecordingTransport>();
        Log::AddTransport(transport);
        return transport;
    }
    // Each level logs its own letter, so the joined messages name the levels that passed: a
    // Warning threshold leaves "wef".
    static void LogAtEveryLevel(std::string_view category) {
        GameLog::Trace(category, [] { return "t"; });
        GameLog::Debug(category, [] { return "d"; });
        GameLog::Info(category, [] { return "i"; });
        GameLog::Warning(category, [] { return "w"; });
        GameLog::Error(category, [] { return "e"; });
        GameLog::Fatal(category, [] { return "f"; });
    }
};

TEST_F(LoggingTest, WithoutTransportTheMessageIsNeverBuilt) {
    bool built = false;
    auto builder = [&] {
        built = true;
        return std::string("text");
    };
    // The Info call further down passes with no threshold set in between, so the missing transport
    // alone explains the silence here.
    Log::Fatal(configuration, builder);
    GameLog::Error("Configuration", builder);
    EXPECT_FALSE(built);

    auto transport = Attach();
    Log::Info(configuration, builder);
    EXPECT_TRUE(built);
    EXPECT_EQ(transport->lines, (std::vector<Line>{{Level::Info, "Configuration", "text"}}));
}

TEST_F(LoggingTest, ThresholdDecidesWhichLevelsPass) {
    struct Case {
        Level threshold;
        std::string passed;
    };
    const Case cases[] = {{Level::Trace, "tdiwef"}, {Level::Warning, "wef"}, {Level::Fatal, "f"}, {Level::Off, ""}};
    for (const Case& c : cases) {
        // Without this reset the transport and threshold of the previous case would still be in
        // force when the next one starts.
        Log::Reset();
        auto transport = Attach();
        Log::SetLogLevel(c.threshold);
        LogAtEveryLevel("X");
        std::string passed;
        for (const Line& line : transport->lines) passed += line.message;
        EXPECT_EQ(passed, c.passed) << "threshold " << static_cast<int>(c.threshold);
    }
}

TEST_F(LoggingTest, DisabledCategoriesAreDroppedAtEveryLevel) {
    auto transport = Attach();
    Log::DisableCategory("Quiet");
    LogAtEveryLevel("Quiet");
    EXPECT_TRUE(transport->lines.empty());
    Log::EnableCategory("Quiet");
    GameLog::Info("Quiet", [] { return "back"; });
    // One line, not seven: the six messages dropped while the category was disabled are not
    // replayed once it is enabled.
    EXPECT_EQ(transport->lines.size(), 1u);

    Log::DisableCategory("A");
    Log::SetDisabledCategories({"B"}); // replaces, so A passes again
    GameLog::Info("A", [] { return "a"; });
    GameLog::Info("B", [] { return "b"; });
    EXPECT_EQ(transport->lines.back().message, "a");
    // The count goes from 1 to 2, since "a" is recorded and "b" is dropped.
    EXPECT_EQ(transport->lines.size(), 2u);
}

TEST_F(LoggingTest, TransportsAreASetSharedByBothFacades) {
    auto transport = Attach();
    // Adding the same pointer again changes nothing; a second entry would record the message below
    // twice.
    Log::AddTransport(transport);
    GameLog::Info("X", [] { return "once"; });
    EXPECT_EQ(transport->lines.size(), 1u);
    EXPECT_TRUE(GameLog::TransportOfTypeExists<RecordingTransport>());
    EXPECT_FALSE(Log::TransportOfTypeExists<ConsoleLogTransport>());

    GameLog::SetLogLevel(Level::Error);
    // Set through one facade and read through the other, so a threshold kept per facade would fail
    // here.
    EXPECT_EQ(Log::LogLevel(), Level::Error);

    Log::RemoveTransport(transport);
    bool built = false;
    GameLog::Fatal("X", [&] { built = true; return ""; });
    EXPECT_FALSE(built);
}

TEST_F(LoggingTest, ConsoleTransportMapsLevelsToConsoleKinds) {
    const std::tuple<Level, ConsoleLogType> cases[] = {
        {Level::Trace, ConsoleLogType::Log},     {Level::Debug, ConsoleLogType::Log},   {Level::Info, ConsoleLogType::Log},
        {Level::Warning, ConsoleLogType::Warning}, {Level::Error, ConsoleLogType::Error}, {Level::Fatal, ConsoleLogType::Error},
    };
    for (auto [level, kind] : cases) EXPECT_EQ(ConsoleLogTransport::LogTypeFromLevel(level), kind);

    std::ostringstream out;
    Log::AddTransport(std::make_shared<ConsoleLogTransport>(std::make_shared<VantrelModules::VantrelLogging::StreamConsoleLogger>(out)));
    GameLog::Info("Foundation", [] { return "booted"; });
    GameLog::Fatal("Foundation", [] { return "broken"; });
    // Info has no prefix, while Fatal gets "Error: " because it shares the error kind with Error.
    EXPECT_EQ(out.str(), "Foundation: booted\nError: Foundation: broken\n");
}

TEST(LogCategory, EqualityHashAndEmpty) {
    EXPECT_EQ(Category(std::string("Ads")), Category::Ads);
    EXPECT_EQ(Category("Ads").Hash(), Category::Ads.Hash());
    EXPECT_EQ(Category::Empty, Category());
    // A null pointer gives the empty category, whereas "" makes a category that compares unequal
    // to it.
    EXPECT_EQ(Category(static_cast<const char*>(nullptr)), Category::Empty);
    EXPECT_EQ(Category::Empty.Hash(), 0u);
    EXPECT_NE(Category(""), Category::Empty);
    EXPECT_EQ(Category(Category::SeasonPass).ToString(), "SeasonPass");
    std::unordered_set<Category> set{Category::Ads, Category("Ads")};
    // Two separately built categories collapse into one element only if hash and equality agree on
    // the text.
    EXPECT_EQ(set.size(), 1u);
}

} // namespace
