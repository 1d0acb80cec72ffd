/*
 * Looks up the rewarded video placement for an ad group, and holds the bodies of the Android
 * session handler and the log category's accessor.
 */
#include "services/ads/mediation/IronsourceData.h"

#include "services/device/bridges/ActivityManager.h"

namespace VantrelModules::IronsourceMediation {

std::string IronsourceData::GetRewardedVideoPlacementFor(const AdGroupContext& context) const {
    if (const auto own = placementNamesByAdGroupContext.find(context); own != placementNamesByAdGroupContext.end()) return own->second;
    if (const auto fallback = placementNamesByAdGroupContext.find(AdGroupContext(AdGroupContext::DEFAULT));
        fallback != placementNamesByAdGroupContext.end())
        return fallback->second;
    return std::string(AdGroupContext::DEFAULT);
}

void AndroidSessionHandler::IgnoreNextOnResume() { DeviceUtils::ActivityManager::PushIgnoreNextOnResumeEventIfNoNewIntent(); }

// The object is created on the first call and lives until the program ends, so the reference can
// be kept.
const IronSourceLogCategory& IronSourceLogCategory::Instance() {
    static const IronSourceLogCategory instance;
    return instance;
}

}  // namespace VantrelModules::IronsourceMediation
