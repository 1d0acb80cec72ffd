// Screen: the settable size, density, safe area, orientation and sleep timeout of the device's screen.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Event.h"

namespace engine {

enum class ScreenOrientation { Unknown = 0, Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4, AutoRotation = 5 };

struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

// One engine's screen; a test or the app sets it. Resolution changes raise `changed`.
struct ScreenState {
    int width = 1080;
    int height = 1920;
    float dpi = 420.0f;
    // Empty means the whole screen.
    std::optional<Rect> safeAreaOverride;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    bool autorotateToPortrait = true;
    bool autorotateToPortraitUpsideDown = false;
    bool autorotateToLandscapeLeft = false;
    bool autorotateToLandscapeRight = false;
    int sleepTimeout = SleepTimeout::SystemSetting;
    EventView<> changed() { return changed_; }

    Rect safeArea() const { return safeAreaOverride.value_or(Rect(0.0f, 0.0f, float(width), float(height))); }
    void SetResolution(int w, int h) {
        width = w;
        height = h;
        changed_.Invoke();
    }
    void SetOrientation(ScreenOrientation o) {
        orientation = o;
        changed_.Invoke();
    }

private:
    Event<> changed_;
};

// Reads the current engine's screen.
class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static Rect safeArea();
    static ScreenOrientation orientation();
    static void SetOrientation(ScreenOrientation orientation);
    static int sleepTimeout();
    static void SetSleepTimeout(int timeout);
};

}  // namespace engine
