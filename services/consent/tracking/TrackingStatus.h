// The current app-tracking authorisation status and its changes, for the modules that read it.
#pragma once

#include <string_view>

#include "core/lifecycle/EventView.h"
#include "services/device/info/SystemInfoTypes.h"

namespace VantrelModules::AppTracking {

using SystemInfoHelperModule::TrackingAuthorizationStatus;

class ITrackingStatus {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.AppTracking.ITrackingStatus";
    virtual ~ITrackingStatus() = default;
    virtual Foundation::EventView<TrackingAuthorizationStatus> OnStatusChanged() = 0;
    virtual TrackingAuthorizationStatus GetTrackingAuthorizationStatus() = 0;
};

// "Authorized", "NotDetermined" and so on.
std::string_view StatusName(TrackingAuthorizationStatus status);

}  // namespace VantrelModules::AppTracking
