// Stage rewards: claiming a reached stage's free or premium reward, the registry of special
// rewards that a game may add, and the rewards a season leaves unclaimed, kept per season id.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "engine/scene/Event.h"
#include "game/seasonpass/model/SeasonPassActivation.h"
#include "game/seasonpass/model/SeasonPassData.h"
#include "game/seasonpass/model/SeasonPassProgression.h"
#include "game/seasonpass/purchase/SeasonPassGameItems.h"
#include "game/seasonpass/saga/SeasonPassForSaga.h"
#include "game/store/lives/ILivesManager.h"
#include "services/liveops/features/manager/IFeatureManager.h"
#include "services/sync/settings/IUserSettings.h"

namespace engine {
class GameObject;
}
namespace OmbrelUI {
class IViewPresenter;
}

namespace VantrelModules::SeasonPass {

// The answer of a claim.
struct SeasonPassPurchaseDTO {
    SeasonPassPurchaseDTO(std::vector<GameItem> rewards, bool didPurchase) : rewards(std::move(rewards)), didPurchase(didPurchase) {}
    std::vector<GameItem> rewards;
    bool didPurchase = false;
};

// What the main view's reward element hands its controller when the player taps a claim.
struct SeasonPassRewardClaimedInfo {
    SeasonPassRewardClaimedInfo(SeasonPassRewardsCategoryEnum category, int stage) : category(category), stage(stage) {}
    SeasonPassRewardsCategoryEnum category;
    int stage;
};

class ISeasonPassRewardsController {
public:
    virtual ~ISeasonPassRewardsController() = default;
    // `stage` is a Stage value.
    virtual SeasonPassPurchaseDTO TryClaimRewards(SeasonPassRewardsCategoryEnum category, int stage) = 0;
    virtual engine::EventView<SeasonPassRewardsCategoryEnum, int> RewardsClaimed() = 0;
};

// A claim is recorded as collected, and RewardsClaimed raised, only once the shop's free purchase
// of its items went through. A claim whose purchase waits behind another (the pass's in-app
// purchase) answers true and is recorded when it ends; a second claim of the same reward meanwhile
// is refused. A claim whose purchase ended unsuccessfully within the call answers false and stays
// claimable.
class SeasonPassRewardsController final : public ISeasonPassRewardsController {
public:
    SeasonPassRewardsController(std::shared_ptr<ISeasonPassProgression> progression, std::shared_ptr<ISeasonPassFeatureDataProvider> featureDataProvider,
                                std::shared_ptr<ISeasonPassGameItemsHandler> gameItemsHandler, std::shared_ptr<FM::IFeatureManager> featureManager,
                                std::shared_ptr<Fablewick::Lives::ILivesManager> livesManager, std::shared_ptr<SeasonPassConfigGetter> config);

    SeasonPassPurchaseDTO TryClaimRewards(SeasonPassRewardsCategoryEnum category, int stage) override;
    engine::EventView<SeasonPassRewardsCategoryEnum, int> RewardsClaimed() override { return rewardsClaimed; }

private:
    struct StageRewards {
        std::int32_t points = 0;
        std::vector<SeasonPassItemRewardData> free;
        std::vector<SeasonPassItemRewardData> premium;
    };
    // Raises the maximum of lives and records the first stage's premium reward as collected.
    void OnSeasonPassPurchased();
    // Built from the active season on first use; dropped when the feature list changes.
    const std::map<std::int32_t, StageRewards>& Stages();

    std::shared_ptr<ISeasonPassProgression> progression;
    std::shared_ptr<ISeasonPassFeatureDataProvider> featureDataProvider;
    std::shared_ptr<ISeasonPassGameItemsHandler> gameItemsHandler;
    std::shared_ptr<Fablewick::Lives::ILivesManager> livesManager;
    std::shared_ptr<SeasonPassConfigGetter> config;
    engine::Event<SeasonPassRewardsCategoryEnum, int> rewardsClaimed;
    std::optional<std::map<std::int32_t, StageRewards>> stages;
    // Claims whose purchase is queued: (category, Stage value).
    std::set<std::pair<SeasonPassRewardsCategoryEnum, std::int32_t>> inFlight;
    // Guards the completion of a queued claim that ends after this controller.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    engine::Subscription featureListUpdated;
    engine::Subscription passPurchased;
};

// A game's own rewards that are not inventory items.
class ISeasonPassSpecialReward {
public:
    virtual ~ISeasonPassSpecialReward() = default;
    virtual bool DoesSpecialRewardExists(const std::string& rewardId) = 0;
    // Null when unknown.
    virtual std::optional<std::string> GetLocalizedPrizeNameForReward(const std::string& rewardId) = 0;
    virtual void LoadAndDisplaySpecialReward(engine::GameObject* presenter, const std::string& rewardId, int retryCount) = 0;
    virtual void LoadSpecialReward(const std::string& rewardId) = 0;
    virtual Fibers::Coroutine AnimateReward(std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter, GameItem specialReward) = 0;
    virtual bool IsGameItemSpecialReward(const GameItem& gameItem) = 0;
    virtual std::optional<std::string> GetCategory(const std::string& rewardId) = 0;
};

class ISeasonPassSpecialRewardPriority {
public:
    virtual ~ISeasonPassSpecialRewardPriority() = default;
    virtual int GetPriority() = 0;
};

class ISeasonPassSpecialRewardProvider : public ISeasonPassSpecialReward, public ISeasonPassSpecialRewardPriority {};

class ISeasonPassSpecialRewardsRegistry : public ISeasonPassSpecialReward {
public:
    virtual void RegistrySpecialReward(std::shared_ptr<ISeasonPassSpecialRewardProvider> provider) = 0;
    virtual std::vector<SeasonPassItemRewardData> GetSortedRewardsByPriority(const std::vector<SeasonPassItemRewardData>& rewards) = 0;
    virtual bool IsRewardPreviewItem(const std::string& rewardId) = 0;
};

// Providers are asked highest priority first. With none, every question has its neutral answer.
class SeasonPassSpecialRewardsRegistry final : public ISeasonPassSpecialRewardsRegistry {
public:
    static constexpr const char* PreviewItemId = "seasonPassRewardsPreview";

    bool DoesSpecialRewardExists(const std::string& rewardId) override;
    std::optional<std::string> GetLocalizedPrizeNameForReward(const std::string& rewardId) override;
    void LoadAndDisplaySpecialReward(engine::GameObject* presenter, const std::string& rewardId, int retryCount) override;
    void LoadSpecialReward(const std::string& rewardId) override;
    // Ends at once when no provider knows the item.
    Fibers::Coroutine AnimateReward(std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter, GameItem specialReward) override;
    bool IsGameItemSpecialReward(const GameItem& gameItem) override;
    std::optional<std::string> GetCategory(const std::string& rewardId) override;

    // Equal priorities keep no particular order.
    void RegistrySpecialReward(std::shared_ptr<ISeasonPassSpecialRewardProvider> provider) override;
    // Each provider's rewards, provider by provider, then the rest in their order.
    std::vector<SeasonPassItemRewardData> GetSortedRewardsByPriority(const std::vector<SeasonPassItemRewardData>& rewards) override;
    // ASCII case folding, whatever the locale.
    bool IsRewardPreviewItem(const std::string& rewardId) override;

private:
    std::shared_ptr<ISeasonPassSpecialRewardProvider> ProviderOf(const std::string& rewardId);
    std::vector<std::shared_ptr<ISeasonPassSpecialRewardProvider>> providers;
};

// The stored unclaimed rewards, beyond the aggregation the preview takes.
class ISeasonPassUnclaimedRewards : public ISeasonPassUnclaimedRewardsPersister {
public:
    // A copy of the stored list; empty when the season has no entry.
    virtual std::vector<SeasonPassItemRewardData> GetUnclaimedRewards(const std::string& seasonId, SeasonPassRewardsCategoryEnum category) = 0;
    virtual std::vector<SeasonPassItemRewardData> GetAllPreviousUnclaimedRewards() = 0;
    virtual std::vector<SeasonPassItemRewardData> GetAllUnclaimedRewardsForCurrentPass() = 0;
    virtual std::vector<SeasonPassItemRewardData> GetAllUnclaimedPremiumRewardsForCurrentPassAggregated() = 0;
    virtual std::vector<SeasonPassItemRewardData> GetAllUnclaimedFreeRewardsForCurrentPassAggregated() = 0;
    virtual std::vector<SeasonPassItemRewardData> GetAllUnclaimedRewardsForCurrentPassAggregated() = 0;
    virtual std::vector<SeasonPassItemRewardData> GetAllImmediatelyClaimablePremiumRewardsOnBuyingSeasonPass() = 0;
};

// Recomputes the active season's entry of "urps" after every change of points, pass or claims and
// after every settings sync. The type record is read from the data provider at each use: a cloud
// merge replaces it, and entries written into the replaced one would never be saved.
class SeasonPassUnclaimedRewardsPersister final : public ISeasonPassUnclaimedRewards {
public:
    SeasonPassUnclaimedRewardsPersister(std::shared_ptr<ISeasonPassFeatureDataProvider> featureDataProvider,
                                        std::shared_ptr<ISeasonPassActivation> activation, std::shared_ptr<ISeasonPassProgression> progression,
                                        std::shared_ptr<ISeasonPassRewardsController> rewardsController,
                                        std::shared_ptr<Vantrel::IUserSettings> userSettings,
                                        std::shared_ptr<ISeasonPassSpecialRewardsRegistry> specialRewardsRegistry);

    std::vector<SeasonPassItemRewardData> GetUnclaimedRewards(const std::string& seasonId, SeasonPassRewardsCategoryEnum category) override;
    std::vector<SeasonPassItemRewardData> GetAllPreviousUnclaimedRewards() override;
    std::vector<SeasonPassItemRewardData> GetAllUnclaimedRewardsForCurrentPass() override;
    std::vector<SeasonPassItemRewardData> GetAllUnclaimedPremiumRewardsForCurrentPassAggregated() override;
    std::vector<SeasonPassItemRewardData> GetAllUnclaimedFreeRewardsForCurrentPassAggregated() override;
    std::vector<SeasonPassItemRewardData> GetAllUnclaimedRewardsForCurrentPassAggregated() override;
    std::vector<SeasonPassItemRewardData> GetAllImmediatelyClaimablePremiumRewardsOnBuyingSeasonPass() override;
    // Sums per id in order of first appearance; a special id wins over the same ordinary id; the
    // preview placeholder is dropped.
    std::vector<SeasonPassItemRewardData> GetAggregatedRewardsData(const std::vector<SeasonPassItemRewardData>& rewards) override;

    void Refresh();

private:
    // The active season's id; empty without a season.
    std::string ActiveSeasonId();

    std::shared_ptr<ISeasonPassFeatureDataProvider> featureDataProvider;
    std::shared_ptr<ISeasonPassActivation> activation;
    std::shared_ptr<ISeasonPassProgression> progression;
    std::shared_ptr<Vantrel::IUserSettings> userSettings;
    std::shared_ptr<ISeasonPassSpecialRewardsRegistry> specialRewardsRegistry;
    std::vector<engine::Subscription> subscriptions;
};

}  // namespace VantrelModules::SeasonPass
