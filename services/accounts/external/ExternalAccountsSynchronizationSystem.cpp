/*
 * Builds the external accounts system and describes it and its builder to the type registry. The
 * builder joins the analytics reporter, the account type switches read from configuration and the
 * repository, then publishes that repository under two interfaces.
 */
#include "services/accounts/external/ExternalAccountsSynchronizationSystem.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"

namespace VantrelModules::ExternalAccountsSynchronization {

void ExternalAccountsSynchronizationSystem::Describe(core::reflection::Registry& registry) {
    registry.Class<ExternalAccountsSynchronizationSystem>()
        .Implements<Foundation::ISystem>()
        .Field("externalAccountRegistry", &ExternalAccountsSynchronizationSystem::externalAccountRegistry)
        .Field("externalAccountRepository", &ExternalAccountsSynchronizationSystem::externalAccountRepository);
}

// The argument types and their order must match the builder's constructor, through which its
// dependencies arrive.
void ExternalAccountsSynchronizationSystemBuilder::Describe(core::reflection::Registry& registry) {
    Foundation::RegisterSystemBuilder<ExternalAccountsSynchronizationSystemBuilder>(registry)
        .Constructor<std::shared_ptr<VantrelModules::Analytics::IAnalytics>, std::shared_ptr<VantrelModules::Analytics::IExternalAnalytics>,
                     std::shared_ptr<::VantrelModules::Configuration::IConfigurationGetterFactory>>();
}

std::shared_ptr<ExternalAccountsSynchronizationSystem> ExternalAccountsSynchronizationSystemBuilder::BuildSystem() {
    auto reporter = std::make_shared<Analytics::AnalyticsReporter>(analytics, externalAnalytics);
    auto getter = configurationGetterFactory->GetConfiguration<Configuration::ExternalAccountsSynchronizationConfiguration>();
    auto repository = std::make_shared<ExternalAccountRepository>(std::make_shared<AccountState>(getter), reporter);
    auto system = std::make_shared<ExternalAccountsSynchronizationSystem>();
    // Both fields share ownership of one object, so an account registered through the first is
    // found through the second. Two separate repositories would leave the second one empty.
    system->externalAccountRegistry = repository;
    system->externalAccountRepository = repository;
    return system;
}

}  // namespace VantrelModules::ExternalAccountsSynchronization
