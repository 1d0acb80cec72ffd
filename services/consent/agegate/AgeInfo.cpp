#include "services/consent/agegate/AgeInfo.h"

#include "core/reflection/ClassBuilder.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/JsonAttributes.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "services/analytics/events/EventClass.h"

namespace VantrelModules::AgeInfo {

namespace {

auto EventMembers() { return std::make_tuple(Analytics::EventParamField("ViewName", &UserConsentEvent::ViewName)); }

std::string Page(const std::string& configured, const char* defaultPath) {
    return configured.empty() ? std::string(kDefaultLegalHost) + defaultPath : configured;
}

}  // namespace

std::string TermsOfServiceUrl(const AgeInfoConfig* config) { return Page(config ? config->TermsOfServiceURL : "", kDefaultTermsPath); }
std::string PrivacyPolicyUrl(const AgeInfoConfig* config) { return Page(config ? config->PrivacyPolicyURL : "", kDefaultPrivacyPath); }

std::optional<CountryConsentRequirement> GetCountryConsentRequirement(const AgeInfoConfig* config, const std::string& localeCountryCode) {
    if (!config || !config->CountryFilter) return std::nullopt;
    for (const CountryConsentRequirement& entry : config->CountryFilter->CountryConsentRequirements)
        if (entry.CountryCode == localeCountryCode) return entry;
    return std::nullopt;
}

bool UserHasConsented() { return ::VantrelPrefStore::GetBool(AgeCollectedPrefKey, false); }

void SetUserHasConsented(bool consented) {
    ::VantrelPrefStore::SetBool(AgeCollectedPrefKey, consented);
    ::VantrelPrefStore::SaveNow();
}

std::vector<Analytics::EventParam> UserConsentEvent::Params() const { return Analytics::ListParams(*this, EventMembers()); }

void UserConsentEvent::Describe(core::reflection::Registry& registry) {
    auto builder = registry.Class<UserConsentEvent>()
                       .Base<Analytics::AnalyticsEvent>()
                       .Attribute(kUserConsent)
                       .Attribute(VantrelAnalyticsModule::EventCategoryAttribute{"AgeInfo"})
                       .Attribute(VantrelAnalyticsModule::EventDescriptionAttribute{
                           "The user consent event is sent when the user clicks the confirm button on the UserConsentView or the "
                           "AgeInfoView. In the case of the AgeInfoView, it will only be sent if the user entered an age above or "
                           "equal to the required age."});
    Analytics::DescribeEventParams(builder, EventMembers());
}

void RegisterAgeInfoTypes(core::reflection::Registry& registry) {
    registry.Class<CountryConsentRequirement>()
        .Constructor<>()
        .Property("CountryCode", &CountryConsentRequirement::CountryCode, JsonSerializable("CountryCode"))
        .Property("RequireAge", &CountryConsentRequirement::RequireAge, JsonSerializable("RequireAge"))
        .Property("AgeThreshold", &CountryConsentRequirement::AgeThreshold, JsonSerializable("AgeThreshold"));
    registry.Class<CountryCodeContainer>()
        .Constructor<>()
        .Property("CountryConsentRequirements", &CountryCodeContainer::CountryConsentRequirements,
                  JsonSerializable("CountryConsentRequirements"));
    Vantrel::RegisterConfigSection<AgeInfoConfig>(registry, std::string(AgeInfoConfig::SectionName))
        .Property("isActive", &AgeInfoConfig::IsActive, JsonSerializable("isActive"))
        .Property("countryFilter", &AgeInfoConfig::CountryFilter, JsonSerializable("countryFilter"))
        .Property("termsOfServiceURL", &AgeInfoConfig::TermsOfServiceURL, JsonSerializable("termsOfServiceURL"))
        .Property("privacyPolicyURL", &AgeInfoConfig::PrivacyPolicyURL, JsonSerializable("privacyPolicyURL"));
    registry.Interface<IDataProvider>();
    registry.Interface<IAgeInfoManager>();
    UserConsentEvent::Describe(registry);
}

}  // namespace VantrelModules::AgeInfo
