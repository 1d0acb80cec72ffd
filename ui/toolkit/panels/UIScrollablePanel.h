// UIScrollablePanel: scrolls the content under the child "ScrollRoot" of a rectangular element, with
// a drag threshold, per-frame momentum, elastic edges, the mouse wheel, instant and animated
// scrolling, an automatic content size and per-cell visibility (a scan of all cells, or the 2D
// overlap checker). Presses and clicks are forwarded to the content object under the pointer.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Messages.h"
#include "ui/toolkit/panels/OverlapCheckers.h"

#include <functional>
#include <memory>
#include <optional>

namespace engine {
class ComponentRegistry;
class GameObject;
class Material;
class Transform;
}  // namespace engine

namespace OmbrelUI {

class UIElement;

enum class ScrollAxis { Horizontal = 0, Vertical = 1, Both = 2 };

// A content element's behaviour that keeps its own visibility: the panel sets ElementIsVisible
// instead of deactivating its object (map segments stream their content this way).
class IScrollVisibility {
public:
    virtual ~IScrollVisibility() = default;
    virtual bool ElementIsVisible() const = 0;
    virtual void SetElementIsVisible(bool visible) = 0;
};

// Messages received: "OnPress" (bool), "OnDrag" (Vector2, unused), "OnReleaseAtPos" (screen
// position), "OnScroll" (float) and "UIElementSizeChanged". Sent to content: "OnPress" (bool) and
// "OnClick". Speeds and damping count per frame (the game runs at 60 frames a second); edge
// returns and animations count seconds.
class UIScrollablePanel : public engine::Behaviour, public engine::MessageReceiver {
public:
    static constexpr std::string_view ClassName = "UIScrollablePanel";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    UIScrollablePanel();
    ~UIScrollablePanel() override;

    // Raised after every visibility change of a content element.
    engine::EventView<UIElement*, bool> OnCellVisibilityChanged() { return onCellVisibilityChanged; }
    // Raised for each visible element hidden because the panel was disabled.
    engine::EventView<UIElement*> OnCellDisappear() { return onCellDisappear; }
    // Raised after a click was forwarded to a content object.
    engine::EventView<engine::GameObject*> OnContentClicked() { return onContentClicked; }

    // Kept for the templates; the panel does not read it.
    engine::Ref<engine::Material> depthMaskMaterial;
    ScrollAxis scrollAxis = ScrollAxis::Horizontal;
    float edgeDamping = 0.5f;
    float edgeSeekSpeed = 5.0f;
    float damping = 0.98f;
    float edgeElasticity = 0.5f;
    bool startFromTop = false;
    bool limitAutoContentSize = false;
    // Read as minimum x (x), minimum y (y), maximum x (width), maximum y (height).
    engine::Rect autoContentSizeLimits;
    bool autoDisableHiddenElements = true;
    bool disableCellVisibility = false;
    bool isMouseScrollable = false;
    float mouseScrollSpeed = 30.0f;
    engine::Ref<engine::Camera> pixelPerfectCamera;
    bool forceVisibilityUpdate = false;
    // Filters the position applied to the content root.
    std::function<engine::Vector2(engine::Vector2)> CustomScrollChecker;

    engine::Transform* ScrollRoot() const { return scrollRoot; }
    void SetScrollRoot(engine::Transform* root) { scrollRoot = root; }
    engine::Camera* ViewCamera() const { return viewCamera.Get(); }
    void SetViewCamera(engine::Camera* camera) { viewCamera = camera; }
    engine::Vector2 LowerLeft() const;
    engine::Vector2 UpperRight() const;
    // Paddings read as left (x), bottom (y), right (width), top (height).
    engine::Rect AutoContentSizePadding() const { return autoContentSizePadding; }
    void SetAutoContentSizePadding(engine::Rect padding) { autoContentSizePadding = padding; }
    bool IsDragging() const { return dragging; }
    engine::Vector2 TotalContentSize() const { return totalContentSize; }
    void SetTotalContentSizeValue(engine::Vector2 size) { totalContentSize = size; }
    bool IsAnimating() const { return animating; }
    engine::Vector2 Speed() const { return speed; }
    void SetSpeed(engine::Vector2 value) { speed = value; }
    engine::Vector2 Size() const;
    void SetSize(engine::Vector2 size);
    engine::Vector2 actualScrollOffset() const { return actualScrollOffset_; }
    // Stores the offset and moves the content root to it (filtered, pixel-snapped); nothing
    // without a content root.
    void SetActualScrollOffset(engine::Vector2 value);

    void SetScroll(engine::Vector2 target) { SetScrollInternal(target, false); }
    // As SetScroll, reporting net visibility changes; PrepareOptimization must have run.
    void JumpToTarget(engine::Vector2 target) { SetScrollInternal(target, true); }
    // Ends an animation already running, then animates from the stored offset to the target.
    void SetScrollAnimated(engine::Vector2 target, float duration, engine::AnimationCurve curve = {});
    // Waits while an animation runs. The caller keeps the panel alive while it waits.
    [[nodiscard]] Fibers::Coroutine WaitForScrollAnimation();
    // Runs on the panel's own fiber, which the panel owns and ends in its destructor.
    [[nodiscard]] Fibers::Coroutine ScrollWithAnimation(engine::Vector2 start, engine::Vector2 end, float duration,
                                                        engine::AnimationCurve curve);
    void SetContentOffset(engine::Vector2 offset);
    void ScrollRectToVisible(const engine::Rect& rect);
    void SetTotalContentSize(float width, float height);

    void CalculateContentSize();
    void MoveChildrenToScrollRoot();
    virtual void DestroyAllContent();

    void PrepareOptimization();
    void InvalidateOptimization() { optimizedChecker.reset(); }
    bool HasOptimization() const { return optimizedChecker != nullptr; }
    void UpdateCellVisibility(bool forceAll);
    void SetAllCellsAsInvisible();

    void EnableDragging() { canDrag = true; }
    void DisableDragging() { canDrag = false; }
    bool ElementIsVisible(UIElement* element) const;
    void SetElementVisibility(UIElement* element, bool visible);
    static IScrollVisibility* GetInterface(UIElement* element);

    static float DragSpeedSmoothing(float oldSpeed, float newSpeed);
    std::optional<float> CalculateVerticalEdge() const;
    std::optional<float> CalculateHorizontalEdge() const;
    virtual engine::Rect GetOffsetBoundaries() const;

    void OnPress(bool pressed);
    void OnDrag(engine::Vector2 delta);
    void OnReleaseAtPos(engine::Vector2 position);
    void OnScroll(float delta);

protected:
    // The creation hook: content root, its element and the first offset.
    virtual void OnCreate();
    virtual void OnPressed(bool pressed);
    virtual void DetectAndAdjustForEdges(engine::Vector2& offset, std::optional<float>& verticalEdge,
                                         std::optional<float>& horizontalEdge);
    virtual void ScrollLogic(engine::Vector2& offset, std::optional<float> verticalEdge, std::optional<float> horizontalEdge);
    virtual void OnUpdate();
    // Called after each frame in which the offset changed.
    virtual void Scrolling() {}

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetScrollInternal(engine::Vector2 target, bool isJump);
    void HandleElementVisibilityChange(UIElement* element, bool inside);
    void EndPress();
    // The content object behind the panel under a screen position, or none.
    engine::GameObject* RaycastPastPanel(engine::Vector3 screenPosition) const;
    // The pointer in panel space; false without a camera to convert it.
    bool PointerInPanelSpace(engine::Vector2& out) const;
    void EndScrollAnimation();

    engine::Event<UIElement*, bool> onCellVisibilityChanged;
    engine::Event<UIElement*> onCellDisappear;
    engine::Event<engine::GameObject*> onContentClicked;
    UIElement* cachedElement = nullptr;
    engine::Transform* scrollRoot = nullptr;
    engine::Vector2 mLastPosition;
    engine::Vector2 mLastPositionGuarded;
    engine::Vector2 mLastOffsetGuarded;
    engine::Vector3 pressedTouch;
    bool dragging = false;
    bool canDrag = false;
    engine::Vector2 speed;
    engine::Ref<engine::GameObject> lastObjectPressed;
    std::unique_ptr<Overlap2DChecker<UIElement*>> optimizedChecker;
    float scrollSpeed = 0.0f;
    engine::Ref<engine::Camera> viewCamera;
    engine::Rect autoContentSizePadding;
    engine::Vector2 totalContentSize;
    std::unique_ptr<Fibers::Fiber> scrollAnimationFiber;
    bool animating = false;
    engine::Vector2 actualScrollOffset_;
    bool created = false;
};

}  // namespace OmbrelUI
