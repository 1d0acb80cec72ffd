/*
 * Decides whether a rewarded-ad placement is offered, by drawing against the percentage configured
 * for it. IsPlacementAvailable takes that percentage from GetProbability, which reads the current
 * section and falls back to the maximum without a section, a list or a matching entry, so missing
 * configuration leaves a placement on. AdsCommonSystemBuilder joins the provider to the config
 * getter and the engine's random source, and DescribeRewardedAdTypes registers the types and their
 * JSON properties.
 */
#include "game/ads/RewardedAdConfig.h"

#include "core/logging/Log.h"
#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/JsonAttributes.h"
#include "runtime/util/random/EngineRandom.h"

namespace Fablewick::Ads {

using VantrelModules::VantrelLogging::Log;

// The result points into this section's own list, so it is valid only while the section lives and
// the list is unchanged. Entries without an adGroupContext are passed over.
const RewardedAdRewards* RewardedAdConfig::Find(std::string_view placement) const {
    if (!AdsPlacementsRewards) return nullptr;
    for (const RewardedAdRewards& entry : *AdsPlacementsRewards)
        if (entry.adGroupContext && *entry.adGroupContext == placement) return &entry;
    return nullptr;
}

// The returned pointer does not keep the section alive; the caller must hold the shared_ptr while
// using the entry.
const RewardedAdRewards* FindPlacement(const std::shared_ptr<RewardedAdConfig>& section, std::string_view placement) {
    return section ? section->Find(placement) : nullptr;
}

int AdPlacementAvailabilityProvider::GetProbability(const VantrelModules::Ads::Analytics::AdGroupContext& placement) {
    // This local copy keeps the section, and the entry found in it, alive until the probability
    // has been read.
    const std::shared_ptr<RewardedAdConfig> section = config ? config->Get() : nullptr;
    if (!section || !section->AdsPlacementsRewards) {
        Log::Warning(AdsLogCategory, [] { return std::string("No RewardedAdConfig config found, using max probability."); });
        return MAX_PROBABILITY;
    }
    // Returned as configured, without clamping. An entry with 0 turns the placement off, while no
    // entry at all gives 100.
    if (const RewardedAdRewards* entry = section->Find(placement.ToString())) return entry->probability;
    Log::Debug(AdsLogCategory,
               [&] { return "No AdsPlacementsRewards config found for " + placement.ToString() + ", using max probability."; });
    return MAX_PROBABILITY;
}

bool AdPlacementAvailabilityProvider::IsPlacementAvailable(const VantrelModules::Ads::Analytics::AdGroupContext& placement) {
    const int probability = GetProbability(placement);
    // A draw from 1 to 100 against the probability: 0 never passes and 100 always, where a draw
    // from 0 would let a 0 through once in 101.
    const int draw = random->Range(MIN_PROBABILITY + 1, MAX_PROBABILITY + 1);
    return draw <= probability;
}

std::shared_ptr<VantrelModules::Foundation::ISystem> AdsCommonSystemBuilder::Build() {
    auto system = std::make_shared<AdsCommonSystem>();
    // The provider gets the getter and not a section, so it can follow the configuration without
    // being rebuilt.
    system->adPlacementAvailabilityProvider = std::make_shared<AdPlacementAvailabilityProvider>(
        getters->GetConfiguration<RewardedAdConfig>(), std::make_shared<VantrelModules::Random::EngineRandom>());
    return system;
}

void DescribeRewardedAdTypes(core::reflection::Registry& registry) {
    registry.Class<ItemReward>()
        .Constructor<>()
        .Property("ItemId", &ItemReward::ItemId, JsonSerializable("Type"))
        .BUBBLES_JSON_PROPERTY(ItemReward, Amount)
        .BUBBLES_JSON_PROPERTY(ItemReward, Weight);
    registry.Class<RewardedAdRewards>()
        .Constructor<>()
        .BUBBLES_JSON_PROPERTY(RewardedAdRewards, adGroupContext)
        .BUBBLES_JSON_PROPERTY(RewardedAdRewards, rewards)
        .BUBBLES_JSON_PROPERTY(RewardedAdRewards, probability)
        .BUBBLES_JSON_PROPERTY(RewardedAdRewards, attemptsRequired)
        .BUBBLES_JSON_PROPERTY(RewardedAdRewards, showGiftIcon);
    Vantrel::RegisterConfigSection<RewardedAdConfig>(registry, std::string(RewardedAdConfig::SectionName))
        .BUBBLES_JSON_PROPERTY(RewardedAdConfig, AdsPlacementsRewards);
    registry.Interface<IAdPlacementAvailabilityProvider>();
    registry.Class<AdPlacementAvailabilityProvider>().Implements<IAdPlacementAvailabilityProvider>();
    registry.Class<AdsCommonSystem>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("adPlacementAvailabilityProvider", &AdsCommonSystem::adPlacementAvailabilityProvider);
    VantrelModules::Foundation::RegisterSystemBuilder<AdsCommonSystemBuilder>(registry)
        .Constructor<std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory>>();
}

}  // namespace Fablewick::Ads
