// The personal-data report of the identity services, logged as the analytics event "personalData".
#pragma once

#include "runtime/config/identity/PersonalData.h"
#include "services/analytics/events/AnalyticsEvent.h"
#include "services/analytics/events/IAnalytics.h"
#include "services/analytics/events/VantrelAnalytics.h"

#include <memory>
#include <string_view>

namespace core::reflection {
class Registry;
}

namespace VantrelModules::Analytics::Module {

inline constexpr Analytics::VantrelAnalytics::EventAttribute kPersonalData{"personalData", true};

// The fourteen values of the report; the device id is the one required value.
class PersonalDataAnalyticsEvent final : public AnalyticsEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Privacy.PersonalDataEvent";
    static void Describe(core::reflection::Registry& registry);
    PersonalDataAnalyticsEvent() = default;
    explicit PersonalDataAnalyticsEvent(const Privacy::PersonalDataEvent& report);
    Analytics::VantrelAnalytics::EventAttribute Attribute() const override { return kPersonalData; }
    std::string_view Category() const override { return {}; }
    std::vector<EventParam> Params() const override;

    Analytics::VantrelAnalytics::OptionalParam<std::string> ProfileName, FirstName, LastName, DisplayName, Email, ProfileCountry, AdvertisingId,
        AdvertisingIdType, ExternalId, AccountType, IdentifierForVendor, AppSetId, AndroidId;
    Analytics::VantrelAnalytics::RequiredParam<std::string> DeviceId;
};

// Fills the identity services' analytics port through IAnalytics.
class PersonalDataAnalytics final : public Privacy::IPersonalDataAnalytics {
public:
    // Throws std::invalid_argument for none.
    explicit PersonalDataAnalytics(std::shared_ptr<IAnalytics> analytics);
    void LogEvent(const Privacy::PersonalDataEvent& event) override;

private:
    std::shared_ptr<IAnalytics> analytics;
};

// The registration function of the analytics_module library.
void RegisterAnalyticsModuleTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::Analytics::Module
