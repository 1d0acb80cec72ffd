// The ad-mediation SDK's stand-in as a command steers it: whether its ads fill, fail or pay.
#pragma once

#include <string>

namespace platform::ads {
struct MediationScript;
}

namespace apps {

// `fill` (the default: both kinds fill a frame after a load and the video pays), `none` (nothing
// fills; `nofill` says the same), `cancel` (videos close before their reward; `noreward` says the
// same), `loadfail` and `showfail`.
inline constexpr const char* kAdsOutcomes[] = {"fill", "none", "cancel", "nofill", "loadfail", "showfail", "noreward"};

void SteerAds(platform::ads::MediationScript& script, const std::string& outcome);

}  // namespace apps
