/*
 * Compares the season points of the running level attempt with those of the next one, supplies a
 * display of the loss for the quit dialog, and words the same two numbers for analytics.
 * Separately, an opened reward tooltip is numbered against the stage list last given to SetRewards
 * and passed on to the generic tooltip listener, so that list has to be set before tooltips are
 * reported.
 */
#include "game/seasonpass/points/SeasonPassQuit.h"

#include <stdexcept>

namespace VantrelModules::SeasonPass {

SeasonPassQuitConsequencesPlugin::SeasonPassQuitConsequencesPlugin(std::shared_ptr<ISeasonPassActivation> activation,
                                                                   std::shared_ptr<ISeasonPassPlayLevelController> controller,
                                                                   std::shared_ptr<ISeasonPassAssetFactory> assetFactory,
                                                                   std::shared_ptr<ISeasonPassTokensMultiplier> multiplier)
    : activation(std::move(activation)), controller(std::move(controller)), assetFactory(std::move(assetFactory)), multiplier(std::move(multiplier)) {
    // The parameters share the members' names and are already moved from, so without this-> the
    // test would read the emptied parameters and throw.
    if (!this->activation || !this->controller || !this->assetFactory || !this->multiplier)
        throw std::invalid_argument("SeasonPassQuitConsequencesPlugin needs the activation, the play-level controller, the asset factory and the multiplier");
}

bool SeasonPassQuitConsequencesPlugin::WillShowConsequence() {
    // The checks stop at the first no, so points are not asked for without a season or its assets.
    // With 30 points now and 10 next time there is a loss to show; with 10 and 10 there is none.
    return activation->HasActiveFeature() && activation->FeatureEnabled() && assetFactory->AreAssetsReady() &&
           controller->GetPointsToBeGainedFromNextLevelAttempt() < controller->GetPointsToBeGainedFromCurrentLevelAttempt();
}

std::shared_ptr<PlayLevel::IQuitConsequencesDisplay> SeasonPassQuitConsequencesPlugin::CreateConsequencesDisplay() {
    std::shared_ptr<ISeasonPassQuitConsequencesDisplay> display = assetFactory->CreateSeasonPassQuitConsequencesDisplay();
    if (display) display->Initialize(*controller, *multiplier);
    return display;
}

std::string SeasonPassQuitConsequencesPlugin::GetConsequenceInfoForAnalytics() {
    if (!WillShowConsequence()) return std::string();
    return "Points to be gained currently: " + std::to_string(controller->GetPointsToBeGainedFromCurrentLevelAttempt()) +
           " | Points to be gained from next attempt: " + std::to_string(controller->GetPointsToBeGainedFromNextLevelAttempt());
}

const std::vector<SeasonPassItemRewardData>& SeasonPassTooltipListener::GetCategoryRewards(SeasonPassRewardsCategoryEnum category,
                                                                                           const SeasonPassRewardsConfig& stage) {
    return category == SeasonPassRewardsCategoryEnum::Premium ? stage.PremiumRewards : stage.FreeRewards;
}

void SeasonPassTooltipListener::OnTooltipShown(SeasonPassRewardsCategoryEnum category, const SeasonPassMainViewRewardProperties& rewardProperties) {
    if (!tooltipListener || !tooltipUtility) return;
    int index = -1;
    int counted = 0;
    int quantity = 0;
    for (const SeasonPassRewardsConfig& stage : rewards) {
        // Has to run before the count below, so that index holds the tooltips of earlier stages
        // only. With tooltips on stages 1, 3 and 4 and a tap on 3, index is 1 and the report says
        // reward 2 of 3.
        if (index < 0 && stage.Stage == rewardProperties.Rewards.Stage) index = counted;
        if (tooltipUtility->HasTooltip(GetCategoryRewards(category, stage))) {
            ++counted;
            ++quantity;
        }
    }
    const std::string context = tooltipUtility->GetTooltipCategory(GetCategoryRewards(category, rewardProperties.Rewards));
    const char* subFeature = category == SeasonPassRewardsCategoryEnum::Premium ? "Premium" : "Free";
    const auto dto = Tooltips::TooltipShownDTO::Builder(kFeatureType, index + 1, quantity)
                         .SetSubFeatureName(subFeature)
                         .SetFeatureInstanceID(activation ? activation->FeatureID() : std::string())
                         .SetRewardContext(context)
                         .Build();
    tooltipListener->TooltipShown(*dto);
}

}  // namespace VantrelModules::SeasonPass
