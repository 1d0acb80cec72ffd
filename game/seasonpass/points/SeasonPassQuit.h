// The season pass in two of the game's generic mechanisms: the quit and out-of-moves dialogs show
// the season points that giving up the running attempt costs, and a reward tooltip opened on the
// season's main view is reported as the game's tooltip, numbered among its track's tooltips.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/progression/quit/IQuitConsequences.h"
#include "game/rewards/tooltips/Tooltips.h"
#include "game/seasonpass/model/SeasonPassActivation.h"
#include "game/seasonpass/points/SeasonPassPoints.h"
#include "game/seasonpass/views/assets/SeasonPassAssets.h"
#include "game/seasonpass/views/widgets/SeasonPassWidgets.h"

namespace VantrelModules::SeasonPass {

class SeasonPassQuitConsequencesPlugin final : public PlayLevel::IQuitConsequencesPlugin {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.SeasonPass.SeasonPassQuitConsequencesPlugin";
    SeasonPassQuitConsequencesPlugin(std::shared_ptr<ISeasonPassActivation> activation, std::shared_ptr<ISeasonPassPlayLevelController> controller,
                                     std::shared_ptr<ISeasonPassAssetFactory> assetFactory, std::shared_ptr<ISeasonPassTokensMultiplier> multiplier);
    // A running season with its bundle loaded, and fewer points for the next attempt than for this one.
    bool WillShowConsequence() override;
    // Null when the bundle's display does not load.
    std::shared_ptr<PlayLevel::IQuitConsequencesDisplay> CreateConsequencesDisplay() override;
    // The points without the multiplier; "" when nothing is shown.
    std::string GetConsequenceInfoForAnalytics() override;

private:
    std::shared_ptr<ISeasonPassActivation> activation;
    std::shared_ptr<ISeasonPassPlayLevelController> controller;
    std::shared_ptr<ISeasonPassAssetFactory> assetFactory;
    std::shared_ptr<ISeasonPassTokensMultiplier> multiplier;
};

// What a stage column of the main view is configured with, and what it hands over when a reward
// tooltip opens.
struct SeasonPassMainViewRewardProperties {
    SeasonPassRewardsConfig Rewards;
    std::int32_t CurrentPoints = 0;
    bool HasEnoughPointsToClaim = false;
    bool HasPurchasedSeasonPass = false;
    bool AlreadyClaimedFreeReward = false;
    bool AlreadyClaimedPremiumReward = false;
    std::vector<SeasonPassChestData> ChestsData;
    std::int32_t TotalStages = 0;
};

class ISeasonPassTooltipListener {
public:
    virtual ~ISeasonPassTooltipListener() = default;
    virtual void SetRewards(std::vector<SeasonPassRewardsConfig> rewards) = 0;
    virtual void OnTooltipShown(SeasonPassRewardsCategoryEnum category, const SeasonPassMainViewRewardProperties& rewardProperties) = 0;
};

class SeasonPassTooltipListener final : public ISeasonPassTooltipListener {
public:
    static constexpr const char* kFeatureType = "season-pass";
    SeasonPassTooltipListener(std::shared_ptr<ISeasonPassFeatureHandler> featureHandler, std::shared_ptr<ISeasonPassActivation> activation,
                              std::shared_ptr<ISeasonPassTooltipUtility> tooltipUtility, std::shared_ptr<Tooltips::ITooltipListener> tooltipListener)
        : featureHandler(std::move(featureHandler)), activation(std::move(activation)), tooltipUtility(std::move(tooltipUtility)),
          tooltipListener(std::move(tooltipListener)) {}
    void SetRewards(std::vector<SeasonPassRewardsConfig> value) override { rewards = std::move(value); }
    // The tapped stage is found in the list by its Stage value; one not in the list is reported
    // with reward id 0.
    void OnTooltipShown(SeasonPassRewardsCategoryEnum category, const SeasonPassMainViewRewardProperties& rewardProperties) override;
    static const std::vector<SeasonPassItemRewardData>& GetCategoryRewards(SeasonPassRewardsCategoryEnum category, const SeasonPassRewardsConfig& stage);

private:
    std::shared_ptr<ISeasonPassFeatureHandler> featureHandler;
    std::shared_ptr<ISeasonPassActivation> activation;
    std::shared_ptr<ISeasonPassTooltipUtility> tooltipUtility;
    std::shared_ptr<Tooltips::ITooltipListener> tooltipListener;
    std::vector<SeasonPassRewardsConfig> rewards;
};

}  // namespace VantrelModules::SeasonPass
