// The section "AdConfig": one default ad configuration and custom ones chosen by the player's
// attribution or the device's country; and the provider that picks the active one.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Event.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "services/ads/AdGroupContext.h"

namespace core::reflection {
// Ad rules reach the code that gates ads as shared, nullable objects: AdConfigContainer holds the
// candidates, AdConfigurationProvider keeps one as the active configuration, and readers go
// through IAdConfigurationProvider. InterstitialTimeRequirement, for instance, asks for the
// interstitial rules at each check instead of keeping them, so it follows a change of the active
// configuration. Absence is part of the types: a null pointer or an unset optional means that part
// is not there, while the integer limits simply start at 0.
class Registry;
}
namespace VantrelModules::Analytics {
class IAnalytics;
class IPersistableAttributionCache;
}  // namespace VantrelModules::Analytics
namespace VantrelModules::AccountModule {
class IAccount;
}
namespace VantrelModules::Configuration {
class IConfigurationRepository;
}

namespace VantrelModules::Ads::Configuration {

using Text = std::optional<std::string>;

// Each field is optional on its own, so a field that was left out can be told from one holding
// empty text.
struct AcquisitionChannel {
    static constexpr std::string_view QualifiedName = "VantrelModules.Ads.Configuration.AcquisitionChannel";
    Text ID, Network, Campaign, AdGroup, Creative, Label;
};

struct CountryCodeContainer {
    static constexpr std::string_view QualifiedName = "VantrelModules.Ads.Configuration.CountryCodeContainer";
    // An unset optional and an empty list are different states here; test has_value before
    // looping.
    std::optional<std::vector<std::string>> CountryCodes;
};

struct InterstitialConfiguration {
    static constexpr std::string_view QualifiedName = "VantrelModules.Ads.Configuration.InterstitialConfiguration";
    int LevelRequiredForInterstitials = 0;
    // Counted from the completion of the last interstitial, not from its start, and inclusive:
    // with 60, a gap of 59 seconds is refused and one of 60 passes.
    int MinimumSecondsBetweenInterstitials = 0;
    // Counted from the first install. With 300, second 299 is still refused and second 300 passes;
    // the default 0 imposes no wait.
    int MinimumSecondsBeforeFirstAd = 0;
};

struct RewardedVideoContextConfiguration {
    static constexpr std::string_view QualifiedName = "VantrelModules.Ads.Configuration.RewardedVideoContextConfiguration";
    Text RewardedVideoContext;
    // An entry that never has this set stays inactive, because the default is false.
    bool IsActive = false;
    int CoolDownInSeconds = 0;
    int LevelRequired = 0;
    // "dailyLimit"
    int DailyLimit = 0;
};

struct RewardedVideoConfiguration {
    static constexpr std::string_view QualifiedName = "VantrelModules.Ads.Configuration.RewardedVideoConfiguration";
    // The member has the same name as its element type, so the type must be written with
    // Configuration:: in front; the bare name would mean the member. The list is not optional, so
    // having no entries is simply an empty vector.
    std::vector<std::shared_ptr<Configuration::RewardedVideoContextConfiguration>> RewardedVideoContextConfiguration;
};

struct AdConfiguration {
    static constexpr std::string_view QualifiedName = "VantrelModules.Ads.Configuration.AdConfiguration";
    Text ID;
    // Both none when the section left them out: such a configuration allows nothing.
    std::shared_ptr<Configuration::RewardedVideoConfiguration> RewardedVideoConfiguration;
    // When this is null, InterstitialTimeRequirement refuses every interstitial, which is stricter
    // than an object with zero limits, whose waits are no obstacle.
    std::shared_ptr<Configuration::InterstitialConfiguration> InterstitialConfiguration;
    // "AquisitionChannels", as the section spells it.
    std::optional<std::vector<AcquisitionChannel>> AquisitionChannels;
    // Held by value, so it is present in every configuration; whether a country list exists is
    // told by the optional inside it.
    CountryCodeContainer Countries;
};

struct AdConfigContainer {
    static constexpr std::string_view QualifiedName = "VantrelModules.Ads.Configuration.AdConfigContainer";
    static constexpr std::string_view SectionName = "AdConfig";
    std::shared_ptr<AdConfiguration> Default;
    // The elements are pointers and may be null by type, apart from the list itself being unset or
    // empty.
    std::optional<std::vector<std::shared_ptr<AdConfiguration>>> Custom;
};

// A second section that nothing in the ad rules reads.
struct ExtraAdConfig {
    static constexpr std::string_view QualifiedName = "VantrelModules.Ads.Configuration.ExtraAdConfig";
    static constexpr std::string_view SectionName = "ExtraAdConfig";
    int CoinsForWatchingAd = 0;
};

void DescribeAdConfigurationTypes(core::reflection::Registry& registry);

// An implementation supplies the two pure virtual lookups; ActiveInterstitialConfiguration is not
// virtual, so it behaves the same for each implementation.
class IAdConfigurationProvider {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Ads.Configuration.IAdConfigurationProvider";
    virtual ~IAdConfigurationProvider() = default;
    // None only when the section has no usable configuration; readers then allow nothing.
    virtual std::shared_ptr<AdConfiguration> ActiveConfiguration() = 0;
    // None without an entry of exactly that name.
    virtual std::shared_ptr<RewardedVideoContextConfiguration> GetRewardedVideoPlacementConfig(const Analytics::AdGroupContext& adGroupContext) = 0;
    // The active configuration's interstitial rules; none when it has none.
    std::shared_ptr<InterstitialConfiguration> ActiveInterstitialConfiguration();
};

class AdConfigurationProvider final : public IAdConfigurationProvider {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Ads.Configuration.AdConfigurationProvider";
    static constexpr std::string_view kMissingConfigurationError = "Ads.AdConfigMissingConfiguration";

    // Without analytics a broken section is not reported.
    AdConfigurationProvider(VantrelModules::Configuration::IConfigurationRepository& configurationManager,
                            std::shared_ptr<PuzzleGames::Configuration::IConfigGetter<AdConfigContainer>> configGetter,
                            std::shared_ptr<VantrelModules::Analytics::IPersistableAttributionCache> persistableAttributionCache,
                            std::shared_ptr<AccountModule::IAccount> account,
                            std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics = nullptr);

    std::shared_ptr<AdConfiguration> ActiveConfiguration() override;
    std::shared_ptr<RewardedVideoContextConfiguration> GetRewardedVideoPlacementConfig(const Analytics::AdGroupContext& adGroupContext) override;

    void SelectConfiguration();

private:
    bool HasAttribution() const;
    void ReportMissing(std::string_view what);

    std::shared_ptr<PuzzleGames::Configuration::IConfigGetter<AdConfigContainer>> configGetter;
    std::shared_ptr<VantrelModules::Analytics::IPersistableAttributionCache> persistableAttributionCache;
    std::shared_ptr<AccountModule::IAccount> account;
    // May be null, since the constructor defaults it to nullptr; check it before use.
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics;
    // Null from construction until a configuration is stored here.
    std::shared_ptr<AdConfiguration> activeConfiguration;
    bool reportedMissing = false;
    // Declared last, so it is destroyed first, while the fields above still exist. Keep it last if
    // fields are added.
    engine::Subscriptions subscriptions;
};

}  // namespace VantrelModules::Ads::Configuration
