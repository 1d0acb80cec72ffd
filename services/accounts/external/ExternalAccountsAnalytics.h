// The analytics of external sign-ins and sign-outs.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/reflection/fwd.h"
#include "services/accounts/external/ExternalAccount.h"
#include "services/analytics/events/BasicEvent.h"
#include "services/analytics/events/ExternalAnalytics.h"
#include "services/analytics/events/IAnalytics.h"

namespace VantrelModules::ExternalAccountsSynchronization::Analytics {

using VA = VantrelModules::Analytics::VantrelAnalytics;

// Category() and the category attribute in the registration both use this constant, so the two
// cannot drift apart.
inline constexpr std::string_view kEventCategory = "ExternalAccountsSynchronization";

// The account type ("google", "appleSignin", "facebook", ...) of the user the event is about.
class ExternalUserRegistrationBase : public VantrelModules::Analytics::BasicEvent {
public:
    static constexpr std::string_view QualifiedName =
        "VantrelModules.ExternalAccountsSynchronization.Analytics.ExternalUserRegistrationBase";
    // Filled in by AnalyticsReporter before logging; it stays unset when the user has no account
    // type.
    VA::RequiredParam<std::string> AccountType;
    std::string_view Category() const override { return kEventCategory; }
    // The derived events add no parameters of their own, so this list holds for all three of them.
    std::vector<VantrelModules::Analytics::EventParam> Params() const override;
};

// Logged at every external sign-in.
class ExternalUserRegisteredEvent final : public ExternalUserRegistrationBase {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.ExternalAccountsSynchronization.Analytics.ExternalUserRegisteredEvent";
    // Describe registers this constant and Attribute() returns it, so the registered event and the
    // logged one carry the same name.
    static constexpr VA::EventAttribute kEvent{"externalUserRegistered", true};
    static void Describe(core::reflection::Registry& registry);
    VA::EventAttribute Attribute() const override { return kEvent; }
};

// Logged at every sign-out the player asked for.
class ExternalUserDeregisteredEvent final : public ExternalUserRegistrationBase {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.ExternalAccountsSynchronization.Analytics.ExternalUserDeregisteredEvent";
    static constexpr VA::EventAttribute kEvent{"externalUserDeregistered", true};
    static void Describe(core::reflection::Registry& registry);
    VA::EventAttribute Attribute() const override { return kEvent; }
};

// Logged when a sign-in ended from outside the game (the device's settings, a revoked grant).
class ExternalUserDeregisteredExternallyEvent final : public ExternalUserRegistrationBase {
public:
    static constexpr std::string_view QualifiedName =
        "VantrelModules.ExternalAccountsSynchronization.Analytics.ExternalUserDeregisteredExternallyEvent";
    // The parameters and the category match those of the asked-for sign-out, so the event name is
    // what tells the two apart.
    static constexpr VA::EventAttribute kEvent{"externalUserDeregisteredExternally", true};
    static void Describe(core::reflection::Registry& registry);
    VA::EventAttribute Attribute() const override { return kEvent; }
};

// Callers pass in the user the event is about. For a sign-out that means fetching the user before
// the stored one is cleared, since afterwards there is none left to pass and the report turns into
// a client error.
class IAnalyticsReporter {
public:
    virtual ~IAnalyticsReporter() = default;
    // AnalyticsReporter ignores a null user here, with no event and no client error.
    virtual void ReportUserRegisteredEvent(const std::shared_ptr<ExternalUser>& user) = 0;
    // A missing user logs the client error "ExternalUserLogoutNoUser" instead.
    virtual void ReportUserDeregisteredEvent(const std::shared_ptr<ExternalUser>& user) = 0;
    // A missing user logs the client error "ExternalUserLogoutExternallyNoUser" instead.
    virtual void ReportUserDeregisteredExternallyEvent(const std::shared_ptr<ExternalUser>& user) = 0;
};

// Keeps no state between calls: each report builds its event, fills in the account type and logs
// it at once. Sign-ins go to both receivers, sign-outs to analytics alone.
class AnalyticsReporter final : public IAnalyticsReporter {
public:
    // The name sent to the external analytics, separate from the "externalUserRegistered" of the
    // game's own event.
    static constexpr const char* kUserRegisteredExternalEvent = "user_registered";
    // Both pointers must be set, as the reports dereference them directly.
    AnalyticsReporter(std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics,
                      std::shared_ptr<VantrelModules::Analytics::IExternalAnalytics> externalAnalytics)
        : analytics(std::move(analytics)), externalAnalytics(std::move(externalAnalytics)) {}
    void ReportUserRegisteredEvent(const std::shared_ptr<ExternalUser>& user) override;
    void ReportUserDeregisteredEvent(const std::shared_ptr<ExternalUser>& user) override;
    void ReportUserDeregisteredExternallyEvent(const std::shared_ptr<ExternalUser>& user) override;

private:
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics;
    std::shared_ptr<VantrelModules::Analytics::IExternalAnalytics> externalAnalytics;
};

}  // namespace VantrelModules::ExternalAccountsSynchronization::Analytics
