// Pointer, keyboard and controller processing of the event-handling UI camera, and the ray casts through all UI cameras.
#include "ui/toolkit/elements/camera/UICamera.h"

#include "engine/device/Application.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Messages.h"

#include <algorithm>
#include <any>
#include <array>

namespace OmbrelUI {

using engine::GameObject;
using engine::KeyCode;
using engine::Vector2;
using engine::Vector3;

namespace {
// Turns raw input into messages such as OnPress, OnClick, OnHover and OnKey on scene objects. The
// state is shared by the UI cameras, but only the first usable one in the depth-sorted list
// processes input; the others rest until WakeAll. FixedUpdate finds the object under the mouse,
// Update runs the mouse, touch and key passes, and each pass points currentTouch at a record
// before calling ProcessTouch. Raycast leaves the camera it last tried in currentCamera, which the
// passes store on a press and bring back while it is held.
struct SharedState {
    int inputDisabled = 0;
    Vector2 lastTouchPosition;
    engine::RaycastHit lastHit;
    engine::Ref<engine::Camera> currentCamera;
    int currentTouchID = -1;
    UICamera::MouseOrTouch* currentTouch = nullptr;
    engine::Ref<GameObject> fallThrough;
    // Kept in falling depth order by SortCamerasByDepth. These are plain pointers, so a camera
    // must take itself out before it goes.
    std::vector<UICamera*> mList;
    // One entry per lit object with a count of the reasons it is lit; see Highlight.
    std::vector<UICamera::Highlighted> mHighlighted;
    engine::Ref<GameObject> mSel;
    // One record per button. Position, movement and the object underneath are worked out in record
    // 0 and copied to the other two; the pressed object and click time are each button's own.
    std::array<UICamera::MouseOrTouch, 3> mMouse;
    engine::Ref<GameObject> mHover;
    UICamera::MouseOrTouch mController;
    // Real time until which stick input is ignored. Both axes share it.
    double mNextEvent = 0.0;
    std::map<int, UICamera::MouseOrTouch> mTouches;
};

// Asked for several times in every step of every UI camera.
[[gnu::always_inline]] inline SharedState& S() {
    static SharedState state;
    return state;
}

template <class... Arg>
void Notify(GameObject* target, const char* message, Arg&&... argument) {
    // Callers pass handle contents straight in, so an empty handle simply sends nothing.
    if (!target) return;
    if constexpr (sizeof...(Arg) == 0) engine::SendMessage(target, message);
    else engine::SendMessage(target, message, std::any(std::forward<Arg>(argument)...));
}

template <class T>
[[gnu::noinline]] void Repoint(engine::Ref<T>& handle, T* object) {
    handle = object;
}

// Re-pointing a handle at the object it already holds would cost two reference-count updates
// and change nothing; a handle to an object now gone is still cleared. The test runs on every
// pointer record in every step, so it is kept inline and the rare re-point is not.
template <class T>
[[gnu::always_inline]] inline void Point(engine::Ref<T>& handle, T* object) {
    if (handle.Get() != object || (!object && handle.IsGone())) Repoint(handle, object);
}

// A camera that is not the event handler has nothing to do in its steps, so it rests from them.
// Whatever can make another camera the handler wakes them all: a new order (also when a camera
// joins), a camera going off, or one leaving.
void WakeAll() {
    for (UICamera* camera : S().mList) camera->Wake();
}

// The first usable camera of the list. Its own steps ask for it every frame: inline there.
[[gnu::always_inline]] inline UICamera* HandlerIn(const SharedState& s) {
    // The list is sorted by depth, so this picks the usable camera with the greatest depth.
    for (UICamera* camera : s.mList)
        if (camera && !camera->IsDestroyed() && camera->enabled() && camera->gameObject()->activeInHierarchy()) return camera;
    return nullptr;
}

double Realtime() { return engine::Engine::Current().time().realtimeSinceStartup; }
engine::InputState& In() { return engine::Engine::Current().input(); }
}  // namespace

void UICamera::ResetStaticState() {
    // The camera list is left alone: cameras take themselves out when they go.
    auto cameras = std::move(S().mList);
    S() = SharedState();
    S().mList = std::move(cameras);
}

void UICamera::DisableInput() {
    // Calls nest: after two calls to DisableInput it takes two calls to EnableInput before Update
    // processes input again. Clearing the selection tells the selected object at once that it lost
    // it.
    ++S().inputDisabled;
    SetSelectedObject(nullptr);
}

void UICamera::EnableInput() {
    // An extra call is ignored, so the count cannot fall below zero and swallow a later
    // DisableInput.
    if (S().inputDisabled > 0) --S().inputDisabled;
}

bool UICamera::InputDisabled() { return S().inputDisabled > 0; }

engine::Camera* UICamera::LookUpCamera() {
    engine::Camera* c = gameObject()->GetComponent<engine::Camera>();
    if (c) mCam = c;
    return c;
}

engine::Camera* UICamera::mainCamera() {
    UICamera* handler = eventHandler();
    return handler ? handler->cachedCamera() : nullptr;
}

engine::Camera* UICamera::CurrentCamera() { return S().currentCamera.Get(); }
int UICamera::lastTouchID() { return S().currentTouchID; }
Vector2 UICamera::lastTouchPosition() { return S().lastTouchPosition; }
const engine::RaycastHit& UICamera::lastHit() { return S().lastHit; }
UICamera::MouseOrTouch* UICamera::currentTouch() { return S().currentTouch; }
GameObject* UICamera::fallThrough() { return S().fallThrough.Get(); }
void UICamera::SetFallThrough(GameObject* go) { S().fallThrough = go; }
const std::vector<UICamera*>& UICamera::AllCameras() { return S().mList; }
GameObject* UICamera::hoveredObject() { return S().mHover.Get(); }
GameObject* UICamera::selectedObject() { return S().mSel.Get(); }

UICamera* UICamera::eventHandler() { return HandlerIn(S()); }

UICamera* UICamera::FindCameraForLayer(int layer) {
    // Cameras are tried in depth order and only the mask is tested, so a disabled camera can be
    // the answer too.
    for (UICamera* camera : S().mList)
        if (engine::LayerMask::Contains(camera->eventReceiverMask, layer)) return camera;
    return nullptr;
}

void UICamera::SortCamerasByDepth() {
    auto depth = [](UICamera* c) {
        engine::Camera* cam = c->cachedCamera();
        return cam ? cam->depth : 0.0f;
    };
    // Greatest depth first. The sort is stable, so cameras of equal depth keep their order and a
    // newly added one comes after them. A camera without an engine camera counts as depth 0.
    std::stable_sort(S().mList.begin(), S().mList.end(), [&](UICamera* a, UICamera* b) { return depth(a) > depth(b); });
    WakeAll();
}

void UICamera::Awake() {
    engine::Camera* cam = cachedCamera();
    if (!cam) cam = gameObject()->AddComponent<engine::Camera>();
    mCam = cam;
    const engine::ApplicationState& app = engine().application();
    // Devices have neither keys to navigate with nor a controller, whatever the template says.
    if (app.platform == engine::RuntimePlatform::Android || app.platform == engine::RuntimePlatform::IPhonePlayer) {
        useKeyboard = false;
        useController = false;
    }
    mIsEditor = app.isEditor;
    Vector3 mouse = engine().input().mousePosition();
    // Starting from the present pointer position keeps the first ProcessMouse from seeing a jump
    // from the origin as movement.
    S().mMouse[0].pos = {mouse.x, mouse.y};
    S().lastTouchPosition = S().mMouse[0].pos;
    // The search keeps a camera from being listed twice, which would make Raycast cast through it
    // twice.
    if (std::find(S().mList.begin(), S().mList.end(), this) == S().mList.end()) S().mList.push_back(this);
    SortCamerasByDepth();
    // A mask still at Everything is narrowed to the layers the camera draws; any other mask is
    // kept as set.
    if (eventReceiverMask == engine::LayerMask::Everything) eventReceiverMask = cam->cullingMask;
}

void UICamera::OnDisable() { WakeAll(); }

void UICamera::OnDestroy() {
    // Taken out before waking the rest, so that WakeAll and later walks of the list do not reach
    // this camera.
    std::erase(S().mList, this);
    WakeAll();
}

void UICamera::OnApplicationQuit() { S().mHighlighted.clear(); }

float UICamera::RayLength() const { return RayLength(const_cast<UICamera*>(this)->cachedCamera()); }

float UICamera::RayLength(const engine::Camera* cam) const {
    // A positive rangeDistance wins. Otherwise the ray spans the clip planes: near 1 and far 100
    // give 99.
    if (rangeDistance > 0.0f) return rangeDistance;
    return cam ? cam->farClipPlane - cam->nearClipPlane : 0.0f;
}

// Tries the cameras from greatest depth down and stops at the first hit. A camera with
// BlockOtherCameras ends the search even when it hits nothing or the point lies outside its
// viewport. On a miss lastHit keeps the earlier hit, while currentCamera already names the last
// camera tried.
bool UICamera::Raycast(Vector2 screenPos, engine::RaycastHit& hit) {
    // Read in place: nothing below adds or removes a camera, and every camera casts each frame.
    SharedState& s = S();
    for (UICamera* ui : s.mList) {
        if (!ui->enabled() || !ui->gameObject()->activeInHierarchy()) continue;
        engine::Camera* cam = ui->cachedCamera();
        if (!cam) continue;
        Point(s.currentCamera, cam);
        engine::Ray ray;
        if (!cam->ScreenPointToRayInViewport({screenPos.x, screenPos.y, 0.0f}, ray)) {
            if (ui->BlockOtherCameras) return false;
            continue;
        }
        if (engine::Physics::Raycast(ray, hit, ui->RayLength(cam), ui->eventReceiverMask)) {
            s.lastHit = hit;
            return true;
        }
        if (ui->BlockOtherCameras) return false;
    }
    return false;
}

bool UICamera::RaycastPastObject(const engine::Ray& ray, const GameObject* pastObject, engine::RaycastHit& hit) const {
    auto hits = engine::Physics::RaycastAll(ray, RayLength(), eventReceiverMask);
    // Written as i + 1 < size so that an empty list does not wrap round below zero. With hits A,
    // B, C, passing B gives C, and passing C gives false because nothing follows it.
    for (std::size_t i = 0; i + 1 < hits.size(); ++i)
        if (hits[i].gameObject() == pastObject) {
            hit = hits[i + 1];
            return true;
        }
    return false;
}

void UICamera::SetSelectedObject(GameObject* go) {
    SharedState& s = S();
    // Selecting the same object again sends nothing.
    if (s.mSel.Get() == go) return;
    if (GameObject* old = s.mSel.Get()) {
        if (UICamera* ui = FindCameraForLayer(old->layer()); ui && (ui->useKeyboard || ui->useController)) {
            s.currentCamera = ui->cachedCamera();
            Highlight(old, false);
        }
        // Sent before mSel changes, so a handler that asks for the selected object still gets the
        // old one. The new object is stored before it hears OnSelect, so its handler finds itself
        // selected.
        Notify(old, "OnSelect", false);
    }
    s.mSel = go;
    if (go) {
        // Selection lights an object only where keys or a controller can act on it; for a
        // mouse-only or touch-only camera the light comes from hovering alone.
        if (UICamera* ui = FindCameraForLayer(go->layer()); ui && (ui->useKeyboard || ui->useController)) {
            s.currentCamera = ui->cachedCamera();
            Highlight(go, true);
        }
        Notify(go, "OnSelect", true);
    }
}

bool UICamera::IsHighlighted(const GameObject* go) {
    for (auto& h : S().mHighlighted)
        if (h.go.Get() == go && go) return true;
    return false;
}

// Counts reasons instead of storing a flag, because hovering and selection can light the same
// object. Hovered and selected gives 2; moving the pointer away leaves 1 and sends nothing;
// deselecting reaches 0 and sends OnHover false. Only the first and last reason send a message.
void UICamera::Highlight(GameObject* go, bool highlighted) {
    if (!go) return;
    auto& list = S().mHighlighted;
    // Walking backwards lets entries of vanished objects be erased on the way without skipping a
    // neighbour.
    for (std::size_t i = list.size(); i-- > 0;) {
        GameObject* entry = list[i].go.Get();
        if (!entry) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (entry != go) continue;
        if (highlighted) {
            ++list[i].counter;
        } else if (--list[i].counter <= 0) {
            // Erased before the message goes out, so a handler that asks IsHighlighted gets false.
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            Notify(go, "OnHover", false);
        }
        return;
    }
    if (highlighted) {
        list.push_back({go, 1});
        Notify(go, "OnHover", true);
    }
}

int UICamera::GetDirection(KeyCode up, KeyCode down) {
    // Counts only in the frame the key goes down, so holding it does not repeat. If both keys go
    // down in the same frame, up wins.
    if (In().GetKeyDown(up)) return 1;
    if (In().GetKeyDown(down)) return -1;
    return 0;
}

int UICamera::GetDirection(KeyCode up0, KeyCode up1, KeyCode down0, KeyCode down1) {
    if (In().GetKeyDown(up0) || In().GetKeyDown(up1)) return 1;
    if (In().GetKeyDown(down0) || In().GetKeyDown(down1)) return -1;
    return 0;
}

// Turns a stick into steps: a push beyond 0.75 gives one step, and the next can come only after
// 0.25 seconds of real time. A step at 10.0 blocks both axes until 10.25, so on a diagonal push
// the axis asked first, the vertical one in ProcessOthers, takes the step.
int UICamera::GetDirection(const std::string& axis) {
    double now = Realtime();
    if (S().mNextEvent < now) {
        float value = In().GetAxis(axis);
        if (value > 0.75f) {
            S().mNextEvent = now + 0.25;
            return 1;
        }
        if (value < -0.75f) {
            S().mNextEvent = now + 0.25;
            return -1;
        }
    }
    return 0;
}

// Creates the record on a finger's first use. Map entries stay in place while others come and go,
// so currentTouch can point at one.
UICamera::MouseOrTouch& UICamera::GetTouch(int id) { return S().mTouches[id]; }
void UICamera::RemoveTouch(int id) { S().mTouches.erase(id); }

void UICamera::ShowTooltip(bool show) {
    // Zero means no tooltip is pending. mTooltip is kept while one is shown, so the later hide
    // reaches the same object.
    mTooltipTime = 0.0;
    Notify(mTooltip.Get(), "OnTooltip", show);
    if (!show) mTooltip.Reset();
}

void UICamera::FixedUpdate() {
    SharedState& s = S();
    if (HandlerIn(s) != this) {
        // Rests from both steps at once; WakeAll brings the camera back when the handler may have
        // changed.
        Rest(kFixedUpdate | kUpdate);
        return;
    }
    if (!useMouse || !engine().application().isPlaying) return;
    Vector3 mouse = In().mousePosition();
    engine::RaycastHit hit;
    GameObject* current = Raycast({mouse.x, mouse.y}, hit) ? hit.gameObject() : s.fallThrough.Get();
    // Update's mouse pass relies on this result in frames where it does not cast a ray itself.
    for (auto& record : s.mMouse) Point(record.current, current);
}

void UICamera::Update() {
    SharedState& s = S();
    if (HandlerIn(s) != this) {
        Rest(kFixedUpdate | kUpdate);
        return;
    }
    if (s.inputDisabled > 0 || !engine().application().isPlaying) return;
    if (useMouse || (mIsEditor && useTouch)) ProcessMouse();
    if (useTouch) ProcessTouches();
    // Done before text is delivered, so the object that Escape deselects gets no input from this
    // frame.
    if (useKeyboard && s.mSel && In().GetKeyDown(KeyCode::Escape)) SetSelectedObject(nullptr);
    if (GameObject* selected = s.mSel.Get()) {
        const std::string& typed = In().inputString();
        const bool erase = useKeyboard && In().GetKeyDown(KeyCode::Delete);
        if (!typed.empty() || erase) {
            std::string text = typed;
            // Delete travels as a backspace character after the typed text: "ab" with Delete
            // arrives as "ab\b".
            if (erase) text += "\b";
            if (mTooltip) ShowTooltip(false);
            Notify(selected, "OnInput", text);
        }
        ProcessOthers();
    }
    if (useMouse && s.mHover) {
        float scroll = In().GetAxis(scrollAxisName);
        if (scroll != 0.0f) Notify(s.mHover.Get(), "OnScroll", scroll);
        if (mTooltipTime != 0.0 && mTooltipTime < Realtime()) {
            // Set first, since ShowTooltip sends to mTooltip. It also zeroes the timer, so the
            // tooltip is raised once per wait.
            mTooltip = s.mHover.Get();
            ShowTooltip(true);
        }
    }
}

void UICamera::ProcessMouse() {
    SharedState& s = S();
    engine::InputState& in = In();
    // The frame's button states hold for the whole frame: read once.
    std::array<bool, 3> down{}, up{};
    bool anyHeld = false, anyUp = false;
    for (int b = 0; b < 3; ++b) {
        down[static_cast<std::size_t>(b)] = in.GetMouseButtonDown(b);
        up[static_cast<std::size_t>(b)] = in.GetMouseButtonUp(b);
        anyHeld = anyHeld || in.GetMouseButton(b);
        anyUp = anyUp || up[static_cast<std::size_t>(b)];
    }
    // With time near normal speed and no button in use, the object found by the last FixedUpdate
    // is good enough. Slowed time, a held button or a release needs a fresh ray this frame.
    bool updateRaycast = engine().time().timeScale < 0.9f || anyHeld || anyUp;

    Vector3 mouse = in.mousePosition();
    Vector2 pos{mouse.x, mouse.y};
    s.mMouse[0].delta = pos - s.lastTouchPosition;
    s.mMouse[0].pos = pos;
    s.lastTouchPosition = pos;
    if (updateRaycast) {
        engine::RaycastHit hit;
        Point(s.mMouse[0].current, Raycast(pos, hit) ? hit.gameObject() : fallThrough());
    }
    GameObject* const under = s.mMouse[0].current.Get();
    const bool underGone = !under && s.mMouse[0].current.IsGone();
    for (int i = 1; i < 3; ++i) {
        MouseOrTouch& record = s.mMouse[static_cast<std::size_t>(i)];
        record.pos = s.mMouse[0].pos;
        record.delta = s.mMouse[0].delta;
        if (underGone) record.current = s.mMouse[0].current;
        else Point(record.current, under);
    }

    // Taken before any message is sent and used again after the button loop, so both halves of the
    // hover change agree.
    bool highlightChanged = s.mHover.Get() != under;
    // A held button freezes the hover: the old object stays lit during a drag, and the change is
    // made in the first frame without a button held.
    if (anyHeld) {
        mTooltipTime = 0.0;
    } else {
        // The limit is on the squared length, so movement below 0.00001 pixels counts as still.
        // Moving while a tooltip is pending restarts the wait; moving while one is shown hides it.
        if (s.mMouse[0].delta.sqrMagnitude() >= 1e-10f) {
            if (mTooltipTime != 0.0) mTooltipTime = Realtime() + tooltipDelay;
            else if (mTooltip) ShowTooltip(false);
        }
        if (highlightChanged && s.mHover) {
            if (mTooltip) ShowTooltip(false);
            Highlight(s.mHover.Get(), false);
            s.mHover.Reset();
        }
    }

    for (int b = 0; b < 3; ++b) {
        const bool pressed = down[static_cast<std::size_t>(b)];
        const bool unpressed = up[static_cast<std::size_t>(b)];
        s.currentTouch = &s.mMouse[static_cast<std::size_t>(b)];
        // Buttons 0, 1 and 2 get the ids -1, -2 and -3.
        s.currentTouchID = -1 - b;
        if (pressed) {
            s.currentTouch->pressedCam = s.currentCamera.Get();
        } else if (s.currentTouch->pressed) {
            // While an object is held, the camera is the one it was pressed through, even if the
            // pointer now lies over another camera's objects.
            s.currentCamera = s.currentTouch->pressedCam.Get();
        } else if (!unpressed) {
            // Neither pressed, held on an object nor released: processing it would do nothing.
            continue;
        }
        ProcessTouch(pressed, unpressed);
    }
    s.currentTouch = nullptr;

    // Runs after the buttons, so a released object gets its release messages before the hover
    // moves on.
    if (!anyHeld && highlightChanged) {
        mTooltipTime = Realtime() + tooltipDelay;
        s.mHover = s.mMouse[0].current.Get();
        Highlight(s.mHover.Get(), true);
    }
}

void UICamera::ProcessTouches() {
    SharedState& s = S();
    engine::InputState& in = In();
    for (int i = 0; i < in.touchCount(); ++i) {
        engine::Touch touch = in.GetTouch(i);
        s.currentTouchID = touch.fingerId;
        s.currentTouch = &GetTouch(touch.fingerId);
        bool pressed = touch.phase == engine::TouchPhase::Began;
        bool unpressed = touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled;
        // A new finger's record holds no earlier position, so the first delta is zero instead of a
        // jump.
        s.currentTouch->delta = pressed ? Vector2::zero() : touch.position - s.currentTouch->pos;
        s.currentTouch->pos = touch.position;
        engine::RaycastHit hit;
        s.currentTouch->current = Raycast(touch.position, hit) ? hit.gameObject() : fallThrough();
        s.lastTouchPosition = touch.position;
        if (pressed) s.currentTouch->pressedCam = s.currentCamera.Get();
        else if (s.currentTouch->pressed) s.currentCamera = s.currentTouch->pressedCam.Get();
        ProcessTouch(pressed, unpressed);
        // The record is dropped only after ProcessTouch has used it, and currentTouch is cleared
        // next so that it does not point at an erased entry.
        if (unpressed) RemoveTouch(touch.fingerId);
        s.currentTouch = nullptr;
    }
}

void UICamera::ProcessOthers() {
    SharedState& s = S();
    engine::InputState& in = In();
    s.currentTouchID = kKeyboardPointerId;
    s.currentTouch = &s.mController;
    bool submitDown = (useKeyboard && (in.GetKeyDown(KeyCode::Return) || in.GetKeyDown(KeyCode::Space))) ||
                      (useController && in.GetKeyDown(KeyCode::JoystickButton0));
    bool submitUp = (useKeyboard && (in.GetKeyUp(KeyCode::Return) || in.GetKeyUp(KeyCode::Space))) ||
                    (useController && in.GetKeyUp(KeyCode::JoystickButton0));
    if (submitDown || submitUp) {
        // Submit acts as a pointer resting on the selected object, so key down and key up run
        // through the same press, release and click path as a mouse button.
        s.currentTouch->current = s.mSel.Get();
        ProcessTouch(submitDown, submitUp);
        s.currentTouch->current.Reset();
    }
    // Keys and stick are added and only the sign is used: W with the stick up gives 2 and sends
    // one UpArrow, while W with the stick down cancels to 0 and sends nothing.
    int vertical = 0, horizontal = 0;
    if (useKeyboard) {
        vertical += GetDirection(KeyCode::W, KeyCode::UpArrow, KeyCode::S, KeyCode::DownArrow);
        horizontal += GetDirection(KeyCode::D, KeyCode::RightArrow, KeyCode::A, KeyCode::LeftArrow);
    }
    if (useController) {
        if (!verticalAxisName.empty()) vertical += GetDirection(verticalAxisName);
        if (!horizontalAxisName.empty()) horizontal += GetDirection(horizontalAxisName);
    }
    if (vertical != 0) Notify(s.mSel.Get(), "OnKey", vertical > 0 ? KeyCode::UpArrow : KeyCode::DownArrow);
    if (horizontal != 0) Notify(s.mSel.Get(), "OnKey", horizontal > 0 ? KeyCode::RightArrow : KeyCode::LeftArrow);
    if (useKeyboard && in.GetKeyDown(KeyCode::Tab)) Notify(s.mSel.Get(), "OnKey", KeyCode::Tab);
    // The controller's button is passed on as Escape for the object to handle, whereas Escape on
    // the keyboard clears the selection in Update.
    if (useController && in.GetKeyUp(KeyCode::JoystickButton1)) Notify(s.mSel.Get(), "OnKey", KeyCode::Escape);
    s.currentTouch = nullptr;
}

// Runs one pointer through press, drag and release using the record in currentTouch, which the
// caller must set along with currentTouchID. Both flags may be set in one call; the press is then
// handled first, so a quick tap still makes a complete click.
void UICamera::ProcessTouch(bool pressed, bool unpressed) {
    SharedState& s = S();
    MouseOrTouch& touch = *s.currentTouch;
    const bool isMouse = s.currentTouchID == -1;
    // Id -1, mouse button 0, uses its own limit. Otherwise it is at least a tenth of the screen
    // height: 108 pixels on a screen 1080 high.
    const float threshold = isMouse ? mouseClickThreshold
                                    : std::max(touchClickThreshold, float(engine().screen().height) * 0.1f);
    if (pressed) {
        if (mTooltip) ShowTooltip(false);
        // Set before OnPress goes out, so the handler can choose another mode for this press. The
        // distance test below applies only to BasedOnDelta.
        touch.clickNotification = ClickNotification::Always;
        touch.pressed = touch.current.Get();
        touch.totalDelta = Vector2::zero();
        Notify(touch.pressed.Get(), "OnPress", true);
        // Pressing anything but the selected object clears the selection at once; the pressed
        // object can become selected on release.
        if (touch.pressed.Get() != s.mSel.Get()) SetSelectedObject(nullptr);
    } else if (touch.pressed && touch.delta.magnitude() != 0.0f) {
        if (mTooltip) ShowTooltip(false);
        // Adds movements as vectors, so 60 right and 60 left come back to zero. The limit is
        // tested on each moving frame, though, and once it is passed the click stays cancelled for
        // this press.
        touch.totalDelta += touch.delta;
        GameObject* held = touch.pressed.Get();
        Notify(held, "OnDrag", touch.delta);
        Notify(held, "OnHeld", touch.current.Get() == held);
        if (touch.clickNotification == ClickNotification::BasedOnDelta && touch.totalDelta.magnitude() > threshold)
            touch.clickNotification = ClickNotification::None;
    }
    if (unpressed) {
        if (mTooltip) ShowTooltip(false);
        if (GameObject* target = touch.pressed.Get()) {
            // Holds the object alive until the release is finished, since a handler may destroy it
            // while later messages still use the pointer.
            auto keep = target->shared_from_this();
            Notify(target, "OnPress", false);
            Notify(target, "OnReleaseAtPos", touch.pos);
            // Sent directly and not through Highlight, so the count of reasons is unchanged.
            if (target == s.mHover.Get()) Notify(target, "OnHover", true);
            if (touch.current.Get() == target) {
                // A release over the pressed object selects it before OnClick, even when the drag
                // has cancelled the click.
                if (target != s.mSel.Get()) SetSelectedObject(target);
                if (touch.clickNotification != ClickNotification::None) {
                    Notify(target, "OnClick");
                    double now = Realtime();
                    // OnDoubleClick comes in addition to OnClick. The time is renewed by each
                    // click, so a third quick click counts as double again.
                    if (touch.clickTime + kDoubleClickSeconds > now) Notify(target, "OnDoubleClick");
                    touch.clickTime = now;
                }
            } else {
                // The object under the pointer receives the dragged one as the argument; over
                // nothing, no message is sent.
                Notify(touch.current.Get(), "OnDrop", target);
            }
        }
        // Ends the hold, so later movement sends no more OnDrag and ProcessMouse can skip the idle
        // button.
        touch.pressed.Reset();
    }
}

void UICamera::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "useMouse", &UICamera::useMouse);
    registry.RegisterField(className, "useTouch", &UICamera::useTouch);
    registry.RegisterField(className, "useKeyboard", &UICamera::useKeyboard);
    registry.RegisterField(className, "useController", &UICamera::useController);
    registry.RegisterField(className, "eventReceiverMask", &UICamera::eventReceiverMask);
    registry.RegisterField(className, "tooltipDelay", &UICamera::tooltipDelay);
    registry.RegisterField(className, "mouseClickThreshold", &UICamera::mouseClickThreshold);
    registry.RegisterField(className, "touchClickThreshold", &UICamera::touchClickThreshold);
    registry.RegisterField(className, "rangeDistance", &UICamera::rangeDistance);
    registry.RegisterField(className, "BlockOtherCameras", &UICamera::BlockOtherCameras);
}

}  // namespace OmbrelUI
