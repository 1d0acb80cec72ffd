// The runtime_config library's registrations: the order the scanners see, and builders the bootstrapper can make.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/bootstrap/ISystemBuilder.h"
#include "core/bootstrap/RegisterBootstrapTypes.h"
#include "core/lifecycle/RegisterCoreLifecycleTypes.h"
#include "core/reflection/RegisterCoreReflectionTypes.h"
#include "core/reflection/Registry.h"
#include "runtime/config/RegisterRuntimeConfigTypes.h"

namespace {

namespace reflection = core::reflection;
namespace Foundation = VantrelModules::Foundation;

// Registered as start-up does: the libraries below first.
class RuntimeConfigRegistration : public ::testing::Test {
protected:
    // Fills the registry from the lowest library up and notes where this library's entries begin,
    // which is what OwnEntries depends on.
    void SetUp() override {
        reflection::Registry& r = scope.Get();
        reflection::RegisterCoreReflectionTypes(r);
        VantrelModules::Bootstrapping::RegisterCoreBootstrapTypes(r);
        VantrelModules::ApplicationLifeCycle::RegisterCoreLifecycleTypes(r);
        // Must be read between the lower libraries and the one under test. Read earlier, it would
        // count their entries as this library's; read later, it would leave OwnEntries nothing to
        // return.
        firstOwn = r.Types().size();
        VantrelModules::Configuration::RegisterRuntimeConfigTypes(r);
    }
    // Finds the library's entries by position alone: everything in Types() from firstOwn on, in
    // the order the registry lists it. The result points into the registry, so it is good only
    // while the fixture lives.
    std::vector<const reflection::TypeInfo*> OwnEntries() const {
        std::vector<const reflection::TypeInfo*> all = scope.Get().Types();
        std::vector<const reflection::TypeInfo*> own;
        // The list can hold entries whose registered flag is not set; they are left out so that
        // only real registrations are compared.
        for (std::size_t i = firstOwn; i < all.size(); ++i)
            if (all[i]->registered) own.push_back(all[i]);
        return own;
    }
    // Mutable so that the const OwnEntries can reach the registry through it.
    mutable reflection::ScopedRegistry scope;
    std::size_t firstOwn = 0;
};

// Compares the complete list, so an added, dropped or moved registration fails here and the list
// must change along with it. Within each group the system comes after its interfaces and
// implementation, and the builder comes last, directly after the system it makes.
TEST_F(RuntimeConfigRegistration, EntriesFollowTheLibrarysFixedOrder) {
    std::vector<std::string> names;
    for (const auto* entry : OwnEntries()) names.push_back(entry->fullName);
    EXPECT_EQ(names, (std::vector<std::string>{
                         "VantrelModules.Configuration.IConfigurationRepository",
                         "VantrelModules.Configuration.IConfigurationRepositoryGetter",
                         "VantrelModules.Configuration.IConfigurationRepositorySetter",
                         "VantrelModules.PuzzleGames.Configuration.IConfigurationManager",
                         "VantrelModules.Configuration.IConfigurationGetterFactory",
                         "VantrelModules.Configuration.IConfigurationUpdateController",
                         "VantrelModules.Configuration.ConfigurationRepository",
                         "VantrelModules.Configuration.ConfigurationGetterFactory",
                         "VantrelModules.Configuration.ConfigurationUpdateController",
                         "VantrelModules.Configuration.ConfigurationSystem",
                         "VantrelModules.Configuration.ConfigurationSystemBuilder",
                         "VantrelModules.TimeTracking.ITimeTracker",
                         "VantrelModules.TimeTracking.TimeTracker",
                         "VantrelModules.TimeTracking.TimeTrackingSystem",
                         "VantrelModules.TimeTracking.TimeTrackingSystemBuilder",
                         "VantrelModules.InstallTimeTracking.IInstallTime",
                         "VantrelModules.InstallTimeTracking.InstallTime",
                         "VantrelModules.InstallTimeTracking.InstallTimeTrackingSystem",
                         "VantrelModules.InstallTimeTracking.InstallTimeTrackingSystemBuilder",
                         "VantrelModules.InstallIdentification.IInstallId",
                         "VantrelModules.InstallIdentification.InstallId",
                         "VantrelModules.InstallIdentification.InstallIdSystem",
                         "VantrelModules.InstallIdentification.InstallIdSystemBuilder",
                         "VantrelModules.Privacy.IPersonalProperties",
                         "VantrelModules.Privacy.IPersonalDataAnalytics",
                         "VantrelModules.Privacy.IPersonalDataConsentGate",
                         "VantrelModules.Privacy.PersonalDataConsentGate",
                         "VantrelModules.Privacy.PersonalDataSystem",
                         "VantrelModules.Privacy.PersonalDataSystemBuilder",
                     }));
}

// What the bootstrapper needs of each builder before making it: its injected constructor, and a
// system type whose offered fields it can harvest.
TEST_F(RuntimeConfigRegistration, EveryBuilderNamesItsConstructorAndARegisteredSystem) {
    // The first interface picks the entries to check; the second judges the system type that each
    // of them names.
    const auto* builderInterface = scope.Get().TypeOf<Foundation::ISystemBuilder>();
    const auto* systemInterface = scope.Get().TypeOf<Foundation::ISystem>();
    std::vector<std::string> builders;
    for (const auto* entry : OwnEntries()) {
        if (!builderInterface->IsAssignableFrom(entry)) continue;
        SCOPED_TRACE(entry->fullName);
        // Builds one readable line per builder, such as
        // "TimeTrackingSystemBuilder(IApplicationLifeCycleEvents) -> TimeTrackingSystem", so that
        // the final comparison covers name, parameters and system together.
        std::string line = entry->name + "(";
        // Exactly one constructor leaves no doubt about which to inject, and the assertion also
        // protects the index 0 used next.
        ASSERT_EQ(entry->constructors.size(), 1u);
        for (const auto* parameter : entry->constructors[0].parameterTypes) {
            // A builder may ask only for abstract types, so it stays independent of the classes
            // that implement them.
            EXPECT_TRUE(parameter->isAbstract);
            // The first parameter follows the bracket directly and later ones get a comma:
            // "ConfigurationSystemBuilder(" becomes "ConfigurationSystemBuilder(ISystemInfo" and
            // then gains ", IApplicationLifeCycleEvents".
            line += (line.back() == '(' ? "" : ", ") + parameter->name;
        }
        const auto* attribute = entry->GetAttribute<Foundation::SystemTypeAttribute>();
        // Both pointers are asserted, not just expected, because the lines below follow them.
        ASSERT_NE(attribute, nullptr);
        ASSERT_NE(attribute->systemType, nullptr);
        EXPECT_TRUE(attribute->systemType->registered);
        EXPECT_TRUE(systemInterface->IsAssignableFrom(attribute->systemType));
        // Without this check a system with no fields would pass the loop below unnoticed, since it
        // would have nothing to test.
        EXPECT_FALSE(attribute->systemType->fields.empty());
        for (const auto& field : attribute->systemType->fields) EXPECT_TRUE(field.byReference) << field.name;
        builders.push_back(line + ") -> " + attribute->systemType->name);
    }
    // The loop silently skips a type that does not implement the builder interface, so this full
    // list is what catches a builder that lost it. It also fixes the order of the builders and of
    // their constructor parameters.
    EXPECT_EQ(builders, (std::vector<std::string>{
                            "ConfigurationSystemBuilder(ISystemInfo, IApplicationLifeCycleEvents) -> ConfigurationSystem",
                            "TimeTrackingSystemBuilder(IApplicationLifeCycleEvents) -> TimeTrackingSystem",
                            "InstallTimeTrackingSystemBuilder() -> InstallTimeTrackingSystem",
                            "InstallIdSystemBuilder() -> InstallIdSystem",
                            "PersonalDataSystemBuilder(IPersonalProperties, IPersonalDataAnalytics, IApplicationLifeCycleEvents) -> "
                            "PersonalDataSystem",
                        }));
}

}  // namespace
