// The providers of allowed texts: found by interface, replaced by identifier, registered by hand.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/reflection/RegisterCoreReflectionTypes.h"
#include "runtime/schema/RegisterRuntimeSchemaTypes.h"
#include "runtime/schema/SchemaEnumProviders.h"

namespace {

namespace Gen = VantrelModules::JsonSchemaGeneration;
using VantrelModules::ReflectionUtilities::AssemblyFilter;

// Checks how the table of allowed-text providers is filled and searched. The fixture registers
// providers in two code units, and a test then builds a table with a filter, resolves it and looks
// providers up by identifier. Each number N makes a separate type whose single value is "item"
// plus N, so the text returned tells which provider won. Several share the default identifier
// "Inventory" on purpose, to make them compete for one entry.
template <int N> struct Provider : ConfigSchema::ICustomSchemaEnumValuesProvider {
    explicit Provider(std::string identifier = "Inventory") : identifier(std::move(identifier)) {}
    std::vector<std::string> GetValues() override { return {"item" + std::to_string(N)}; }
    std::string GetEnumIdentifier() override { return identifier; }
    std::string identifier;
};
// Needs a class of its own because the table creates providers without arguments, and Provider<3>
// built that way would call itself "Inventory".
struct Boosters : Provider<3> {
    Boosters() : Provider<3>("Boosters") {}
};
// Of the base interface only: not what the table looks for.
struct Foreign : Gen::ICustomSchemaEnumValuesProvider {
    std::vector<std::string> GetValues() override { return {}; }
    std::string GetEnumIdentifier() override { return "Foreign"; }
};

class SchemaEnumProvidersTest : public ::testing::Test {
protected:
    SchemaEnumProvidersTest() {
        auto& r = scope.Get();
        core::reflection::RegisterCoreReflectionTypes(r);
        Gen::RegisterRuntimeSchemaTypes(r);
        // UseAssembly sets the code unit for the registrations that follow it, so the order of
        // these lines decides which filter sees which provider.
        r.UseAssembly("Bubbles");
        r.Class<Provider<1>>("Game.FirstItems").Implements<ConfigSchema::ICustomSchemaEnumValuesProvider>().Constructor<>();
        r.Class<Foreign>("Game.Foreign").Implements<Gen::ICustomSchemaEnumValuesProvider>().Constructor<>();
        r.Class<Provider<2>>("Game.SecondItems").Implements<ConfigSchema::ICustomSchemaEnumValuesProvider>().Constructor<>();
        r.Class<Boosters>("Game.Boosters").Implements<ConfigSchema::ICustomSchemaEnumValuesProvider>().Constructor<>();
        r.UseAssembly("com.vantrel.items.tests");
        r.Class<Provider<4>>("Game.TestItems").Implements<ConfigSchema::ICustomSchemaEnumValuesProvider>().Constructor<>();
    }
    // The "(none)" marker keeps a missing provider apart from one that returns an empty list.
    static std::vector<std::string> Values(const ConfigSchema::SchemaEnumProviders& providers, std::string_view identifier) {
        auto provider = providers.GetSchemaProvider(identifier);
        return provider ? provider->GetValues() : std::vector<std::string>{"(none)"};
    }
    core::reflection::ScopedRegistry scope;
};

TEST_F(SchemaEnumProvidersTest, ALaterProviderOfAnIdentifierReplacesTheEarlier) {
    ConfigSchema::SchemaEnumProviders providers(AssemblyFilter::Runtime);
    EXPECT_EQ(providers.GetSchemaProvider("Inventory"), nullptr);  // nothing until resolved
    providers.ResolveEnumProviders();
    // Providers 1, 2 and 4 all answer to "Inventory". The second replaces the first, while the
    // fourth, registered last, sits in the tests unit that the Runtime filter leaves out.
    EXPECT_EQ(Values(providers, "Inventory"), (std::vector<std::string>{"item2"}));
    EXPECT_EQ(Values(providers, "Boosters"), (std::vector<std::string>{"item3"}));
    EXPECT_EQ(Values(providers, "Foreign"), (std::vector<std::string>{"(none)"}));
    // Identifiers are matched with regard to case.
    EXPECT_EQ(Values(providers, "inventory"), (std::vector<std::string>{"(none)"}));
}

TEST_F(SchemaEnumProvidersTest, TheFilterChoosesTheCodeUnits) {
    ConfigSchema::SchemaEnumProviders providers(AssemblyFilter::Tests);
    providers.ResolveEnumProviders();
    EXPECT_EQ(Values(providers, "Inventory"), (std::vector<std::string>{"item4"}));
    // Boosters belongs to the other code unit, so this table never takes it in.
    EXPECT_EQ(providers.GetSchemaProvider("Boosters"), nullptr);
}

TEST_F(SchemaEnumProvidersTest, AProviderRegisteredByHandIsFoundAndReplaced) {
    ConfigSchema::SchemaEnumProviders providers(AssemblyFilter::Runtime);
    // Registration by hand takes effect at once, with no ResolveEnumProviders call.
    providers.RegisterSchemaEnumProvider("Levels", std::make_shared<Provider<7>>("Levels"));
    EXPECT_EQ(Values(providers, "Levels"), (std::vector<std::string>{"item7"}));
    providers.RegisterSchemaEnumProvider("Levels", std::make_shared<Provider<8>>("Levels"));
    EXPECT_EQ(Values(providers, "Levels"), (std::vector<std::string>{"item8"}));
}

// Its only usable constructor wants an int, so the table has no way to create it.
struct Picky : ConfigSchema::ICustomSchemaEnumValuesProvider {
    explicit Picky(int) {}
    std::vector<std::string> GetValues() override { return {}; }
    std::string GetEnumIdentifier() override { return "Picky"; }
};

TEST_F(SchemaEnumProvidersTest, AProviderWithoutAParameterlessConstructorIsNamed) {
    // The fixture left the registry on the tests unit. Without switching back, the Runtime filter
    // would pass over Picky and nothing would be thrown.
    scope->UseAssembly("Bubbles");
    scope->Class<Picky>("Game.Picky").Implements<ConfigSchema::ICustomSchemaEnumValuesProvider>().Constructor<int>();
    ConfigSchema::SchemaEnumProviders providers(AssemblyFilter::Runtime);
    try {
        providers.ResolveEnumProviders();
        FAIL() << "expected the provider to be refused";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "No parameterless constructor defined for type Game.Picky");
    }
    // The failed resolve is not rolled back: Boosters was registered before Picky and had already
    // been added when the error came.
    EXPECT_EQ(Values(providers, "Boosters"), (std::vector<std::string>{"item3"})) << "the providers before it stay";
}

}  // namespace
