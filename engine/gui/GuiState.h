// GuiState: one engine's immediate-mode GUI: the events of a frame, GUILayout's measured groups,
// the control that holds the mouse, and the record of what the last repaint drew.
#pragma once

#include "engine/gui/GuiTypes.h"

#include <cstddef>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

class InputState;
struct ScreenState;

// Each frame's GUI phase sends, to every behaviour that has OnGUI: one event for each mouse press
// and release of the frame, then the repaint; each of them is preceded by a Layout pass, which
// reaches only behaviours that use GUILayout. GUILayout records its elements in the Layout pass,
// measures them at the end of their window (or of the behaviour's OnGUI), and hands out the
// measured rects in the passes that follow, in call order. Main thread only.
class GuiState {
public:
    // ---- The engine's side ----
    // The mouse events of this frame: button 0 going down and up (from the input, y turned to
    // count from the top), then those queued by QueueEvent and Click; `events` is cleared first and
    // keeps its storage from frame to frame.
    void TakeFrameEvents(const InputState& input, const ScreenState& screen, std::vector<GuiEvent>& events);
    void BeginEvent(const GuiEvent& event);
    void EndEvent();
    // Whether a frame's events that reach no behaviour would leave the state as it stands:
    // nothing drawn or modal in the last repaint, no control holding the mouse, nothing queued.
    bool Settled() const { return drawn_.empty() && !modalWindow_ && hotControl_ == 0 && queued_.empty(); }
    // What such a frame's events still change: the screen's size, and the repaints counted.
    void PassSettledFrame(const ScreenState& screen, int repaints);
    // Around one behaviour's OnGUI; closes what the call left open (it may have thrown).
    void BeginBehaviour(const void* owner);
    void EndBehaviour();

    // ---- Tests and the app ----
    void QueueEvent(GuiEvent event) { queued_.push_back(event); }
    // A press and a release at a point in GUI coordinates, sent in the next frame's GUI phase.
    void Click(Vector2 guiPoint);
    // What the last finished repaint drew, in drawing order.
    const std::vector<GuiDrawn>& drawn() const { return drawn_; }
    // The first thing of that kind and text the last repaint drew; null when there is none.
    const GuiDrawn* FindDrawn(GuiElementKind kind, std::string_view text) const;
    int repaintCount() const { return repaints_; }
    GUISkin& skin() { return skin_; }

    // ---- The facades' side (engine/gui/GUI.h) ----
    // The event of the running pass; null outside one.
    GuiEvent* current() { return inEvent_ ? &event_ : nullptr; }
    void BeginWindow(int id, Rect screenRect, std::string_view caption, bool modal);
    void EndWindow();
    // The next GUILayout element's rect, local to its window: (0, 0, 1, 1) in a Layout pass.
    Rect LayoutElement(Vector2 size);
    void LayoutSpace(float pixels);
    void LayoutFlexibleSpace();
    void BeginGroup(bool horizontal);
    void EndGroup(bool horizontal);
    // The rect of the last GUILayout element or group; (0, 0, 1, 1) in a Layout pass.
    Rect LastRect() const;
    // Drawing and clicking at a local rect of the open window (or of the screen outside one). Draw
    // gives the record it made, valid until the next draw, or null outside a repaint.
    GuiDrawn* Draw(GuiElementKind kind, Rect rect, std::string_view text);
    bool DoButton(Rect rect, std::string_view text);

private:
    struct Entry {
        enum class Kind { Element, Space, FlexibleSpace, Group };
        Kind kind = Kind::Element;
        bool horizontal = false;        // a group's direction
        bool inHorizontal = false;      // its parent's direction
        Vector2 size;                   // an element's measured content, a space's pixels in x
        std::vector<std::size_t> children;
        Rect rect;
    };
    // One window's (or one behaviour's top level) elements as the last Layout pass found them.
    struct Scope {
        std::vector<Entry> entries;  // [0] is the root, a vertical group
        Rect area;                   // where the root is laid out, local coordinates
        bool laidOut = false;
        bool mismatchReported = false;
    };
    // A scope open in the running pass.
    struct Open {
        Scope* scope = nullptr;
        Vector2 origin;                    // the scope's top-left corner on the screen
        int windowId = -1;
        bool building = false;
        std::vector<std::pair<std::size_t, std::size_t>> groups;  // (entry, next child) of open groups
        Rect lastRect{0.0f, 0.0f, 1.0f, 1.0f};
        bool window = false;
    };
    using ScopeKey = std::pair<const void*, int>;

    Open& Top();
    void OpenScope(ScopeKey key, Rect area, Vector2 origin, int windowId, bool window);
    void CloseScope();
    // Building: appends an entry to the open group. Walking: the next entry, or null on a mismatch.
    Entry* Next(Entry::Kind kind, bool horizontal);
    void ReportMismatch(Scope& scope);
    Vector2 Measure(const Scope& scope, std::size_t index) const;
    void Place(Scope& scope, std::size_t index, Rect area);

    GUISkin skin_;
    GuiEvent event_;
    GuiEventType sentType_ = GuiEventType::Repaint;  // event_.type before a control used it
    bool inEvent_ = false;
    std::vector<GuiEvent> queued_;
    std::map<ScopeKey, Scope> scopes_;
    std::vector<Open> open_;
    std::size_t behaviourDepth_ = 0;
    int nextControl_ = 0;
    int hotControl_ = 0;
    std::optional<int> modalWindow_;       // the modal window of the last repaint
    std::optional<int> drawingModal_;      // the one the running repaint drew
    std::vector<GuiDrawn> drawing_;
    std::vector<GuiDrawn> drawn_;
    int repaints_ = 0;
    Vector2 screenSize_;
};

}  // namespace engine
