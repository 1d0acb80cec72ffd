/*
 * Enters the user module's types in the registry: interfaces directly under their QualifiedName,
 * concrete classes and the analytics event through their own static Describe.
 */
#include "services/accounts/user/RegisterAccountsUserTypes.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "services/accounts/user/UserSynchronizationSystem.h"

namespace VantrelModules::UserSynchronization {

void RegisterAccountsUserTypes(core::reflection::Registry& registry) {
    // The recording notification is for tests: the game registers its own notice.
    registry.Interface<ExternalAccountsSynchronization::IUserNotification>(ExternalAccountsSynchronization::IUserNotification::QualifiedName);
    registry.Interface<IUserEvents>(IUserEvents::QualifiedName);
    registry.Interface<IUserRegistrator>(IUserRegistrator::QualifiedName);
    // In this function the persisted state is entered by its reading interface alone;
    // IPersistedStateHandler, which has the setters, is not.
    registry.Interface<UserInformation::IUserCache>(UserInformation::IUserCache::QualifiedName);
    registry.Interface<UserClearing::IUserState>(UserClearing::IUserState::QualifiedName);
    registry.Interface<UserDeletion::IUserDeletion>(UserDeletion::IUserDeletion::QualifiedName);
    // What is recorded about each of these classes is decided in its Describe, so a change there
    // needs none here.
    UserRegistrator::Describe(registry);
    Analytics::ExternalUserDeregisteredDueToUnsupportedEvent::Describe(registry);
    UserSynchronizationSystem::Describe(registry);
    UserSynchronizationSystemBuilder::Describe(registry);
}

}  // namespace VantrelModules::UserSynchronization
