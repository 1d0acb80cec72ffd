/*
 * Decides whether the season's views may come up, by combining the state of the activation, the
 * assets and the metadata with marks gathered from events. The registries subscribe when they are
 * built and only flip their marks; the conditions read those marks when asked and change nothing
 * while answering. What has to hold for a whole season is read from the season's record, which can
 * be missing, and what holds for one run is kept in memory. The update check works ahead: it scans
 * the rewards when a season starts, so that both main view conditions merely read a stored answer.
 */
#include "game/seasonpass/flow/SeasonPassShowConditions.h"

#include <stdexcept>

namespace VantrelModules::SeasonPass {

namespace {

bool SeasonRunning(ISeasonPassActivation& activation) { return activation.FeatureEnabled() && activation.HasActiveFeature(); }

}  // namespace

SeasonPassNewStageReachedRegistry::SeasonPassNewStageReachedRegistry(std::shared_ptr<ISeasonPassActivation> activation,
                                                                     std::shared_ptr<ISeasonPassProgression> progression,
                                                                     PuzzleCore::LevelPlaying::IPlayFlowEvents& playFlowEvents)
    : activation(std::move(activation)), progression(std::move(progression)) {
    // Checked through this-> because the parameters of the same names have already been moved
    // from.
    if (!this->activation || !this->progression) throw std::invalid_argument("The new-stage registry needs the activation and the progression");
    // Both handlers capture this, so the registry must stay at its address while the subscriptions
    // live.
    flowCreated = playFlowEvents.PlayFlowCreated().Subscribe([this](const std::shared_ptr<PuzzleCore::LevelPlaying::ICorePlayFlow>&) {
        // Outside a running season the earlier baseline stays as it is, 0 at first.
        if (SeasonRunning(*this->activation)) maxClaimableStageBeforeLevelAttempt = this->progression->GetStage();
    });
    pointsAdded = this->progression->SeasonPassPointsAdded().Subscribe([this] {
        // Relies on GetStage already counting the new points when the event fires. With a baseline
        // of 3, points that lead to stage 4 set the mark and points that stay within stage 3 do
        // not. The baseline is not raised here; it moves only when a play flow starts.
        if (this->progression->GetStage() > maxClaimableStageBeforeLevelAttempt) reachedNewStage = true;
    });
}

// The flag is declared before the subscription and so is initialised first. In the opposite order
// its initialiser would run after the subscribing and could wipe a mark set meanwhile.
SeasonPassAboutToDeactivateFeatureRegistry::SeasonPassAboutToDeactivateFeatureRegistry(ISeasonPassActivation& activation)
    : subscription(activation.AboutToDeactivateFeature().Subscribe([this] { aboutToDeactivate = true; })) {}

SeasonPassIntroViewShowCondition::SeasonPassIntroViewShowCondition(std::shared_ptr<ISeasonPassActivation> activation)
    : activation(std::move(activation)) {
    if (!this->activation) throw std::invalid_argument("The intro condition needs the activation");
}

bool SeasonPassIntroViewShowCondition::CanShowIntroViewThisSeason() {
    const auto record = activation->GetInstanceCustomData();
    return record && !record->HasSeenIntroView;
}

void SeasonPassIntroViewShowCondition::MarkIntroViewAsShownThisSeason() {
    // Written directly into the season's record; without a record nothing is marked and nothing
    // fails.
    if (const auto record = activation->GetInstanceCustomData()) record->HasSeenIntroView = true;
}

bool SeasonPassInventoryItemsSupport::IsItemSupported(const GameItem& item) {
    // An empty id is refused even with the right type, as it names no item.
    return item.ItemType == SeasonPassGameItemTypes::Inventory && !item.ItemId.empty();
}

SeasonPassUpdateToPlayShowCondition::SeasonPassUpdateToPlayShowCondition(
    std::shared_ptr<ISeasonPassFeatureDataProvider> featureDataProvider, std::shared_ptr<ISeasonPassActivation> activation,
    std::shared_ptr<ISeasonPassClientSupportedGameItems> clientSupportedGameItems,
    std::shared_ptr<ISeasonPassSpecialRewardsRegistry> specialRewardsRegistry)
    : featureDataProvider(std::move(featureDataProvider)),
      activation(std::move(activation)),
      clientSupportedGameItems(std::move(clientSupportedGameItems)),
      specialRewardsRegistry(std::move(specialRewardsRegistry)) {
    if (!this->featureDataProvider || !this->activation || !this->clientSupportedGameItems || !this->specialRewardsRegistry)
        throw std::invalid_argument("The update-to-play condition needs the data provider, the activation, the supported items and the special rewards");
    // Every later season is computed when it starts.
    activated = this->activation->FeatureActivated().Subscribe([this](const auto&) { Compute(); });
    FetchSeasonPassData();
}

// Without an active season the last answer is kept, which is false right after construction.
void SeasonPassUpdateToPlayShowCondition::FetchSeasonPassData() {
    if (activation->HasActiveFeature()) Compute();
}

void SeasonPassUpdateToPlayShowCondition::Compute() {
    // Reset first, so that a season without metadata or with only supported rewards does not
    // inherit the previous season's answer.
    requiresClientUpdate = false;
    const auto metadata = featureDataProvider->GetSeasonPassMetadata();
    if (!metadata) return;
    // One unsupported reward settles it, and the return leaves both loops at once. Premium rewards
    // count whether or not the player bought the pass.
    for (const auto& stage : metadata->Rewards)
        for (const auto& reward : stage.FreeRewards)
            if (IsUnsupported(reward)) return void(requiresClientUpdate = true);
    for (const auto& stage : metadata->Rewards)
        for (const auto& reward : stage.PremiumRewards)
            if (IsUnsupported(reward)) return void(requiresClientUpdate = true);
}

bool SeasonPassUpdateToPlayShowCondition::IsUnsupported(const SeasonPassItemRewardData& reward) {
    // A special reward has no item id: it is known by its special id, not as an inventory item.
    if (reward.ItemId.empty()) {
        // The preview placeholder is asked about first: the special rewards registry need not know
        // it, and it must not force an update.
        if (specialRewardsRegistry->IsRewardPreviewItem(reward.SpecialItemId)) return false;
        return !specialRewardsRegistry->DoesSpecialRewardExists(reward.SpecialItemId);
    }
    // An ordinary reward is always asked about as an inventory item.
    // SeasonPassInventoryItemsSupport compares only the type and the id, so the trailing 1 has no
    // effect there.
    return !clientSupportedGameItems->IsItemSupported({std::string(SeasonPassGameItemTypes::Inventory), reward.ItemId, 1});
}

SeasonPassMainViewShowCondition::SeasonPassMainViewShowCondition(SeasonPassShowConditionServices services) : services(std::move(services)) {
    const auto& s = this->services;
    if (!s.featureDataProvider || !s.progression || !s.assetFactory || !s.activation || !s.unclaimedRewards || !s.updateToPlayCondition ||
        !s.mainViewShownRegistry || !s.newStageReachedRegistry || !s.deepLinkRegistry)
        throw std::invalid_argument("The main view condition needs all its services");
}

// The order of the checks is the rule: the blocking ones come first, so neither a deep link nor a
// new stage can get past them.
bool SeasonPassMainViewShowCondition::CanShowMainView() {
    if (!services.assetFactory->AreAssetsReady() || services.updateToPlayCondition->SeasonPassRequiresClientUpdate()) return false;
    // Blocks only an active season that should end; with no active season the check passes on to
    // the next ones.
    if (services.activation->HasActiveFeature() && services.activation->ShouldDeactivateFeature()) return false;
    // These two outrank the shown marks, so the view can come up again in the same run.
    if (services.deepLinkRegistry->HasPendingDeepLink() || services.newStageReachedRegistry->HasReachedNewStage()) return true;
    const auto record = services.activation->GetInstanceCustomData();
    if (record && !record->MainViewShownForCurrentFeatureInstance) return true;
    // The launch switches below count only while the view has not yet been shown in this run.
    if (services.mainViewShownRegistry->WasShownAfterLaunch()) return false;
    const auto metadata = services.featureDataProvider->GetSeasonPassMetadata();
    if (!metadata) return false;
    const SeasonPassMainViewContextConfig& context = metadata->SeasonPassMainViewContextConfig;
    // With this switch on and two rewards unclaimed the view shows; with none unclaimed the
    // non-purchaser switch decides, and it says yes only while the pass is not bought.
    if (context.ShowMainViewOnAppLaunchUnclaimedRewards && !services.unclaimedRewards->GetAllUnclaimedRewardsForCurrentPass().empty()) return true;
    return context.ShowMainViewOnAppLaunchNonPurchaser && !services.progression->HasPurchasedSeasonPass();
}

SeasonPassMainViewDeepLinkShowCondition::SeasonPassMainViewDeepLinkShowCondition(
    std::shared_ptr<ISeasonPassAssetFactory> assetFactory, std::shared_ptr<ISeasonPassUpdateToPlayCondition> updateToPlayCondition,
    std::shared_ptr<ISeasonPassDeepLinkRegistry> deepLinkRegistry, std::shared_ptr<ISeasonPassActivation> activation)
    : assetFactory(std::move(assetFactory)),
      updateToPlayCondition(std::move(updateToPlayCondition)),
      deepLinkRegistry(std::move(deepLinkRegistry)),
      activation(std::move(activation)) {
    if (!this->assetFactory || !this->updateToPlayCondition || !this->deepLinkRegistry || !this->activation)
        throw std::invalid_argument("The deep-link condition needs the assets, the update condition, the deep links and the activation");
}

bool SeasonPassMainViewDeepLinkShowCondition::CanShowMainView() {
    if (!assetFactory->AreAssetsReady() || updateToPlayCondition->SeasonPassRequiresClientUpdate()) return false;
    if (activation->HasActiveFeature() && activation->ShouldDeactivateFeature()) return false;
    // No shown mark, season record or launch switch is consulted, so a pending link opens the view
    // even if it was already shown in this run.
    return deepLinkRegistry->HasPendingDeepLink();
}

}  // namespace VantrelModules::SeasonPass
