/*
 * Maps the season pass's configuration, season metadata and player records to their JSON keys by
 * describing each class to the reflection registry. Each Describe registers its own class, along
 * with some of the enumerations the model uses, and nested types have Describe functions of their
 * own. The keys are a contract with data written elsewhere or earlier: the configuration section,
 * the dashboard's seasons and the players' saved records. A member can be renamed freely only
 * where its key is spelled out as a separate string.
 */
#include "game/seasonpass/model/SeasonPassData.h"

#include <mutex>

#include "core/reflection/Registry.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/DateTimeEncoder.h"
#include "runtime/json/JsonAttributes.h"
#include "runtime/json/JsonSerializer.h"

namespace VantrelModules::SeasonPass {

using runtime::util::DateTime;
using runtime::util::DateTimeKind;

// The macro is given only the member, and the key is that member's name, so renaming LevelAttempt
// in C++ would also change the key the configuration has to use.
void PointsPerLevelAttempt::Describe(core::reflection::Registry& registry) {
    registry.Class<PointsPerLevelAttempt>()
        .Constructor<>()
        .BUBBLES_JSON_PROPERTY(PointsPerLevelAttempt, Id)
        .BUBBLES_JSON_PROPERTY(PointsPerLevelAttempt, LevelAttempt)
        .BUBBLES_JSON_PROPERTY(PointsPerLevelAttempt, Points);
}

void SeasonPassConfig::Describe(core::reflection::Registry& registry) {
    using C = SeasonPassConfig;
    // The first three members have keys that differ from their names, so they are spelled out:
    // {"Enabled": true, "LevelRequiredToUnlock": 12} gives FeatureEnabled true and LevelRequired
    // 12. The macro lines below use the member name as the key.
    Vantrel::RegisterConfigSection<C>(registry, std::string(SectionName))
        .Property("FeatureEnabled", &C::FeatureEnabled, JsonSerializable("Enabled"))
        .Property("LevelRequired", &C::LevelRequired, JsonSerializable("LevelRequiredToUnlock"))
        .Property("DayRequired", &C::DayRequired, JsonSerializable("DayRequiredToUnlock"))
        .BUBBLES_JSON_PROPERTY(C, TutorialEnabled)
        .BUBBLES_JSON_PROPERTY(C, FeatureNotificationSettings)
        .BUBBLES_JSON_PROPERTY(C, NumberOfLivesAfterSeasonPassPurchase)
        .BUBBLES_JSON_PROPERTY(C, NumberOfAllowedRetriesToLoadStreamingAsset)
        .BUBBLES_JSON_PROPERTY(C, PointsPerLevelAttemptForRegularLevels)
        .BUBBLES_JSON_PROPERTY(C, PointsPerLevelAttemptForHardLevels)
        .BUBBLES_JSON_PROPERTY(C, SeasonPassAvatarFrameId);
}

void SeasonPassItemRewardData::Describe(core::reflection::Registry& registry) {
    // Enumerations travel as integers, so the number is what data holds: Medium is 3. Inserting a
    // value in the middle would change the meaning of rewards already stored; new ones belong at
    // the end.
    registry.Enum<SeasonPassSpotlightDisplayMode>("VantrelModules.SeasonPass.SeasonPassSpotlightDisplayMode")
        .Value("DontShow", SeasonPassSpotlightDisplayMode::DontShow)
        .Value("ExtraSmall", SeasonPassSpotlightDisplayMode::ExtraSmall)
        .Value("Small", SeasonPassSpotlightDisplayMode::Small)
        .Value("Medium", SeasonPassSpotlightDisplayMode::Medium)
        .Value("Large", SeasonPassSpotlightDisplayMode::Large)
        .Value("ExtraLarge", SeasonPassSpotlightDisplayMode::ExtraLarge);
    using R = SeasonPassItemRewardData;
    // These keys serve two sources, the rewards in a season's metadata and the unclaimed rewards
    // saved with the player, so changing one affects both. A missing "amount" leaves -1, which can
    // be told from a configured 0.
    registry.Class<R>()
        .Constructor<>()
        .Property("ItemId", &R::ItemId, JsonSerializable("itemId"))
        .Property("SpecialItemId", &R::SpecialItemId, JsonSerializable("specialItemId"))
        .Property("Amount", &R::Amount, JsonSerializable("amount"))
        .Property("SpotlightDisplayMode", &R::SpotlightDisplayMode, JsonSerializable("spotlightDisplayMode"));
}

void SeasonPassRewardsConfig::Describe(core::reflection::Registry& registry) {
    registry.Enum<SeasonPassStageBadge>("VantrelModules.SeasonPass.SeasonPassStageBadge")
        .Value("BRONZE", SeasonPassStageBadge::BRONZE)
        .Value("SILVER", SeasonPassStageBadge::SILVER)
        .Value("GOLD", SeasonPassStageBadge::GOLD)
        .Value("PLATINUM", SeasonPassStageBadge::PLATINUM);
    // No member of the stage uses this enumeration; it is registered here beside the stage's
    // reward lists, whose free and premium split it names.
    registry.Enum<SeasonPassRewardsCategoryEnum>("VantrelModules.SeasonPass.SeasonPassRewardsCategoryEnum")
        .Value("Free", SeasonPassRewardsCategoryEnum::Free)
        .Value("Premium", SeasonPassRewardsCategoryEnum::Premium);
    using S = SeasonPassRewardsConfig;
    // The keys "freeReward" and "premiumReward" are singular but hold lists. Points are
    // cumulative: with stages at 0, 100 and 250, a player holding 120 has reached the first two,
    // and the third needs 130 more, not 250.
    registry.Class<S>()
        .Constructor<>()
        .Property("Stage", &S::Stage, JsonSerializable("stage"))
        .Property("StageBadge", &S::StageBadge, JsonSerializable("stageBadge"))
        .Property("Points", &S::Points, JsonSerializable("points"))
        .Property("FreeRewards", &S::FreeRewards, JsonSerializable("freeReward"))
        .Property("FreeRewardChest", &S::FreeRewardChest, JsonSerializable("freeRewardChest"))
        .Property("PremiumRewards", &S::PremiumRewards, JsonSerializable("premiumReward"))
        .Property("PremiumRewardChest", &S::PremiumRewardChest, JsonSerializable("premiumRewardChest"));
}

void SeasonPassIAPConfig::Describe(core::reflection::Registry& registry) {
    registry.Class<SeasonPassIAPConfig>().Constructor<>().Property("IAPIdentifier", &SeasonPassIAPConfig::IAPIdentifier,
                                                                   JsonSerializable("iapIdentifier"));
}

void SeasonPassExtraStagesPurchaseConfig::Describe(core::reflection::Registry& registry) {
    using E = SeasonPassExtraStagesPurchaseConfig;
    // The two bounds are inclusive list positions: 2 and 5 cover four stages, positions 2, 3, 4
    // and 5. If the Stage values start at 1, those are the stages with values 3 to 6.
    registry.Class<E>()
        .Constructor<>()
        .Property("ExtraStagesIAPIdentifier", &E::ExtraStagesIAPIdentifier, JsonSerializable("extraStagesIAPIdentifier"))
        .Property("OfferFromStage", &E::OfferFromStage, JsonSerializable("offerFromStage"))
        .Property("OfferUntilStage", &E::OfferUntilStage, JsonSerializable("offerUntilStage"))
        .Property("ExtraStagesAmount", &E::ExtraStagesAmount, JsonSerializable("extraStagesAmount"));
}

void SeasonPassAboutToEndReminderConfig::Describe(core::reflection::Registry& registry) {
    using A = SeasonPassAboutToEndReminderConfig;
    // The last key is "minimumHoursGap", shorter than its member's name; the other three follow
    // their members' names.
    registry.Class<A>()
        .Constructor<>()
        .Property("MinimumStage", &A::MinimumStage, JsonSerializable("minimumStage"))
        .Property("MaximumTimes", &A::MaximumTimes, JsonSerializable("maximumTimes"))
        .Property("DaysBeforeEndToStartShowingView", &A::DaysBeforeEndToStartShowingView, JsonSerializable("daysBeforeEndToStartShowingView"))
        .Property("MinimumHoursGapBetweenViews", &A::MinimumHoursGapBetweenViews, JsonSerializable("minimumHoursGap"));
}

void SeasonPassTargetedStagesReminderConfig::Describe(core::reflection::Registry& registry) {
    using T = SeasonPassTargetedStagesReminderConfig;
    registry.Class<T>().Constructor<>().Property("TargetStagesToShowReminder", &T::TargetStagesToShowReminder,
                                                 JsonSerializable("targetStagesToShowReminder"));
}

void SeasonPassRewardPromotionConfig::Describe(core::reflection::Registry& registry) {
    using P = SeasonPassRewardPromotionConfig;
    registry.Class<P>().Constructor<>().Property("PromotedRewardIdentifier", &P::PromotedRewardIdentifier,
                                                 JsonSerializable("promotedRewardIdentifier"));
}

void SeasonPassMainViewContextConfig::Describe(core::reflection::Registry& registry) {
    using M = SeasonPassMainViewContextConfig;
    // The two flags are independent, and a missing key leaves its flag false, so a season has to
    // ask for each launch case explicitly.
    registry.Class<M>()
        .Constructor<>()
        .Property("ShowMainViewOnAppLaunchUnclaimedRewards", &M::ShowMainViewOnAppLaunchUnclaimedRewards,
                  JsonSerializable("showMainViewOnAppLaunchUnclaimedRewards"))
        .Property("ShowMainViewOnAppLaunchNonPurchaser", &M::ShowMainViewOnAppLaunchNonPurchaser,
                  JsonSerializable("showMainViewOnAppLaunchNonPurchaser"));
}

void SeasonPassMetadata::Describe(core::reflection::Registry& registry) {
    using M = SeasonPassMetadata;
    // Several members carry the same name as their type. Within M the name means the member, so
    // &M::SeasonPassIAPConfig is a pointer to the member and not a mention of the struct. The
    // helper is also told the base class, unlike the plain structs above.
    FM::DescribeCustomData<M, FM::FeatureMetaData>(registry)
        .Property("SeasonId", &M::SeasonId, JsonSerializable("seasonId"))
        .Property("SeasonName", &M::SeasonName, JsonSerializable("seasonName"))
        .Property("SeasonPassIAPConfig", &M::SeasonPassIAPConfig, JsonSerializable("iap"))
        .Property("SeasonPassExtraStagesPurchaseConfig", &M::SeasonPassExtraStagesPurchaseConfig, JsonSerializable("extraStagesPurchase"))
        .Property("SeasonPassAboutToEndReminderConfig", &M::SeasonPassAboutToEndReminderConfig, JsonSerializable("aboutToEndReminder"))
        .Property("SeasonPassTargetedStagesReminderConfig", &M::SeasonPassTargetedStagesReminderConfig,
                  JsonSerializable("targetedStagesReminder"))
        .Property("SeasonPassRewardPromotionConfig", &M::SeasonPassRewardPromotionConfig, JsonSerializable("rewardPromotion"))
        .Property("SeasonPassMainViewContextConfig", &M::SeasonPassMainViewContextConfig, JsonSerializable("mainViewContext"))
        .Property("Rewards", &M::Rewards, JsonSerializable("rewards"));
}

// The starting value of AboutToEndViewShownTimestamp: a real date long past, so a record whose
// view was never shown needs no null or flag to say so. The kind is fixed to UTC, which keeps it
// the same moment in every time zone.
DateTime SeasonPassInstanceCustomData::Epoch() { return DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc); }

void SeasonPassInstanceCustomData::Describe(core::reflection::Registry& registry) {
    // Dates travel as invariant-culture text. The serializer keeps custom encoders across resets,
    // so one registration per process serves every registry.
    static std::once_flag once;
    // The flag is static, so all calls share it; a second thread arriving during the first
    // registration waits until the encoder is in place. If the registration throws, the next call
    // tries again.
    std::call_once(once, [] { JsonSerializer::RegisterCustomEncoder<DateTime>(std::make_shared<JSON::DateTimeEncoder<DateTime>>()); });
    using I = SeasonPassInstanceCustomData;
    // These short keys are in players' saved records, and some, such as "ist" and "atest", cannot
    // be worked out from the member's name. {"ap": 150, "spp": true} is a pass holder with 150
    // points; under a changed "ap" key that record would load with 0 points.
    FM::DescribeCustomData<I, FM::FeatureInstanceCustomData>(registry)
        .Property("AccumulatedPoints", &I::AccumulatedPoints, JsonSerializable("ap"))
        .Property("FreeRewardsStagesCollected", &I::FreeRewardsStagesCollected, JsonSerializable("frsc"))
        .Property("PremiumRewardsStagesCollected", &I::PremiumRewardsStagesCollected, JsonSerializable("prsc"))
        .Property("SeasonPassPurchased", &I::SeasonPassPurchased, JsonSerializable("spp"))
        .Property("AboutToEndViewShownTimestamp", &I::AboutToEndViewShownTimestamp, JsonSerializable("atest"))
        .Property("HasSeenIntroView", &I::HasSeenIntroView, JsonSerializable("ist"))
        .Property("NumberOfTimesAboutToEndReminderShown", &I::NumberOfTimesAboutToEndReminderShown, JsonSerializable("notatevs"))
        .Property("HighestStageReminderShownFor", &I::HighestStageReminderShownFor, JsonSerializable("hsrsf"))
        .Property("MainViewShownForCurrentFeatureInstance", &I::MainViewShownForCurrentFeatureInstance, JsonSerializable("mvsfcfi"));
}

void SeasonPassUnclaimedRewardsData::Describe(core::reflection::Registry& registry) {
    using U = SeasonPassUnclaimedRewardsData;
    // Both lists hold whole rewards, not Stage values, so an entry can be read without the past
    // season's metadata. Their elements use the keys of SeasonPassItemRewardData.
    registry.Class<U>()
        .Constructor<>()
        .Property("UnclaimedFreeRewards", &U::UnclaimedFreeRewards, JsonSerializable("ufr"))
        .Property("UnclaimedPremiumRewards", &U::UnclaimedPremiumRewards, JsonSerializable("upr"));
}

void SeasonPassTypeCustomData::Describe(core::reflection::Registry& registry) {
    using T = SeasonPassTypeCustomData;
    // One entry per season id, so storing a season again under the same id replaces or updates its
    // entry and leaves the others alone. The values are pointers: finding a key does not prove
    // that there is data behind it.
    FM::DescribeCustomData<T, FM::FeatureTypeCustomData>(registry).Property("UnclaimedRewardsPerSeason", &T::UnclaimedRewardsPerSeason,
                                                                            JsonSerializable("urps"));
}

}  // namespace VantrelModules::SeasonPass
