// The immediate-mode GUI's events, styles and the record of what a repaint drew.
#pragma once

#include "engine/math/Math.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Texture;

// What a GUI pass is about. Layout passes let GUILayout measure before the pass that acts.
enum class GuiEventType { MouseDown = 0, MouseUp = 1, Repaint = 7, Layout = 8, Used = 12 };

struct GuiEvent {
    GuiEventType type = GuiEventType::Repaint;
    // GUI coordinates: pixels from the screen's top-left corner, y downwards.
    Vector2 mousePosition;
    int button = 0;

    bool isMouse() const { return type == GuiEventType::MouseDown || type == GuiEventType::MouseUp; }
    // Marks the event as taken, so later controls of the pass ignore it.
    void Use() { type = GuiEventType::Used; }
};

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

// Where a label's text sits in its rect.
enum class TextAnchor {
    UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
    MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
    LowerLeft = 6, LowerCenter = 7, LowerRight = 8,
};

// A style measures text with a fixed advance: the headless engine has no font rasteriser. The font
// size, style and text colour are only recorded with what a label draws (0: the font's own size).
struct GUIStyle {
    std::string name;
    RectOffset padding;
    float characterWidth = 7.0f;
    float lineHeight = 16.0f;
    int fontSize = 0;
    FontStyle fontStyle = FontStyle::Normal;
    Color textColor = Color::white();
    TextAnchor alignment = TextAnchor::UpperLeft;

    // One line of text plus the padding; characters are counted as UTF-8 code points.
    Vector2 CalcSize(std::string_view text) const;
};

struct GUISkin {
    GUIStyle label{"label", {2, 2, 2, 2}};
    GUIStyle button{"button", {8, 8, 4, 4}};
    GUIStyle box{"box", {4, 4, 4, 4}};
    // The top padding leaves room for the caption.
    GUIStyle window{"window", {8, 8, 20, 8}};
};

enum class GuiElementKind { Window, Box, Label, Button, Texture };

// One thing a repaint drew. A window's rect is on the screen; an element's `rect` is local to its
// window (as GUILayout reports it) and `screenRect` is where it is on the screen.
struct GuiDrawn {
    GuiElementKind kind = GuiElementKind::Label;
    std::string text;
    Rect rect;
    Rect screenRect;
    // The window it belongs to (or is), -1 for none.
    int windowId = -1;
    bool modal = false;
    // A label's style as drawn; a texture's image and tint.
    Color color = Color::white();
    int fontSize = 0;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    std::shared_ptr<Texture> texture;
};

}  // namespace engine
