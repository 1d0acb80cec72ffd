// The screen orientation, and the one opposite to it, behind an interface.
#include "runtime/prefs/ScreenOrientationGetter.h"

namespace VantrelModules::RuntimeTools::Orientation {

ScreenOrientation ScreenOrientationGetter::GetOrientation() { return engine::Screen::orientation(); }

ScreenOrientation ScreenOrientationGetter::GetOppositeOrientation() {
    const ScreenOrientation current = GetOrientation();
    if (current == ScreenOrientation::LandscapeLeft || current == ScreenOrientation::LandscapeRight)
        return ScreenOrientation::Portrait;
    return ScreenOrientation::LandscapeLeft;
}

}  // namespace VantrelModules::RuntimeTools::Orientation
