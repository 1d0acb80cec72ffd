// Type enumerators: code-unit white list, namespace black list, re-reading and refusal to reset.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/di/types/TypeEnumerators.h"
#include "core/reflection/Registry.h"

namespace {

using namespace VantrelModules::DI;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// These types are empty because the enumerators judge them by registered full name and assembly
// alone. The fixture registers them in a fixed order, and the expected lists follow that order.
struct InGame {};
struct InGameTests {};
struct InGameTestHelpers {};
struct InPackage {};
struct Global {};
struct InPlatform {};
struct InDemo {};

// An enumerator whose two lists a test can set, and which counts how often the white list is asked
// for.
class Lists : public ConfigurableTypeEnumeratorBase {
public:
    std::vector<std::vector<std::string>> whiteLists;
    std::vector<std::string> blackList;
    int reads = 0;
    // The first read returns entry 0, the next entry 1, and reads past the end repeat the last
    // entry. whiteLists must hold at least one entry, since size() - 1 wraps around when it is
    // empty.
    std::vector<std::string> GetAssemblyNameWhiteList() override { return whiteLists[std::min<std::size_t>(reads++, whiteLists.size() - 1)]; }
    std::vector<std::string> GetNamespaceBlackList() override { return blackList; }
};

// ToVector runs a complete enumeration, so each call reads the lists once more.
std::vector<std::string> Names(ITypeEnumerable& types) {
    std::vector<std::string> names;
    for (TypeRef type : types.ToVector()) names.push_back(type->fullName);
    return names;
}

class TypeEnumeratorTest : public ::testing::Test {
protected:
    TypeEnumeratorTest() {
        auto& r = registry.Get();
        // Applies to the classes registered after it, up to the next UseAssembly.
        r.UseAssembly("Bubbles");
        r.Class<InGame>("Game.Board.InGame");
        r.Class<InGameTests>("Game.UnitTests.InGameTests");
        r.Class<InGameTestHelpers>("GameUnitTest.InGameTestHelpers");
        // A full name without a dot has an empty namespace, which the black list does not reject.
        r.Class<Global>("Global");
        r.UseAssembly("com.vantrel.foundation");
        r.Class<InPackage>("VantrelModules.Foundation.InPackage");
        r.UseAssembly("Engine.Core");
        r.Class<InPlatform>("Engine.InPlatform");
        r.UseAssembly("TheBubblesDemo");
        r.Class<InDemo>("Demo.InDemo");
    }
    core::reflection::ScopedRegistry registry;
};

TEST_F(TypeEnumeratorTest, DefaultKeepsTheGameAndPackagesWithoutUnitTestNamespaces) {
    DefaultVantrelTypeEnumerator types;
    // "Bubbles" inside "TheBubblesDemo" passes: the white list is a plain substring test.
    EXPECT_THAT(Names(types), ElementsAre("Game.Board.InGame", "GameUnitTest.InGameTestHelpers", "Global",
                                          "VantrelModules.Foundation.InPackage", "Demo.InDemo"));
}

TEST_F(TypeEnumeratorTest, ListEdgeCases) {
    struct Case {
        const char* what;
        std::vector<std::string> whiteList;
        std::vector<std::string> blackList;
        std::vector<std::string> expected;
    };
    // In the "ubbl" row, both Bubbles and TheBubblesDemo contain the text, so five types enter.
    // "Demo" then removes Demo.InDemo and "Board" removes Game.Board.InGame, leaving three. In the
    // last row "bubbles" matches no assembly and "engine" does not block the namespace Engine, as
    // letter case counts in both lists.
    const std::vector<Case> cases = {
        {"empty white list yields nothing", {}, {".UnitTest"}, {}},
        {"empty black list keeps every type", {"Bubbles"},
         {},
         {"Game.Board.InGame", "Game.UnitTests.InGameTests", "GameUnitTest.InGameTestHelpers", "Global", "Demo.InDemo"}},
        {"middle of a unit name", {"ubbl"}, {"Demo", "Board"}, {"Game.UnitTests.InGameTests", "GameUnitTest.InGameTestHelpers", "Global"}},
        {"global namespace always passes", {"Bubbles"}, {"Game", "Demo"}, {"Global"}},
        {"case-sensitive", {"bubbles", "Engine"}, {"engine"}, {"Engine.InPlatform"}},
    };
    for (const auto& c : cases) {
        Lists types;
        // Wraps the row's list in an outer list of one, so an empty white list still leaves an
        // entry to read.
        types.whiteLists = {c.whiteList};
        types.blackList = c.blackList;
        EXPECT_EQ(Names(types), c.expected) << c.what;
    }
}

TEST_F(TypeEnumeratorTest, ListsAreReadAtTheStartOfEveryEnumeration) {
    Lists types;
    types.whiteLists = {{"Engine"}, {"foundation"}};
    TypeEnumerator walk = types.GetEnumerator();
    EXPECT_EQ(types.reads, 0); // lazily: nothing is read before the first step
    ASSERT_TRUE(walk.MoveNext());
    EXPECT_EQ(walk.Current()->name, "InPlatform");
    EXPECT_FALSE(walk.MoveNext());
    // A second enumeration, so it reads entry 1, "foundation", and no longer sees the Engine
    // assembly.
    EXPECT_THAT(Names(types), ElementsAre("VantrelModules.Foundation.InPackage"));
    EXPECT_EQ(types.reads, 2);
}

TEST_F(TypeEnumeratorTest, ResettingIsRefused) {
    DefaultVantrelTypeEnumerator types;
    TypeEnumerator walk = types.GetEnumerator();
    walk.MoveNext();
    EXPECT_THROW(walk.Reset(), std::logic_error);
}

TEST_F(TypeEnumeratorTest, TestHelpersWithoutTheLeadingDotPass) {
    DefaultVantrelTypeEnumerator types;
    // One step is enough to have the lists read, and the checks below ask the enumerator directly
    // afterwards.
    types.GetEnumerator().MoveNext();
    EXPECT_TRUE(types.IsTypeNamespaceIsOk("GameUnitTest"));
    EXPECT_FALSE(types.IsTypeNamespaceIsOk("Game.UnitTests"));
    EXPECT_TRUE(types.IsTypeNamespaceIsOk(""));
    EXPECT_THAT(Lists{}.GetAssemblies(), IsEmpty());
}

} // namespace
