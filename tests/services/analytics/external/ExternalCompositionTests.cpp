// The external analytics' five builders as the boot composes them: over the bootstrapper, with the
// configuration, install time, install id and analytics modules of other groups stood in for.
#include "StoreFixture.h"

#include "core/bootstrap/AutomaticBootstrapperFactory.h"
#include "core/bootstrap/BootstrapException.h"
#include "core/bootstrap/RegisterBootstrapTypes.h"
#include "core/reflection/ClassBuilder.h"
#include "core/reflection/RegisterCoreReflectionTypes.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "runtime/config/configuration/IConfigurationRepository.h"
#include "runtime/config/identity/InstallId.h"
#include "runtime/config/identity/InstallTime.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/analytics/events/RegisterAnalyticsEventsTypes.h"
#include "services/analytics/external/ExternalAnalytics.h"
#include "services/analytics/external/MeasurementPartners.h"
#include "services/analytics/external/ProgressionEvents.h"
#include "services/analytics/external/RegisterAnalyticsExternalTypes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace va = VantrelModules::Analytics;
namespace vb = VantrelModules::Bootstrapping;
using core::reflection::TypeOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

// Boots the group's five builders through the automatic bootstrapper inside a scoped reflection
// registry, with in-memory doubles added as the build results they depend on. The fixture's
// constructor registers the types and then creates the bootstrapper; a test adds its doubles,
// lists the builders and calls Boot(), in that order. The composed systems are then found by type
// in the result table and watched from outside: a logged level comes out at a listener on the
// fan-out, a set install id at the recording analytics. Further tests leave one dependency out, or
// use the builders with no bootstrapper at all.
class DayOldInstall final : public VantrelModules::InstallTimeTracking::IInstallTime {
public:
    // The build results are listed under this name, so it has to match the text expected from
    // Offered().
    static constexpr std::string_view QualifiedName = "Test.DayOldInstall";
    // One hour, so inside the first 24 hours. Level 4 still gives no 24-hour event, because the
    // section below leaves that list empty.
    int GetSecondsSinceFirstInstall() override { return 3600; }
};

class MemoryInstallId final : public VantrelModules::InstallIdentification::IInstallId {
public:
    static constexpr std::string_view QualifiedName = "Test.MemoryInstallId";
    // A view of the event that Set() raises; subscribers get no argument and have to call Get()
    // for the id.
    VantrelModules::Foundation::EventView<> ValueSet() override { return valueSet; }
    std::optional<std::string> Get() override { return stored; }
    void Set(const std::string& installId) override {
        // Stored before the event is raised, so a subscriber that calls Get() from its handler
        // sees the new id and not the previous one.
        stored = installId;
        valueSet();
    }
    bool IsSet() override { return stored.has_value(); }
    // Clears the id without raising valueSet: subscribers hear of sets, not of deletions.
    void Delete() override { stored.reset(); }
    std::optional<std::string> stored;
    engine::Event<> valueSet;
};

// A configuration holding only the progression events' section, enabled for level 4.
class ProgressionSections final : public VantrelModules::Configuration::IConfigurationGetterFactory,
                                  public VantrelModules::Configuration::IConfigurationRepositoryGetter,
                                  public std::enable_shared_from_this<ProgressionSections> {
public:
    static constexpr std::string_view QualifiedName = "Test.ProgressionSections";
    ProgressionSections() {
        section->Enabled = true;
        // The first list holds the tracked values, the second those tracked in the first 24 hours.
        // With {4} and an empty list, level 4 gives level_completed_4 and no
        // level_completed_24h_4.
        section->TrackedLevels = va::TrackedValues{{4}, {}};
    }
    // One object plays both the factory and the repository getter. shared_from_this() needs an
    // owning shared_ptr, which the fixture provides with make_shared; on an object made otherwise
    // it throws std::bad_weak_ptr.
    std::shared_ptr<IConfigurationRepositoryGetter> RepositoryGetter() override { return shared_from_this(); }
    core::reflection::Value GetConfig(const core::reflection::TypeInfo* sectionClass) override {
        // Sections are told apart by the address of their type description. A request for another
        // section class gets an empty Value.
        if (sectionClass != TypeOf<va::ExternalAnalyticsProgressionEventsConfig>()) return {};
        return core::reflection::Value::From(section);
    }
    std::shared_ptr<va::ExternalAnalyticsProgressionEventsConfig> section = std::make_shared<va::ExternalAnalyticsProgressionEventsConfig>();
};

// Every event the fan-out sends, as "name" or "name=number".
class TrackedNames final : public va::IExternalAnalyticsListener {
public:
    void Track(const std::string& name, const va::ExternalValue& value) override {
        // std::get_if gives null unless the variant holds an int, so an int 4 is recorded as
        // "level_completed=4" and any other kind of value by its name alone.
        if (const int* number = std::get_if<int>(&value)) names.push_back(name + "=" + std::to_string(*number));
        else names.push_back(name);
    }
    std::vector<std::string> names;
};

// The base fixture is constructed first, so the preferences are reset and the game secret is in
// place before anything is registered or built here.
class ExternalCompositionTest : public analytics_external_test::StoreFixture {
protected:
    ExternalCompositionTest() {
        // The members are already initialised when this body runs, so the scoped registry exists
        // and receives all the registrations below.
        core::reflection::Registry& r = scope.Get();
        core::reflection::RegisterCoreReflectionTypes(r);
        vb::RegisterCoreBootstrapTypes(r);
        va::RegisterAnalyticsEventsTypes(r);
        // The interfaces of the modules that offer them in the boot.
        r.Interface<VantrelModules::InstallTimeTracking::IInstallTime>();
        r.Interface<VantrelModules::InstallIdentification::IInstallId>();
        r.Interface<VantrelModules::Configuration::IConfigurationGetterFactory>();
        r.Interface<VantrelModules::Configuration::IConfigurationRepositoryGetter>();
        r.Class<DayOldInstall>().Implements<VantrelModules::InstallTimeTracking::IInstallTime>();
        r.Class<MemoryInstallId>().Implements<VantrelModules::InstallIdentification::IInstallId>();
        // Registered under the factory interface alone; the repository getter is reached through
        // RepositoryGetter() and never offered as a build result.
        r.Class<ProgressionSections>().Implements<VantrelModules::Configuration::IConfigurationGetterFactory>();
        va::RegisterAnalyticsExternalTypes(r);
        // Comes last, once the registry holds the group's types and the doubles. It replaces the
        // default-constructed objects member.
        objects = vb::AutomaticBootstrapperFactory::Create();
    }
    // In the order of the composer list.
    void ListTheGroup() {
        // The fan-out and the client's events stand before the progression events, which use both.
        // The first test checks that the build order keeps this.
        objects.composerRepository->AddComposerTypes(std::vector<const core::reflection::TypeInfo*>{
            TypeOf<va::ExternalAnalyticsSystemBuilder>(), TypeOf<va::MobileMeasurementPartnerSystemBuilder>(),
            TypeOf<va::ExternalAnalyticsProgressionEventsClientSystemBuilder>(), TypeOf<va::ExternalAnalyticsProgressionEventsSystemBuilder>(),
            TypeOf<va::InstallIdAnalyticsSystemBuilder>()});
    }
    // Names the type under which each result is filed. The whole table is walked, so the doubles
    // that a test added itself appear too, and callers compare without regard to order.
    std::vector<std::string> Offered() const {
        std::vector<std::string> names;
        for (const auto& [key, value] : *objects.automaticBootstrapper->GetBuildResults()) names.push_back(key->fullName);
        return names;
    }
    // Looks up the entry filed under exactly T, so an interface has to be asked for by the type it
    // was offered as. A missing entry gives null, which a test can assert on.
    template <class T> std::shared_ptr<T> Result(const std::shared_ptr<vb::BuildResultTable>& results) const {
        const core::reflection::Value* found = results->Find(TypeOf<T>());
        return found ? found->As<std::shared_ptr<T>>() : nullptr;
    }

    // Declared before the bootstrapper objects and the doubles, so it is destroyed after them and
    // their type descriptions outlive them.
    core::reflection::ScopedRegistry scope;
    vb::BootstrapperObjects objects;
    std::shared_ptr<DayOldInstall> installTime = std::make_shared<DayOldInstall>();
    // The fixture keeps its own pointers to the doubles, so a test can drive and inspect the same
    // objects after the boot.
    std::shared_ptr<MemoryInstallId> installId = std::make_shared<MemoryInstallId>();
    std::shared_ptr<ProgressionSections> sections = std::make_shared<ProgressionSections>();
    std::shared_ptr<va::RecordingAnalytics> analytics = std::make_shared<va::RecordingAnalytics>();
};

TEST_F(ExternalCompositionTest, TheGroupComposesOverTheOtherModulesAndItsSystemsWorkTogether) {
    // Dependencies have to be added before Boot(); the next test shows the boot failing when one
    // is absent.
    objects.automaticBootstrapper->AddBuildResult(installTime);
    objects.automaticBootstrapper->AddBuildResult(installId);
    objects.automaticBootstrapper->AddBuildResult(sections);
    objects.automaticBootstrapper->AddBuildResult(analytics);
    ListTheGroup();

    const auto results = objects.automaticBootstrapper->Boot();

    const auto order = objects.automaticBootstrapper->GetOrderAfterBuild();
    // One entry for each listed builder. The four added doubles were not built and do not count.
    EXPECT_EQ(order.size(), 5u);
    // Compares positions in the build order. A type absent from it yields end(), so an absent
    // first never counts as coming before.
    const auto before = [&](const core::reflection::TypeInfo* first, const core::reflection::TypeInfo* second) {
        return std::find(order.begin(), order.end(), first) < std::find(order.begin(), order.end(), second);
    };
    // The progression events send through the fan-out and listen to the client's events, so the
    // builders that offer these two have to run earlier.
    EXPECT_TRUE(before(TypeOf<va::ExternalAnalyticsSystemBuilder>(), TypeOf<va::ExternalAnalyticsProgressionEventsSystemBuilder>()));
    EXPECT_TRUE(before(TypeOf<va::ExternalAnalyticsProgressionEventsClientSystemBuilder>(),
                       TypeOf<va::ExternalAnalyticsProgressionEventsSystemBuilder>()));
    // The progression events and the install id's observer offer nothing.
    EXPECT_THAT(Offered(), UnorderedElementsAre("VantrelModules.Foundation.ConstantsProvider", "Test.DayOldInstall", "Test.MemoryInstallId",
                                                "Test.ProgressionSections", "VantrelModules.Analytics.RecordingAnalytics",
                                                "VantrelModules.Analytics.IExternalAnalytics",
                                                "VantrelModules.Analytics.IMobileMeasurementPartnerRegistry",
                                                "VantrelModules.Analytics.IPersistableAttributionCache",
                                                "VantrelModules.Analytics.IClientProgressionEvents",
                                                "VantrelModules.Analytics.IClientProgressionEventsLogger"));

    const auto logger = Result<va::IClientProgressionEventsLogger>(results);
    const auto events = Result<va::IClientProgressionEvents>(results);
    ASSERT_NE(logger, nullptr);
    // A dynamic_cast to void* gives the address of the complete object, so the comparison holds
    // even where the two interface pointers differ. Two objects would break the chain below:
    // logging on one would not reach subscribers of the other.
    EXPECT_EQ(dynamic_cast<void*>(logger.get()), dynamic_cast<void*>(events.get())) << "one object under both";

    // A first completion the game logs reaches the fan-out the progression events were given.
    auto tracked = std::make_shared<TrackedNames>();
    // Registered after the boot, so it records just what the completion below sends.
    Result<va::IExternalAnalytics>(results)->RegisterListener(tracked);
    // Level 4 is in the section's value list, so the general event carrying the number is followed
    // by the one with the number in its name.
    logger->LogLevelCompleted(4);
    EXPECT_THAT(tracked->names, ElementsAre("level_completed=4", "level_completed_4"));

    // The install id's observer logs to the analytics module.
    installId->Set("install-1");
    // An exact match, so neither the boot nor the level completion may have logged anything to
    // this module.
    EXPECT_THAT(analytics->Names(), ElementsAre("installIdSet"));

    // The registry feeds the cache it was offered beside.
    EXPECT_NE(Result<va::IMobileMeasurementPartnerRegistry>(results), nullptr);
    // No partner has registered and the preferences started empty, so the cache answers with a
    // default record.
    EXPECT_EQ(Result<va::IPersistableAttributionCache>(results)->GetAttribution(), va::PersistableAttribution{});
}

// The interface and DayOldInstall are still registered here. Registration alone does not supply a
// dependency; it has to be added as a build result.
TEST_F(ExternalCompositionTest, WithoutTheInstallTimeTheFailureNamesIt) {
    objects.automaticBootstrapper->AddBuildResult(installId);
    objects.automaticBootstrapper->AddBuildResult(sections);
    objects.automaticBootstrapper->AddBuildResult(analytics);
    ListTheGroup();
    try {
        objects.automaticBootstrapper->Boot();
        // Reached only if Boot() returns. An exception of another type passes the handler below
        // and fails the test as well.
        FAIL() << "expected the composition to fail";
    } catch (const vb::BootstrapException& e) {
        // Matches a part of the message, leaving its wording free as long as the absent interface
        // is named.
        EXPECT_THAT(e.what(), HasSubstr("IInstallTime"));
    }
}

// Uses default-constructed builders, so naming the system type must not need any dependency.
TEST_F(ExternalCompositionTest, EachBuilderNamesItsSystemAndTheSilentOnesDescribeNoField) {
    EXPECT_EQ(va::ExternalAnalyticsSystemBuilder().GetSystemType()->fullName, "VantrelModules.Analytics.ExternalAnalyticsSystem");
    EXPECT_EQ(va::MobileMeasurementPartnerSystemBuilder().GetSystemType()->fullName,
              "VantrelModules.Analytics.MobileMeasurementPartnerSystem");
    EXPECT_EQ(va::ExternalAnalyticsProgressionEventsClientSystemBuilder().GetSystemType()->fullName,
              "VantrelModules.Analytics.ExternalAnalyticsProgressionEventsClientSystem");
    // A system with no described field adds no entry to the build results, which is why the list
    // in the first test names neither of these two.
    EXPECT_TRUE(TypeOf<va::ExternalAnalyticsProgressionEventsSystem>()->fields.empty());
    EXPECT_TRUE(TypeOf<va::InstallIdAnalyticsSystem>()->fields.empty());
    // The analytics argument is valid, so it is the null install id that gets refused.
    EXPECT_THROW(va::InstallIdAnalyticsSystemBuilder(nullptr, analytics).Build(), std::invalid_argument);
    // Here the configuration is the one dependency given; the three null ones have to be refused
    // by Build() itself.
    EXPECT_THROW(va::ExternalAnalyticsProgressionEventsSystemBuilder(nullptr, nullptr, nullptr, sections).Build(), std::invalid_argument);
}

}  // namespace
