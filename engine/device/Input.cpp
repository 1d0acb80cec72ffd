// Latching of injected input into frames, and the Input facade.
#include "engine/device/Input.h"

#include "engine/scene/Engine.h"

namespace engine {

// Collects input between frames and turns it into the state one frame reads. Press and release
// calls only queue; BeginFrame clears the last frame's down and up sets, swaps in the pending
// touches and text, then replays touch and key changes through its press and release steps. held_
// carries over from frame to frame, and the mouse arrays must change along with the sets. The
// Input facade forwards to the current engine's state.
void InputState::PressKey(KeyCode key) { pendingKeys_.emplace_back(key, true); }
void InputState::ReleaseKey(KeyCode key) { pendingKeys_.emplace_back(key, false); }
void InputState::PressMouseButton(int button) { PressKey(MouseKey(button)); }
void InputState::ReleaseMouseButton(int button) { ReleaseKey(MouseKey(button)); }

void InputState::BeginFrame() {
    // Most frames bring no input: the lists that are empty already are left alone.
    if (!down_.empty()) down_.clear();
    if (!up_.empty()) up_.clear();
    mouseDown_ = {};
    mouseUp_ = {};
    // Both lists matter: with touches left from the last frame and none pending, the swap is what
    // empties touches_.
    if (!touches_.empty() || !pendingTouches_.empty()) {
        touches_.swap(pendingTouches_);
        pendingTouches_.clear();
    }
    if (!text_.empty() || !pendingText_.empty()) {
        text_.swap(pendingText_);
        pendingText_.clear();
    }
    if (pendingMouse_) mouse_ = *pendingMouse_;
    pendingMouse_.reset();

    auto press = [this](KeyCode key) {
        if (!held_.insert(key).second) return;
        down_.insert(key);
        if (const int button = MouseButtonOf(key); button >= 0) {
            mouseHeld_[static_cast<std::size_t>(button)] = true;
            mouseDown_[static_cast<std::size_t>(button)] = true;
        }
    };
    auto release = [this](KeyCode key) {
        const int button = MouseButtonOf(key);
        // Tapping Space: press puts it in held_ and down_, release takes it out of held_ and adds
        // it to up_, so GetKeyDown and GetKeyUp are true while GetKey is false.
        const bool wasHeld = held_.erase(key) > 0;
        if (button >= 0) mouseHeld_[static_cast<std::size_t>(button)] = false;
        // A key pressed and released in the same frame still reads as down this frame.
        if (wasHeld || down_.count(key) > 0) {
            up_.insert(key);
            if (button >= 0) mouseUp_[static_cast<std::size_t>(button)] = true;
        }
    };
    if (simulateMouseWithTouches && !touches_.empty()) {
        const Touch& first = touches_.front();
        mouse_ = Vector3(first.position.x, first.position.y, 0.0f);
        // Moved and Stationary match neither test and leave the button as it was, so a drag holds
        // Mouse0 until Ended or Canceled.
        if (first.phase == TouchPhase::Began) press(KeyCode::Mouse0);
        else if (first.phase == TouchPhase::Ended || first.phase == TouchPhase::Canceled) release(KeyCode::Mouse0);
    }
    // Replayed in the order queued and after the touch, so a queued Mouse0 release follows a
    // touch's press.
    for (auto& [key, pressed] : pendingKeys_) {
        if (pressed) press(key);
        else release(key);
    }
    pendingKeys_.clear();
}

int InputState::touchCount() const {
    int n = static_cast<int>(touches_.size());
    return multiTouchEnabled ? n : (n > 0 ? 1 : 0);
}

Touch InputState::GetTouch(int index) const {
    // touchCount is the bound, so with three touches and multi-touch off, index 1 gives a default
    // Touch, whose phase reads Began.
    if (index < 0 || index >= touchCount()) return {};
    return touches_[static_cast<std::size_t>(index)];
}

float InputState::GetAxis(std::string_view name) const {
    // SetAxis writes axes_ at once and BeginFrame leaves it alone, so a value stays until it is
    // set again.
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

namespace {
InputState& Current() { return Engine::Current().input(); }
}  // namespace

bool Input::GetKey(KeyCode key) { return Current().GetKey(key); }
bool Input::GetKeyDown(KeyCode key) { return Current().GetKeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return Current().GetKeyUp(key); }
bool Input::anyKey() { return Current().anyKey(); }
bool Input::anyKeyDown() { return Current().anyKeyDown(); }
bool Input::GetMouseButton(int button) { return Current().GetMouseButton(button); }
bool Input::GetMouseButtonDown(int button) { return Current().GetMouseButtonDown(button); }
bool Input::GetMouseButtonUp(int button) { return Current().GetMouseButtonUp(button); }
Vector3 Input::mousePosition() { return Current().mousePosition(); }
int Input::touchCount() { return Current().touchCount(); }
Touch Input::GetTouch(int index) { return Current().GetTouch(index); }
bool Input::touchSupported() { return Current().touchSupported; }
bool Input::multiTouchEnabled() { return Current().multiTouchEnabled; }
void Input::SetMultiTouchEnabled(bool enabled) { Current().multiTouchEnabled = enabled; }
float Input::GetAxis(std::string_view name) { return Current().GetAxis(name); }
std::string Input::inputString() { return Current().inputString(); }

}  // namespace engine
