// UIButton: the toolkit's clickable behaviour, which fires its receiver's message on a click, at a press, while held, or on the back key.
#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Object.h"
#include "ui/toolkit/elements/MethodReference.h"

#include <any>
#include <string>
#include <string_view>

namespace engine {
class ComponentRegistry;
class GameObject;
}  // namespace engine

namespace OmbrelUI {

enum class ClickType { Click = 0, Press = 1, Hold = 2 };
// Kept for the templates; the button itself does not read it.
enum class ButtonMood { Neutral = 0, Confirm = 1, Dismiss = 2 };

// What a receiver's handler gets: the button's object and its payload.
struct UIEvent {
    engine::GameObject* sender = nullptr;
    std::any payload;
};

// Takes "OnPress" (bool), "OnClick" and "OnHeld" (bool) from the UI camera or a scroll panel, each
// ignored while the component is disabled. A firing raises Clicked and, with a receiver and a
// message name, sends the message with one UIEvent to every component of the receiver. The button
// draws nothing and plays no sound: screens subscribe to its events for that.
class UIButton : public engine::Behaviour, public engine::MessageReceiver {
public:
    static constexpr std::string_view ClassName = "UIButton";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);
    static constexpr const char* kDebugFormat = "Button:{0},RecievingMethod:{1},Payload:{2}";

    UIButton();

    engine::EventView<UIButton*> PressedDown() { return pressedDown; }
    engine::EventView<UIButton*> ButtonReleased() { return buttonReleased; }
    engine::EventView<UIButton*> Clicked() { return clicked; }

    // The payload as an integer, -1 when it is not one.
    int ID = -1;
    engine::Ref<engine::GameObject> receiver;
    std::string methodName;
    std::any payload;
    ClickType clickType = ClickType::Click;
    ButtonMood mood = ButtonMood::Neutral;
    // For Hold buttons: firings per second by seconds held.
    engine::AnimationCurve pressSpeedCurve;
    float pressTimeStamp = 0.0f;
    bool isPressed = false;
    bool isOnButton = false;
    float timeSinceLastEventFired = 0.0f;
    bool wasHeld = false;

    MethodReference Receiver() const { return MethodReference(receiver.Get(), methodName); }
    void SetReceiver(const MethodReference& reference);
    int PayloadAsInt() const { return ID; }
    void SetPayloadAsInt(int value);
    // The integer ID when it is 0 or more, else the stored payload.
    std::any Payload() const;
    void SetPayload(std::any value);
    bool ClickOnEscapeKey() const { return clickOnEscapeKey; }
    void SetClickOnEscapeKey(bool value);

    // The last button that sent its message to a receiver; none once its object is gone.
    static UIButton* LastActivatedButton();
    static void SetLastActivatedButton(UIButton* button);

    void FireEvent();
    void OnPress(bool pressed);
    void OnClick();
    void OnHeld(bool isOver);
    // The debug line of a firing.
    std::string DebugLine() const;

protected:
    void Update() override;

private:
    void HandlePressDown();
    void HandlePressUp();
    void HandlePressingInsideButton();
    void HandlePressingOutsideButton();
    void HandleButtonHeld();
    static bool PointerIsDown();

    // Kept behind SetClickOnEscapeKey, which wakes the button: one watching no key rests from its updates.
    bool clickOnEscapeKey = false;
    engine::Event<UIButton*> pressedDown;
    engine::Event<UIButton*> buttonReleased;
    engine::Event<UIButton*> clicked;
    // A Hold press that met switched-off UI input: the UI camera sends no release meanwhile.
    bool pressHeldWhileInputOff = false;
};

namespace UIButtonExtensions {
// The button on the component's object, or none.
UIButton* GetButton(const engine::Component* component);
}  // namespace UIButtonExtensions

}  // namespace OmbrelUI
