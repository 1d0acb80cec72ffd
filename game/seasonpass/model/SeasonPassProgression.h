// The player's standing in the running season: points, the stage they reach, the pass, the
// collected rewards and the about-to-end reminder's bookkeeping. All of it lives in the active
// season's record; without an enabled, running season every query answers its neutral value and
// every change does nothing.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/scene/Event.h"
#include "game/seasonpass/model/SeasonPassActivation.h"
#include "game/seasonpass/model/SeasonPassData.h"
#include "runtime/util/time/DateTime.h"
#include "services/sync/settings/IUserSettings.h"

namespace VantrelModules::SeasonPass {

// A stage here is a position in the active season's stage list, from 0.
class ISeasonPassProgression {
public:
    virtual ~ISeasonPassProgression() = default;
    virtual std::int32_t GetPoints() = 0;
    // The last position whose points are at most the player's, never below 0; -1 for no stages.
    virtual std::int32_t GetStage() = 0;
    // At least 0. A position past the list answers for the last stage.
    virtual std::int32_t GetPointsRemainingForStage(std::int32_t stage) = 0;
    virtual bool HasPurchasedSeasonPass() = 0;
    // By Stage value.
    virtual bool HasCollectedFreeReward(std::int32_t stage) = 0;
    virtual bool HasCollectedPremiumReward(std::int32_t stage) = 0;
    virtual void OnPointsAdded(std::int32_t points) = 0;
    virtual void OnSeasonPassPurchased() = 0;
    // Records every reached stage of that season not yet collected (premium ones with the pass),
    // then raises UnclaimedRewardsClaimed, also when nothing was new.
    virtual void OnUnclaimedRewardsClaimed(const SeasonPassMetadata& seasonPassMetadata) = 0;
    // Appends without looking for duplicates: callers ask HasCollected... first.
    virtual void OnRewardsClaimed(SeasonPassRewardsCategoryEnum category, std::int32_t stage) = 0;
    virtual runtime::util::DateTime GetAboutToEndViewShownTimestamp() = 0;
    virtual void OnAboutToEndViewShown(runtime::util::DateTime time) = 0;
    virtual std::int32_t GetNumberOfTimesAboutToEndViewShown() = 0;
    virtual engine::EventView<> SeasonPassPurchased() = 0;
    virtual engine::EventView<> SeasonPassPointsAdded() = 0;
    virtual engine::EventView<> UnclaimedRewardsClaimed() = 0;
};

class SeasonPassProgression final : public ISeasonPassProgression {
public:
    SeasonPassProgression(std::shared_ptr<Vantrel::IUserSettings> userSettings, std::shared_ptr<ISeasonPassActivation> activation,
                          std::shared_ptr<ISeasonPassFeatureDataProvider> featureDataProvider);

    std::int32_t GetPoints() override;
    std::int32_t GetStage() override;
    std::int32_t GetPointsRemainingForStage(std::int32_t stage) override;
    bool HasPurchasedSeasonPass() override;
    bool HasCollectedFreeReward(std::int32_t stage) override;
    bool HasCollectedPremiumReward(std::int32_t stage) override;
    void OnPointsAdded(std::int32_t points) override;
    void OnSeasonPassPurchased() override;
    void OnUnclaimedRewardsClaimed(const SeasonPassMetadata& seasonPassMetadata) override;
    void OnRewardsClaimed(SeasonPassRewardsCategoryEnum category, std::int32_t stage) override;
    runtime::util::DateTime GetAboutToEndViewShownTimestamp() override;
    void OnAboutToEndViewShown(runtime::util::DateTime time) override;
    std::int32_t GetNumberOfTimesAboutToEndViewShown() override;
    engine::EventView<> SeasonPassPurchased() override { return seasonPassPurchased; }
    engine::EventView<> SeasonPassPointsAdded() override { return seasonPassPointsAdded; }
    engine::EventView<> UnclaimedRewardsClaimed() override { return unclaimedRewardsClaimed; }

private:
    // The active season's record; null unless the feature is enabled and a season runs.
    std::shared_ptr<SeasonPassInstanceCustomData> Record();

    std::shared_ptr<Vantrel::IUserSettings> userSettings;
    std::shared_ptr<ISeasonPassActivation> activation;
    std::shared_ptr<ISeasonPassFeatureDataProvider> featureDataProvider;
    engine::Event<> seasonPassPurchased;
    engine::Event<> seasonPassPointsAdded;
    engine::Event<> unclaimedRewardsClaimed;
};

}  // namespace VantrelModules::SeasonPass
