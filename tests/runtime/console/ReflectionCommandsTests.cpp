// The reflection command: finding the type and the method, calling it, and what it logs.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "runtime/console/ReflectionCommands.h"
#include "tests/runtime/console/ConsoleFakes.h"

namespace {

using namespace VantrelModules::RuntimeConsole;
using Level = VantrelModules::VantrelLogging::Level;
using console_test::LogLine;

// Calls methods by namespace, type and method name through the reflection command and checks what
// is logged, what is raised and which objects get created. The small types below each provide one
// situation, such as a result kind, an ambiguous name or a missing constructor, and the fixture
// registers them under made-up namespaces. Static counters show whether a constructor or method
// really ran, and a recording transport captures the log lines. The fixture resets the counters
// and attaches a new recorder for each test.
enum class Mood { Calm = 0, Angry = 1 };

struct Tool {
    static inline int made = 0, bumps = 0;
    Tool() { ++made; }
    virtual ~Tool() = default;
    int Bump() { return ++bumps; }
    static std::string Hello() { return "hi"; }
    static bool Ready() { return true; }
    static double Ratio() { return 0.1; }
    static Mood Temper() { return Mood::Angry; }
    static std::shared_ptr<Tool> None() { return nullptr; }
    static std::shared_ptr<Tool> Self() { return std::make_shared<Tool>(); }
    static std::optional<int> Maybe() { return std::nullopt; }
    static void Quiet() {}
    static int Add(int a) { return a + 1; }
    static int Dup() { return 1; }
    static int Fail() { throw std::out_of_range("the tool broke"); }
};
// Its methods as a subclass lists them: inherited instance methods come with its own.
struct PowerTool : Tool {};

// Its only constructor takes an argument, so no instance can be made for Touch; the counter shows
// whether the method ran anyway.
struct Locked {
    static inline int touched = 0;
    explicit Locked(int) {}
    void Touch() { ++touched; }
};
// Shares the short name Twin with the next type under another namespace; the different return
// values tell which one was called.
struct TwinA {
    static int Which() { return 1; }
};
struct TwinB {
    static int Which() { return 2; }
};
struct Loose {
    static int Run() { return 3; }
};
struct IGadget {
    virtual ~IGadget() = default;
    virtual int Use() = 0;
};

class ReflectionCommandsTest : public console_test::ConsoleRegistryTest {
protected:
    ReflectionCommandsTest() {
        core::reflection::Registry& r = scope.Get();
        r.UseAssembly("Bubbles");
        r.Enum<Mood>("Game.Tools.Mood").Value("Calm", Mood::Calm).Value("Angry", Mood::Angry);
        // Dup is registered twice, once as private, so that a search by name finds two methods.
        // This also means that private methods count as matches.
        r.Class<Tool>("Game.Tools.Tool")
            .Constructor<>()
            .Method("Bump", &Tool::Bump)
            .StaticMethod("Hello", &Tool::Hello)
            .StaticMethod("Ready", &Tool::Ready)
            .StaticMethod("Ratio", &Tool::Ratio)
            .StaticMethod("Temper", &Tool::Temper)
            .StaticMethod("None", &Tool::None)
            .StaticMethod("Self", &Tool::Self)
            .StaticMethod("Maybe", &Tool::Maybe)
            .StaticMethod("Quiet", &Tool::Quiet)
            .StaticMethod("Add", &Tool::Add)
            .StaticMethod("Dup", &Tool::Dup)
            .StaticMethod("Dup", &Tool::Dup, core::reflection::Visibility::Private)
            .StaticMethod("Fail", &Tool::Fail);
        // Bump is not registered here; it has to be found through the base.
        r.Class<PowerTool>("Game.Tools.PowerTool").Base<Tool>().Constructor<>();
        r.Class<Locked>("Game.Tools.Locked").Constructor<int>().Method("Touch", &Locked::Touch);
        r.Class<TwinA>("Game.A.Twin").StaticMethod("Which", &TwinA::Which);
        r.Class<TwinB>("Game.B.Twin").StaticMethod("Which", &TwinB::Which);
        r.Class<Loose>("Loose").StaticMethod("Run", &Loose::Run);
        r.Interface<IGadget>("Game.Tools.IGadget").Method("Use", &IGadget::Use);
        Tool::made = Tool::bumps = Locked::touched = 0;
        // The base fixture's destructor resets the log, so the recorder has to be attached again
        // for every test.
        log = RecordLog();
    }
    std::shared_ptr<console_test::RecordingTransport> log;
};

TEST_F(ReflectionCommandsTest, FailuresReachTheCallerWithTheirMessagesAndAreNotLogged) {
    // Messages are compared to the letter, so each text must equal what the command raises. "null"
    // as a namespace skips that filter, which is how Twin matches in both Game.A and Game.B. The
    // command can also find itself, and is refused because ExecuteMethod takes parameters.
    const struct {
        const char* nameSpace;
        const char* typeName;
        const char* methodName;
        const char* message;
    } cases[] = {
        {"Game.Tools", "Spanner", "Hello", "Found no matching types"},
        {"Game.Other", "Tool", "Hello", "Found no matching types"},
        {"Game.Tools", "IGadget", "Use", "Found no matching types"},  // interfaces are not candidates
        {"null", "Twin", "Which", "Found more than one matching type"},
        {"Game.Tools", "Tool", "Polish", "Found no matching method"},
        {"Game.Tools", "Tool", "Dup", "Found ore than one matching method"},
        {"Game.Tools", "Tool", "Add", "Method takes parameters, this is not supported"},
        {"null", "ReflectionCommands", "ExecuteMethod", "Method takes parameters, this is not supported"},
        {"Game.Tools", "Locked", "Touch", "Found no parameterless constructor for method's declaring type"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typeName) + "." + c.methodName);
        try {
            ReflectionCommands::ExecuteMethod(c.nameSpace, c.typeName, c.methodName);
            // ADD_FAILURE notes the problem and goes on with the next row, whereas FAIL would
            // leave the test.
            ADD_FAILURE() << "expected " << c.message;
        } catch (const ReflectionCommandError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // Touch must be refused before it is called, not after.
    EXPECT_EQ(Locked::touched, 0);
    EXPECT_TRUE(log->lines.empty());
}

TEST_F(ReflectionCommandsTest, ResultsAreLoggedInTheReflectionCategory) {
    // The text depends on the kind of result: a bool is written "True", an enum by its value's
    // name and an object by its registered full name. A void method, a null pointer and an empty
    // optional all count as no result, which is logged at Info instead of Debug.
    const struct {
        const char* typeName;
        const char* methodName;
        LogLine line;
    } cases[] = {
        {"Tool", "Hello", {Level::Debug, "Reflection", "Result: hi"}},
        {"Tool", "Ready", {Level::Debug, "Reflection", "Result: True"}},
        {"Tool", "Ratio", {Level::Debug, "Reflection", "Result: 0.1"}},
        {"Tool", "Temper", {Level::Debug, "Reflection", "Result: Angry"}},
        {"Tool", "Self", {Level::Debug, "Reflection", "Result: Game.Tools.Tool"}},
        {"Tool", "Quiet", {Level::Info, "Reflection", "No result"}},
        {"Tool", "None", {Level::Info, "Reflection", "No result"}},
        {"Tool", "Maybe", {Level::Info, "Reflection", "No result"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.methodName);
        // Without clearing, the second row would already find two lines.
        log->lines.clear();
        ReflectionCommands::ExecuteMethod("Game.Tools", c.typeName, c.methodName);
        ASSERT_EQ(log->lines.size(), 1u);
        EXPECT_EQ(log->lines.front(), c.line);
    }
}

TEST_F(ReflectionCommandsTest, AnInstanceMethodRunsOnANewInstanceOfItsDeclaringType) {
    ReflectionCommands::ExecuteMethod("Game.Tools", "Tool", "Bump");
    ReflectionCommands::ExecuteMethod("Game.Tools", "PowerTool", "Bump");
    EXPECT_EQ(Tool::made, 2);
    EXPECT_EQ(Tool::bumps, 2);
    // Each call gets a new object, but the bump counter is static, so the second call returns 2.
    EXPECT_EQ(log->lines.back(), (LogLine{Level::Debug, "Reflection", "Result: 2"}));
}

TEST_F(ReflectionCommandsTest, TheNamespaceNarrowsTheSearchAndNullSkipsIt) {
    // The namespace decides between the twins; the same call with "null" is an error.
    ReflectionCommands::ExecuteMethod("Game.B", "Twin", "Which");
    EXPECT_EQ(log->lines.back().message, "Result: 2");
    ReflectionCommands::ExecuteMethod("null", "Loose", "Run");
    EXPECT_EQ(log->lines.back().message, "Result: 3");
    ReflectionCommands::ExecuteMethod("", "Loose", "Run");  // a class without a namespace has the empty one
    EXPECT_EQ(log->lines.size(), 2u + 1u);
    // Loose has the empty namespace, so "Game" does not match it.
    EXPECT_THROW(ReflectionCommands::ExecuteMethod("Game", "Loose", "Run"), ReflectionCommandError);
}

TEST_F(ReflectionCommandsTest, AnErrorOfTheCalledMethodReachesTheCallerAsRaised) {
    // The exception keeps its own type and is not turned into a ReflectionCommandError.
    EXPECT_THROW(ReflectionCommands::ExecuteMethod("Game.Tools", "Tool", "Fail"), std::out_of_range);
    EXPECT_TRUE(log->lines.empty());
}

}  // namespace
