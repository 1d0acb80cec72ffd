// Tests of the helpers that read the type registry: deep equality, named constants and single instances.
#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "runtime/util/collections/CollectionExtensions.h"
#include "runtime/util/tools/CompareUtils.h"
#include "runtime/util/tools/Singletons.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using core::reflection::Registry;
using core::reflection::ScopedRegistry;
using core::reflection::Value;
using runtime::util::CollectionExtensions;
using runtime::util::CompareUtils;

namespace {

// Checks the helpers that work from registered type descriptions: structural comparison, lists of
// constants and static values, and single-instance bookkeeping. The small types here exist to be
// registered, which the fixture's constructor does in a registry of its own; the tests then pass
// values or types to the helpers, which find fields and constants through that registry. The
// instance slot is static and outlives a test, so the fixture clears it at the end.
struct Point {
    int x = 0;
    std::string label;
    std::vector<int> steps;
};

// The shared pointer to its own type lets the tests build cycles.
struct Node {
    std::string name;
    std::shared_ptr<Node> next;
};

struct Base {
    float weight = 0;
};
struct Derived : Base {
    int count = 0;
};

struct ItemNames {};
struct MoreItemNames : ItemNames {};

// The static members have the enclosing type, which is incomplete inside its own body, so they are
// only declared here and defined below.
struct Placement {
    std::string id;
    static const Placement Main;
    static const Placement Shop;
};
const Placement Placement::Main{"main"};
const Placement Placement::Shop{"shop"};

class LevelDatabaseCollection : public runtime::util::SingleInstance<LevelDatabaseCollection> {
public:
    // Gives the tests a public way to read the slot that the base keeps.
    static LevelDatabaseCollection* Get() { return instance(); }
};

// Derives from the common base directly and so has no slot of its own type.
class AgeInfoManager : public runtime::util::SingleInstanceBase {};

class ReflectionHelpersTest : public ::testing::Test {
protected:
    // The scoped_ member is built before this body runs, so Registry::Current() is the test's own
    // registry and not a shared one.
    ReflectionHelpersTest() {
        Registry& registry = Registry::Current();
        registry.Class<Point>("Tests.Point").Field("x", &Point::x).Field("label", &Point::label).Field("steps", &Point::steps);
        registry.Class<Node>("Tests.Node").Field("name", &Node::name).Field("next", &Node::next);
        registry.Class<Base>("Tests.Base").Field("weight", &Base::weight);
        registry.Class<Derived>("Tests.Derived").Base<Base>().Field("count", &Derived::count);
        registry.Class<ItemNames>("Tests.ItemNames").Constant("Coins", std::string("coins")).Constant("Empty", std::string()).Constant("Lives", std::string("lives"));
        registry.Class<MoreItemNames>("Tests.MoreItemNames").Base<ItemNames>().Constant("Stars", std::string("stars"));
        // Mixes static fields with an integer constant, so the tests can show that the two listing
        // helpers pick different members.
        registry.Class<Placement>("Tests.Placement")
            .StaticField("Main", &Placement::Main)
            .StaticField("Shop", &Placement::Shop)
            .Constant("Version", 3);
        // The template base is registered first because the next registration names it as its
        // base.
        runtime::util::SingleInstance<LevelDatabaseCollection>::Register(registry, "Tests.SingleInstance<LevelDatabaseCollection>");
        registry.Class<LevelDatabaseCollection>("Tests.LevelDatabaseCollection").Base<runtime::util::SingleInstance<LevelDatabaseCollection>>();
    }
    ~ReflectionHelpersTest() override { runtime::util::SingleInstance<LevelDatabaseCollection>::ResetInstance(); }

    ScopedRegistry scoped_;
};

}  // namespace

TEST_F(ReflectionHelpersTest, AreObjectsEqualComparesStructure) {
    // Both sides are wrapped in Value, so the comparison sees run-time types and not the static
    // ones.
    const auto equal = [](auto a, auto b) { return CompareUtils::AreObjectsEqual(Value::From(a), Value::From(b)); };
    EXPECT_TRUE(equal(3, 3));
    EXPECT_FALSE(equal(3, 4));
    EXPECT_FALSE(equal(3, 3L));  // different run-time types
    // Text is compared without regard to case, also inside fields, as the Point labels "A" and "a"
    // show below.
    EXPECT_TRUE(equal(std::string("Hello"), std::string("hELLO")));
    EXPECT_FALSE(equal(std::string("Hello"), std::string("Hell")));
    EXPECT_TRUE(equal(Point{1, "A", {1, 2}}, Point{1, "a", {1, 2}}));
    EXPECT_FALSE(equal(Point{1, "A", {1, 2}}, Point{2, "A", {1, 2}}));
    EXPECT_FALSE(equal(Point{1, "A", {1, 2}}, Point{1, "A", {1, 3}}));
    // Lists compare over the shared part only, whichever side is shorter.
    EXPECT_TRUE(equal(std::vector<int>{1, 2}, std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(equal(std::vector<int>{1, 2, 3}, std::vector<int>{1, 2}));
    // The second elements, 2 and 5, lie in the shared part, so the extra third one does not
    // matter.
    EXPECT_FALSE(equal(std::vector<int>{1, 2}, std::vector<int>{1, 5, 3}));
    EXPECT_TRUE(equal(Derived{{0.5f}, 2}, Derived{{0.5f}, 2}));
    // The count is equal and only the inherited weight differs, so the fields of the base must be
    // compared too.
    EXPECT_FALSE(equal(Derived{{0.5f}, 2}, Derived{{0.25f}, 2}));
    // Two empty values, like two null pointers, do not count as equal, so callers cannot use the
    // result as a test for both being absent.
    EXPECT_FALSE(CompareUtils::AreObjectsEqual(Value(), Value()));
    EXPECT_FALSE(CompareUtils::AreObjectsEqual(Value::From(std::shared_ptr<Node>()), Value::From(std::shared_ptr<Node>())));
}

TEST_F(ReflectionHelpersTest, AreObjectsEqualEndsOnCycles) {
    // Builds two rings of two nodes, a-b and c-d, whose names differ only in case. A comparison
    // that followed next without remembering visited pairs would never end.
    auto a = std::make_shared<Node>(Node{"a", nullptr});
    auto b = std::make_shared<Node>(Node{"b", a});
    a->next = b;
    auto c = std::make_shared<Node>(Node{"A", nullptr});
    auto d = std::make_shared<Node>(Node{"B", c});
    c->next = d;
    EXPECT_TRUE(CompareUtils::AreObjectsEqual(Value::From(a), Value::From(c)));
    // The difference sits one step into the ring, so stopping at the first node would miss it.
    d->name = "x";
    EXPECT_FALSE(CompareUtils::AreObjectsEqual(Value::From(a), Value::From(c)));
    // Now a points at itself, the shortest possible cycle.
    a->next = a;
    EXPECT_TRUE(CompareUtils::AreObjectsEqual(Value::From(a), Value::From(a)));
    for (const auto& node : {a, b, c, d}) node->next.reset();  // break the cycles so the nodes are freed
}

TEST_F(ReflectionHelpersTest, NamedConstantsAndStaticReadOnlyValues) {
    std::vector<std::string> names;
    std::vector<std::string> values;
    // The type's own constants come before the inherited ones, so "Stars" leads although its base
    // was registered first.
    CollectionExtensions::GetConstNamesAndValues<MoreItemNames>(names, values);
    EXPECT_EQ(names, (std::vector<std::string>{"Stars", "Coins", "Empty", "Lives"}));
    EXPECT_EQ(values, (std::vector<std::string>{"stars", "coins", "", "lives"}));
    // This helper leaves out the empty text that the call above kept, and takes the type as a
    // run-time value.
    EXPECT_EQ(CollectionExtensions::GetNonEmptyConstStringValues(core::reflection::TypeOf<ItemNames>()),
              (std::vector<std::string>{"coins", "lives"}));
    std::vector<std::string> wrongNames;
    std::vector<std::string> wrongValues;
    // Version is registered as the integer 3, which cannot be read as a string.
    EXPECT_THROW(CollectionExtensions::GetConstNamesAndValues<Placement>(wrongNames, wrongValues), core::reflection::BadValueCast);

    std::vector<Placement> placements;
    // The names vector still holds four entries from the first call; the two expected now show
    // that the helper replaces the contents. Version is left out because it is a constant and not
    // a static field.
    CollectionExtensions::GetStaticReadonlyNamesAndValues<Placement>(names, placements);
    EXPECT_EQ(names, (std::vector<std::string>{"Main", "Shop"}));
    ASSERT_EQ(placements.size(), 2u);
    EXPECT_EQ(placements[1].id, "shop");
}

TEST_F(ReflectionHelpersTest, SingleInstanceRefusesASecondConstructionUntilReset) {
    // Construction alone fills the slot; nothing else registers the object.
    auto first = std::make_unique<LevelDatabaseCollection>();
    EXPECT_EQ(LevelDatabaseCollection::Get(), first.get());
    try {
        // The constructor is expected to throw, so FAIL is reached only if a second object came
        // into being. The slot must still point at the first one afterwards.
        LevelDatabaseCollection second;
        FAIL();
    } catch (const runtime::util::SingleInstanceAlreadyInitialized& error) {
        EXPECT_STREQ(error.what(), "SingleInstance already initialized: type=Tests.LevelDatabaseCollection");
    }
    EXPECT_EQ(LevelDatabaseCollection::Get(), first.get());

    // This empties the slot without destroying the object: first is still alive, yet a new
    // instance may be built.
    runtime::util::SingleInstanceRuntimeInitializer::InvokeInitializeMethods();
    EXPECT_EQ(LevelDatabaseCollection::Get(), nullptr);
    auto again = std::make_unique<LevelDatabaseCollection>();
    EXPECT_EQ(LevelDatabaseCollection::Get(), again.get());
    again.reset();
    EXPECT_EQ(LevelDatabaseCollection::Get(), nullptr);  // never left dangling
    // With no typed slot to fill, this can be constructed without a clash.
    AgeInfoManager direct;
    (void)direct;
}

TEST(SingletonTest, CreateInstanceReplacesTheInstance) {
    // A local type gives this test a Singleton that no other test can have touched.
    struct BonusDropManager {
        int drops = 0;
    };
    using runtime::util::Singleton;
    // Reading the instance does not create one.
    EXPECT_EQ(Singleton<BonusDropManager>::Instance(), nullptr);
    auto made = Singleton<BonusDropManager>::CreateInstance();
    EXPECT_EQ(Singleton<BonusDropManager>::Instance(), made);
    // A second creation replaces the instance, where SingleInstance would throw.
    EXPECT_NE(Singleton<BonusDropManager>::CreateInstance(), made);
    // Clears the static slot, so nothing stays behind after the test.
    Singleton<BonusDropManager>::SetInstance(nullptr);
    EXPECT_EQ(Singleton<BonusDropManager>::Instance(), nullptr);
}
