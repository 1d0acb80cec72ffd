// The platform's app-tracking authorisation: a native-callback receiver on its persistent scene
// object "TrackingAuthorizationBinding", raising AppTrackingAuthorizationCompleted when the platform
// reports that the player answered. Android has no such request: it does nothing there. A test can
// make the device behave as iOS, whose dialog answers every request with a status it chose.
#pragma once

#include <optional>
#include <string>

#include "engine/scene/Event.h"
#include "platform/android/NativeMessages.h"

namespace platform {

class TrackingAuthorizationBinding : public android::NativeCallbackManager<TrackingAuthorizationBinding> {
public:
    static constexpr const char* ObjectName = "TrackingAuthorizationBinding";

    // Also makes the receiving object on a running engine.
    static engine::Event<>& AppTrackingAuthorizationCompleted();
    // Android: only makes sure the binding exists. iOS (simulated): the answer comes back as the
    // native callback at the engine's next queue step.
    static void RequestTrackingAuthorization();
    // The platform's status as the number of the authorisation enumeration; none where the platform
    // has no tracking authorisation (Android).
    static std::optional<int> Status();

    // The native callback; its text carries nothing the game reads.
    static void TrackingAuthorizationCompleted(const std::string& text);

    // Test hooks: an iOS device whose status starts as `initialStatus` and whose dialog answers with
    // `answer`; Android again, and every handler dropped, as at a new process start.
    static void SimulateIos(int initialStatus, int answer);
    static void ResetForNewRun();

    TrackingAuthorizationBinding();
};

}  // namespace platform
