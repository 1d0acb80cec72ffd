// The button: press, release, hold and click handling, repeated firing of held buttons, the back key, and the message to the receiver.
#include "ui/toolkit/widgets/UIButton.h"

#include "engine/console/Debug.h"
#include "engine/device/Input.h"
#include "engine/device/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "ui/toolkit/elements/AnyText.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/views/OmbrelUIDebugData.h"
#include "ui/toolkit/views/UIView.h"
#include "ui/toolkit/views/UIViewManager.h"

namespace OmbrelUI {

namespace {
// One reference shared by all buttons, created at the first call rather than at program start.
engine::Ref<UIButton>& LastActivated() {
    static engine::Ref<UIButton> button;
    return button;
}

// Replaces only the first occurrence; text without the placeholder comes back unchanged.
std::string Replace(std::string text, std::string_view placeholder, const std::string& value) {
    const auto at = text.find(placeholder);
    if (at != std::string::npos) text.replace(at, placeholder.size(), value);
    return text;
}
}  // namespace

UIButton::UIButton() {
    OnMessage<bool>("OnPress", [this](bool pressed) { OnPress(pressed); });
    OnMessage("OnClick", [this] { OnClick(); });
    OnMessage<bool>("OnHeld", [this](bool isOver) { OnHeld(isOver); });
}

void UIButton::SetReceiver(const MethodReference& reference) {
    receiver = reference.receiver;
    methodName = reference.message;
}

void UIButton::SetPayloadAsInt(int value) {
    ID = value;
    payload = value;
}

// A negative ID defers to the stored value, so a payload of the integer -5 still comes back as -5,
// while a string, which sets ID to -1, comes back as the string.
std::any UIButton::Payload() const {
    if (ID >= 0) return ID;
    return payload;
}

void UIButton::SetPayload(std::any value) {
    payload = std::move(value);
    // The pointer form of any_cast gives null on another type instead of throwing. The match is
    // exact: a long or a float counts as no integer and leaves ID at -1.
    const int* number = std::any_cast<int>(&payload);
    ID = number ? *number : -1;
}

UIButton* UIButton::LastActivatedButton() { return LastActivated().Get(); }
void UIButton::SetLastActivatedButton(UIButton* button) { LastActivated() = button; }

std::string UIButton::DebugLine() const {
    std::string name = gameObject()->name();
    engine::Transform* parent = transform()->parent();
    // Objects with "_temp_" in their name are logged under their parent's name, when they have a
    // parent.
    if (name.find("_temp_") != std::string::npos && parent) name = parent->gameObject()->name();
    const std::string payloadText = AnyText(Payload()).value_or("null");
    return Replace(Replace(Replace(kDebugFormat, "{0}", name), "{1}", methodName), "{2}", payloadText);
}

// Subscribers of the clicked event run before the receiver is looked up, so a receiver or method
// name they change takes effect in this same firing. Without a receiver or a method name, only the
// event is raised.
void UIButton::FireEvent() {
    clicked.Invoke(this);
    engine::GameObject* target = receiver.Get();
    if (target && !methodName.empty()) {
        // Set before the send, so that a handler can already ask which button it is being called
        // for.
        SetLastActivatedButton(this);
        OmbrelUIDebugData::LogAction(DebugLine());
        const int received = engine::SendMessage(target, methodName, std::any(UIEvent{gameObject(), Payload()}));
        if (received == 0) engine::Debug::LogError("SendMessage " + methodName + " has no receiver!");
    }
    // Restarts the interval that HandleButtonHeld measures for repeated firing.
    timeSinceLastEventFired = 0.0f;
}

void UIButton::OnPress(bool pressed) {
    if (!enabled()) return;
    if (pressed) HandlePressDown();
    else HandlePressUp();
}

void UIButton::OnClick() {
    // Press and Hold buttons have already fired in HandlePressDown, so a click adds nothing for
    // them.
    if (!enabled() || clickType != ClickType::Click) return;
    pressedDown.Invoke(this);
    FireEvent();
    buttonReleased.Invoke(this);
}

void UIButton::OnHeld(bool isOver) {
    // Only a change of state passes. HandlePressDown sets wasHeld, so the first report of a
    // pointer still over the button does not raise pressedDown a second time.
    if (!enabled() || isOver == wasHeld) return;
    if (isOver) HandlePressingInsideButton();
    else HandlePressingOutsideButton();
    wasHeld = isOver;
}

void UIButton::HandlePressDown() {
    pressedDown.Invoke(this);
    isPressed = isOnButton = wasHeld = true;
    // A held press is followed in the updates.
    Wake();
    pressHeldWhileInputOff = false;
    // Taken before the first firing below; the speed curve is read by the seconds since this
    // moment.
    if (clickType == ClickType::Hold) pressTimeStamp = engine::Time::time();
    if (clickType == ClickType::Press || clickType == ClickType::Hold) FireEvent();
}

void UIButton::HandlePressUp() {
    // A pointer that slid off has already raised buttonReleased in HandlePressingOutsideButton, so
    // a release out there raises nothing more.
    if (isPressed && isOnButton) buttonReleased.Invoke(this);
    isPressed = isOnButton = false;
    pressHeldWhileInputOff = false;
}

void UIButton::HandlePressingInsideButton() {
    if (isPressed) pressedDown.Invoke(this);
    isOnButton = true;
}

void UIButton::HandlePressingOutsideButton() {
    if (isPressed) buttonReleased.Invoke(this);
    isOnButton = false;
}

// A finger that ended or was cancelled in this frame may still be listed, so its phase decides,
// not the touch count.
bool UIButton::PointerIsDown() {
    if (engine::Input::GetMouseButton(0)) return true;
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        const engine::TouchPhase phase = engine::Input::GetTouch(i).phase;
        if (phase != engine::TouchPhase::Ended && phase != engine::TouchPhase::Canceled) return true;
    }
    return false;
}

void UIButton::HandleButtonHeld() {
    if (clickType != ClickType::Hold || !isPressed) return;
    // While UI input is off the UI camera sends no release, so the press is only paused; when input
    // returns with the pointer up, the press ends here.
    if (UICamera::InputDisabled()) {
        // Firing stops here too, and the time since the last firing does not grow, though the time
        // on the curve runs on because it is measured from pressTimeStamp.
        pressHeldWhileInputOff = true;
        return;
    }
    if (pressHeldWhileInputOff) {
        pressHeldWhileInputOff = false;
        if (!PointerIsDown()) {
            // Ends the press as a normal release would, with buttonReleased raised if the pointer
            // was last on the button.
            HandlePressUp();
            return;
        }
    }
    // Sliding off pauses the firing without ending the press; coming back resumes it.
    if (!isOnButton) return;
    const float rate = pressSpeedCurve.Evaluate(engine::Time::time() - pressTimeStamp);
    timeSinceLastEventFired += engine::Time::deltaTime();
    // A rate of 4 means an interval of 0.25 s: with frames of 0.1 s the sum reaches 0.3 on the
    // third frame and fires. FireEvent sets the sum to 0, so the surplus 0.05 is dropped and a
    // frame fires at most once here. A rate of 0 or less fires nothing and is tested first, before
    // the division.
    if (rate > 0.0f && 1.0f / rate < timeSinceLastEventFired) FireEvent();
}

void UIButton::Update() {
    // The back key fires directly, whatever the click type, without raising pressedDown or
    // buttonReleased.
    if (clickOnEscapeKey)
        if (UIViewManager* manager = UIViewManager::Instance(); manager && manager->IsEscapeKeyDownAndAvailable(gameObject()->layer()))
            FireEvent();
    HandleButtonHeld();
    // With no back key to watch and no press held, there is nothing to follow until a press or
    // SetClickOnEscapeKey wakes it: most buttons on screen.
    if (!clickOnEscapeKey && !isPressed) Rest(kUpdate);
}

void UIButton::SetClickOnEscapeKey(bool value) {
    clickOnEscapeKey = value;
    // Switching off needs no wake: an update still running finds the flag cleared and rests by
    // itself.
    if (value) Wake();
}

void UIButton::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "methodName", &UIButton::methodName);
    // Goes through the setter rather than the plain field, so that a loaded value also wakes the
    // button.
    registry.RegisterSetter<UIButton, bool>(className, "clickOnEscapeKey", [](UIButton& b, bool value) { b.SetClickOnEscapeKey(value); });
    registry.RegisterField(className, "clickType", &UIButton::clickType);
    registry.RegisterField(className, "mood", &UIButton::mood);
    // Keys as [time, value] pairs.
    registry.RegisterSetter<UIButton, engine::AssetValue>(className, "pressSpeedCurve", [](UIButton& button, const engine::AssetValue& value) {
        // Entries that are not a pair of numbers are skipped: [[0, 2], [3], [1, 8]] gives two
        // keys, at 0 and 1 second. A value that is no array replaces the curve with one without
        // keys.
        std::vector<engine::Keyframe> keys;
        if (const auto* array = value.AsArray())
            for (const engine::AssetValue& key : *array)
                if (const auto* pair = key.AsArray(); pair && pair->size() == 2 && (*pair)[0].AsNumber() && (*pair)[1].AsNumber())
                    keys.emplace_back(static_cast<float>(*(*pair)[0].AsNumber()), static_cast<float>(*(*pair)[1].AsNumber()));
        button.pressSpeedCurve = engine::AnimationCurve(std::move(keys));
    });
}

namespace UIButtonExtensions {
UIButton* GetButton(const engine::Component* component) {
    engine::GameObject* go = component ? component->gameObject() : nullptr;
    return go ? go->GetComponent<UIButton>() : nullptr;
}
}  // namespace UIButtonExtensions

}  // namespace OmbrelUI
