/*
 * Reads and changes the player's record of the running season, which the methods fetch through
 * Record() on each call instead of keeping it, so a season that starts or ends between calls is
 * noticed. Changes go the same way: edit the record, save the local settings and, for points, the
 * purchase and the bulk claim, raise an event last. Stage limits come from the season's metadata,
 * held apart from the record, so the stage queries need both. Two numberings meet here: positions
 * in the stage list, and the Stage values kept in the collected lists.
 */
#include "game/seasonpass/model/SeasonPassProgression.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace VantrelModules::SeasonPass {

namespace {

bool Contains(const std::vector<std::int32_t>& stages, std::int32_t stage) {
    return std::find(stages.begin(), stages.end(), stage) != stages.end();
}

}  // namespace

SeasonPassProgression::SeasonPassProgression(std::shared_ptr<Vantrel::IUserSettings> userSettings,
                                             std::shared_ptr<ISeasonPassActivation> activation,
                                             std::shared_ptr<ISeasonPassFeatureDataProvider> featureDataProvider)
    : userSettings(std::move(userSettings)), activation(std::move(activation)), featureDataProvider(std::move(featureDataProvider)) {
    if (!this->userSettings) throw std::invalid_argument("userSettings");
    if (!this->activation) throw std::invalid_argument("activation");
    if (!this->featureDataProvider) throw std::invalid_argument("featureDataProvider");
}

std::shared_ptr<SeasonPassInstanceCustomData> SeasonPassProgression::Record() {
    // The one gate for the whole class. Callers write through the returned pointer and then save
    // without passing it on, so it has to be the stored record itself.
    if (!activation->FeatureEnabled() || !activation->HasActiveFeature()) return nullptr;
    return activation->GetInstanceCustomData();
}

std::int32_t SeasonPassProgression::GetPoints() {
    const auto record = Record();
    return record ? record->AccumulatedPoints : 0;
}

std::int32_t SeasonPassProgression::GetStage() {
    const auto record = Record();
    if (!record) return 0;
    const auto metadata = featureDataProvider->GetSeasonPassMetadata();
    // No metadata gives 0, unlike metadata with an empty stage list, which gives -1.
    if (!metadata) return 0;
    const auto& stages = metadata->Rewards;
    if (stages.empty()) return -1;
    // Stops at the first stage still out of reach and answers with the one before it, so the list
    // must rise in points. With stages at 0, 100 and 250, a player with 120 stops at position 2
    // and gets 1; with 50, position 1 gives 0. If even the first stage is out of reach, the answer
    // is still 0.
    for (std::size_t position = 0; position < stages.size(); ++position)
        if (stages[position].Points > record->AccumulatedPoints) return position <= 1 ? 0 : static_cast<std::int32_t>(position) - 1;
    // Nothing was out of reach, so the last position is the answer: 250 points or more in that
    // example give 2.
    return static_cast<std::int32_t>(stages.size()) - 1;
}

std::int32_t SeasonPassProgression::GetPointsRemainingForStage(std::int32_t stage) {
    const auto record = Record();
    if (!record) return 0;
    const auto metadata = featureDataProvider->GetSeasonPassMetadata();
    if (!metadata || metadata->Rewards.empty()) return 0;
    // Callers add the extra stages to the stage reached, which may pass the end of the list.
    const auto last = static_cast<std::int32_t>(metadata->Rewards.size()) - 1;
    // The empty list was turned away above, so last is at least 0 and the range is valid. With
    // three stages, a request for 5 is answered for position 2.
    const std::int32_t position = std::clamp(stage, 0, last);
    // For a last stage at 250, a player with 120 needs 130 more, and one with 300 gets 0 instead
    // of -50.
    return std::max(0, metadata->Rewards[static_cast<std::size_t>(position)].Points - record->AccumulatedPoints);
}

bool SeasonPassProgression::HasPurchasedSeasonPass() {
    const auto record = Record();
    return record && record->SeasonPassPurchased;
}

bool SeasonPassProgression::HasCollectedFreeReward(std::int32_t stage) {
    const auto record = Record();
    // Compares Stage values, not positions, so a result of GetStage fits here only where the two
    // agree.
    return record && Contains(record->FreeRewardsStagesCollected, stage);
}

bool SeasonPassProgression::HasCollectedPremiumReward(std::int32_t stage) {
    const auto record = Record();
    return record && Contains(record->PremiumRewardsStagesCollected, stage);
}

void SeasonPassProgression::OnPointsAdded(std::int32_t points) {
    const auto record = Record();
    if (!record) return;
    record->AccumulatedPoints += points;
    userSettings->SaveLocalSettings();
    // Raised after the edit and the save, so a listener that asks for the points or the stage gets
    // the new standing.
    seasonPassPointsAdded.Invoke();
}

void SeasonPassProgression::OnSeasonPassPurchased() {
    const auto record = Record();
    if (!record) return;
    record->SeasonPassPurchased = true;
    userSettings->SaveLocalSettings();
    seasonPassPurchased.Invoke();
}

// Takes its metadata from the caller but reads points and collected stages from the active record,
// so the metadata must belong to the season still running, and the call has to come before that
// season is deactivated.
void SeasonPassProgression::OnUnclaimedRewardsClaimed(const SeasonPassMetadata& seasonPassMetadata) {
    const auto record = Record();
    if (!record) return;
    for (const auto& stage : seasonPassMetadata.Rewards) {
        // Skips instead of stopping, so this loop doesn't depend on the order of the stages. A
        // stage at exactly the player's points counts as reached.
        if (stage.Points > record->AccumulatedPoints) continue;
        // The look-up guards OnRewardsClaimed, which appends without checking. Free and premium
        // are tested apart, so a stage whose free reward was taken earlier can still have its
        // premium one recorded.
        if (!Contains(record->FreeRewardsStagesCollected, stage.Stage)) OnRewardsClaimed(SeasonPassRewardsCategoryEnum::Free, stage.Stage);
        if (record->SeasonPassPurchased && !Contains(record->PremiumRewardsStagesCollected, stage.Stage))
            OnRewardsClaimed(SeasonPassRewardsCategoryEnum::Premium, stage.Stage);
    }
    // Raised once after the loop, while the settings are saved for each reward recorded in it.
    unclaimedRewardsClaimed.Invoke();
}

void SeasonPassProgression::OnRewardsClaimed(SeasonPassRewardsCategoryEnum category, std::int32_t stage) {
    const auto record = Record();
    if (!record) return;
    // Anything other than Free goes to the premium list.
    auto& stages = category == SeasonPassRewardsCategoryEnum::Free ? record->FreeRewardsStagesCollected : record->PremiumRewardsStagesCollected;
    stages.push_back(stage);
    userSettings->SaveLocalSettings();
}

runtime::util::DateTime SeasonPassProgression::GetAboutToEndViewShownTimestamp() {
    const auto record = Record();
    // Without a record the answer is the epoch rather than an empty value, so callers get a time
    // they can compare.
    return record ? record->AboutToEndViewShownTimestamp : SeasonPassInstanceCustomData::Epoch();
}

void SeasonPassProgression::OnAboutToEndViewShown(runtime::util::DateTime time) {
    const auto record = Record();
    if (!record) return;
    // Time and count change together under one save, so the stored reminder data stays in step.
    record->AboutToEndViewShownTimestamp = time;
    ++record->NumberOfTimesAboutToEndReminderShown;
    userSettings->SaveLocalSettings();
}

std::int32_t SeasonPassProgression::GetNumberOfTimesAboutToEndViewShown() {
    const auto record = Record();
    return record ? record->NumberOfTimesAboutToEndReminderShown : 0;
}

}  // namespace VantrelModules::SeasonPass
