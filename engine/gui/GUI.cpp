// The immediate-mode GUI facades over the current engine's GuiState.
#include "engine/gui/GUI.h"

#include "engine/scene/Engine.h"

namespace engine {

namespace {

// Forwards the static GUI calls to the GuiState of whichever engine is current at the moment of
// the call. The GUI functions take a rect from the caller, while the GUILayout ones measure the
// text with the skin's style, get a rect from LayoutElement and only then draw or test for a
// click. In a Layout pass that rect is a mere placeholder, so the layout forms look at the event
// type before they use it.
GuiState& State() { return Engine::Current().gui(); }

// Throws outside a pass, like every other call.
GuiEvent& RequireEvent() {
    GuiEvent* event = State().current();
    if (!event) throw std::logic_error("GUI functions can only be called from OnGUI");
    return *event;
}

}  // namespace

Rect GUI::ModalWindow(int id, Rect clientRect, const WindowFunction& func, std::string_view text) {
    GuiState& state = State();
    state.BeginWindow(id, clientRect, text, true);
    // Closing from a destructor ends the window also when `func` throws. Otherwise a behaviour
    // that catches the exception inside OnGUI would go on drawing in the window's coordinates.
    struct Close {
        GuiState& state;
        ~Close() { state.EndWindow(); }
    } close{state};
    if (func) func(id);
    return clientRect;
}

void GUI::Box(Rect position, std::string_view text) { State().Draw(GuiElementKind::Box, position, text); }

void GUI::Label(Rect position, std::string_view text) { State().Draw(GuiElementKind::Label, position, text); }

void GUI::Label(Rect position, std::string_view text, const GUIStyle& style) {
    // Draw gives null in every pass but the repaint, so there is a record to style only then.
    if (GuiDrawn* drawn = State().Draw(GuiElementKind::Label, position, text)) {
        drawn->color = style.textColor;
        drawn->fontSize = style.fontSize;
        drawn->fontStyle = style.fontStyle;
        drawn->alignment = style.alignment;
    }
}

void GUI::DrawTexture(Rect position, std::shared_ptr<Texture> image, Color tint) {
    if (GuiDrawn* drawn = State().Draw(GuiElementKind::Texture, position, {})) {
        drawn->color = tint;
        drawn->texture = std::move(image);
    }
}

bool GUI::Button(Rect position, std::string_view text) { return State().DoButton(position, text); }

GUISkin& GUI::skin() { return State().skin(); }

void GUILayout::Label(std::string_view text) {
    GuiState& state = State();
    const Rect rect = state.LayoutElement(state.skin().label.CalcSize(text));
    if (RequireEvent().type == GuiEventType::Repaint) state.Draw(GuiElementKind::Label, rect, text);
}

bool GUILayout::Button(std::string_view text) {
    GuiState& state = State();
    const Rect rect = state.LayoutElement(state.skin().button.CalcSize(text));
    // LayoutElement has already recorded the size, which is all this pass needs; the rect is the
    // placeholder and no click can be reported.
    if (RequireEvent().type == GuiEventType::Layout) return false;
    return state.DoButton(rect, text);
}

void GUILayout::Space(float pixels) { State().LayoutSpace(pixels); }

void GUILayout::FlexibleSpace() { State().LayoutFlexibleSpace(); }

void GUILayout::BeginHorizontal() { State().BeginGroup(true); }

void GUILayout::EndHorizontal() { State().EndGroup(true); }

void GUILayout::BeginVertical() { State().BeginGroup(false); }

void GUILayout::EndVertical() { State().EndGroup(false); }

Rect GUILayoutUtility::GetLastRect() { return State().LastRect(); }

GuiEvent* CurrentGuiEvent() { return State().current(); }

}  // namespace engine
