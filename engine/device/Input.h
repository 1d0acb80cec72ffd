// Input: touches, mouse and keys injected by the caller for the next frame, and the per-frame queries.
#pragma once

#include "engine/math/Math.h"

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class KeyCode {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,  // the Android back button arrives as Escape
    Space = 32,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    UpArrow = 273, DownArrow = 274, RightArrow = 275, LeftArrow = 276,
    Mouse0 = 323, Mouse1 = 324, Mouse2 = 325,
    JoystickButton0 = 330, JoystickButton1 = 331,
};

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    float deltaTime = 0.0f;
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

// One engine's input. The caller injects events between frames; Engine::Step latches them at its
// input step, so queries during a frame see what was injected before it. Touches last one frame;
// keys and mouse buttons stay held until released.
class InputState {
public:
    // Injection, for the next frame.
    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    // Pressed and released within the next frame.
    void TapKey(KeyCode key) { PressKey(key); ReleaseKey(key); }
    void SetMousePosition(Vector3 position) { pendingMouse_ = position; }
    void PressMouseButton(int button);
    void ReleaseMouseButton(int button);
    void AddTouch(const Touch& touch) { pendingTouches_.push_back(touch); }
    void SetAxis(std::string name, float value) { axes_[std::move(name)] = value; }
    void TypeText(std::string text) { pendingText_ += text; }

    // Settings.
    bool touchSupported = true;
    bool multiTouchEnabled = false;
    // The first touch also drives mouse button 0 and the mouse position.
    bool simulateMouseWithTouches = true;

    // Queries for the current frame.
    bool GetKey(KeyCode key) const { return held_.count(key) > 0; }
    bool GetKeyDown(KeyCode key) const { return down_.count(key) > 0; }
    bool GetKeyUp(KeyCode key) const { return up_.count(key) > 0; }
    bool anyKey() const { return !held_.empty() || !down_.empty(); }
    bool anyKeyDown() const { return !down_.empty(); }
    bool GetMouseButton(int button) const { return mouseHeld_[MouseIndex(button)]; }
    bool GetMouseButtonDown(int button) const { return mouseDown_[MouseIndex(button)]; }
    bool GetMouseButtonUp(int button) const { return mouseUp_[MouseIndex(button)]; }
    Vector3 mousePosition() const { return mouse_; }
    int touchCount() const;
    Touch GetTouch(int index) const;
    // 0 for an axis never set ("Mouse ScrollWheel", "Horizontal", "Vertical", ...).
    float GetAxis(std::string_view name) const;
    const std::string& inputString() const { return text_; }

    // The engine's input step.
    void BeginFrame();

private:
    static std::size_t MouseIndex(int button) { return static_cast<std::size_t>(button < 0 ? 0 : (button > 2 ? 2 : button)); }
    static KeyCode MouseKey(int button) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + static_cast<int>(MouseIndex(button)));
    }
    // The mouse button a key stands for, or -1.
    static int MouseButtonOf(KeyCode key) {
        const int button = static_cast<int>(key) - static_cast<int>(KeyCode::Mouse0);
        return button >= 0 && button < 3 ? button : -1;
    }

    std::vector<std::pair<KeyCode, bool>> pendingKeys_;  // (key, pressed)
    std::vector<Touch> pendingTouches_;
    std::optional<Vector3> pendingMouse_;
    std::string pendingText_;

    std::set<KeyCode> held_, down_, up_;
    // The mouse buttons' entries of the three sets, kept beside them as they change: the input
    // camera reads all nine every frame.
    std::array<bool, 3> mouseHeld_{}, mouseDown_{}, mouseUp_{};
    std::vector<Touch> touches_;
    Vector3 mouse_;
    std::string text_;
    std::map<std::string, float, std::less<>> axes_;
};

// Reads the current engine's input.
class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static int touchCount();
    static Touch GetTouch(int index);
    static bool touchSupported();
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);
    static float GetAxis(std::string_view name);
    static std::string inputString();
};

}  // namespace engine
