// The in-level ad offer: before each level it picks by weight the booster a floating bubble will
// give (never one the player brought or one the level cannot use), says whether the bubble may
// appear and whether it shows a gift, and runs the "InLevel" video.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "engine/scene/Event.h"
#include "game/ads/RewardedAdConfig.h"

namespace VantrelModules::Ads {
class IRewardedVideoPresenter;
}
namespace VantrelModules::Configuration {
class IConfigurationRepository;
}
namespace VantrelModules::PuzzleCore::LevelPlaying {
class IPreGameBoosters;
class ILevelSessionGetter;
}  // namespace VantrelModules::PuzzleCore::LevelPlaying

namespace Fablewick::Ads {

class IGiftIconConfigGetter {
public:
    virtual ~IGiftIconConfigGetter() = default;
    virtual bool Get() = 0;
};

class GiftIconConfigGetter final : public IGiftIconConfigGetter {
public:
    explicit GiftIconConfigGetter(std::shared_ptr<RewardedAdConfigGetter> config) : config(std::move(config)) {}
    // The first "InLevel" entry's "showGiftIcon"; false without one.
    bool Get() override;

private:
    std::shared_ptr<RewardedAdConfigGetter> config;
};

class IItemRewardsConfigGetter {
public:
    virtual ~IItemRewardsConfigGetter() = default;
    virtual const std::vector<ItemReward>& Get(const std::string& placement) = 0;
};

// Rewards by placement, rebuilt on every configuration update; the first entry of a placement counts.
class ItemRewardsConfigGetter final : public IItemRewardsConfigGetter {
public:
    ItemRewardsConfigGetter(std::shared_ptr<RewardedAdConfigGetter> config,
                            std::shared_ptr<VantrelModules::Configuration::IConfigurationRepository> repository);
    // A placement missing from the cache rebuilds it once; still missing, an empty list.
    const std::vector<ItemReward>& Get(const std::string& placement) override;

private:
    void Rebuild();

    std::shared_ptr<RewardedAdConfigGetter> config;
    std::shared_ptr<VantrelModules::Configuration::IConfigurationRepository> repository;
    std::map<std::string, std::vector<ItemReward>> cache;
    std::vector<ItemReward> none;
    engine::Subscription updated;
};

class IPreGameBoostersRewardFilter {
public:
    virtual ~IPreGameBoostersRewardFilter() = default;
    virtual std::vector<ItemReward> GetFilteredRewards() = 0;
};

// The "InLevel" rewards the player may still get, in configuration order.
class PreGameBoostersRewardFilter final : public IPreGameBoostersRewardFilter {
public:
    static constexpr std::string_view SUPER_AIM = "BoosterSuperAim";
    PreGameBoostersRewardFilter(std::shared_ptr<IItemRewardsConfigGetter> rewards,
                                std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::IPreGameBoosters> preGameBoosters)
        : rewards(std::move(rewards)), preGameBoosters(std::move(preGameBoosters)) {}
    std::vector<ItemReward> GetFilteredRewards() override;

private:
    std::shared_ptr<IItemRewardsConfigGetter> rewards;
    std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::IPreGameBoosters> preGameBoosters;
};

class IWeightedRewardSelector {
public:
    virtual ~IWeightedRewardSelector() = default;
    virtual std::optional<game::ItemAmount> SelectRandomReward() = 0;
};

// Each reward wins as many draws as its weight; a weight of 0 or less never wins.
class WeightedRewardSelector final : public IWeightedRewardSelector {
public:
    WeightedRewardSelector(std::shared_ptr<IPreGameBoostersRewardFilter> filter, std::shared_ptr<VantrelModules::Random::IRandom> random)
        : filter(std::move(filter)), random(std::move(random)) {}
    // None when no reward has a weight.
    std::optional<game::ItemAmount> SelectRandomReward() override;

private:
    std::shared_ptr<IPreGameBoostersRewardFilter> filter;
    std::shared_ptr<VantrelModules::Random::IRandom> random;
};

struct InLevelAdsClaimResult {
    game::ItemAmount ItemAmount;
    bool WasClaimed = false;
};

struct RewardedAdInitialization {
    bool canShowAds = false;
    std::optional<game::ItemAmount> reward;
    bool showGiftIcon = false;
};

class IInLevelAdsClaimer {
public:
    virtual ~IInLevelAdsClaimer() = default;
    virtual void Setup() = 0;
    virtual bool CanClaim() = 0;
    // The claimer outlives the coroutine (the composition holds it).
    [[nodiscard]] virtual Fibers::Coroutine Claim(Fibers::EnumeratorResult<InLevelAdsClaimResult> claimResult) = 0;
    virtual RewardedAdInitialization GetAdInitialization() = 0;
    virtual bool ShouldShowGiftIcon() = 0;
};

class InLevelAdsClaimer final : public IInLevelAdsClaimer {
public:
    static constexpr std::string_view adGroupContext = "InLevel";
    static constexpr int kFetchTimeoutSeconds = 5;

    InLevelAdsClaimer(std::shared_ptr<VantrelModules::Ads::IRewardedVideoPresenter> presenter, std::shared_ptr<IGiftIconConfigGetter> giftIcon,
                      std::shared_ptr<IWeightedRewardSelector> selector,
                      std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::ILevelSessionGetter> sessions);

    bool Enabled() const;
    // Chooses the booster of the coming level.
    void Setup() override;
    bool CanClaim() override;
    Fibers::Coroutine Claim(Fibers::EnumeratorResult<InLevelAdsClaimResult> claimResult) override;
    RewardedAdInitialization GetAdInitialization() override;
    bool ShouldShowGiftIcon() override { return giftIcon->Get(); }

private:
    std::shared_ptr<VantrelModules::Ads::IRewardedVideoPresenter> presenter;
    std::shared_ptr<IGiftIconConfigGetter> giftIcon;
    std::shared_ptr<IWeightedRewardSelector> selector;
    std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::ILevelSessionGetter> sessions;
    std::optional<game::ItemAmount> booster;
    bool didViewVideo = false;
    bool initialized = false;
};

}  // namespace Fablewick::Ads
