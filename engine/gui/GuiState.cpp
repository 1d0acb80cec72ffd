// GuiState: the frame's GUI events, GUILayout's record-measure-hand-out cycle, clicks and the repaint record.
#include "engine/gui/GuiState.h"

#include "engine/console/Debug.h"
#include "engine/device/Input.h"
#include "engine/device/Screen.h"

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Turns a frame's mouse input into GUI events and carries each one through the behaviours' calls.
// BeginEvent and EndEvent bracket a pass, BeginBehaviour and EndBehaviour one behaviour within it,
// and windows push further scopes on `open_`. A Layout pass records entries per scope and places
// them when the scope closes; later passes walk those entries in call order, so they must make the
// same GUILayout calls. Drawing collects in `drawing_` and replaces `drawn_` when the repaint
// ends, and a click is matched between passes by the control's number.
constexpr int kTopLevel = INT_MIN;
// Takes the place of the next-child position for a group whose Begin found no matching entry; Next
// and EndGroup test for it.
constexpr std::size_t kDeadGroup = SIZE_MAX;
const Rect kLayoutRect{0.0f, 0.0f, 1.0f, 1.0f};

// The group stacks of closed scopes, kept with their storage: every GUI behaviour opens a scope
// for every event of every frame, and a new stack each time would allocate each time.
using GroupStack = std::vector<std::pair<std::size_t, std::size_t>>;
// One list per thread, so no lock is needed. CloseScope puts cleared stacks in, OpenScope takes
// them out.
std::vector<GroupStack>& SpareGroupStacks() {
    thread_local std::vector<GroupStack> spare;
    return spare;
}

}  // namespace

// An estimate from a fixed character width, always for a single line. With a characterWidth of 8
// and 10 pixels of horizontal padding, "Hé" is three bytes but two characters, so the width is 2 *
// 8 + 10 = 26.
Vector2 GUIStyle::CalcSize(std::string_view text) const {
    std::size_t characters = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++characters;  // continuation bytes are not characters
    return {static_cast<float>(characters) * characterWidth + static_cast<float>(padding.horizontal()),
            lineHeight + static_cast<float>(padding.vertical())};
}

// ---- the engine's side ----

void GuiState::TakeFrameEvents(const InputState& input, const ScreenState& screen, std::vector<GuiEvent>& events) {
    screenSize_ = {static_cast<float>(screen.width), static_cast<float>(screen.height)};
    events.clear();
    const Vector3 mouse = input.mousePosition();
    // On a screen 600 pixels high, an input y of 100 becomes 500.
    const Vector2 point{mouse.x, static_cast<float>(screen.height) - mouse.y};
    // The press goes before the release, so that both within one frame still make a click:
    // DoButton accepts a release only after a press has set `hotControl_`.
    if (input.GetMouseButtonDown(0)) events.push_back({GuiEventType::MouseDown, point, 0});
    if (input.GetMouseButtonUp(0)) events.push_back({GuiEventType::MouseUp, point, 0});
    events.insert(events.end(), queued_.begin(), queued_.end());
    queued_.clear();
}

void GuiState::PassSettledFrame(const ScreenState& screen, int repaints) {
    screenSize_ = {static_cast<float>(screen.width), static_cast<float>(screen.height)};
    repaints_ += repaints;
}

void GuiState::Click(Vector2 guiPoint) {
    queued_.push_back({GuiEventType::MouseDown, guiPoint, 0});
    queued_.push_back({GuiEventType::MouseUp, guiPoint, 0});
}

void GuiState::BeginEvent(const GuiEvent& event) {
    event_ = event;
    // EndEvent decides by this copy, since a control may have used `event_` by then.
    sentType_ = event.type;
    inEvent_ = true;
    // Numbering starts again in each pass, so the same sequence of button calls gives a button the
    // same number at the press and at the release.
    nextControl_ = 0;
    if (event.type == GuiEventType::Repaint) {
        drawing_.clear();
        // Without this reset, a modal window that is no longer drawn would go on blocking the
        // mouse.
        drawingModal_.reset();
    }
}

void GuiState::EndEvent() {
    while (!open_.empty()) CloseScope();
    behaviourDepth_ = 0;
    if (inEvent_ && sentType_ == GuiEventType::Repaint) {
        // Swapped only at the end, so drawn() never shows a half-finished repaint; the swap also
        // lets both vectors keep their storage.
        drawn_.swap(drawing_);
        drawing_.clear();
        // Blocking follows the last finished repaint: a modal window starts to take the mouse in
        // the events after the repaint that first drew it.
        modalWindow_ = drawingModal_;
        ++repaints_;
    }
    // A release ends every press, also one let go outside its control.
    if (inEvent_ && sentType_ == GuiEventType::MouseUp) hotControl_ = 0;
    inEvent_ = false;
}

void GuiState::BeginBehaviour(const void* owner) {
    // The depth before the scope is pushed, so that EndBehaviour closes this behaviour's top level
    // and any windows it left open.
    behaviourDepth_ = open_.size();
    // Top levels are keyed by their owner and windows by a null owner with their id, so the two
    // cannot collide. A window id of -1 marks drawing outside any window.
    OpenScope({owner, kTopLevel}, Rect(0.0f, 0.0f, screenSize_.x, screenSize_.y), Vector2::zero(), -1, false);
}

void GuiState::EndBehaviour() {
    while (open_.size() > behaviourDepth_) CloseScope();
}

const GuiDrawn* GuiState::FindDrawn(GuiElementKind kind, std::string_view text) const {
    for (const GuiDrawn& d : drawn_)
        if (d.kind == kind && d.text == text) return &d;
    return nullptr;
}

// ---- scopes ----

GuiState::Open& GuiState::Top() {
    if (!inEvent_ || open_.empty()) throw std::logic_error("GUI functions can only be called from OnGUI");
    return open_.back();
}

void GuiState::OpenScope(ScopeKey key, Rect area, Vector2 origin, int windowId, bool window) {
    // Creates the scope on first use. Map nodes do not move, so the pointer kept in Open stays
    // valid while nested windows add scopes of their own.
    Scope& scope = scopes_[key];
    Open open;
    open.scope = &scope;
    open.origin = origin;
    open.windowId = windowId;
    open.window = window;
    open.building = event_.type == GuiEventType::Layout;
    if (open.building) {
        scope.entries.clear();
        scope.entries.push_back(Entry{Entry::Kind::Group, false, false, {}, {}, {}});
        scope.area = area;
        scope.laidOut = false;
        scope.mismatchReported = false;
    }
    if (auto& spare = SpareGroupStacks(); !spare.empty()) {
        open.groups = std::move(spare.back());
        spare.pop_back();
    }
    // Starts at entry 0, the root group, with its first child next.
    open.groups.emplace_back(0, 0);
    open_.push_back(std::move(open));
}

void GuiState::CloseScope() {
    Open& open = open_.back();
    if (open.building) {
        // Placement waits for the close because the share of a flexible space depends on the size
        // of every sibling, including those recorded after it.
        Place(*open.scope, 0, open.scope->area);
        open.scope->laidOut = true;
    }
    open.groups.clear();
    SpareGroupStacks().push_back(std::move(open.groups));
    open_.pop_back();
}

void GuiState::BeginWindow(int id, Rect screenRect, std::string_view caption, bool modal) {
    // Called for its check alone: it throws outside a pass, before anything is recorded.
    Top();
    const RectOffset& padding = skin_.window.padding;
    // Local to the window. For a 200 x 100 window with left and top padding of 10 and 20, and
    // totals of 20 across and 30 down, the content is (10, 20, 180, 70).
    const Rect content(static_cast<float>(padding.left), static_cast<float>(padding.top),
                       screenRect.width - static_cast<float>(padding.horizontal()),
                       screenRect.height - static_cast<float>(padding.vertical()));
    if (event_.type == GuiEventType::Repaint) {
        GuiDrawn& window = drawing_.emplace_back();
        window.kind = GuiElementKind::Window;
        window.text = std::string(caption);
        window.rect = screenRect;
        window.screenRect = screenRect;
        window.windowId = id;
        window.modal = modal;
        if (modal) drawingModal_ = id;
    }
    // The origin is the window's own corner, not the content's: explicit GUI rects count from the
    // window's edge, and only GUILayout elements are inset by the padding.
    OpenScope({nullptr, id}, content, screenRect.position(), id, true);
}

void GuiState::EndWindow() {
    // With no window open the top scope is the behaviour's own, which must stay open until
    // EndBehaviour.
    if (Top().window) CloseScope();
}

// The returned pointer leads into the scope's entries, so it holds only until another entry is
// appended.
GuiState::Entry* GuiState::Next(Entry::Kind kind, bool horizontal) {
    Open& open = Top();
    Scope& scope = *open.scope;
    // Bound by reference, so that advancing `next` below moves the position stored on the group
    // stack.
    auto& [group, next] = open.groups.back();
    if (next == kDeadGroup) return nullptr;  // inside a group that did not match: reported already
    if (open.building) {
        const bool parentHorizontal = scope.entries[group].horizontal;
        scope.entries.push_back(Entry{kind, horizontal, parentHorizontal, {}, {}, {}});
        const std::size_t index = scope.entries.size() - 1;
        // The group is looked up again by index, because push_back may have moved the entries.
        scope.entries[group].children.push_back(index);
        return &scope.entries[index];
    }
    if (!scope.laidOut || group >= scope.entries.size()) {
        ReportMismatch(scope);
        return nullptr;
    }
    const std::vector<std::size_t>& children = scope.entries[group].children;
    // On a mismatch `next` stays put, so a later call of the expected kind can still match. If an
    // element was recorded and a space is asked for, the space gets null and an element call after
    // it still finds its entry.
    if (next >= children.size() || scope.entries[children[next]].kind != kind ||
        (kind == Entry::Kind::Group && scope.entries[children[next]].horizontal != horizontal)) {
        ReportMismatch(scope);
        return nullptr;
    }
    return &scope.entries[children[next++]];
}

void GuiState::ReportMismatch(Scope& scope) {
    // At most one report until the next Layout pass of this scope clears the flag; a scope that
    // never gets a Layout pass reports once.
    if (scope.mismatchReported) return;
    scope.mismatchReported = true;
    Debug::LogError(scope.laidOut ? "GUILayout: the calls of this pass differ from those of its Layout pass"
                                  : "GUILayout: no Layout pass measured these elements (does the behaviour use GUILayout?)");
}

Rect GuiState::LayoutElement(Vector2 size) {
    Open& open = Top();
    Entry* entry = Next(Entry::Kind::Element, false);
    // The entry needs no null check here: while building, Next appends and returns an entry, and
    // dead groups arise only when walking.
    if (open.building) {
        entry->size = size;
        open.lastRect = kLayoutRect;
        return kLayoutRect;
    }
    open.lastRect = entry ? entry->rect : Rect();
    return open.lastRect;
}

void GuiState::LayoutSpace(float pixels) {
    Entry* entry = Next(Entry::Kind::Space, false);
    // Kept in x whatever the group's direction, which Measure applies later; negative lengths
    // become 0.
    if (entry && Top().building) entry->size = {std::max(0.0f, pixels), 0.0f};
}

void GuiState::LayoutFlexibleSpace() { Next(Entry::Kind::FlexibleSpace, false); }

void GuiState::BeginGroup(bool horizontal) {
    Open& open = Top();
    // The group goes on the stack as an index, worked out from this pointer, since entries
    // appended later may move the vector.
    Entry* entry = Next(Entry::Kind::Group, horizontal);
    // A group that did not match is walked dead: its children get empty rects.
    if (!entry) open.groups.emplace_back(0, kDeadGroup);
    else open.groups.emplace_back(static_cast<std::size_t>(entry - open.scope->entries.data()), 0);
}

void GuiState::EndGroup(bool /*horizontal*/) {
    Open& open = Top();
    // The root group must stay on the stack until the scope closes, as Next always needs an open
    // group.
    if (open.groups.size() <= 1) {
        Debug::LogError("GUILayout: EndHorizontal or EndVertical without a matching Begin");
        return;
    }
    // Copied out, because pop_back destroys the pair.
    const auto [index, next] = open.groups.back();
    open.groups.pop_back();
    if (open.building) open.lastRect = kLayoutRect;
    else open.lastRect = next == kDeadGroup ? Rect() : open.scope->entries[index].rect;
}

Rect GuiState::LastRect() const {
    if (!inEvent_ || open_.empty()) throw std::logic_error("GUI functions can only be called from OnGUI");
    return open_.back().lastRect;
}

// ---- measuring ----

Vector2 GuiState::Measure(const Scope& scope, std::size_t index) const {
    const Entry& entry = scope.entries[index];
    switch (entry.kind) {
        case Entry::Kind::Element:
            return entry.size;
        case Entry::Kind::Space:
            // A space has length only along its parent: 12 pixels measure (12, 0) in a horizontal
            // group and (0, 12) in a vertical one, so they never make the group broader.
            return entry.inHorizontal ? Vector2(entry.size.x, 0.0f) : Vector2(0.0f, entry.size.x);
        case Entry::Kind::FlexibleSpace:
            // Counts as nothing here, so Place can subtract the fixed lengths first and share out
            // the remainder.
            return Vector2::zero();
        case Entry::Kind::Group:
            break;
    }
    Vector2 total;
    // Lengths add up along the group and the largest breadth wins: children of 40 x 20 and 30 x 25
    // measure 70 x 25 side by side, or 40 x 45 stacked.
    for (std::size_t child : entry.children) {
        const Vector2 size = Measure(scope, child);
        if (entry.horizontal) {
            total.x += size.x;
            total.y = std::max(total.y, size.y);
        } else {
            total.x = std::max(total.x, size.x);
            total.y += size.y;
        }
    }
    return total;
}

// A group gives each child its measured length along the group and shares what is left among its
// flexible spaces; across the group, nested groups take the whole breadth and the rest their own.
void GuiState::Place(Scope& scope, std::size_t index, Rect area) {
    scope.entries[index].rect = area;
    if (scope.entries[index].kind != Entry::Kind::Group) return;
    const bool horizontal = scope.entries[index].horizontal;
    const std::vector<std::size_t> children = scope.entries[index].children;
    float fixed = 0.0f;
    int flexible = 0;
    for (std::size_t child : children) {
        const Vector2 size = Measure(scope, child);
        fixed += horizontal ? size.x : size.y;
        if (scope.entries[child].kind == Entry::Kind::FlexibleSpace) ++flexible;
    }
    const float length = horizontal ? area.width : area.height;
    // With a length of 100, 60 of it fixed, two flexible spaces get 20 each. When the content is
    // longer than the area the share is 0, and the children run past the edge rather than shrink.
    const float share = flexible > 0 ? std::max(0.0f, length - fixed) / static_cast<float>(flexible) : 0.0f;
    float position = horizontal ? area.x : area.y;
    for (std::size_t child : children) {
        const Entry& entry = scope.entries[child];
        const Vector2 size = Measure(scope, child);
        float along = horizontal ? size.x : size.y;
        if (entry.kind == Entry::Kind::FlexibleSpace) along += share;
        float across = horizontal ? size.y : size.x;
        if (entry.kind == Entry::Kind::Group) across = horizontal ? area.height : area.width;
        const Rect rect = horizontal ? Rect(position, area.y, along, across) : Rect(area.x, position, across, along);
        Place(scope, child, rect);
        position += along;
    }
}

// ---- drawing and clicking ----

GuiDrawn* GuiState::Draw(GuiElementKind kind, Rect rect, std::string_view text) {
    const Open& open = Top();
    if (event_.type != GuiEventType::Repaint) return nullptr;
    // A local position of (10, 20) in a window whose corner is at (100, 50) is recorded at (110,
    // 70) on the screen.
    const Rect screenRect(rect.x + open.origin.x, rect.y + open.origin.y, rect.width, rect.height);
    GuiDrawn& drawn = drawing_.emplace_back();
    drawn.kind = kind;
    drawn.text = std::string(text);
    drawn.rect = rect;
    drawn.screenRect = screenRect;
    drawn.windowId = open.windowId;
    return &drawn;
}

bool GuiState::DoButton(Rect rect, std::string_view text) {
    const Open& open = Top();
    // Counted for every event type and before the modal test, so the number depends on call order
    // alone. The first is 1, since 0 means that no control holds the mouse.
    const int control = ++nextControl_;
    switch (event_.type) {
        case GuiEventType::Repaint:
            Draw(GuiElementKind::Button, rect, text);
            return false;
        case GuiEventType::MouseDown:
        case GuiEventType::MouseUp: {
            // Under a modal window only that window's controls take the mouse.
            if (modalWindow_ && open.windowId != *modalWindow_) return false;
            const Vector2 local(event_.mousePosition.x - open.origin.x, event_.mousePosition.y - open.origin.y);
            if (event_.type == GuiEventType::MouseDown) {
                if (!rect.Contains(local)) return false;
                // A press only claims the mouse; the click is reported by the release pass, which
                // finds this button again by its number.
                hotControl_ = control;
                event_.Use();
                return false;
            }
            if (hotControl_ != control) return false;
            hotControl_ = 0;
            event_.Use();
            // The press is over either way, but letting go outside the button cancels the click.
            return rect.Contains(local);
        }
        default:
            return false;
    }
}

}  // namespace engine
