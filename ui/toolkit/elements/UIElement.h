// UIElement: a rectangle of a given size centred on its object's local position, which lays out its child elements once per frame after the updates.
#pragma once

#include <string_view>

#include "engine/math/Math.h"
#include "engine/rendering/Collider.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Object.h"
#include "ui/toolkit/elements/KeptComponent.h"
#include "ui/toolkit/elements/UIEnums.h"

namespace engine {
class ComponentRegistry;
class Camera;
class GameObject;
}

namespace OmbrelUI {

class UILayout;
class UIWidget;
class UIElement;

// The fixed-point arithmetic of the rotate- and scale-around-pivot operations.
class UIElementPivotHelper {
public:
    static constexpr float HALVED_PI = 1.57079637f;
    // Where the element's pivot lies in its parent's space.
    engine::Vector2 GetPivotPosition(const UIElement& element) const;
    // Moves the element so that its pivot falls on `position`.
    void SetPivotPosition(UIElement& element, engine::Vector2 position) const;
    // The centre at which the pivot point of a rectangle of `size`, turned by `radians`, falls on `pivotPosition`.
    engine::Vector2 GetCorrectedPosition(engine::Vector2 pivotPosition, engine::Vector2 size, engine::Vector2 pivot, float radians) const;
};

// Retained mode: size writes mark the element and the work happens in its late update, where only
// the highest requesting element lays out (its default layout reaches the descendants at once).
// Messages sent to its own object: "UIElementSizeChanged" on every size change and
// "UIElementNeedDefaultSize" before the first frame when it has no size.
class UIElement : public engine::Behaviour, public engine::MessageReceiver {
public:
    static constexpr std::string_view ClassName = "UIElement";
    // The size, pivot, auto-sizing and layout flag; every element kind inherits them.
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    UIElement() = default;
    int ExecutionOrder() const override { return UIExecutionOrder::Element; }

    UIAutoSizing autoSizing = UIAutoSizing::None;
    bool layoutChildren = true;

    virtual engine::Vector2 Size() const { return mSize; }
    virtual void SetSize(engine::Vector2 value) { SetNewSize(value, true); }
    engine::Vector2 Pivot() const { return pivot; }
    void SetPivot(engine::Vector2 value) { pivot = value; }
    engine::EventView<> SizeHasChanged() { return sizeHasChanged; }
    bool SizeIsValid() const { return mSize != engine::Vector2::zero(); }

    // Nothing for an unchanged size; otherwise stores it, optionally requests a layout, and notifies.
    virtual void SetNewSize(engine::Vector2 newSize, bool markForLayout);
    // Also puts it back on the late-update pass, which it leaves while it has nothing to lay out.
    void MarkNeedsLayout() {
        needsLayout = true;
        Wake();
    }
    void MarkParentNeedsLayout();
    bool NeedsLayout() const { return needsLayout; }
    engine::Vector2 LastSize() const { return lastSize; }

    engine::Vector2 LocalPosition() const;
    void SetLocalPosition(engine::Vector2 position);

    bool AnyParentsNeedLayout() const;
    void DoLayout();
    void DefaultLayout();
    // Applies a size at once, in this frame: lays out the children and re-notifies the whole subtree.
    void SetSizeAndDoLayout(engine::Vector2 newSize);
    // The size-changed notification of every element in the subtree, depth first.
    static void ForceSizeChangedOnAllChildren(engine::GameObject* root);

    bool HasSizeFlag(UIAutoSizing flag) const { return (autoSizing & flag) != UIAutoSizing::None; }
    void SetSizeFlag(UIAutoSizing flag, bool value) { autoSizing = value ? (autoSizing | flag) : (autoSizing & ~flag); }
    void SetSizeFlags(UIAutoSizing flags) { autoSizing = flags; }

    engine::Rect GetRectInLocalPos() const;
    // Around the world position; the size is not scaled.
    engine::Rect GetRectInWorldPos() const;
    // Stores position and size directly: no notification, no layout request.
    void SetRectInLocalPos(const engine::Rect& rect);
    engine::Vector2 ScreenToContainerCoords(engine::Vector2 screenPos, const engine::Camera& camera) const;

    void RotateAroundPivot(float degrees);
    void RotateAroundPivot(float degrees, engine::Vector2 customPivot);
    // `size` is the new size, not a factor.
    void ScaleAroundPivot(engine::Vector2 size);
    void ScaleAroundPivot(engine::Vector2 size, engine::Vector2 customPivot);

    // Looked up on use and kept, found or not (every size change asks for the collider and the widget).
    UILayout* CustomLayout();
    engine::BoxCollider* Collider();
    UIWidget* Widget();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void LateUpdate() override;
    // The size-changed notification: message, event, collider, widget.
    void SizeChanged();

    engine::Vector2 mSize{0.0f, 0.0f};
    engine::Vector2 pivot{0.5f, 0.5f};
    UIElementPivotHelper pivotHelper;
    engine::Vector2 lastSize{0.0f, 0.0f};
    bool needsLayout = false;  // set through MarkNeedsLayout
    engine::Event<> sizeHasChanged;

private:
    friend class UIElementPivotHelper;
    KeptComponent<UILayout> customLayout;
    KeptComponent<engine::BoxCollider> boxCollider;
    KeptComponent<UIWidget> widget;
    // The parent object's element, asked for on every enable: kept for the parent it was found on,
    // named by instance id (an address may be another object's once the first is gone).
    UIElement* KeptParentElement();
    int parentElementOwnerId = 0;
    KeptComponent<UIElement> parentElement;
};

// The element of an object, and its size ((0, 0) without one).
struct UIElementExtensions {
    static UIElement* GetElement(const engine::GameObject* go);
    static UIElement* GetElement(const engine::Component* component);
    static engine::Vector2 GetElementSize(const engine::GameObject* go);
    static engine::Vector2 GetElementSize(const engine::Component* component);
};

}  // namespace OmbrelUI
