// The toolkit's small enumerations: auto-sizing flags, pivots, alignments, aspect correction and widget change flags.
#pragma once

#include <cstdint>

namespace OmbrelUI {

// How an element follows a change of its parent's size.
enum class UIAutoSizing : std::uint32_t {
    None = 0,
    FlexibleWidth = 1,
    FlexibleHeight = 2,
    LeftAnchor = 4,
    RightAnchor = 8,
    TopAnchor = 16,
    BottomAnchor = 32,
    AllCorners = 60,
};
constexpr UIAutoSizing operator|(UIAutoSizing a, UIAutoSizing b) {
    return static_cast<UIAutoSizing>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr UIAutoSizing operator&(UIAutoSizing a, UIAutoSizing b) {
    return static_cast<UIAutoSizing>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr UIAutoSizing operator~(UIAutoSizing a) { return static_cast<UIAutoSizing>(~static_cast<std::uint32_t>(a)); }

enum class UIPivot { TopLeft = 0, Top = 1, TopRight = 2, Left = 3, Center = 4, Right = 5, BottomLeft = 6, Bottom = 7, BottomRight = 8 };
enum class Alignment { Left = 0, Center = 1, Right = 2 };
enum class VAlignment { Top = 0, Center = 1, Bottom = 2 };
enum class AspectCorrection { Fit = 0, Fill = 1 };

// What a widget must rebuild.
enum class UIChangeFlags : std::uint32_t { None = 0, Verts = 1, Colors = 2, All = 255 };
constexpr UIChangeFlags operator|(UIChangeFlags a, UIChangeFlags b) {
    return static_cast<UIChangeFlags>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}

// When toolkit behaviours run within a frame's late update: element layout before widget geometry.
struct UIExecutionOrder {
    static constexpr int Element = 100;
    static constexpr int Widget = 110;
    static constexpr int Camera = 50;
};

}  // namespace OmbrelUI
