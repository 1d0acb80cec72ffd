/*
 * Reads the account, profile and device values on demand and raises a single event when they may
 * have changed. The external-user getters share one helper, the profile getters ask the account
 * for its current profile, and the device getters pass straight through to the system info. No
 * value is cached here, so a listener told of a change calls the getters again to see the new
 * state. The builder wires one such object into the system it returns.
 */
#include "services/consent/personal/PersonalProperties.h"

#include "core/reflection/ClassBuilder.h"

namespace VantrelModules::PersonalPropertiesProvider {

PersonalProperties::PersonalProperties(std::shared_ptr<AccountModule::IAccount> account_,
                                       std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo_,
                                       std::shared_ptr<AppTracking::ITrackingStatus> trackingStatus_)
    : account(std::move(account_)), systemInfo(std::move(systemInfo_)), trackingStatus(std::move(trackingStatus_)) {
    // The handlers touch only this object's own event; the subscriptions end with it.
    auto raise = [this] { anyValueUpdated.Invoke(); };
    // A null account is accepted: the account and profile getters then return nullopt and no
    // account event is followed. The same handler is copied into the three subscriptions, so
    // listeners cannot tell which event fired.
    if (account) {
        subscriptions += account->LoggedIn().Subscribe(raise);
        subscriptions += account->LoggedOut().Subscribe(raise);
        subscriptions += account->ProfileSynced().Subscribe(raise);
    }
    // On iOS the advertising identifier depends on the tracking permission, so a new status counts
    // as a changed value. The status itself is dropped, because the outgoing event carries no
    // arguments.
    if (trackingStatus)
        subscriptions += trackingStatus->OnStatusChanged().Subscribe(
            [this](SystemInfoHelperModule::TrackingAuthorizationStatus) { anyValueUpdated.Invoke(); });
}

// Reads one field of the external user, chosen by a pointer to member. FirstName() passes
// &ExternalUser::FirstName: a user whose FirstName is "Ann" gives "Ann", while an unset field, no
// user or no account gives nullopt.
std::optional<std::string> PersonalProperties::External(std::optional<std::string> AccountModule::ExternalUser::*field) {
    if (!account) return std::nullopt;
    std::optional<AccountModule::ExternalUser> user = account->GetExternalUser();
    if (!user) return std::nullopt;
    // Returns a copy, since user is a local that ends with this call.
    return (*user).*field;
}

std::optional<std::string> PersonalProperties::ExternalId() { return External(&AccountModule::ExternalUser::Id); }
std::optional<std::string> PersonalProperties::Email() { return External(&AccountModule::ExternalUser::Email); }
std::optional<std::string> PersonalProperties::FirstName() { return External(&AccountModule::ExternalUser::FirstName); }
std::optional<std::string> PersonalProperties::LastName() { return External(&AccountModule::ExternalUser::LastName); }
std::optional<std::string> PersonalProperties::DisplayName() { return External(&AccountModule::ExternalUser::DisplayName); }
std::optional<std::string> PersonalProperties::AccountType() { return External(&AccountModule::ExternalUser::AccountType); }

std::optional<std::string> PersonalProperties::ProfileName() {
    // Held in a local shared_ptr so that the profile tested for null is the one read, even if the
    // account switches profiles meanwhile.
    std::shared_ptr<AccountModule::IProfile> profile = account ? account->GetProfile() : nullptr;
    return profile ? profile->Name() : std::nullopt;
}

std::optional<std::string> PersonalProperties::ProfileCountry() {
    std::shared_ptr<AccountModule::IProfile> profile = account ? account->GetProfile() : nullptr;
    return profile ? profile->Country() : std::nullopt;
}

// The device getters use systemInfo without a null test, so it must be set, unlike account and
// trackingStatus.
std::optional<std::string> PersonalProperties::AdvertisingId() { return systemInfo->GetAdvertisingId(); }
std::optional<std::string> PersonalProperties::AdvertisingIdType() { return systemInfo->GetAdvertisingIdType(); }
std::optional<std::string> PersonalProperties::DeviceId() { return systemInfo->GetDeviceId(); }
std::optional<std::string> PersonalProperties::IdentifierForVendor() { return systemInfo->GetIfv(); }
std::optional<std::string> PersonalProperties::AppSetId() { return systemInfo->GetAppSetId(); }
std::optional<std::string> PersonalProperties::AndroidId() { return systemInfo->GetAndroidId(); }

void PersonalPropertiesProviderSystem::Describe(core::reflection::Registry& registry) {
    registry.Class<PersonalPropertiesProviderSystem>()
        .Implements<Foundation::ISystem>()
        .Field("personalProperties", &PersonalPropertiesProviderSystem::personalProperties);
}

std::shared_ptr<Foundation::ISystem> PersonalPropertiesProviderSystemBuilder::Build() {
    auto system = std::make_shared<PersonalPropertiesProviderSystem>();
    // The pointers are copied, not moved, so the builder keeps its own.
    system->personalProperties = std::make_shared<PersonalProperties>(account, systemInfo, trackingStatus);
    return system;
}

// The type list has to follow the order of the builder's constructor parameters.
void PersonalPropertiesProviderSystemBuilder::Describe(core::reflection::Registry& registry) {
    Foundation::RegisterSystemBuilder<PersonalPropertiesProviderSystemBuilder>(registry)
        .Constructor<std::shared_ptr<AccountModule::IAccount>, std::shared_ptr<SystemInfoHelperModule::ISystemInfo>,
                     std::shared_ptr<AppTracking::ITrackingStatus>>();
}

}  // namespace VantrelModules::PersonalPropertiesProvider
