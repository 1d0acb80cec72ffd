// GUI, GUILayout and GUILayoutUtility: the immediate-mode GUI that behaviours draw with from OnGUI.
//
//   void OnGUI() override {
//       GUI::ModalWindow(GetInstanceID(), rect, [this](int) { if (GUILayout::Button("OK")) closed = true; }, "Title");
//   }
//
// Nothing is rendered: each repaint is recorded (GuiState::drawn()). Every call here throws
// std::logic_error outside an OnGUI pass. GUILayout needs the behaviour's useGUILayout.
#pragma once

#include "engine/gui/GuiTypes.h"

#include <functional>
#include <memory>
#include <string_view>

namespace engine {

class GUI {
public:
    using WindowFunction = std::function<void(int windowId)>;

    // A window that takes the mouse from everything outside it. `func` draws its content, at
    // coordinates local to the window. Returns `clientRect` (windows here are not dragged).
    static Rect ModalWindow(int id, Rect clientRect, const WindowFunction& func, std::string_view text);
    static void Box(Rect position, std::string_view text);
    static void Label(Rect position, std::string_view text);
    // Drawn with the style's text colour, font size and font style.
    static void Label(Rect position, std::string_view text, const GUIStyle& style);
    // The image stretched over the rect, its colours multiplied by `tint`.
    static void DrawTexture(Rect position, std::shared_ptr<Texture> image, Color tint = Color::white());
    // True in the pass of a release over the button that was pressed.
    static bool Button(Rect position, std::string_view text);
    static GUISkin& skin();
};

class GUILayout {
public:
    static void Label(std::string_view text);
    static bool Button(std::string_view text);
    // Pixels along the open group's direction.
    static void Space(float pixels);
    // Takes an equal share of what the open group's other elements leave.
    static void FlexibleSpace();
    static void BeginHorizontal();
    static void EndHorizontal();
    static void BeginVertical();
    static void EndVertical();
};

class GUILayoutUtility {
public:
    // The last GUILayout element's (or group's) rect, local to its window; (0, 0, 1, 1) during Layout.
    static Rect GetLastRect();
};

// The current event of the running GUI pass; null outside one.
GuiEvent* CurrentGuiEvent();

}  // namespace engine
