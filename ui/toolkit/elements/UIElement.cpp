// Element sizes, notifications, the layout pass with its default anchoring, and the pivot operations.
#include "ui/toolkit/elements/UIElement.h"

#include "engine/rendering/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/containers/ScratchStack.h"
#include "ui/toolkit/elements/UILayout.h"
#include "ui/toolkit/elements/UIWidget.h"

#include <cmath>
#include <memory>

namespace OmbrelUI {

using engine::GameObject;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

namespace {
// Looks exactly one level up: a parent object without an element gives null, even if a higher
// ancestor has one.
UIElement* ParentElement(const engine::Transform* t) {
    engine::Transform* parent = t->parent();
    return parent ? parent->gameObject()->GetComponent<UIElement>() : nullptr;
}
}  // namespace

UILayout* UIElement::CustomLayout() { return customLayout.Get(*gameObject()); }
engine::BoxCollider* UIElement::Collider() { return boxCollider.Get(*gameObject()); }
UIWidget* UIElement::Widget() { return widget.Get(*gameObject()); }

void UIElement::SetNewSize(Vector2 newSize, bool markForLayout) {
    // An unchanged size stops here, so a listener that writes the same size back does not start
    // another round of notifications.
    if (newSize == mSize) return;
    mSize = newSize;
    // The mark comes before the notification, so listeners already see both the new size and the
    // pending layout.
    if (markForLayout) MarkNeedsLayout();
    SizeChanged();
}

void UIElement::SizeChanged() {
    engine::SendMessage(gameObject(), "UIElementSizeChanged");
    sizeHasChanged.Invoke();
    if (engine::BoxCollider* collider = Collider()) {
        collider->center = Vector3::zero();
        // A positive depth set on the collider is kept. Zero or a negative depth becomes 1.
        float depth = collider->size.z > 0.0f ? collider->size.z : 1.0f;
        collider->size = Vector3(mSize.x, mSize.y, depth);
    }
    if (UIWidget* w = Widget()) w->ElementSizeNoticed();
}

UIElement* UIElement::KeptParentElement() {
    engine::Transform* parent = transform()->parent();
    if (!parent) return nullptr;
    GameObject* owner = parent->gameObject();
    // The kept lookup belongs to one parent object. After a move to another parent the id differs,
    // and the lookup is reset before it is used again.
    if (owner->GetInstanceID() != parentElementOwnerId) {
        parentElementOwnerId = owner->GetInstanceID();
        parentElement = KeptComponent<UIElement>();
    }
    return parentElement.Get(*owner);
}

void UIElement::MarkParentNeedsLayout() {
    // A parent that does not lay out its children is left unmarked, since its DoLayout would
    // return without moving anything.
    if (UIElement* parent = KeptParentElement(); parent && parent->layoutChildren) parent->MarkNeedsLayout();
}

Vector2 UIElement::LocalPosition() const {
    Vector3 p = transform()->localPosition();
    return {p.x, p.y};
}

void UIElement::SetLocalPosition(Vector2 position) {
    Vector3 p = transform()->localPosition();
    transform()->SetLocalPosition({position.x, position.y, p.z});
}

// Gives the first layout a size to measure growth from.
void UIElement::Awake() { lastSize = Size(); }

void UIElement::OnEnable() { MarkParentNeedsLayout(); }

void UIElement::OnDisable() { MarkParentNeedsLayout(); }

void UIElement::Start() {
    // Receivers of the message may set a size. If none does, the element becomes one unit by one,
    // stored without a size-changed notification.
    if (mSize == Vector2::zero()) {
        engine::SendMessage(gameObject(), "UIElementNeedDefaultSize");
        if (mSize == Vector2::zero()) mSize = Vector2::one();
    }
    MarkParentNeedsLayout();
}

void UIElement::LateUpdate() {
    // Found with nothing to lay out, it has nothing to do until MarkNeedsLayout.
    if (!needsLayout) Rest(kLateUpdate);
    else if (!AnyParentsNeedLayout()) DoLayout();
}

bool UIElement::AnyParentsNeedLayout() const {
    for (const engine::Transform* t = transform(); t->parent(); t = t->parent()) {
        UIElement* parent = ParentElement(t);
        // The chain ends at the first ancestor object without an element, so a request above such
        // a gap does not hold this element back.
        if (!parent) return false;
        if (parent->needsLayout) return true;
    }
    return false;
}

void UIElement::DoLayout() {
    // Cleared before the work, so a request made while the layout runs survives for a later pass.
    // The early returns below also use up the request.
    needsLayout = false;
    if (!layoutChildren) return;
    if (mSize == Vector2::zero()) return;
    // With no earlier size to compare, growth becomes zero and the ratio 1, so the default layout
    // keeps the children's margins.
    if (lastSize == Vector2::zero()) lastSize = mSize;
    UILayout* layout = CustomLayout();
    if (layout && layout->enabled()) layout->Layout();
    else DefaultLayout();
    // Becomes the base for the next layout's growth, so it is stored only after the children have
    // been placed against the old one.
    lastSize = Size();
}

namespace {
// New near and far margins along one axis.
void AdjustAxis(float& nearMargin, float& farMargin, bool flexible, bool nearAnchor, bool farAnchor, float growth, float ratio) {
    // A flexible size takes whatever the margins leave. When a parent grows from 100 to 200 around
    // a centred child of 40, both margins of 30 become 60 and the child becomes 80. With only the
    // near side anchored, the margins are 30 and 60 and the child becomes 110.
    if (flexible) {
        if (!nearAnchor) nearMargin *= ratio;
        if (!farAnchor) farMargin *= ratio;
        return;
    }
    // Here the margins absorb the growth: half each when neither side is anchored, all of it on
    // the free side when one is. The child's size changes only when both sides are anchored,
    // because then neither margin moves and the child takes all the growth.
    if (!nearAnchor) nearMargin += growth * (farAnchor ? 1.0f : 0.5f);
    if (!farAnchor) farMargin += growth * (nearAnchor ? 1.0f : 0.5f);
}
}  // namespace

namespace {

// The children a layout walk holds, stacked by the nested walks of the children's own layouts:
// a relayout of a scrolled list allocates nothing. Main thread only.
std::vector<std::shared_ptr<engine::Object>>& HeldChildren() {
    static std::vector<std::shared_ptr<engine::Object>> stack;
    return stack;
}

}  // namespace

void UIElement::DefaultLayout() {
    // A leaf has nothing to lay out; most elements are leaves.
    if (transform()->children().empty()) return;
    const Vector2 S = mSize, L = lastSize;
    const Vector2 D = S - L;
    // An axis that had no extent cannot be scaled from; it keeps its margins instead of turning them into NaN.
    const Vector2 K{L.x != 0.0f ? S.x / L.x : 1.0f, L.y != 0.0f ? S.y / L.y : 1.0f};

    // Owners held: a child's layout may destroy a sibling.
    engine::ScratchStack children(HeldChildren());
    for (engine::Transform* child : transform()->children()) children.Push(child->gameObject()->shared_from_this());
    // Nested walks push onto the same vector and may make it reallocate, so entries are reached by
    // index and the bounds of this walk are taken once.
    for (std::size_t i = children.Begin(), end = children.End(); i < end; ++i) {
        auto* go = static_cast<GameObject*>(children[i].get());
        if (go->IsDestroyed()) continue;
        UIElement* child = go->GetComponent<UIElement>();
        if (!child) continue;
        Vector2 p = child->LocalPosition();
        Vector2 c = child->mSize;
        // Margins run from the parent's old edges to the child's edges, with the origin at the
        // parent's centre. In a parent 100 wide, a child 20 wide at x = -30 has a left margin of
        // 10 and a right margin of 70.
        float left = p.x - c.x / 2 + L.x / 2;
        float right = L.x / 2 - (p.x + c.x / 2);
        float bottom = p.y - c.y / 2 + L.y / 2;
        float top = L.y / 2 - (p.y + c.y / 2);
        AdjustAxis(left, right, child->HasSizeFlag(UIAutoSizing::FlexibleWidth), child->HasSizeFlag(UIAutoSizing::LeftAnchor),
                   child->HasSizeFlag(UIAutoSizing::RightAnchor), D.x, K.x);
        AdjustAxis(bottom, top, child->HasSizeFlag(UIAutoSizing::FlexibleHeight), child->HasSizeFlag(UIAutoSizing::BottomAnchor),
                   child->HasSizeFlag(UIAutoSizing::TopAnchor), D.y, K.y);
        // The adjusted margins are measured inwards from the new edges. If that parent grows to
        // 200 and the child has no flags, the margins become 60 and 120, the edges -40 and -20,
        // and the child keeps its centre at -30 and its width of 20.
        float x0 = -S.x / 2 + left, x1 = S.x / 2 - right;
        float y0 = -S.y / 2 + bottom, y1 = S.y / 2 - top;
        child->SetLocalPosition({(x0 + x1) / 2, (y0 + y1) / 2});
        // The child's old size is recorded before the new one is set, because its own DoLayout
        // measures growth from it. No layout is requested, as DoLayout follows at once.
        child->lastSize = child->mSize;
        child->SetNewSize({x1 - x0, y1 - y0}, false);
        child->DoLayout();
    }
}

void UIElement::SetSizeAndDoLayout(Vector2 newSize) {
    lastSize = Size();
    // Written directly, so this element's own notification waits until its children have been laid
    // out. The walk below then sends it, parent before children.
    mSize = newSize;
    DoLayout();
    ForceSizeChangedOnAllChildren(gameObject());
}

void UIElement::ForceSizeChangedOnAllChildren(GameObject* root) {
    if (!root || root->IsDestroyed()) return;
    if (UIElement* element = root->GetComponent<UIElement>()) element->SizeChanged();
    // Most of a view's objects are leaves: they hold nothing.
    if (root->transform()->children().empty()) return;
    engine::ScratchStack children(HeldChildren());
    for (engine::Transform* child : root->transform()->children()) children.Push(child->gameObject()->shared_from_this());
    // Each child is checked for destruction on entry, since a listener called for an earlier
    // sibling may have destroyed it. The held owner keeps the memory valid for that check.
    for (std::size_t i = children.Begin(), end = children.End(); i < end; ++i)
        ForceSizeChangedOnAllChildren(static_cast<GameObject*>(children[i].get()));
}

Rect UIElement::GetRectInLocalPos() const {
    Vector2 p = LocalPosition();
    return Rect(p.x - mSize.x / 2, p.y - mSize.y / 2, mSize.x, mSize.y);
}

Rect UIElement::GetRectInWorldPos() const {
    Vector3 p = transform()->position();
    return Rect(p.x - mSize.x / 2, p.y - mSize.y / 2, mSize.x, mSize.y);
}

void UIElement::SetRectInLocalPos(const Rect& rect) {
    SetLocalPosition(rect.center());
    mSize = rect.size();
}

Vector2 UIElement::ScreenToContainerCoords(Vector2 screenPos, const engine::Camera& camera) const {
    Vector3 world = camera.ScreenToWorldPoint({screenPos.x, screenPos.y, 0.0f});
    Vector3 own = transform()->position();
    // Only the position is subtracted. For a turned or scaled element, the result still runs along
    // the world axes in world units.
    return {world.x - own.x, world.y - own.y};
}

void UIElement::RotateAroundPivot(float degrees) {
    // The pivot's place must be read before the turn, because it depends on the current angle.
    // `degrees` is the final angle, not an increment, and the x and y angles are set to zero.
    Vector2 q = pivotHelper.GetPivotPosition(*this);
    transform()->SetLocalEulerAngles({0.0f, 0.0f, degrees});
    pivotHelper.SetPivotPosition(*this, q);
}

void UIElement::RotateAroundPivot(float degrees, Vector2 customPivot) {
    Vector2 saved = pivot;
    // The pivot is swapped only for this call, since the helper reads it from the element both
    // before and after the turn.
    pivot = customPivot;
    RotateAroundPivot(degrees);
    pivot = saved;
}

void UIElement::ScaleAroundPivot(Vector2 size) {
    Vector2 q = pivotHelper.GetPivotPosition(*this);
    // Size listeners run inside this call, before the position is corrected, so they see the new
    // size at the old centre.
    SetNewSize(size, true);
    pivotHelper.SetPivotPosition(*this, q);
}

void UIElement::ScaleAroundPivot(Vector2 size, Vector2 customPivot) {
    Vector2 saved = pivot;
    pivot = customPivot;
    ScaleAroundPivot(size);
    pivot = saved;
}

namespace {
float ZAngleRadians(const UIElement& element) {
    float degrees = element.transform()->localEulerAngles().z;
    // Brings a negative angle into the positive turn: -90 becomes 270, which has the same axes.
    if (degrees < 0.0f) degrees += 360.0f;
    return degrees * engine::Mathf::Deg2Rad;
}
Vector2 RightAxis(float a) { return Vector2(std::cos(a), std::sin(a)).normalized(); }
Vector2 UpAxis(float a) { return Vector2(std::cos(a + UIElementPivotHelper::HALVED_PI), std::sin(a + UIElementPivotHelper::HALVED_PI)).normalized(); }
}  // namespace

Vector2 UIElementPivotHelper::GetPivotPosition(const UIElement& element) const {
    float a = ZAngleRadians(element);
    Vector2 size = element.Size();
    // The pivot is measured from the centre along the turned axes. For size (100, 40), pivot (0,
    // 0) and a quarter turn, right is (0, 1) and up is (-1, 0), so the pivot lies at (20, -50)
    // from the centre.
    return element.LocalPosition() + RightAxis(a) * (size.x * (element.pivot.x - 0.5f)) + UpAxis(a) * (size.y * (element.pivot.y - 0.5f));
}

Vector2 UIElementPivotHelper::GetCorrectedPosition(Vector2 pivotPosition, Vector2 size, Vector2 pivot, float radians) const {
    // The inverse of GetPivotPosition, with the signs of both offsets reversed: in that example
    // the centre lies at (-20, 50) from the pivot. The two must change together, or rotating and
    // scaling would make the element drift.
    return pivotPosition + RightAxis(radians) * (size.x * (0.5f - pivot.x)) + UpAxis(radians) * (size.y * (0.5f - pivot.y));
}

void UIElementPivotHelper::SetPivotPosition(UIElement& element, Vector2 position) const {
    element.SetLocalPosition(GetCorrectedPosition(position, element.Size(), element.pivot, ZAngleRadians(element)));
}

UIElement* UIElementExtensions::GetElement(const GameObject* go) { return go ? go->GetComponent<UIElement>() : nullptr; }
UIElement* UIElementExtensions::GetElement(const engine::Component* component) {
    return component ? GetElement(component->gameObject()) : nullptr;
}
Vector2 UIElementExtensions::GetElementSize(const GameObject* go) {
    UIElement* e = GetElement(go);
    return e ? e->Size() : Vector2::zero();
}
Vector2 UIElementExtensions::GetElementSize(const engine::Component* component) {
    return component ? GetElementSize(component->gameObject()) : Vector2::zero();
}

void UIElement::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    // Stored directly, as the serialized form is: no notification before the element exists.
    registry.RegisterSetter<UIElement, engine::Vector2>(className, "mSize", [](UIElement& e, engine::Vector2 v) {
        // The rectangle is built around the current position, so only the size changes.
        engine::Vector2 p = e.LocalPosition();
        e.SetRectInLocalPos(engine::Rect(p.x - v.x / 2, p.y - v.y / 2, v.x, v.y));
    });
    registry.RegisterSetter<UIElement, engine::Vector2>(className, "pivot", [](UIElement& e, engine::Vector2 v) { e.SetPivot(v); });
    registry.RegisterSetter<UIElement, int>(className, "autoSizing",
                                            [](UIElement& e, int v) { e.SetSizeFlags(static_cast<UIAutoSizing>(v)); });
    registry.RegisterField(className, "layoutChildren", &UIElement::layoutChildren);
}

}  // namespace OmbrelUI
