// The external accounts' place in the start-up composition: one repository, handed out as the
// registry the account types register with and as the repository everyone else asks.
#pragma once

#include <memory>
#include <string_view>

#include "core/bootstrap/ISystemBuilder.h"
#include "core/reflection/fwd.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "services/accounts/external/ExternalAccountRepository.h"

namespace VantrelModules::ExternalAccountsSynchronization {

// A plain holder with no behaviour of its own: both pointers stay null until BuildSystem fills
// them.
class ExternalAccountsSynchronizationSystem final : public Foundation::ISystem {
public:
    static constexpr std::string_view QualifiedName =
        "VantrelModules.ExternalAccountsSynchronization.ExternalAccountsSynchronizationSystem";
    static void Describe(core::reflection::Registry& registry);

    // Account types are added through this one, as GoogleSynchronizationSystemBuilder does in its
    // constructor.
    std::shared_ptr<IExternalAccountRegistry> externalAccountRegistry;
    std::shared_ptr<IExternalAccountRepository> externalAccountRepository;
};

// Keeps the constructor's dependencies and creates nothing until it is asked to build.
class ExternalAccountsSynchronizationSystemBuilder final : public Foundation::SystemBuilderFor<ExternalAccountsSynchronizationSystem> {
public:
    static constexpr std::string_view QualifiedName =
        "VantrelModules.ExternalAccountsSynchronization.ExternalAccountsSynchronizationSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    // Describe lists the same three types in the same order, so a change here must be made there
    // too.
    ExternalAccountsSynchronizationSystemBuilder(std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics,
                                                 std::shared_ptr<VantrelModules::Analytics::IExternalAnalytics> externalAnalytics,
                                                 std::shared_ptr<::VantrelModules::Configuration::IConfigurationGetterFactory> configurationGetterFactory)
        : analytics(std::move(analytics)), externalAnalytics(std::move(externalAnalytics)),
          configurationGetterFactory(std::move(configurationGetterFactory)) {}

    // A shared_ptr to a derived class is not a covariant return type, so this override returns the
    // ISystem pointer and BuildSystem gives typed access to the same result.
    std::shared_ptr<Foundation::ISystem> Build() override { return BuildSystem(); }
    // Copies the held pointers instead of moving them, so a second call works too, but it yields a
    // new system whose repository has no accounts registered yet.
    std::shared_ptr<ExternalAccountsSynchronizationSystem> BuildSystem();

private:
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics;
    std::shared_ptr<VantrelModules::Analytics::IExternalAnalytics> externalAnalytics;
    std::shared_ptr<::VantrelModules::Configuration::IConfigurationGetterFactory> configurationGetterFactory;
};

}  // namespace VantrelModules::ExternalAccountsSynchronization
