// Reflection wrappers: equality, parents, members and exact-class attributes.
#include <gtest/gtest.h>

#include <unordered_set>

#include "ScannerFixture.h"
#include "core/reflection/Wrappers.h"

namespace {

using namespace scanner_fixture;
using core::reflection::TypeOf;
using VantrelModules::ReflectionUtilities::Assembly;
using VantrelModules::ReflectionUtilities::Type;

// Checks that wrappers behave as values over shared registry entries. SetUp registers the common
// fixture types in a scoped registry, and the tests wrap entries found with TypeOf and compare
// what the wrappers report. Equality and hashing follow the entry behind a wrapper, while
// attribute and method lookups also climb to base classes.
class WrapperTest : public ::testing::Test {
protected:
    void SetUp() override { Register(scope.Get()); }
    core::reflection::ScopedRegistry scope;
};

TEST_F(WrapperTest, WrappersOfOneEntryAreEqualAndHashAlike) {
    Type first(TypeOf<Concrete>());
    Type second(TypeOf<Concrete>());
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.Hash(), second.Hash());
    EXPECT_TRUE(first.IsEqual(second));
    EXPECT_NE(first, Type(TypeOf<Root>()));
    // An empty wrapper hashes to zero instead of failing.
    EXPECT_EQ(Type().Hash(), 0u);
    EXPECT_EQ(first.ToString(), "Game.Concrete");
    std::unordered_set<Type> set{first, second};
    EXPECT_EQ(set.size(), 1u);
    // Looking Run up through a subclass gives an equal method, because both lookups end at the one
    // declared on Root.
    EXPECT_EQ(*first.GetMethod("Run"), *Type(TypeOf<MoreConcrete>()).GetMethod("Run"));
}

TEST_F(WrapperTest, ParentAndInterfaces) {
    EXPECT_FALSE(Type(TypeOf<IExtra>()).Parent().has_value());
    EXPECT_FALSE(Type(TypeOf<Root>()).Parent().has_value());
    EXPECT_EQ(Type(TypeOf<Concrete>()).Parent(), Type(TypeOf<AbstractBase>()));
    // MoreConcrete declares no interface itself: IExtra comes from Concrete, and IService through
    // IExtra.
    EXPECT_EQ(Names(Type(TypeOf<MoreConcrete>()).ImplementedInterfaces()), (std::vector<std::string>{"IExtra", "IService"}));
}

TEST_F(WrapperTest, MethodsListInheritedInstanceMethodsButNotBaseStatics) {
    Type more(TypeOf<MoreConcrete>());
    EXPECT_EQ(Names(more.Methods()), std::vector<std::string>{"Run"});
    EXPECT_EQ(Names(Type(TypeOf<Root>()).Methods()), (std::vector<std::string>{"Run", "Helper"}));
    EXPECT_EQ(more.GetMethod("Run")->DeclaringType(), Type(TypeOf<Root>()));
    EXPECT_FALSE(more.GetMethod("Missing").has_value());
    EXPECT_FALSE(more.GetMethod("Helper").has_value());
    // The default lookup already covers statics, but those of a base class are found only once 64
    // is added.
    EXPECT_TRUE(more.GetMethod("Helper", 8 | 16 | 64).has_value());
    // 4 + 8 + 16 + 32: instance and static, public and non-public.
    EXPECT_EQ(Type::BindingFlags(), 60);
}

TEST_F(WrapperTest, GetAttributesTakesTheExactClassOnly) {
    Type more(TypeOf<MoreConcrete>());
    // MoreConcrete carries SubMarker and inherits Marker from AbstractBase and Other twice.
    EXPECT_EQ(Names(more.AttributeTypes()), (std::vector<std::string>{"SubMarker", "Other", "Other", "Marker"}));
    auto markers = more.GetAttributes<Marker>();
    ASSERT_EQ(markers.size(), 1u);
    // The second value is the type that was asked, not AbstractBase, where the attribute was
    // declared.
    EXPECT_EQ(markers[0].second, TypeOf<MoreConcrete>());
    const core::reflection::TypeInfo* onlySub = scope->Describe("Game.OnlySub").Attribute(SubMarker{});
    EXPECT_TRUE(Type(onlySub).GetAttributes<Marker>().empty());
    EXPECT_EQ(Type(TypeOf<Concrete>()).GetAttributes<Other>().size(), 2u);
}

TEST_F(WrapperTest, AssemblyListsItsTypesInDeclarationOrder) {
    Assembly unit = Type(TypeOf<InUi>()).Assembly();
    EXPECT_EQ(unit.Name(), "com.vantrel.ui, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    EXPECT_EQ(Names(unit.Types()), std::vector<std::string>{"InUi"});
    EXPECT_EQ(unit, Type(TypeOf<InUi>()).Assembly());
    Assembly main = Type(TypeOf<Marker>()).Assembly();
    EXPECT_EQ(main.RealTypes().front(), TypeOf<Marker>());
    // Counts abstract classes, interfaces and the nested type too.
    EXPECT_EQ(main.RealTypes().size(), 13u);
}

} // namespace
