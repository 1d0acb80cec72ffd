// The schema attributes: the ConfigSchema forms over their bases, the numbered enumerations, the
// checks made when an attribute is first read, and the tools' queries.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/reflection/RegisterCoreReflectionTypes.h"
#include "engine/scene/Engine.h"
#include "runtime/json/JsonAttributes.h"
#include "runtime/schema/AssetMarkers.h"
#include "runtime/schema/ConfigSchemaAttributes.h"
#include "runtime/schema/RegisterRuntimeSchemaTypes.h"

namespace {

namespace Gen = VantrelModules::JsonSchemaGeneration;
using core::reflection::TypeOf;
using core::reflection::Visibility;

// Checks the schema attributes mostly through the reflection registry. The fixture fills a scoped
// registry with the core and schema types. Tests then either query those types or add small game
// types and read the attributes back through TypeOf. Reading matters as much as building here,
// because list checks and method lookups happen when a value is asked for, not when the attribute
// is constructed. The last test goes through an engine's component registry instead.
class SchemaTest : public ::testing::Test {
protected:
    SchemaTest() {
        core::reflection::RegisterCoreReflectionTypes(scope.Get());
        Gen::RegisterRuntimeSchemaTypes(scope.Get());
    }
    // Works only for an enumeration that is already registered, since enumOps is followed without
    // a null check. The pairs come back in stored order, so comparing them with a list also checks
    // the order.
    template <class E> std::vector<std::pair<std::string, std::int64_t>> Names() { return TypeOf<E>()->enumOps->names; }
    core::reflection::ScopedRegistry scope;
};

TEST_F(SchemaTest, EveryConfigSchemaFormDerivesFromTheBaseOfTheSameName) {
    int forms = 0;
    for (const auto* type : scope->Types()) {
        // What passes this filter is held to the same-name rule below. Interfaces are skipped
        // because that rule reads baseType; the provider interface gets its own check after the
        // loop.
        if (type->nameSpace != "ConfigSchema" || type->IsInterface() || type->name == "InventoryItemProviderAttribute" ||
            type->name == "SchemaEnumProviders")
            continue;
        SCOPED_TRACE(type->fullName);
        // Must stop the test on null, because the next line follows the pointer.
        ASSERT_NE(type->baseType, nullptr);
        EXPECT_EQ(type->baseType->fullName, "VantrelModules.JsonSchemaGeneration." + type->name);
        ++forms;
    }
    // Without the count, a filter that matched nothing would let the loop pass with no form
    // checked.
    EXPECT_EQ(forms, 16);
    EXPECT_TRUE(TypeOf<Gen::ICustomSchemaEnumValuesProvider>()->IsAssignableFrom(TypeOf<ConfigSchema::ICustomSchemaEnumValuesProvider>()));
}

TEST_F(SchemaTest, TheFormsTakeTheArgumentsOfTheirBases) {
    EXPECT_EQ(ConfigSchema::TitleAttribute("Lives").Title, "Lives");
    EXPECT_EQ(ConfigSchema::DescriptionAttribute("How many").Description, "How many");
    EXPECT_EQ(ConfigSchema::HeaderTemplateAttribute("Level {{i}}").Header, "Level {{i}}");
    EXPECT_EQ(ConfigSchema::SchemaEnumAttribute("Inventory").EnumIdentifier, "Inventory");
    EXPECT_EQ(ConfigSchema::ArrayFormatAttribute(ConfigSchema::ArrayFormat::table).format, Gen::ArrayFormat::table);
    // HALF is a second name for the number 6, so it compares equal to SIX_TWELFTH once it reaches
    // the base.
    EXPECT_EQ(ConfigSchema::GridColumnsAttribute(ConfigSchema::ElementWidth::HALF).value, Gen::ElementWidth::SIX_TWELFTH);
    EXPECT_EQ(ConfigSchema::DefaultValueAttribute(5).value.As<int>(), 5);
    // A text literal has to be readable as std::string, not only as a character pointer.
    EXPECT_EQ(ConfigSchema::DefaultValueAttribute("five").value.As<std::string>(), "five");
    const ConfigSchema::DefaultValueAttribute original(7);
    ConfigSchema::DefaultValueAttribute copy = original;  // a copy, not a default value holding the attribute
    EXPECT_EQ(copy.value.As<int>(), 7);
    EXPECT_EQ(ConfigSchema::StringEnumAttribute(std::vector<std::string>{"a", "b"}).Enums(), (std::vector<std::string>{"a", "b"}));
}

// The tools read the enumerations by name and number.
TEST_F(SchemaTest, TheEnumerationsAreNumberedAsTheToolsExpect) {
    using Names = std::vector<std::pair<std::string, std::int64_t>>;
    EXPECT_EQ(this->Names<Gen::ArrayFormat>(), (Names{{"tabs", 0}, {"table", 1}}));
    EXPECT_EQ(this->Names<Gen::DevelopmentState>(), (Names{{"Default", 0}, {"dev", 1}, {"prod", 2}}));
    EXPECT_EQ(this->Names<Gen::Platform>(),
              (Names{{"Default", 0}, {"ios", 1}, {"android", 2}, {"fireos", 3}, {"webgl", 4}, {"windows", 5}, {"osx", 6}}));
    const Names registered = this->Names<Gen::ElementWidth>();
    // Keyed by name because numbers repeat: 16 names share the range 1 to 12, so HALF and
    // SIX_TWELFTH both give 6. A name registered twice would collapse here and lower the size
    // checked next.
    const std::map<std::string, std::int64_t> widths(registered.begin(), registered.end());
    EXPECT_EQ(widths.size(), 16u);
    EXPECT_EQ(widths.at("ONE_TWELFTH"), 1);
    EXPECT_EQ(widths.at("TWELVE_TWELFTH"), 12);
    EXPECT_EQ(widths.at("QUARTER"), 3);
    EXPECT_EQ(widths.at("THIRD"), 4);
    EXPECT_EQ(widths.at("HALF"), 6);
    EXPECT_EQ(widths.at("FULL"), 12);
    for (const auto& [name, value] : widths) EXPECT_TRUE(value >= 1 && value <= 12) << name;
}

// Supplies the method forms with a static method, an instance method and a field to hang
// attributes on. The counter is static, so it outlives a single test and must be reset before it
// is compared.
struct Shop {
    static inline int listed = 0;
    static std::vector<std::string> Offers() {
        ++listed;
        return {"daily", "weekly"};
    }
    std::vector<std::string> Mine() { return {}; }
    std::string offer;
};

// Registration never fails on a bad attribute; each read of it does.
TEST_F(SchemaTest, ArgumentsAreCheckedWhenTheAttributeIsFirstRead) {
    auto& r = scope.Get();
    // A missing list and two empty ones are accepted here; the errors surface only in the reads
    // further down.
    ASSERT_NO_THROW(r.Class<Shop>("Game.Shop")
                        .Field("offer", &Shop::offer, ConfigSchema::StringEnumAttribute(std::nullopt),
                               ConfigSchema::DevelopmentStateAttribute(std::vector<ConfigSchema::DevelopmentState>{}),
                               ConfigSchema::PlatformAttribute(std::vector<ConfigSchema::Platform>{})));
    // Attributes keep the order in which they were passed to Field, so index 0 is the StringEnum,
    // 1 the DevelopmentState and 2 the Platform.
    const auto& attributes = TypeOf<Shop>()->GetField("offer")->attributes;
    ASSERT_EQ(attributes.size(), 3u);
    const auto& enums = attributes[0].As<ConfigSchema::StringEnumAttribute>();
    // Reads twice because a refused read must not be remembered as done: the second has to throw
    // just like the first.
    for (int read = 0; read < 2; ++read) {
        try {
            enums.Enums();
            // FAIL records the failure and returns from the test rather than throwing, so the
            // handler below cannot swallow it.
            FAIL() << "expected the missing list to be refused";
        } catch (const Gen::ArgumentNullError& e) {
            EXPECT_EQ(e.ParamName(), "enums");
        }
    }
    try {
        attributes[1].As<ConfigSchema::DevelopmentStateAttribute>().DevelopmentStates();
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Amount of developmentStates can not be 0!");
    }
    try {
        attributes[2].As<ConfigSchema::PlatformAttribute>().Platforms();
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Amount of platforms can not be 0!");
    }
    // The counterpart to the refusals: lists with at least one entry are returned, and the values
    // compare equal to the base enumeration's.
    EXPECT_EQ(ConfigSchema::PlatformAttribute({ConfigSchema::Platform::ios, ConfigSchema::Platform::android}).Platforms().size(), 2u);
    EXPECT_EQ(ConfigSchema::DevelopmentStateAttribute({ConfigSchema::DevelopmentState::dev}).DevelopmentStates().front(),
              Gen::DevelopmentState::dev);
}

// The list's method may be registered after the attribute that names it; it is called once.
TEST_F(SchemaTest, TheMethodFormCallsTheNamedMethodOnceAndKeepsItsList) {
    struct Config {};
    auto& r = scope.Get();
    // Shop is not registered yet at this point. The type handle is enough to build the attribute,
    // as the method name is looked up only when Enums runs.
    ConfigSchema::StringEnumAttribute offers(TypeOf<Shop>(), "Offers");
    r.Class<Config>("Game.Config").Attribute(offers);
    // Offers is registered as private to show that visibility does not keep the attribute from
    // calling it.
    r.Class<Shop>("Game.Shop").StaticMethod("Offers", &Shop::Offers, Visibility::Private).Method("Mine", &Shop::Mine);
    // Clears calls counted earlier in the process, so the final count covers only the reads below.
    Shop::listed = 0;
    const auto* attribute = TypeOf<Config>()->GetAttribute<ConfigSchema::StringEnumAttribute>();
    ASSERT_NE(attribute, nullptr);
    EXPECT_EQ(attribute->Enums(), (std::vector<std::string>{"daily", "weekly"}));
    EXPECT_EQ(attribute->Enums().size(), 2u);
    EXPECT_EQ(offers.Enums().size(), 2u);  // copies share the list
    // Three reads through two attribute objects, the registered one and the local one, add up to a
    // single call.
    EXPECT_EQ(Shop::listed, 1);

    // An unknown method name and a null type end in the same kind of error.
    EXPECT_THROW(ConfigSchema::StringEnumAttribute(TypeOf<Shop>(), "Sales").Enums(), std::invalid_argument);
    EXPECT_THROW(ConfigSchema::StringEnumAttribute(nullptr, "Offers").Enums(), std::invalid_argument);
    // An instance method has no target to run on.
    EXPECT_ANY_THROW(ConfigSchema::StringEnumAttribute(TypeOf<Shop>(), "Mine").Enums());
}

struct ItemTypes {};
TEST_F(SchemaTest, PartialStructEnumValuesAreTheNonEmptyTextConstants) {
    // Of four constants two remain: None is dropped for its empty text and Hidden for being
    // private. Coin and Life keep their registration order.
    scope->Class<ItemTypes>("Game.ItemTypes")
        .Constant("Coin", std::string("Coin"))
        .Constant("None", std::string(""))
        .Constant("Life", std::string("Life"))
        .Constant("Hidden", std::string("Hidden"), Visibility::Private);
    EXPECT_EQ(ConfigSchema::PartialStructEnumAttribute(TypeOf<ItemTypes>()).Values(), (std::vector<std::string>{"Coin", "Life"}));
}

struct Reward {
    virtual ~Reward() = default;
};
struct CoinReward : Reward {};
struct LifeReward : Reward {};
// A grandchild of Reward, there to show that the search goes deeper than direct subclasses.
struct BigCoinReward : CoinReward {};
struct PlainReward : Reward {};
// The pure virtual method makes this abstract, so it is left out of the child types even though it
// carries a type id.
struct AbstractReward : Reward {
    virtual void Grant() = 0;
};
struct Unrelated {
    virtual ~Unrelated() = default;
};

// Three candidates drop out: PlainReward has no type id, AbstractReward is abstract and Unrelated
// does not derive from Reward. LifeReward is registered last yet listed before BigCoinReward, so
// the expected order is not plain registration order.
TEST_F(SchemaTest, ChildTypesAreTheTypedSubclassesInTheScannersOrder) {
    auto& r = scope.Get();
    r.UseAssembly("com.vantrel.rewards");
    // A base without a type id of its own: a subclass would carry the base's id as its own.
    r.Class<Reward>("Game.Reward");
    r.Class<CoinReward>("Game.CoinReward").Base<Reward>().Attribute(JsonTypeAttribute{"coin"});
    r.Class<PlainReward>("Game.PlainReward").Base<Reward>();
    r.Class<AbstractReward>("Game.AbstractReward").Base<Reward>().Attribute(JsonTypeAttribute{"abstract"});
    r.Class<Unrelated>("Game.Unrelated").Attribute(JsonTypeAttribute{"unrelated"});
    r.UseAssembly("Bubbles-Editor");  // every code unit counts
    r.Class<BigCoinReward>("Game.BigCoinReward").Base<CoinReward>().Attribute(JsonTypeAttribute{"bigcoin"});
    // Switches back so that LifeReward lands in the same code unit as CoinReward, with the other
    // unit's type registered in between.
    r.UseAssembly("com.vantrel.rewards");
    r.Class<LifeReward>("Game.LifeReward").Base<Reward>().Attribute(JsonTypeAttribute{"life"});

    const ConfigSchema::PolymorphismEnabledAttribute polymorphic(TypeOf<Reward>());
    EXPECT_EQ(polymorphic.GetChildTypesAsStrings(), (std::vector<std::string>{"CoinReward", "LifeReward", "BigCoinReward"}));
    EXPECT_EQ(polymorphic.GetChildTypes().front(), TypeOf<CoinReward>());
    // A null base yields an empty list instead of an error, unlike the null type given to
    // StringEnumAttribute.
    EXPECT_TRUE(ConfigSchema::PolymorphismEnabledAttribute(nullptr).GetChildTypes().empty());
}

TEST_F(SchemaTest, TheEditorDataBehavioursTakeTheirFieldsFromTemplates) {
    engine::Engine running;
    // The engine has a component registry of its own, so the components must be registered there
    // before Create can find them by name.
    Gen::RegisterRuntimeSchemaComponents(running.registry());
    auto version = running.registry().Create("AssetVersion");
    ASSERT_TRUE(version);
    using Set = engine::ComponentRegistry::SetResult;
    // Numbers arrive as doubles; 3.0 is read back below as the whole number 3.
    EXPECT_EQ(running.registry().SetField("AssetVersion", *version, "version", engine::AssetValue(3.0)), Set::Set);
    EXPECT_EQ(running.registry().SetField("AssetVersion", *version, "exampleAssetGuid", engine::AssetValue(std::string("abc"))), Set::Set);
    // Create hands back a more general component, and the cast confirms that the name produced the
    // expected class.
    auto* asset = dynamic_cast<VantrelModules::EditorTools::AssetVersion*>(version.get());
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->Version(), 3);
    EXPECT_EQ(asset->ExampleAssetGuid(), "abc");
    EXPECT_TRUE(running.registry().HasField("ForceNewHash", "version"));
}

}  // namespace
