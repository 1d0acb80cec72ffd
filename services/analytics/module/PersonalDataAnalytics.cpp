/*
 * Turns a Privacy::PersonalDataEvent into a PersonalDataAnalyticsEvent and logs it through the
 * shared IAnalytics. The event's constructor copies the fields that have a value, and Params lists
 * the event's parameters by the table in PersonalDataMembers, which Describe also uses. A new
 * field therefore needs both an Assign line and a table entry. The registration function at the
 * end covers this event together with VantrelAnalyticsConfiguration and VantrelAnalytics.
 */
#include "services/analytics/module/PersonalDataAnalytics.h"

#include "core/reflection/ClassBuilder.h"
#include "services/analytics/events/EventClass.h"
#include "services/analytics/module/VantrelAnalyticsModule.h"

#include <stdexcept>

namespace VantrelModules::Analytics::Module {

namespace {

// One table for logging and reflection keeps the logged names and the described ones the same;
// each entry pairs a name with a member pointer.
auto PersonalDataMembers() {
    using E = PersonalDataAnalyticsEvent;
    return std::make_tuple(EventParamField("ProfileName", &E::ProfileName), EventParamField("FirstName", &E::FirstName),
                           EventParamField("LastName", &E::LastName), EventParamField("DisplayName", &E::DisplayName),
                           EventParamField("Email", &E::Email), EventParamField("ProfileCountry", &E::ProfileCountry),
                           EventParamField("AdvertisingId", &E::AdvertisingId), EventParamField("AdvertisingIdType", &E::AdvertisingIdType),
                           EventParamField("ExternalId", &E::ExternalId), EventParamField("AccountType", &E::AccountType),
                           EventParamField("DeviceId", &E::DeviceId), EventParamField("IdentifierForVendor", &E::IdentifierForVendor),
                           EventParamField("AppSetId", &E::AppSetId), EventParamField("AndroidId", &E::AndroidId));
}

template <class P>
void Assign(P& param, const std::optional<std::string>& value) {
    // An absent value leaves the parameter in its default state, while a present but empty string
    // is still assigned.
    if (value) param = P(*value);
}

}  // namespace

PersonalDataAnalyticsEvent::PersonalDataAnalyticsEvent(const Privacy::PersonalDataEvent& r) {
    Assign(ProfileName, r.ProfileName);
    Assign(FirstName, r.FirstName);
    Assign(LastName, r.LastName);
    Assign(DisplayName, r.DisplayName);
    Assign(Email, r.Email);
    Assign(ProfileCountry, r.ProfileCountry);
    Assign(AdvertisingId, r.AdvertisingId);
    Assign(AdvertisingIdType, r.AdvertisingIdType);
    Assign(ExternalId, r.ExternalId);
    Assign(AccountType, r.AccountType);
    Assign(DeviceId, r.DeviceId);
    Assign(IdentifierForVendor, r.IdentifierForVendor);
    Assign(AppSetId, r.AppSetId);
    Assign(AndroidId, r.AndroidId);
}

std::vector<EventParam> PersonalDataAnalyticsEvent::Params() const { return ListParams(*this, PersonalDataMembers()); }

void PersonalDataAnalyticsEvent::Describe(core::reflection::Registry& registry) {
    auto builder = registry.Class<PersonalDataAnalyticsEvent>().Base<AnalyticsEvent>().Attribute(kPersonalData);
    DescribeEventParams(builder, PersonalDataMembers());
}

PersonalDataAnalytics::PersonalDataAnalytics(std::shared_ptr<IAnalytics> analytics) : analytics(std::move(analytics)) {
    // Tests the member through this->, because the parameter of the same name has been moved from
    // and is null by now; testing that one would throw every time.
    if (!this->analytics) throw std::invalid_argument("PersonalDataAnalytics needs the analytics");
}

// The event is a temporary that ends with this statement, so the analytics must not keep a
// reference to it past the call.
void PersonalDataAnalytics::LogEvent(const Privacy::PersonalDataEvent& event) { analytics->LogEvent(PersonalDataAnalyticsEvent(event)); }

void RegisterAnalyticsModuleTypes(core::reflection::Registry& registry) {
    PersonalDataAnalyticsEvent::Describe(registry);
    VantrelAnalyticsConfiguration::Describe(registry);
    VantrelAnalytics::Describe(registry);
}

}  // namespace VantrelModules::Analytics::Module
