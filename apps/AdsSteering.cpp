/*
 * Turns an outcome word into changes on the script's rewarded and interstitial ads; `fill` and
 * unlisted words match no test, so the script stays as it was passed in.
 */
#include "apps/AdsSteering.h"

#include "platform/ads/MediationSdk.h"

namespace apps {

void SteerAds(platform::ads::MediationScript& script, const std::string& outcome) {
    for (platform::ads::AdKindScript* kind : {&script.rewarded, &script.interstitial}) {
        if (outcome == "nofill" || outcome == "none") kind->fillAfterFrames = platform::ads::AdKindScript::kNever;
        if (outcome == "loadfail") kind->loadFails = true;
        if (outcome == "showfail") kind->showFails = true;
    }
    if (outcome == "noreward" || outcome == "cancel") script.rewarded.rewards = false;
}

}  // namespace apps
