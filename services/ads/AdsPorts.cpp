/*
 * Forwards the push and pop of the resume mark to the activity bridge, keeping no state, so
 * separate handler instances act on the same bridge.
 */
#include "services/ads/AdsPorts.h"

#include "services/device/bridges/ActivityManager.h"

namespace VantrelModules::Ads::SessionHandler {

void AndroidSessionHandler::PushIgnoreNextOnResumeEventIfNoNewIntent() { DeviceUtils::ActivityManager::PushIgnoreNextOnResumeEventIfNoNewIntent(); }
void AndroidSessionHandler::PopIgnoreNextOnResumeEventIfNoNewIntent() { DeviceUtils::ActivityManager::PopIgnoreNextOnResumeEventIfNoNewIntent(); }

}  // namespace VantrelModules::Ads::SessionHandler
