// The personal values that the personal-data report hashes and sends: the profile, the external
// account and the device identifiers, all read afresh on every access, with one change event raised
// whenever any of them may have changed (sign-in, sign-out, profile sync, tracking status).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/bootstrap/ISystemBuilder.h"
#include "engine/scene/Event.h"
#include "runtime/config/identity/PersonalData.h"
#include "services/accounts/api/IAccount.h"
#include "services/consent/tracking/TrackingStatus.h"
#include "services/device/info/SystemInfo.h"

namespace VantrelModules::PersonalPropertiesProvider {

// Has no setters: a value changes only in its source, and this class reports that it may have.
// Absent values are nullopt, so callers must handle each getter returning nothing.
class PersonalProperties final : public Privacy::IPersonalProperties {
public:
    PersonalProperties(std::shared_ptr<AccountModule::IAccount> account,
                       std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo,
                       std::shared_ptr<AppTracking::ITrackingStatus> trackingStatus);
    // Not copyable because the subscribed handlers capture this; a copied object would not be the
    // one they raise the event on.
    PersonalProperties(const PersonalProperties&) = delete;
    PersonalProperties& operator=(const PersonalProperties&) = delete;

    // Carries no value and does not promise a difference: a profile sync raises it even if the
    // fields read the same as before.
    Foundation::EventView<> AnyValueUpdated() override { return anyValueUpdated; }
    std::optional<std::string> ExternalId() override;
    std::optional<std::string> Email() override;
    std::optional<std::string> ProfileName() override;
    std::optional<std::string> FirstName() override;
    std::optional<std::string> LastName() override;
    std::optional<std::string> DisplayName() override;
    std::optional<std::string> ProfileCountry() override;
    std::optional<std::string> AccountType() override;
    std::optional<std::string> AdvertisingId() override;
    std::optional<std::string> AdvertisingIdType() override;
    std::optional<std::string> DeviceId() override;
    std::optional<std::string> IdentifierForVendor() override;
    std::optional<std::string> AppSetId() override;
    std::optional<std::string> AndroidId() override;

private:
    // Shared by the six external-user getters, so the tests for a null account and an absent user
    // are in one place.
    std::optional<std::string> External(std::optional<std::string> AccountModule::ExternalUser::*field);

    // May be null, which leaves the account and profile values empty.
    std::shared_ptr<AccountModule::IAccount> account;
    // Must not be null; the six device getters call through it directly.
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo;
    // May be null. Used only for its change event, never for a value.
    std::shared_ptr<AppTracking::ITrackingStatus> trackingStatus;
    // Declared before the subscriptions, which go first on destruction.
    engine::Event<> anyValueUpdated;
    // Last member, so it is destroyed first: the handlers are gone before the event they raise and
    // before the account and tracking status they listen to are released.
    engine::Subscriptions subscriptions;
};

// Exposes the properties through their interface, so users of the system do not depend on the
// concrete class.
struct PersonalPropertiesProviderSystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.PersonalPropertiesProvider.PersonalPropertiesProviderSystem";
    static void Describe(core::reflection::Registry& registry);
    std::shared_ptr<Privacy::IPersonalProperties> personalProperties;
};

// Holds the three dependencies until Build passes them on.
class PersonalPropertiesProviderSystemBuilder : public Foundation::SystemBuilderFor<PersonalPropertiesProviderSystem> {
public:
    static constexpr std::string_view QualifiedName =
        "VantrelModules.PersonalPropertiesProvider.PersonalPropertiesProviderSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    // In the initialisers the name outside the brackets is the member and the one inside is the
    // parameter that hides it.
    PersonalPropertiesProviderSystemBuilder(std::shared_ptr<AccountModule::IAccount> account,
                                            std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo,
                                            std::shared_ptr<AppTracking::ITrackingStatus> trackingStatus)
        : account(std::move(account)), systemInfo(std::move(systemInfo)), trackingStatus(std::move(trackingStatus)) {}
    // Each call makes a new system with its own properties object and its own subscriptions.
    std::shared_ptr<Foundation::ISystem> Build() override;

private:
    std::shared_ptr<AccountModule::IAccount> account;
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo;
    std::shared_ptr<AppTracking::ITrackingStatus> trackingStatus;
};

}  // namespace VantrelModules::PersonalPropertiesProvider
