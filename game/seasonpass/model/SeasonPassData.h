// The season pass's data: the "SeasonPassConfig" section (the same for every season), the season
// metadata the dashboard attaches to each scheduled season, the player's record of one season and
// the record of the feature type kept across seasons. Enumerations travel as integers.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/reflection/fwd.h"
#include "runtime/util/time/DateTime.h"
#include "services/liveops/features/data/FeatureCustomData.h"
#include "services/liveops/features/data/FeatureNotificationSettings.h"

namespace VantrelModules::SeasonPass {

namespace FM = VantrelModules::FeatureManager;

// One row of a points table: the points a level attempt of that number earns.
struct PointsPerLevelAttempt {
    static constexpr std::string_view QualifiedName = "VantrelModules.SeasonPass.SeasonPassConfig.PointsPerLevelAttempt";
    static void Describe(core::reflection::Registry& registry);
    std::string Id;                // "Id": a label
    std::int32_t LevelAttempt = 0;  // "LevelAttempt"
    std::int32_t Points = 0;        // "Points"
};

// The "SeasonPassConfig" section. Nothing is set by default: a missing key reads as false, 0 or
// nothing.
struct SeasonPassConfig {
    static constexpr std::string_view QualifiedName = "VantrelModules.SeasonPass.SeasonPassConfig";
    static constexpr std::string_view SectionName = "SeasonPassConfig";
    static void Describe(core::reflection::Registry& registry);

    bool FeatureEnabled = false;                                                  // "Enabled"
    std::int32_t LevelRequired = 0;                                               // "LevelRequiredToUnlock": human number
    std::int32_t DayRequired = 0;                                                 // "DayRequiredToUnlock": carried, not read
    bool TutorialEnabled = false;                                                 // "TutorialEnabled"
    std::optional<FM::FeatureNotificationSettings> FeatureNotificationSettings;   // "FeatureNotificationSettings"
    std::int32_t NumberOfLivesAfterSeasonPassPurchase = 0;                        // the pass holder's maximum of lives
    std::int32_t NumberOfAllowedRetriesToLoadStreamingAsset = 0;                  // carried, not read
    std::optional<std::vector<PointsPerLevelAttempt>> PointsPerLevelAttemptForRegularLevels;
    std::optional<std::vector<PointsPerLevelAttempt>> PointsPerLevelAttemptForHardLevels;
    std::string SeasonPassAvatarFrameId;                                          // carried, not read
};

enum class SeasonPassStageBadge : std::int32_t { BRONZE = 0, SILVER = 1, GOLD = 2, PLATINUM = 3 };
enum class SeasonPassSpotlightDisplayMode : std::int32_t { DontShow = 0, ExtraSmall = 1, Small = 2, Medium = 3, Large = 4, ExtraLarge = 5 };
enum class SeasonPassRewardsCategoryEnum : std::int32_t { Free = 0, Premium = 1 };

// One reward of a stage, and the element of the stored unclaimed-rewards lists.
struct SeasonPassItemRewardData {
    static constexpr std::string_view QualifiedName = "VantrelModules.SeasonPass.SeasonPassItemRewardData";
    static void Describe(core::reflection::Registry& registry);
    std::string ItemId;         // "itemId": an inventory item id
    std::string SpecialItemId;  // "specialItemId": empty for an ordinary reward
    std::int32_t Amount = -1;   // "amount"
    SeasonPassSpotlightDisplayMode SpotlightDisplayMode = SeasonPassSpotlightDisplayMode::DontShow;  // "spotlightDisplayMode"
};

// One stage. Its position in the metadata's list is what the progression counts; its Stage value
// is what the collected lists and claims hold.
struct SeasonPassRewardsConfig {
    static constexpr std::string_view QualifiedName = "VantrelModules.SeasonPass.SeasonPassRewardsConfig";
    static void Describe(core::reflection::Registry& registry);
    std::int32_t Stage = -1;                                      // "stage"
    SeasonPassStageBadge StageBadge = SeasonPassStageBadge::BRONZE;  // "stageBadge"
    // "points": the cumulative points at which the stage is reached; -1 (missing) is reached from
    // the start.
    std::int32_t Points = -1;
    std::vector<SeasonPassItemRewardData> FreeRewards;     // "freeReward"
    std::int32_t FreeRewardChest = 0;                       // "freeRewardChest": 0 is no chest
    std::vector<SeasonPassItemRewardData> PremiumRewards;  // "premiumReward"
    std::int32_t PremiumRewardChest = 0;                    // "premiumRewardChest"
};

struct SeasonPassIAPConfig {
    static constexpr std::string_view QualifiedName = "VantrelModules.SeasonPass.SeasonPassIAPConfig";
    static void Describe(core::reflection::Registry& registry);
    std::string IAPIdentifier;  // "iapIdentifier": without the store's prefix
};

struct SeasonPassExtraStagesPurchaseConfig {
    static constexpr std::string_view QualifiedName = "VantrelModules.SeasonPass.SeasonPassExtraStagesPurchaseConfig";
    static void Describe(core::reflection::Registry& registry);
    std::string ExtraStagesIAPIdentifier;  // "extraStagesIAPIdentifier"
    // Both inclusive, and both positions in the stage list (from 0, as GetStage counts), not Stage
    // values: the seasons configured so far are written for that reading.
    std::int32_t OfferFromStage = 0;       // "offerFromStage"
    std::int32_t OfferUntilStage = 0;      // "offerUntilStage"
    std::int32_t ExtraStagesAmount = 0;    // "extraStagesAmount": 0 means the offer never shows
};

struct SeasonPassAboutToEndReminderConfig {
    static constexpr std::string_view QualifiedName = "VantrelModules.SeasonPass.SeasonPassAboutToEndReminderConfig";
    static void Describe(core::reflection::Registry& registry);
    std::int32_t MinimumStage = 0;                     // "minimumStage"
    std::int32_t MaximumTimes = 0;                     // "maximumTimes"
    std::int32_t DaysBeforeEndToStartShowingView = 0;  // "daysBeforeEndToStartShowingView"
    std::int32_t MinimumHoursGapBetweenViews = 0;      // "minimumHoursGap"
};

struct SeasonPassTargetedStagesReminderConfig {
    static constexpr std::string_view QualifiedName = "VantrelModules.SeasonPass.SeasonPassTargetedStagesReminderConfig";
    static void Describe(core::reflection::Registry& registry);
    std::vector<std::int32_t> TargetStagesToShowReminder;  // "targetStagesToShowReminder"
};

struct SeasonPassRewardPromotionConfig {
    static constexpr std::string_view QualifiedName = "VantrelModules.SeasonPass.SeasonPassRewardPromotionConfig";
    static void Describe(core::reflection::Registry& registry);
    std::string PromotedRewardIdentifier;  // "promotedRewardIdentifier"
};

struct SeasonPassMainViewContextConfig {
    static constexpr std::string_view QualifiedName = "VantrelModules.SeasonPass.SeasonPassMainViewContextConfig";
    static void Describe(core::reflection::Registry& registry);
    bool ShowMainViewOnAppLaunchUnclaimedRewards = false;  // "showMainViewOnAppLaunchUnclaimedRewards"
    bool ShowMainViewOnAppLaunchNonPurchaser = false;      // "showMainViewOnAppLaunchNonPurchaser"
};

// A season's metadata, version 7. Every sub-configuration exists even when its key is missing.
class SeasonPassMetadata : public FM::FeatureMetaData {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.SeasonPass.SeasonPassMetadata";
    static void Describe(core::reflection::Registry& registry);

    std::string GetIAPIdentifier() const { return SeasonPassIAPConfig.IAPIdentifier; }
    std::string GetPromotionRewardIdentifier() const { return SeasonPassRewardPromotionConfig.PromotedRewardIdentifier; }

    std::string SeasonId;    // "seasonId": key of the season's unclaimed-rewards entry
    std::string SeasonName;  // "seasonName"
    struct SeasonPassIAPConfig SeasonPassIAPConfig;                                        // "iap"
    struct SeasonPassExtraStagesPurchaseConfig SeasonPassExtraStagesPurchaseConfig;        // "extraStagesPurchase"
    struct SeasonPassAboutToEndReminderConfig SeasonPassAboutToEndReminderConfig;          // "aboutToEndReminder"
    struct SeasonPassTargetedStagesReminderConfig SeasonPassTargetedStagesReminderConfig;  // "targetedStagesReminder"
    struct SeasonPassRewardPromotionConfig SeasonPassRewardPromotionConfig;                // "rewardPromotion"
    struct SeasonPassMainViewContextConfig SeasonPassMainViewContextConfig;                // "mainViewContext"
    std::vector<SeasonPassRewardsConfig> Rewards;  // "rewards": the stages, in ascending order of points
};

// The player's record of one season.
class SeasonPassInstanceCustomData : public FM::FeatureInstanceCustomData {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.SeasonPass.SeasonPassInstanceCustomData";
    static void Describe(core::reflection::Registry& registry);
    static runtime::util::DateTime Epoch();

    std::int32_t AccumulatedPoints = 0;                      // "ap"
    std::vector<std::int32_t> FreeRewardsStagesCollected;     // "frsc": Stage values
    std::vector<std::int32_t> PremiumRewardsStagesCollected;  // "prsc": Stage values
    bool SeasonPassPurchased = false;                         // "spp"
    runtime::util::DateTime AboutToEndViewShownTimestamp = Epoch();  // "atest"
    bool HasSeenIntroView = false;                            // "ist"
    std::int32_t NumberOfTimesAboutToEndReminderShown = 0;    // "notatevs"
    std::int32_t HighestStageReminderShownFor = -1;           // "hsrsf"
    bool MainViewShownForCurrentFeatureInstance = false;      // "mvsfcfi"
};

// The rewards of one past season that were never claimed.
struct SeasonPassUnclaimedRewardsData {
    static constexpr std::string_view QualifiedName = "VantrelModules.SeasonPass.SeasonPassUnclaimedRewardsData";
    static void Describe(core::reflection::Registry& registry);
    SeasonPassUnclaimedRewardsData() = default;
    SeasonPassUnclaimedRewardsData(const std::vector<SeasonPassItemRewardData>& free, const std::vector<SeasonPassItemRewardData>& premium)
        : UnclaimedFreeRewards(free), UnclaimedPremiumRewards(premium) {}
    std::vector<SeasonPassItemRewardData> UnclaimedFreeRewards;     // "ufr"
    std::vector<SeasonPassItemRewardData> UnclaimedPremiumRewards;  // "upr"
};

// The record of the feature type, kept across seasons.
class SeasonPassTypeCustomData : public FM::FeatureTypeCustomData {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.SeasonPass.SeasonPassTypeCustomData";
    static void Describe(core::reflection::Registry& registry);
    // "urps", by season id.
    std::map<std::string, std::shared_ptr<SeasonPassUnclaimedRewardsData>> UnclaimedRewardsPerSeason;
};

}  // namespace VantrelModules::SeasonPass
