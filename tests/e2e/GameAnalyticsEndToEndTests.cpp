// The game's analytics over the real pieces around it: the progression milestones' section as the
// built-in configuration ships it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "core/reflection/RegisterCoreReflectionTypes.h"
#include "engine/scene/Engine.h"
#include "runtime/config/RegisterRuntimeConfigTypes.h"
#include "runtime/config/configuration/ConfigurationData.h"
#include "runtime/config/configuration/ConfigurationFactory.h"
#include "runtime/config/configuration/ConfigurationLocator.h"
#include "runtime/config/configuration/ConfigurationRepository.h"
#include "runtime/json/JsonSerializer.h"
#include "services/analytics/external/ProgressionEvents.h"
#include "services/analytics/external/RegisterAnalyticsExternalTypes.h"

namespace {

namespace A = VantrelModules::Analytics;
namespace Cfg = VantrelModules::Configuration;

// Feeds the configuration shipped with the game through the real loading chain and checks the
// section that comes out. The document becomes ConfigurationData, the factory builds instances
// from it, and the repository hands the section back by its C++ type. The types are registered
// first, in a registry scoped to this test.
TEST(ShippedProgressionMilestones, TheBuiltInConfigurationReadsIntoTheSection) {
    engine::Engine eng;
    eng.application().dataPath = BUBBLES_DATA_DIR;
    core::reflection::ScopedRegistry scope;
    core::reflection::RegisterCoreReflectionTypes(scope.Get());
    Cfg::RegisterRuntimeConfigTypes(scope.Get());
    A::RegisterAnalyticsExternalTypes(scope.Get());
    // Called after registration and before the configuration is read, then again after the section
    // is fetched. The serializer is reached through static calls, so any state it keeps would
    // otherwise be shared with other tests in the process.
    JsonSerializer::Reset();

    Cfg::DefaultConfigurationRuntimeGetter document;
    Cfg::ConfigurationData data(document.Get());
    Cfg::ConfigurationTypesCollector collector;
    Cfg::ConfigurationFactory factory(collector);
    auto configuration = std::make_shared<Cfg::ConfigurationRepository>();
    configuration->Set(data.GetConfigurationVersion(), factory.GenerateInstances(data));
    const auto section = configuration->GetConfig<A::ExternalAnalyticsProgressionEventsConfig>();
    JsonSerializer::Reset();

    // Has to be fatal, because the checks below dereference the section.
    ASSERT_NE(section, nullptr);
    EXPECT_TRUE(section->Enabled);
    EXPECT_EQ(section->TrackedLevels.Values, (std::vector<int>{5, 10, 20, 30, 50, 100}));
    // The first-day list stops at 20, so levels 30, 50 and 100 appear in Values alone.
    EXPECT_EQ(section->TrackedLevels.InFirst24Hours, (std::vector<int>{5, 10, 20}));
    EXPECT_EQ(section->TrackedChapters.Values, (std::vector<int>{1, 2, 3, 5}));
    EXPECT_EQ(section->TrackedChapters.InFirst24Hours, (std::vector<int>{1, 2}));
    // Every first-day value is one the module tracks at any time too.
    for (const A::TrackedValues* tracked : {&section->TrackedLevels, &section->TrackedChapters})
        for (int value : tracked->InFirst24Hours)
            EXPECT_NE(std::find(tracked->Values.begin(), tracked->Values.end(), value), tracked->Values.end()) << value;
}

}  // namespace
