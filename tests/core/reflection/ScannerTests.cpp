// The assemblies scanner's unit classification and queries, and the runtime assembly scanner.
#include <gtest/gtest.h>

#include "ScannerFixture.h"
#include "core/reflection/AssembliesScanner.h"
#include "core/reflection/AssemblyScanner.h"

namespace {

using namespace scanner_fixture;
using core::reflection::TypeInfo;
using core::reflection::TypeOf;
using namespace VantrelModules::ReflectionUtilities;
using VantrelModules::RuntimeTools::AssemblyScanner;
using VantrelModules::RuntimeTools::AssemblyUtilities;

// Checks which types, methods and units come out of the scanners for a known registry. SetUp
// registers that set after the scanner member has been created, so the fixture relies on queries
// reading the registry when they are walked. A query object carries the criteria, the scanner
// returns a lazy sequence, and Names or ToVector walks it into a list. The cache-backed scanner
// takes its candidates from FakeCache instead. Expected lists follow registration order.
class ScannerTest : public ::testing::Test {
protected:
    void SetUp() override { Register(scope.Get()); }
    // Leaves the other criteria at their defaults, so abstract classes and interfaces are dropped
    // unless a test loosens the query.
    TypeQueryObject WithMarker(AssemblyFilter filter = AssemblyFilter::All) {
        TypeQueryObject query;
        query.AssemblyFilter = filter;
        query.HasAttributes = {TypeOf<Marker>()};
        return query;
    }
    core::reflection::ScopedRegistry scope;
    std::shared_ptr<IAssembliesScanner> scanner = RuntimeAssembliesScannerFactory::Create();
};

TEST(AssemblyTypeDeterminer, ClassifiesUnitNames) {
    using F = AssemblyFilter;
    AssemblyTypeDeterminer determiner;
    struct Case {
        const char* name;
        F filter;
        bool matches;
    };
    // The part before the comma is what gets classified. The main unit's name has to match as a
    // whole, so BubblesX fails, while a package name is split at its dots:
    // com.vantrel.ui.anything.tests has five components and counts as editor tests.
    const Case cases[] = {
        {"Bubbles, Version=1", F::Runtime, true},
        {"Bubbles-Editor, Version=1", F::Editor, true},
        {"Bubbles-Editor, Version=1", F::Runtime, false},
        {"BubblesX, Version=1", F::Runtime, false},
        {"", F::All, false},
        {"com.vantrel.ui, V", F::Runtime, true},
        {"com.vantrel.ui, V", F::Editor, false},
        {"com.vantrel.ui.editor, V", F::Editor, true},
        {"com.vantrel.ui.editor, V", F::Production, true},
        {"com.vantrel.ui.Editor, V", F::Editor, false},
        {"com.vantrel.ui.tests, V", F::RuntimeTests, true},
        {"com.vantrel.ui.tests, V", F::Production, false},
        {"com.vantrel.ui.anything.tests, V", F::EditorTests, true},
        {"com.vantrel.ui.anything.tests, V", F::Tests, true},
        {"com.vantrel.ui.editor.tests, V", F::RuntimeTests, false},
        {"System.Platform, V", F::All, false},
        {"com.vantrel, V", F::Runtime, false}, // no dot after the prefix
    };
    for (const Case& c : cases) EXPECT_EQ(determiner.MatchesMultiFilter(c.name, c.filter), c.matches) << c.name;
    EXPECT_TRUE(determiner.IsVantrelPackageAssembly("com.vantrel.ui, V"));

    // An undefined filter value throws even when the name belongs to no known unit.
    EXPECT_THROW(determiner.MatchesMultiFilter("com.vantrel, V", static_cast<F>(9)), std::out_of_range);
    try {
        // This name has six components; the longest one the table accepts has five.
        determiner.MatchesMultiFilter("com.vantrel.a.b.c.d, V", F::Runtime);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Wrong number of components for assembly com.vantrel.a.b.c.d, V");
    }
    // MatchesFilter takes a single kind, so the combined value All is refused.
    EXPECT_THROW(determiner.MatchesFilter("com.vantrel.ui, V", F::All), std::invalid_argument);
}

TEST_F(ScannerTest, DefaultTypeQueryKeepsConcreteAndStaticClassesOnly) {
    // Static classes and the subclasses inheriting the marker pass; the abstract class and
    // the interface carrying it do not.
    EXPECT_EQ(Names(scanner->GetTypes(WithMarker())), (std::vector<std::string>{"Concrete", "MoreConcrete", "StaticHolder", "NestedStatic", "InUi", "EditorOnly", "InTests"}));
    // The runtime filter drops both the editor and the tests package. The editor filter below does
    // not bring the tests package along.
    EXPECT_EQ(Names(scanner->GetTypes(WithMarker(AssemblyFilter::Runtime))), (std::vector<std::string>{"Concrete", "MoreConcrete", "StaticHolder", "NestedStatic", "InUi"}));
    EXPECT_EQ(Names(scanner->GetTypes(WithMarker(AssemblyFilter::Editor))), std::vector<std::string>{"EditorOnly"});

    TypeQueryObject loose = WithMarker(AssemblyFilter::Runtime);
    // IExtra stays out even now: it implements the marked IService, but a marker on an interface
    // does not pass to what implements it.
    loose.CanBeAbstract = loose.CanBeInterface = true;
    EXPECT_EQ(Names(scanner->GetTypes(loose)), (std::vector<std::string>{"IService", "AbstractBase", "Concrete", "MoreConcrete", "StaticHolder", "NestedStatic", "InUi"}));

    // Inherited attributes count, subclasses of the asked attribute do not.
    TypeQueryObject all;
    all.AssemblyFilter = AssemblyFilter::Runtime;
    // Both attributes are required. Concrete has Other itself and Marker through AbstractBase,
    // while StaticHolder has Marker alone and drops out.
    all.HasAttributes = {TypeOf<Marker>(), TypeOf<Other>()};
    EXPECT_EQ(Names(scanner->GetTypes(all)), (std::vector<std::string>{"Concrete", "MoreConcrete"}));
}

TEST_F(ScannerTest, BindingFlagsFilterKindAndTopLevelVisibility) {
    struct Case {
        int flags;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {8 | 16, {"StaticHolder"}},            // public static, top level: not the nested one
        {8 | 32, {"Internal"}},                // non-public top level
        {4 | 16 | 32, {"Concrete", "MoreConcrete"}}, // instance only: static classes dropped
        {4 | 8 | 16 | 32, {"Concrete", "MoreConcrete", "StaticHolder", "NestedStatic"}},
    };
    for (const Case& c : cases) {
        TypeQueryObject query;
        query.AssemblyFilter = AssemblyFilter::Runtime;
        query.BindingFlags = c.flags;
        // Internal carries no Marker, so the non-public static case has to ask without an
        // attribute or it would find nothing.
        query.HasAttributes = c.flags == (8 | 32) ? std::vector<const TypeInfo*>{} : std::vector<const TypeInfo*>{TypeOf<Marker>()};
        auto names = Names(scanner->GetTypes(query));
        // InUi is a marked public class in a runtime package, so it passes the cases that admit
        // public instance types. Removing it keeps the table to the main unit.
        std::erase_if(names, [](const std::string& n) { return n == "InUi"; });
        EXPECT_EQ(names, c.names) << "flags " << c.flags;
    }
}

TEST_F(ScannerTest, BaseClassAndInterfaceQueries) {
    TypeQueryObject query;
    query.AssemblyFilter = AssemblyFilter::Runtime;
    // Root does not count as its own subclass, and AbstractBase is dropped for being abstract.
    query.InheritsFrom = TypeOf<Root>();
    EXPECT_EQ(Names(scanner->GetTypes(query)), (std::vector<std::string>{"Concrete", "MoreConcrete"}));
    query.InheritsFrom = TypeOf<IService>();
    EXPECT_TRUE(scanner->GetTypes(query).ToVector().empty()) << "an interface as base finds nothing";
    // The base is cleared so that the interface alone selects. MoreConcrete qualifies through
    // Concrete and then IExtra.
    query.InheritsFrom = nullptr;
    query.ImplementsInterfaces = {TypeOf<IService>()};
    EXPECT_EQ(Names(scanner->GetTypes(query)), (std::vector<std::string>{"Concrete", "MoreConcrete"}));
}

TEST_F(ScannerTest, MemberQueries) {
    QueryObject statics;
    statics.AssemblyFilter = AssemblyFilter::Runtime;
    statics.BindingFlags = 8 | 16 | 32;
    // The attribute is looked for on the methods: Command and Hidden were registered with a Marker
    // of their own, Root's static Helper was not. Flag 32 lets the private Hidden in.
    statics.HasAttributes = {TypeOf<Marker>()};
    auto commands = scanner->GetMethods(statics).ToVector();
    EXPECT_EQ(Names(commands), (std::vector<std::string>{"Command", "Hidden"}));
    EXPECT_EQ(commands[0].DeclaringType(), Type(TypeOf<StaticHolder>()));

    QueryObject instance;
    instance.AssemblyFilter = AssemblyFilter::Runtime;
    // Abstract classes are not filtered out of a method query: AbstractBase supplies one of the
    // four Run entries, next to Root, Concrete and MoreConcrete.
    instance.BindingFlags = 4 | 16;
    std::vector<std::string> owners;
    for (const Method& m : scanner->GetMethods(instance)) owners.push_back(m.Name());
    // Run is listed for Root and again for each subclass.
    EXPECT_EQ(owners, (std::vector<std::string>{"Run", "Run", "Run", "Run"}));
}

TEST_F(ScannerTest, ResultsRerunOnEveryWalkAndFailWhenTheBadUnitIsReached) {
    // Holds the query rather than its matches, so types registered later show up through this same
    // object.
    auto result = scanner->GetTypes(WithMarker(AssemblyFilter::Runtime));
    EXPECT_EQ(result.ToVector(), result.ToVector());
    struct Late {};
    // Three components and no test or editor suffix make this a runtime package, so the filter
    // lets Late in.
    scope->UseAssembly("com.vantrel.late");
    scope->Class<Late>("Late").Attribute(Marker{});
    EXPECT_EQ(Names(result).back(), "Late") << "a second walk reads the registry again";

    scope->AddAssembly("com.vantrel.a.b.c.d");
    // begin() advances to the first match, which lies in the main unit, and stops there. The full
    // loop below goes on to the six-component name and throws.
    auto walk = result.begin();
    EXPECT_EQ(walk->Name(), "Concrete") << "units before the bad one are walked";
    try {
        for (const Type& t : result) (void)t;
        FAIL();
    } catch (const std::invalid_argument& e) {
        // The unit was added by its bare name; the version, culture and token parts of the message
        // are defaults.
        EXPECT_EQ(std::string(e.what()), "Wrong number of components for assembly com.vantrel.a.b.c.d, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    }
}

TEST_F(ScannerTest, GetAssembliesAndPackageOnly) {
    // Five units are registered, and System.Platform is not counted.
    EXPECT_EQ(Names(scanner->GetAssemblies(AssemblyFilter::All, false)).size(), 4u);
    // The second argument limits the result to packages, which removes Bubbles from the runtime
    // units.
    auto packages = Names(scanner->GetAssemblies(AssemblyFilter::Runtime, true));
    EXPECT_EQ(packages, std::vector<std::string>{"com.vantrel.ui, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"});
}

// Returns preset lists whatever type is asked for, so a test can hand the scanner unsuitable
// candidates and see which ones it filters out. The pointers refer to registry entries, so the
// lists must not be used after the scope that holds the registry is gone.
struct FakeCache : ITypeCache {
    std::vector<const TypeInfo*> withAttribute, derived;
    std::vector<const core::reflection::MethodInfo*> methods;
    std::vector<const core::reflection::MethodInfo*> GetMethodsWithAttribute(const TypeInfo*) const override { return methods; }
    std::vector<const TypeInfo*> GetTypesDerivedFrom(const TypeInfo*) const override { return derived; }
    std::vector<const TypeInfo*> GetTypesWithAttribute(const TypeInfo*) const override { return withAttribute; }
};

TEST_F(ScannerTest, TypeCachePathTakesCandidatesFromTheCache) {
    auto cache = std::make_shared<FakeCache>();
    // Four candidates give one result: EditorOnly fails the runtime filter, AbstractBase is
    // abstract, and the repeated StaticHolder is reported once.
    cache->withAttribute = {TypeOf<StaticHolder>(), TypeOf<EditorOnly>(), TypeOf<AbstractBase>(), TypeOf<StaticHolder>()};
    cache->methods = {TypeOf<StaticHolder>()->GetMethod("Hidden"), TypeOf<StaticHolder>()->GetMethod("Command")};
    AssembliesScanner cached(cache, std::make_shared<AssemblyTypeDeterminer>(), std::make_shared<AssembliesRetriever>());
    EXPECT_EQ(Names(cached.GetTypes(WithMarker(AssemblyFilter::Runtime))), std::vector<std::string>{"StaticHolder"});
    EXPECT_TRUE(cached.GetTypes(TypeQueryObject{}).ToVector().empty()) << "no attribute, interface or base finds nothing";
    QueryObject nonPublic;
    // Asks for non-public statics, so the public Command is dropped although the cache offers it.
    nonPublic.BindingFlags = 8 | 32;
    nonPublic.HasAttributes = {TypeOf<Marker>()};
    EXPECT_EQ(Names(cached.GetMethods(nonPublic)), std::vector<std::string>{"Hidden"});
}

TEST_F(ScannerTest, RuntimeAssemblyScanner) {
    AssemblyScanner tools;
    // A fatal check, since the next line dereferences the optional.
    ASSERT_TRUE(AssemblyUtilities::GetPlayAssembly().has_value());
    EXPECT_EQ(AssemblyUtilities::GetPlayAssembly()->GetAssembly()->Name(), "Bubbles");
    // ".editor" and ".tests" are left out, case-sensitively.
    scope->AddAssembly("com.vantrel.ui.Editor");
    std::vector<std::string> units;
    for (const Assembly& unit : tools.IterateEngineAssemblies()) units.push_back(unit.GetAssembly()->Name());
    EXPECT_EQ(units, (std::vector<std::string>{"Bubbles", "com.vantrel.ui", "com.vantrel.ui.Editor"}));
    // Thirteen types of the main unit plus InUi; com.vantrel.ui.Editor was added without types.
    EXPECT_EQ(Names(tools.IterateRuntimeTypes()).size(), 14u);

    // Unlike InheritsFrom in a type query, this lookup accepts an interface as the base. The
    // derived interface IExtra is left out of the result.
    EXPECT_EQ(Names(tools.GetTypesDerivedFrom<IService>()), (std::vector<std::string>{"Concrete", "MoreConcrete"}));
    EXPECT_EQ(Names(tools.GetTypesDerivedFrom<AbstractBase>({tools.GetRuntimeAssembly().value()})), (std::vector<std::string>{"Concrete", "MoreConcrete"}));
    EXPECT_EQ(Names(tools.GetTypesDerivedFrom<Root>({Assembly(scope->FindAssembly("System.Platform"))})).size(), 2u)
        << "the unit list does not narrow the search";
}

TEST(RuntimeAssemblyScannerWithoutMainUnit, YieldsOnlyPackages) {
    // No fixture is used here, so the registry holds these two packages and no Bubbles unit. An
    // absent main unit is skipped during iteration, not yielded as an empty wrapper.
    core::reflection::ScopedRegistry scope;
    scope->AddAssembly("com.vantrel.foundation");
    scope->AddAssembly("com.vantrel.foundation.tests");
    EXPECT_FALSE(AssemblyUtilities::GetPlayAssembly().has_value());
    std::vector<std::string> units;
    for (const Assembly& unit : AssemblyScanner().IterateEngineAssemblies()) units.push_back(unit.GetAssembly()->Name());
    EXPECT_EQ(units, std::vector<std::string>{"com.vantrel.foundation"});
}

} // namespace
