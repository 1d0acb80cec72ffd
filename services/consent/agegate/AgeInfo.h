// The age gate's rule, stored flag and event: in the countries the configuration lists, a new player
// accepts the terms of use and, where the country asks for it, gives an age at or above a threshold.
// The manager that shows the views over this rule sits with the views (game/consent).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/lifecycle/EventView.h"
#include "core/reflection/fwd.h"
#include "services/analytics/events/AnalyticsEvent.h"
#include "services/analytics/events/VantrelAnalytics.h"

namespace VantrelModules::AgeInfo {

struct CountryConsentRequirement {
    static constexpr std::string_view QualifiedName = "VantrelModules.AgeInfo.CountryConsentRequirement";
    // Compared with the device's locale country code exactly: "de" is not "DE".
    std::string CountryCode;
    bool RequireAge = false;
    std::int32_t AgeThreshold = 0;
};

struct CountryCodeContainer {
    static constexpr std::string_view QualifiedName = "VantrelModules.AgeInfo.CountryCodeContainer";
    virtual ~CountryCodeContainer() = default;
    std::vector<CountryConsentRequirement> CountryConsentRequirements;
};

// The configuration section "AgeInfoConfig".
struct AgeInfoConfig {
    static constexpr std::string_view QualifiedName = "VantrelModules.AgeInfo.AgeInfoConfig";
    static constexpr std::string_view SectionName = "AgeInfoConfig";
    virtual ~AgeInfoConfig() = default;
    bool IsActive = false;
    // None, or none listed: no country requires consent.
    std::shared_ptr<CountryCodeContainer> CountryFilter;
    // Empty: the built-in default pages.
    std::string TermsOfServiceURL;
    std::string PrivacyPolicyURL;
};

// The maker's pages when the configuration names none; the host is a setting of the build.
inline constexpr const char* kDefaultLegalHost = "https://www.vantrel.com";
inline constexpr const char* kDefaultTermsPath = "/legal/tos.html";
inline constexpr const char* kDefaultPrivacyPath = "/legal/privacy.html";
std::string TermsOfServiceUrl(const AgeInfoConfig* config);
std::string PrivacyPolicyUrl(const AgeInfoConfig* config);

// The first entry for the country, or none (no configuration, no list, no match).
std::optional<CountryConsentRequirement> GetCountryConsentRequirement(const AgeInfoConfig* config, const std::string& localeCountryCode);

// The plain (unsigned) stored flag "age_info_collected": true once the player has consented.
inline constexpr const char* AgeCollectedPrefKey = "age_info_collected";
bool UserHasConsented();
// Written at once: a consent given must not be asked again after a crash.
void SetUserHasConsented(bool consented);

// What the game supplies: the current section and the refusal for a player under the threshold.
class IDataProvider {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.AgeInfo.AgeInfoManager+IDataProvider";
    virtual ~IDataProvider() = default;
    // None when the configuration holds no such section.
    virtual std::shared_ptr<AgeInfoConfig> Config() = 0;
    // Shows the refusal and returns at once.
    virtual void ShowInvalidAgeView(int ageThreshold) = 0;
};

class IAgeInfoManager {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.AgeInfo.IAgeInfoManager";
    virtual ~IAgeInfoManager() = default;
    virtual Foundation::EventView<> OnConsentViewShown() = 0;
    virtual Foundation::EventView<> OnConsentViewClosed() = 0;
};

inline constexpr Analytics::VantrelAnalytics::EventAttribute kUserConsent{"userConsent", true};

// "userConsent": the player confirmed the consent view, or gave an age at or above the threshold.
class UserConsentEvent final : public Analytics::AnalyticsEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.AgeInfo.UserConsentEvent";
    static void Describe(core::reflection::Registry& registry);
    explicit UserConsentEvent(std::string viewName) { ViewName = std::move(viewName); }
    Analytics::VantrelAnalytics::EventAttribute Attribute() const override { return kUserConsent; }
    std::string_view Category() const override { return "AgeInfo"; }
    std::vector<Analytics::EventParam> Params() const override;

    // "UserConsentView" or "AgeInfoView".
    Analytics::VantrelAnalytics::RequiredParam<std::string> ViewName;
};

void RegisterAgeInfoTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::AgeInfo
