// UICamera: the toolkit's input dispatcher; it raycasts pointers through the UI cameras from the highest depth down and sends named messages to the hit objects.
#pragma once

#include "engine/device/Input.h"
#include "engine/math/Math.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Collider.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "ui/toolkit/elements/UIEnums.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ComponentRegistry;
}

namespace OmbrelUI {

// Sits on every camera that draws UI (a Camera is added when missing). All UI cameras share one
// list sorted by depth, highest first; only the first usable one (the event handler) reads input,
// in its update, and the others rest from their steps until the cameras change. Messages go to
// every component of the target object, no receiver required:
// "OnPress" (bool), "OnReleaseAtPos" (Vector2), "OnHover" (bool), "OnClick", "OnDoubleClick",
// "OnDrag" (Vector2), "OnHeld" (bool), "OnDrop" (GameObject*), "OnSelect" (bool),
// "OnInput" (std::string), "OnScroll" (float), "OnTooltip" (bool), "OnKey" (engine::KeyCode).
// Pointer ids: fingers their touch id, mouse buttons -1, -2, -3, keyboard and controller -100.
// All state but the settings is shared by the UI cameras; ResetStaticState() clears it.
class UICamera : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "UICamera";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    enum class ClickNotification { None = 0, Always = 1, BasedOnDelta = 2 };

    struct MouseOrTouch {
        engine::Vector2 pos;
        engine::Vector2 delta;
        engine::Vector2 totalDelta;
        engine::Ref<engine::Camera> pressedCam;
        engine::Ref<engine::GameObject> current;
        engine::Ref<engine::GameObject> pressed;
        // Real time of the last click; none yet at first, so a first click is never a double click.
        double clickTime = -1e30;
        ClickNotification clickNotification = ClickNotification::Always;
    };
    struct Highlighted {
        engine::Ref<engine::GameObject> go;
        int counter = 0;
    };

    static constexpr int kKeyboardPointerId = -100;
    static constexpr double kDoubleClickSeconds = 0.25;

    UICamera() = default;
    int ExecutionOrder() const override { return UIExecutionOrder::Camera; }

    bool useMouse = true;
    bool useTouch = true;
    bool useKeyboard = true;
    bool useController = true;
    std::uint32_t eventReceiverMask = engine::LayerMask::Everything;
    float tooltipDelay = 1.0f;
    float mouseClickThreshold = 10.0f;
    float touchClickThreshold = 40.0f;
    // 0 or less: the camera's far minus near clip distance.
    float rangeDistance = -1.0f;
    std::string scrollAxisName = "Mouse ScrollWheel";
    std::string verticalAxisName = "Vertical";
    std::string horizontalAxisName = "Horizontal";
    // UI cameras below this one get no input.
    bool BlockOtherCameras = false;

    // A counter: input returns when every disable has been matched; never below 0.
    static void DisableInput();
    static void EnableInput();
    static bool InputDisabled();

    // Asked for on every cast: the kept camera is read inline, the look-up for a missing one is not.
    engine::Camera* cachedCamera() {
        if (engine::Camera* c = mCam.Get()) return c;
        return LookUpCamera();
    }
    static engine::Camera* mainCamera();
    static engine::Camera* CurrentCamera();
    static int lastTouchID();
    static engine::Vector2 lastTouchPosition();
    static const engine::RaycastHit& lastHit();
    static MouseOrTouch* currentTouch();
    static engine::GameObject* fallThrough();
    static void SetFallThrough(engine::GameObject* go);
    static UICamera* eventHandler();
    static UICamera* TopCamera() { return eventHandler(); }
    bool handlesEvents() const { return eventHandler() == this; }
    static const std::vector<UICamera*>& AllCameras();
    static UICamera* FindCameraForLayer(int layer);
    static void SortCamerasByDepth();

    static bool Raycast(engine::Vector2 screenPos, engine::RaycastHit& hit);
    // The first hit behind `pastObject` along the ray through this camera's layers.
    bool RaycastPastObject(const engine::Ray& ray, const engine::GameObject* pastObject, engine::RaycastHit& hit) const;

    static engine::GameObject* hoveredObject();
    static engine::GameObject* selectedObject();
    static void SetSelectedObject(engine::GameObject* go);
    static bool IsHighlighted(const engine::GameObject* go);
    static void Highlight(engine::GameObject* go, bool highlighted);

    static int GetDirection(engine::KeyCode up, engine::KeyCode down);
    static int GetDirection(engine::KeyCode up0, engine::KeyCode up1, engine::KeyCode down0, engine::KeyCode down1);
    static int GetDirection(const std::string& axis);

    static MouseOrTouch& GetTouch(int id);
    static void RemoveTouch(int id);
    void ShowTooltip(bool show);

    static void ResetStaticState();

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void Update() override;
    void OnApplicationQuit() override;

private:
    engine::Camera* LookUpCamera();
    void ProcessMouse();
    void ProcessTouches();
    void ProcessOthers();
    void ProcessTouch(bool pressed, bool unpressed);
    float RayLength() const;
    // The same, of a camera already looked up.
    float RayLength(const engine::Camera* cam) const;

    engine::Ref<engine::GameObject> mTooltip;
    engine::Ref<engine::Camera> mCam;
    double mTooltipTime = 0.0;
    bool mIsEditor = false;
};

}  // namespace OmbrelUI
