/*
 * Hands the registry to Analytics::Describe; this function registers nothing by itself.
 */
#include "game/analytics/RegisterGameAnalyticsTypes.h"

#include "game/analytics/Analytics.h"

namespace Fablewick {

void RegisterGameAnalyticsTypes(core::reflection::Registry& registry) { Analytics::Describe(registry); }

}  // namespace Fablewick
