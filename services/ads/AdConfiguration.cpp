/*
 * Picks which advertising configuration applies to this player and answers questions about it. The
 * configuration section has a Custom list and a Default: SelectConfiguration looks for the first
 * custom entry that fits the player's attribution or country, and ActiveConfiguration falls back
 * on Default when none has been chosen. The selection runs on construction and again whenever the
 * attribution or the configuration changes. Readers go through ActiveConfiguration, which also
 * reports missing parts to analytics. The description function at the top ties the configuration
 * types to their JSON names.
 */
#include "services/ads/AdConfiguration.h"

#include <algorithm>

#include "core/reflection/ClassBuilder.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/config/configuration/IConfigurationRepository.h"
#include "runtime/json/JsonAttributes.h"
#include "services/accounts/api/IAccount.h"
#include "services/analytics/events/ClientErrorEvent.h"
#include "services/analytics/events/IAnalytics.h"
#include "services/analytics/external/MeasurementPartners.h"

namespace VantrelModules::Ads::Configuration {

// The names inside JsonSerializable belong to the data format and must agree with the delivered
// configuration, whatever the C++ members are called. "AquisitionChannels" is therefore to be kept
// letter for letter.
void DescribeAdConfigurationTypes(core::reflection::Registry& registry) {
    registry.Class<AcquisitionChannel>()
        .Constructor<>()
        .Property("ID", &AcquisitionChannel::ID, JsonSerializable("ID"))
        .Property("Network", &AcquisitionChannel::Network, JsonSerializable("Network"))
        .Property("Campaign", &AcquisitionChannel::Campaign, JsonSerializable("Campaign"))
        .Property("AdGroup", &AcquisitionChannel::AdGroup, JsonSerializable("AdGroup"))
        .Property("Creative", &AcquisitionChannel::Creative, JsonSerializable("Creative"))
        .Property("Label", &AcquisitionChannel::Label, JsonSerializable("Label"));
    registry.Class<CountryCodeContainer>().Constructor<>().Property("CountryCodes", &CountryCodeContainer::CountryCodes,
                                                                    JsonSerializable("CountryCodes"));
    registry.Class<InterstitialConfiguration>()
        .Constructor<>()
        .Property("LevelRequiredForInterstitials", &InterstitialConfiguration::LevelRequiredForInterstitials,
                  JsonSerializable("LevelRequiredForInterstitials"))
        .Property("MinimumSecondsBetweenInterstitials", &InterstitialConfiguration::MinimumSecondsBetweenInterstitials,
                  JsonSerializable("MinimumSecondsBetweenInterstitials"))
        .Property("MinimumSecondsBeforeFirstAd", &InterstitialConfiguration::MinimumSecondsBeforeFirstAd,
                  JsonSerializable("MinimumSecondsBeforeFirstAd"));
    // DailyLimit is the one property here whose JSON name, "dailyLimit", differs from its property
    // name.
    registry.Class<RewardedVideoContextConfiguration>()
        .Constructor<>()
        .Property("RewardedVideoContext", &RewardedVideoContextConfiguration::RewardedVideoContext, JsonSerializable("RewardedVideoContext"))
        .Property("IsActive", &RewardedVideoContextConfiguration::IsActive, JsonSerializable("IsActive"))
        .Property("CoolDownInSeconds", &RewardedVideoContextConfiguration::CoolDownInSeconds, JsonSerializable("CoolDownInSeconds"))
        .Property("LevelRequired", &RewardedVideoContextConfiguration::LevelRequired, JsonSerializable("LevelRequired"))
        .Property("DailyLimit", &RewardedVideoContextConfiguration::DailyLimit, JsonSerializable("dailyLimit"));
    registry.Class<RewardedVideoConfiguration>().Constructor<>().Property(
        "RewardedVideoContextConfiguration", &RewardedVideoConfiguration::RewardedVideoContextConfiguration,
        JsonSerializable("RewardedVideoContextConfiguration"));
    registry.Class<AdConfiguration>()
        .Constructor<>()
        .Property("ID", &AdConfiguration::ID, JsonSerializable("ID"))
        .Property("RewardedVideoConfiguration", &AdConfiguration::RewardedVideoConfiguration, JsonSerializable("RewardedVideoConfiguration"))
        .Property("InterstitialConfiguration", &AdConfiguration::InterstitialConfiguration, JsonSerializable("InterstitialConfiguration"))
        .Property("AquisitionChannels", &AdConfiguration::AquisitionChannels, JsonSerializable("AquisitionChannels"))
        .Property("Countries", &AdConfiguration::Countries, JsonSerializable("Countries"));
    Vantrel::RegisterConfigSection<AdConfigContainer>(registry, std::string(AdConfigContainer::SectionName))
        .Property("Default", &AdConfigContainer::Default, JsonSerializable("Default"))
        .Property("Custom", &AdConfigContainer::Custom, JsonSerializable("Custom"));
    Vantrel::RegisterConfigSection<ExtraAdConfig>(registry, std::string(ExtraAdConfig::SectionName))
        .Property("CoinsForWatchingAd", &ExtraAdConfig::CoinsForWatchingAd, JsonSerializable("CoinsForWatchingAd"));
}

// Null has two meanings here: no configuration is active, or the active one has no interstitial
// part.
std::shared_ptr<InterstitialConfiguration> IAdConfigurationProvider::ActiveInterstitialConfiguration() {
    const std::shared_ptr<AdConfiguration> active = ActiveConfiguration();
    return active ? active->InterstitialConfiguration : nullptr;
}

namespace {

// An empty or missing field of the channel matches anything.
bool FieldMatches(const Text& wanted, const Text& actual) { return !wanted || wanted->empty() || wanted == actual; }

// All five fields must match, and comparison is exact. Example: a channel with Network "n" and
// nothing else fits an attribution with Network "n" and Campaign "c"; a channel that also asks for
// Campaign "d" does not. A channel that names a field the attribution lacks does not match either.
bool ChannelMatches(const AcquisitionChannel& channel, const VantrelModules::Analytics::PersistableAttribution& attribution) {
    return FieldMatches(channel.Network, attribution.Network) && FieldMatches(channel.Campaign, attribution.Campaign) &&
           FieldMatches(channel.AdGroup, attribution.Adgroup) && FieldMatches(channel.Creative, attribution.Creative) &&
           FieldMatches(channel.Label, attribution.ClickLabel);
}

}  // namespace

AdConfigurationProvider::AdConfigurationProvider(VantrelModules::Configuration::IConfigurationRepository& configurationManager,
                                                 std::shared_ptr<PuzzleGames::Configuration::IConfigGetter<AdConfigContainer>> configGetter,
                                                 std::shared_ptr<VantrelModules::Analytics::IPersistableAttributionCache> persistableAttributionCache,
                                                 std::shared_ptr<AccountModule::IAccount> account,
                                                 std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics)
    : configGetter(std::move(configGetter)),
      persistableAttributionCache(std::move(persistableAttributionCache)),
      account(std::move(account)),
      analytics(std::move(analytics)) {
    // Runs first so that a choice is made from what is already known; the subscriptions below only
    // cover later changes.
    SelectConfiguration();
    // `this->` is needed: the plain name means the constructor's parameter, which was moved from
    // and is now null, so the subscription would never be made.
    if (this->persistableAttributionCache)
        subscriptions += this->persistableAttributionCache->AttributionChanged().Subscribe([this] { SelectConfiguration(); });
    // The repository is used only here and is not kept. The handlers capture `this`, so the
    // subscriptions must not outlive the provider.
    subscriptions += configurationManager.ConfigurationUpdated().Subscribe([this] { SelectConfiguration(); });
}

bool AdConfigurationProvider::HasAttribution() const {
    // The stored attribution is a record with every field absent until the measurement partner
    // names one: such a record is no attribution.
    if (!persistableAttributionCache) return false;
    const auto attribution = persistableAttributionCache->GetAttribution();
    if (!attribution) return false;
    // One present field is enough; an attribution that has only a ClickLabel counts.
    return attribution->Network || attribution->Adgroup || attribution->Campaign || attribution->Creative || attribution->ClickLabel;
}

// The order of the Custom list decides, and within one entry the channels are tried before the
// countries. Example: if the first entry lists the player's country and the second matches the
// attribution, the first wins. When nothing matches, no choice is made here.
void AdConfigurationProvider::SelectConfiguration() {
    const std::shared_ptr<AdConfigContainer> section = configGetter->Get();
    if (!section || !section->Custom || section->Custom->empty()) return;
    std::optional<VantrelModules::Analytics::PersistableAttribution> attribution;
    // Stays empty for a record without fields. Otherwise a channel whose own fields are all empty
    // would match a player with no attribution at all.
    if (HasAttribution()) attribution = persistableAttributionCache->GetAttribution();
    std::optional<std::string> country;
    // The country is read only from a valid cloud device; without one, entries can be chosen by
    // channel alone.
    if (account && account->HasValidCloudDevice()) country = account->GetCloudDevice().CountryCode;

    for (const std::shared_ptr<AdConfiguration>& candidate : *section->Custom) {
        if (!candidate) continue;
        // An entry without channels, or a player without attribution, goes straight on to the
        // country test.
        if (attribution && candidate->AquisitionChannels) {
            const auto& channels = *candidate->AquisitionChannels;
            if (std::any_of(channels.begin(), channels.end(), [&](const AcquisitionChannel& c) { return ChannelMatches(c, *attribution); })) {
                activeConfiguration = candidate;
                return;
            }
        }
        // The list of codes may be absent, in which case the entry cannot match by country. Codes
        // are compared exactly, including case.
        const auto& codes = candidate->Countries.CountryCodes;
        if (country && codes && std::find(codes->begin(), codes->end(), *country) != codes->end()) {
            activeConfiguration = candidate;
            return;
        }
    }
}

// The Default is looked up on the first call that finds no choice made, and is kept once found.
// While it is missing, each call looks again and returns null.
std::shared_ptr<AdConfiguration> AdConfigurationProvider::ActiveConfiguration() {
    if (!activeConfiguration) {
        const std::shared_ptr<AdConfigContainer> section = configGetter->Get();
        activeConfiguration = section ? section->Default : nullptr;
        if (!activeConfiguration) ReportMissing("Default");
    }
    // Reports the gap but still returns the configuration, so callers must check the part they
    // use. If both parts are missing, only RewardedVideoConfiguration is named.
    if (activeConfiguration && (!activeConfiguration->RewardedVideoConfiguration || !activeConfiguration->InterstitialConfiguration))
        ReportMissing(!activeConfiguration->RewardedVideoConfiguration ? "RewardedVideoConfiguration" : "InterstitialConfiguration");
    return activeConfiguration;
}

std::shared_ptr<RewardedVideoContextConfiguration> AdConfigurationProvider::GetRewardedVideoPlacementConfig(
    const Analytics::AdGroupContext& adGroupContext) {
    const std::shared_ptr<AdConfiguration> active = ActiveConfiguration();
    if (!active || !active->RewardedVideoConfiguration) return nullptr;
    // Returns the first entry whose context equals the text form of the ad group context; null
    // entries and entries without a context are passed over. IsActive, the cooldown, the level and
    // the daily limit are not looked at, so the entry returned may be inactive.
    for (const auto& entry : active->RewardedVideoConfiguration->RewardedVideoContextConfiguration)
        if (entry && entry->RewardedVideoContext && *entry->RewardedVideoContext == adGroupContext.ToString()) return entry;
    return nullptr;
}

// The flag is shared by all names: after "Default" has been reported, a missing
// InterstitialConfiguration is not reported in the same run. Without analytics the flag stays
// unset.
void AdConfigurationProvider::ReportMissing(std::string_view what) {
    // Once a run: every reader asks many times a second.
    if (reportedMissing || !analytics) return;
    // Set before logging, so a call that came back here from within LogEvent would return at once.
    reportedMissing = true;
    analytics->LogEvent(VantrelModules::Analytics::ClientErrorEvent(std::string(kMissingConfigurationError), std::string(),
                                                                    std::nullopt, std::string(what)));
}

}  // namespace VantrelModules::Ads::Configuration
