/*
 * Makes the external accounts' interfaces, configuration, analytics events and system classes
 * known to the type registry in one call.
 */
#include "services/accounts/external/RegisterAccountsExternalTypes.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "services/accounts/external/DetachedFacebookAccount.h"
#include "services/accounts/external/ExternalAccountsSynchronizationSystem.h"

namespace VantrelModules::ExternalAccountsSynchronization {

// Interfaces are registered by their qualified names, while classes describe themselves. Nothing
// is discovered automatically, so a new type needs its own line here.
void RegisterAccountsExternalTypes(core::reflection::Registry& registry) {
    registry.Interface<IExternalAccount>(IExternalAccount::QualifiedName);
    registry.Interface<IDetachedAccount>(IDetachedAccount::QualifiedName);
    registry.Interface<IExternalAccountRegistry>(IExternalAccountRegistry::QualifiedName);
    registry.Interface<IExternalAccountRepository>(IExternalAccountRepository::QualifiedName);
    Configuration::ExternalAccountsSynchronizationConfiguration::Describe(registry);
    // ExternalUserRegistrationBase has no entry of its own; the events name BasicEvent as their
    // base directly.
    Analytics::ExternalUserRegisteredEvent::Describe(registry);
    Analytics::ExternalUserDeregisteredEvent::Describe(registry);
    Analytics::ExternalUserDeregisteredExternallyEvent::Describe(registry);
    ExternalAccountsSynchronizationSystem::Describe(registry);
    ExternalAccountsSynchronizationSystemBuilder::Describe(registry);
    // This composer belongs to the neighbouring DetachedFacebookAccount namespace but is described
    // together with the accounts.
    DetachedFacebookAccount::DetachedFacebookAccountSystemComposer::Describe(registry);
}

}  // namespace VantrelModules::ExternalAccountsSynchronization
