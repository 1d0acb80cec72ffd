// What the game's own rewarded-ad placements give and how often they show up ("RewardedAdConfig"),
// and the random draw that decides whether a placement is offered at all.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "core/game/ItemAmount.h"
#include "core/logging/ILogCategory.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "services/ads/AdGroupContext.h"

namespace core::reflection {
class Registry;
}
namespace VantrelModules::Random {
class IRandom;
}

namespace Fablewick::Ads {

inline const VantrelModules::VantrelLogging::NamedLogCategory AdsLogCategory{"ClientAds"};

// One reward of a placement and its weight in the in-level draw ({"Type", "Amount", "Weight"}).
struct ItemReward {
    static constexpr std::string_view QualifiedName = "Fablewick.Ads.ItemReward";
    std::string ItemId;  // "Type"
    int Amount = 0;
    int Weight = 0;
    game::ItemAmount Item() const { return {ItemId, Amount}; }
};

struct RewardedAdRewards {
    static constexpr std::string_view QualifiedName = "Fablewick.Ads.RewardedAdRewards";
    std::optional<std::string> adGroupContext;
    std::vector<ItemReward> rewards;
    int probability = 0;
    int attemptsRequired = 0;
    bool showGiftIcon = false;
};

struct RewardedAdConfig {
    static constexpr std::string_view QualifiedName = "Fablewick.Ads.RewardedAdConfig";
    static constexpr std::string_view SectionName = "RewardedAdConfig";
    std::optional<std::vector<RewardedAdRewards>> AdsPlacementsRewards;

    // The first entry of the placement, by exact name; none without one.
    const RewardedAdRewards* Find(std::string_view placement) const;
};

using RewardedAdConfigGetter = VantrelModules::PuzzleGames::Configuration::IConfigGetter<RewardedAdConfig>;

// The first entry of the placement in the getter's current section; none without section or entry.
const RewardedAdRewards* FindPlacement(const std::shared_ptr<RewardedAdConfig>& section, std::string_view placement);

class IAdPlacementAvailabilityProvider {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.Ads.IAdPlacementAvailabilityProvider";
    virtual ~IAdPlacementAvailabilityProvider() = default;
    virtual bool IsPlacementAvailable(const VantrelModules::Ads::Analytics::AdGroupContext& placement) = 0;
};

// Each call draws anew; the section is read on every call.
class AdPlacementAvailabilityProvider final : public IAdPlacementAvailabilityProvider {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.Ads.AdPlacementAvailabilityProvider";
    static constexpr int MAX_PROBABILITY = 100;
    static constexpr int MIN_PROBABILITY = 0;

    AdPlacementAvailabilityProvider(std::shared_ptr<RewardedAdConfigGetter> config, std::shared_ptr<VantrelModules::Random::IRandom> random)
        : config(std::move(config)), random(std::move(random)) {}
    // A probability of 0 or less never passes, 100 or more always; between, that many in 100 draws.
    bool IsPlacementAvailable(const VantrelModules::Ads::Analytics::AdGroupContext& placement) override;
    int GetProbability(const VantrelModules::Ads::Analytics::AdGroupContext& placement);

private:
    std::shared_ptr<RewardedAdConfigGetter> config;
    std::shared_ptr<VantrelModules::Random::IRandom> random;
};

struct AdsCommonSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "Fablewick.Ads.AdsCommonSystem";
    std::shared_ptr<IAdPlacementAvailabilityProvider> adPlacementAvailabilityProvider;
};

// Draws from the engine's random stream, which the run seeds.
class AdsCommonSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<AdsCommonSystem> {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.Ads.AdsCommonSystemBuilder";
    explicit AdsCommonSystemBuilder(std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> getters)
        : getters(std::move(getters)) {}
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> getters;
};

void DescribeRewardedAdTypes(core::reflection::Registry& registry);

}  // namespace Fablewick::Ads
