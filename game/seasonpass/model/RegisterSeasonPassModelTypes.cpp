/*
 * Describes the season pass model's types to the reflection registry in one fixed sequence, from
 * small configuration pieces to the classes built from them, then the events and the feature
 * handler.
 */
#include "game/seasonpass/model/RegisterSeasonPassModelTypes.h"

#include "core/reflection/Registry.h"
#include "game/seasonpass/model/SeasonPassAnalytics.h"
#include "game/seasonpass/model/SeasonPassData.h"
#include "game/seasonpass/model/SeasonPassFeatureHandler.h"

namespace VantrelModules::SeasonPass {

// A new configuration class goes above the first class that has it as a field.
void RegisterSeasonPassModelTypes(core::reflection::Registry& registry) {
    // Elements before the classes that hold them.
    PointsPerLevelAttempt::Describe(registry);
    SeasonPassConfig::Describe(registry);
    SeasonPassItemRewardData::Describe(registry);
    SeasonPassRewardsConfig::Describe(registry);
    SeasonPassIAPConfig::Describe(registry);
    SeasonPassExtraStagesPurchaseConfig::Describe(registry);
    SeasonPassAboutToEndReminderConfig::Describe(registry);
    SeasonPassTargetedStagesReminderConfig::Describe(registry);
    SeasonPassRewardPromotionConfig::Describe(registry);
    SeasonPassMainViewContextConfig::Describe(registry);
    // Has the reminder configurations among its fields, so their descriptions must already be
    // registered.
    SeasonPassMetadata::Describe(registry);
    SeasonPassInstanceCustomData::Describe(registry);
    SeasonPassUnclaimedRewardsData::Describe(registry);
    SeasonPassTypeCustomData::Describe(registry);
    // A free function that covers the events together.
    DescribeSeasonPassEvents(registry);
    SeasonPassFeatureHandler::Describe(registry);
}

}  // namespace VantrelModules::SeasonPass
