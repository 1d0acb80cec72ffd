// The device safe area and its notched-phone emulation.
#include "ui/toolkit/elements/safearea/SafeArea.h"

#include "engine/device/Screen.h"

namespace OmbrelUI {

// Passes on the engine's safe rectangle, or overwrites a given one with insets scaled to the
// screen's long side.
engine::Rect SafeArea::GetSafeArea() { return engine::Screen::safeArea(); }

void SafeArea::EmulateSafeArea(engine::Rect& rect) {
    float w = float(engine::Screen::width()), h = float(engine::Screen::height());
    if (h > 0.0f && w / h < 1.0f) {
        float s = h / 2436.0f;
        // At height 1218, s is 0.5: 51 pixels go below and 66 above.
        rect = engine::Rect(0.0f, 102.0f * s, w, h - 234.0f * s);
    } else {
        float s = w / 2436.0f;
        rect = engine::Rect(132.0f * s, 63.0f * s, w - 264.0f * s, h - 63.0f * s);
    }
}

}  // namespace OmbrelUI
