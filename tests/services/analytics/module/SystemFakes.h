// What composing the analytics module needs around it in tests: no crash last run, the build
// constants of the app id and signing secret, and an "AnalyticsConfig" section.
#pragma once

#include "core/reflection/ConstantsProvider.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "services/analytics/module/VantrelAnalyticsSystemBuilder.h"
#include "services/diagnostics/crash/CrashRepository.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace analytics_system_test {

namespace A = VantrelModules::Analytics;

inline const std::string kAppId = "fablewick";
inline const std::string kSecret = "01234567-89ab-cdef-0123-456789abcdef";
inline constexpr int kStagingModulo = 2;

class NoCrash final : public VantrelModules::CrashReporting::ICrashReporter {
public:
    bool DidCrashInLastSession() override { return false; }
};

class FixedConstants final : public VantrelModules::Foundation::IConstantsProvider {
public:
    std::string GetConstantValue(std::string_view name) const override {
        const auto found = values.find(std::string(name));
        if (found == values.end()) throw std::runtime_error("unknown constant " + std::string(name));
        return found->second;
    }
    void AddConstantRepository(const core::reflection::TypeInfo*) override {}
    void AddConstantRepositories(const std::vector<const core::reflection::TypeInfo*>&) override {}
    std::map<std::string, std::string> values{{A::VantrelAnalyticsSystemBuilder::AppIdConstant, kAppId},
                                              {A::VantrelAnalyticsSystemBuilder::SecretConstant, kSecret}};
};

class AnalyticsSection final : public VantrelModules::Configuration::IConfigurationRepositoryGetter {
public:
    core::reflection::Value GetConfig(const core::reflection::TypeInfo* sectionClass) override {
        if (sectionClass != core::reflection::TypeOf<A::Module::VantrelAnalyticsConfiguration>()) return {};
        return core::reflection::Value::From(section);
    }
    std::shared_ptr<A::Module::VantrelAnalyticsConfiguration> section =
        std::make_shared<A::Module::VantrelAnalyticsConfiguration>(A::Module::VantrelAnalyticsConfiguration{kStagingModulo});
};

class Sections final : public VantrelModules::Configuration::IConfigurationGetterFactory {
public:
    std::shared_ptr<VantrelModules::Configuration::IConfigurationRepositoryGetter> RepositoryGetter() override { return repository; }
    std::shared_ptr<AnalyticsSection> repository = std::make_shared<AnalyticsSection>();
};

}  // namespace analytics_system_test
