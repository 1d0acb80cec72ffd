// The touch console stand-in: finding a command regardless of case, converting its arguments, and the
// warnings of a line that cannot run.
#include "platform/TouchConsole.h"

#include "engine/scene/Engine.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace platform {
namespace {

// What the last run of "SetItem" received.
struct Received {
    std::string item;
    // No test sends -1, so it tells a command that never ran from one that received 0.
    int amount = -1;
    int runs = 0;
};

// Registers two commands: SetItem, which takes a text and a whole number, and Crash, which takes
// nothing and throws. GoogleTest builds a new fixture for each test, so warnings, lines and the
// run count start empty each time.
class TouchConsoleTest : public ::testing::Test {
protected:
    TouchConsoleTest() {
        dispatcher.Register({"SetItem",
                             "Set inventory item to value",
                             {{ConsoleArgumentKind::Text, [] { return std::vector<std::string>{"Coin", "Life"}; }},
                              {ConsoleArgumentKind::WholeNumber, {}}},
                             [this](const std::vector<ConsoleArgument>& arguments) {
                                 // std::get throws when the variant holds another type, so this
                                 // action relies on the dispatcher to check the count and convert
                                 // each argument beforehand.
                                 received.item = std::get<std::string>(arguments[0]);
                                 received.amount = std::get<int>(arguments[1]);
                                 ++received.runs;
                             }});
        dispatcher.Register({"Crash", std::nullopt, {}, [](const std::vector<ConsoleArgument>&) {
                                 throw std::runtime_error("crash on purpose");
                             }});
    }
    // Declared before the dispatcher, so it exists first and goes last. The two are never handed
    // to each other here, yet the tests find the dispatcher's warnings in this engine's console.
    engine::Engine engine;
    TouchConsoleDispatcher dispatcher;
    Received received;
};

TEST_F(TouchConsoleTest, ALineRunsItsCommandWithConvertedArguments) {
    EXPECT_TRUE(dispatcher.Execute("SetItem Life 4"));
    EXPECT_EQ(received.item, "Life");
    EXPECT_EQ(received.amount, 4);
    // Leading, trailing and repeated blanks and a tab all separate words without adding empty
    // arguments.
    EXPECT_TRUE(dispatcher.Execute("  setitem\tCoin   0 "));
    EXPECT_EQ(received.item, "Coin");
    EXPECT_EQ(received.amount, 0);
    EXPECT_TRUE(dispatcher.Execute("SETITEM Coin -25"));
    EXPECT_EQ(received.amount, -25);
    EXPECT_EQ(received.runs, 3);
    EXPECT_TRUE(dispatcher.warnings().empty());
    EXPECT_EQ(dispatcher.lines().size(), 3u);
}

TEST_F(TouchConsoleTest, ALineThatCannotRunWarnsAndRunsNothing) {
    // The cases go from an unknown name through too many and too few arguments to failed
    // conversions. 2147483648 is one more than the largest 32-bit int, so it must be refused, not
    // wrapped to a negative amount.
    const struct {
        const char* line;
        const char* warning;
    } cases[] = {
        {"Give Coin 100", "The command Give could not be found."},
        {"SetItem Coin 1 2", "The command SetItem expects at most 2 arguments"},
        {"Crash now", "The command Crash expects at most 0 arguments"},
        {"SetItem Coin", "The command SetItem expects 2 arguments"},
        {"SetItem Coin ten", "The argument ten of the command SetItem is not a whole number"},
        {"SetItem Coin 1.5", "The argument 1.5 of the command SetItem is not a whole number"},
        {"SetItem Coin 2147483648", "The argument 2147483648 of the command SetItem is not a whole number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Warnings pile up over the cases, so each line is checked for adding exactly one.
        const std::size_t before = dispatcher.warnings().size();
        EXPECT_FALSE(dispatcher.Execute(c.line));
        ASSERT_EQ(dispatcher.warnings().size(), before + 1);
        EXPECT_EQ(dispatcher.warnings().back(), c.warning);
        EXPECT_TRUE(engine.console().Contains(c.warning));
    }
    EXPECT_EQ(received.runs, 0);
    // With seven cases the console must hold seven warnings, which also shows that none was logged
    // twice.
    EXPECT_EQ(engine.console().count(engine::LogType::Warning), std::size(cases));
}

TEST_F(TouchConsoleTest, ABlankLineDoesNothingAndAFailingCommandIsLogged) {
    EXPECT_FALSE(dispatcher.Execute("   "));
    EXPECT_TRUE(dispatcher.warnings().empty());
    // The command's exception must not leave Execute: it becomes a false result and an Exception
    // entry in the console, not a warning.
    EXPECT_FALSE(dispatcher.Execute("crash"));
    EXPECT_EQ(engine.console().count(engine::LogType::Exception), 1u);
    EXPECT_TRUE(engine.console().Contains("crash on purpose"));
}

TEST_F(TouchConsoleTest, SuggestionsAndHelpComeFromTheCommand) {
    EXPECT_EQ(dispatcher.Suggestions("setItem", 0), (std::vector<std::string>{"Coin", "Life"}));
    // Argument 1 has no source of suggestions, index 2 is past the last argument and "Nope" is
    // unknown; each gives an empty list, not an error.
    EXPECT_TRUE(dispatcher.Suggestions("SetItem", 1).empty());
    EXPECT_TRUE(dispatcher.Suggestions("SetItem", 2).empty());
    EXPECT_TRUE(dispatcher.Suggestions("Nope", 0).empty());
    EXPECT_EQ(dispatcher.Find("CRASH")->description, std::nullopt);
    EXPECT_EQ(dispatcher.Find("setitem")->description, "Set inventory item to value");
}

TEST_F(TouchConsoleTest, ANameIsOneWordAndTakenOnceRegardlessOfCase) {
    // A valid action, so that the first three registrations can only fail because of their names.
    // The fourth has a good name and an empty action.
    auto nothing = [](const std::vector<ConsoleArgument>&) {};
    EXPECT_THROW(dispatcher.Register({"setITEM", std::nullopt, {}, nothing}), std::invalid_argument);
    EXPECT_THROW(dispatcher.Register({"Set Item", std::nullopt, {}, nothing}), std::invalid_argument);
    EXPECT_THROW(dispatcher.Register({"", std::nullopt, {}, nothing}), std::invalid_argument);
    EXPECT_THROW(dispatcher.Register({"Idle", std::nullopt, {}, {}}), std::invalid_argument);
    // Still the two from the fixture: a refused registration leaves nothing behind.
    EXPECT_EQ(dispatcher.commands().size(), 2u);
}

}  // namespace
}  // namespace platform
