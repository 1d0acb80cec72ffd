/*
 * Turns external sign-ins and sign-outs into analytics events that carry the user's account type.
 * AnalyticsReporter builds the matching event and logs it with the game's analytics, and a sign-in
 * is also tracked with the external analytics. A sign-out without a user becomes a client error,
 * while a sign-in without one is dropped. The Describe methods register each event class with its
 * attribute and the shared category.
 */
#include "services/accounts/external/ExternalAccountsAnalytics.h"

#include "core/fibers/StackTrace.h"
#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "services/analytics/events/ClientErrorEvent.h"

namespace VantrelModules::ExternalAccountsSynchronization::Analytics {

namespace {

// Names BasicEvent as the base and skips the ExternalUserRegistrationBase in between, so that
// class needs no registration for this to work.
template <class Event>
void DescribeEvent(core::reflection::Registry& registry) {
    registry.Class<Event>()
        .template Base<VantrelModules::Analytics::BasicEvent>()
        .Attribute(Event::kEvent)
        .Attribute(VantrelModules::VantrelAnalyticsModule::EventCategoryAttribute{kEventCategory});
}

// The two sign-out reports differ only in the event type and in the error name they pass here.
template <class Event>
void LogFor(VantrelModules::Analytics::IAnalytics& analytics, const std::shared_ptr<ExternalUser>& user, const char* errorWithoutUser) {
    if (!user) {
        // The stack trace shows which call path reported a sign-out with no user at hand.
        VantrelModules::Analytics::ClientErrorEvent error(errorWithoutUser, Fibers::StackTrace::Capture().ToString());
        analytics.LogEvent(error);
        return;
    }
    Event event;
    if (user->AccountType) event.AccountType = *user->AccountType;
    analytics.LogEvent(event);
}

}  // namespace

std::vector<VantrelModules::Analytics::EventParam> ExternalUserRegistrationBase::Params() const {
    std::vector<VantrelModules::Analytics::EventParam> params;
    Add(params, "AccountType", AccountType);
    return params;
}

void ExternalUserRegisteredEvent::Describe(core::reflection::Registry& registry) { DescribeEvent<ExternalUserRegisteredEvent>(registry); }
void ExternalUserDeregisteredEvent::Describe(core::reflection::Registry& registry) { DescribeEvent<ExternalUserDeregisteredEvent>(registry); }
void ExternalUserDeregisteredExternallyEvent::Describe(core::reflection::Registry& registry) {
    DescribeEvent<ExternalUserDeregisteredExternallyEvent>(registry);
}

void AnalyticsReporter::ReportUserRegisteredEvent(const std::shared_ptr<ExternalUser>& user) {
    if (!user) return;
    ExternalUserRegisteredEvent event;
    if (user->AccountType) event.AccountType = *user->AccountType;
    analytics->LogEvent(event);
    // An absent account type is sent here as empty text, whereas the event above leaves its
    // parameter unset.
    externalAnalytics->Track(kUserRegisteredExternalEvent, user->AccountType.value_or(std::string()));
}

void AnalyticsReporter::ReportUserDeregisteredEvent(const std::shared_ptr<ExternalUser>& user) {
    LogFor<ExternalUserDeregisteredEvent>(*analytics, user, "ExternalUserLogoutNoUser");
}

void AnalyticsReporter::ReportUserDeregisteredExternallyEvent(const std::shared_ptr<ExternalUser>& user) {
    LogFor<ExternalUserDeregisteredExternallyEvent>(*analytics, user, "ExternalUserLogoutExternallyNoUser");
}

}  // namespace VantrelModules::ExternalAccountsSynchronization::Analytics
