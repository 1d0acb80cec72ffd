// The scroll panel's frame update, touch handling, content size and cell visibility.
#include "ui/toolkit/panels/UIScrollablePanel.h"

#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "engine/device/Time.h"
#include "engine/rendering/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectCast.h"
#include "engine/scene/Transform.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/views/UIViewLayer.h"

#include <cmath>
#include <vector>

namespace OmbrelUI {

using engine::Rect;
using engine::Vector2;
using engine::Vector3;

namespace {
// Moves a scroll root inside the panel and tells cells when they enter or leave view. Each update
// computes edge limits, lets ScrollLogic apply a drag, wheel or coasting step, then stores a
// changed offset and refreshes visibility. Input messages only set the state that the update
// reads, and forward presses and clicks to the content behind the panel. The limits assume content
// measured from zero, which CalculateContentSize arranges. Jumps and animations write the same
// offset, so they share its limits and visibility pass.
constexpr float kDragThreshold = 15.0f;
// Compared with speed, which is a distance per frame.
constexpr float kClickSpeedLimit = 0.01f;

// Collects the elements into a list that the overlap checker can keep; children without a
// UIElement are left out.
std::vector<UIElement*> ContentElements(engine::Transform* root) {
    std::vector<UIElement*> out;
    if (!root) return out;
    for (engine::Transform* child : root->children())
        if (auto* element = child->gameObject()->GetComponent<UIElement>()) out.push_back(element);
    return out;
}

// The same walk without a list, for the per-frame passes.
template <class F>
void ForEachContentElement(engine::Transform* root, F&& f) {
    if (!root) return;
    for (engine::Transform* child : root->children())
        if (auto* element = child->gameObject()->GetComponent<UIElement>()) f(element);
}
}  // namespace

void UIScrollablePanel::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "scrollAxis", &UIScrollablePanel::scrollAxis);
    registry.RegisterField(className, "edgeDamping", &UIScrollablePanel::edgeDamping);
    registry.RegisterField(className, "edgeSeekSpeed", &UIScrollablePanel::edgeSeekSpeed);
    registry.RegisterField(className, "damping", &UIScrollablePanel::damping);
    registry.RegisterField(className, "edgeElasticity", &UIScrollablePanel::edgeElasticity);
    registry.RegisterField(className, "startFromTop", &UIScrollablePanel::startFromTop);
    registry.RegisterField(className, "limitAutoContentSize", &UIScrollablePanel::limitAutoContentSize);
    // The four values land in x, y, width and height, but CalculateContentSize reads the last two
    // as the right and top edges, not as extents.
    registry.RegisterSetter<UIScrollablePanel, engine::Vector4>(
        className, "autoContentSizeLimits",
        [](UIScrollablePanel& p, const engine::Vector4& v) { p.autoContentSizeLimits = Rect(v.x, v.y, v.z, v.w); });
    registry.RegisterField(className, "autoDisableHiddenElements", &UIScrollablePanel::autoDisableHiddenElements);
    registry.RegisterField(className, "disableCellVisibility", &UIScrollablePanel::disableCellVisibility);
    registry.RegisterField(className, "isMouseScrollable", &UIScrollablePanel::isMouseScrollable);
    registry.RegisterField(className, "mouseScrollSpeed", &UIScrollablePanel::mouseScrollSpeed);
}

UIScrollablePanel::UIScrollablePanel() {
    OnMessage<bool>("OnPress", [this](bool pressed) { OnPressed(pressed); });
    OnMessage<Vector2>("OnDrag", [this](Vector2 delta) { OnDrag(delta); });
    OnMessage<Vector2>("OnReleaseAtPos", [this](Vector2 position) { OnReleaseAtPos(position); });
    OnMessage<float>("OnScroll", [this](float delta) { OnScroll(delta); });
    OnMessage("UIElementSizeChanged", [this] { UpdateCellVisibility(forceVisibilityUpdate); });
}

UIScrollablePanel::~UIScrollablePanel() = default;

void UIScrollablePanel::Awake() {
    // A repeated Awake must not run OnCreate again, which would reset the scroll offset.
    if (created) return;
    created = true;
    OnCreate();
}

void UIScrollablePanel::OnCreate() {
    canDrag = true;
    cachedElement = gameObject()->GetComponent<UIElement>();
    autoContentSizePadding = Rect(0, 0, 0, 0);
    // A root that is already set, or a child named ScrollRoot, is reused together with its cells.
    if (!scrollRoot) {
        for (engine::Transform* child : transform()->children())
            if (child->gameObject()->name() == "ScrollRoot") {
                scrollRoot = child;
                break;
            }
    }
    if (!scrollRoot) {
        engine::GameObject* root = engine::GameObject::Create("ScrollRoot");
        root->SetLayer(gameObject()->layer());
        root->transform()->SetParent(transform(), false);
        scrollRoot = root->transform();
    }
    // Puts the content's zero point at the panel's lower left corner. It needs cachedElement,
    // which supplies the size, and scrollRoot, without which the call does nothing.
    SetActualScrollOffset(LowerLeft());
    UIElement* rootElement = scrollRoot->gameObject()->GetComponent<UIElement>();
    if (!rootElement) rootElement = scrollRoot->gameObject()->AddComponent<UIElement>();
    if (cachedElement && cachedElement->layoutChildren) {
        rootElement->layoutChildren = true;
        rootElement->SetSizeFlag(UIAutoSizing::LeftAnchor, true);
        rootElement->SetSizeFlag(UIAutoSizing::RightAnchor, true);
    } else {
        rootElement->layoutChildren = false;
    }
}

void UIScrollablePanel::Start() {
    // An assigned camera wins; the enclosing view layer is asked only when there is none.
    if (!viewCamera.Get())
        if (auto* layer = gameObject()->GetComponentInParent<UIViewLayer>(true)) viewCamera = layer->ViewCamera.Get();
}

// Without a UIElement the panel has no size and SetSize does nothing.
Vector2 UIScrollablePanel::Size() const { return cachedElement ? cachedElement->Size() : Vector2{}; }
void UIScrollablePanel::SetSize(Vector2 size) {
    if (cachedElement) cachedElement->SetSize(size);
}
// Panel coordinates have their origin at the centre, so a 200 by 100 panel gives (-100, -50).
Vector2 UIScrollablePanel::LowerLeft() const { return Size() * -0.5f; }
Vector2 UIScrollablePanel::UpperRight() const { return Size() * 0.5f; }

void UIScrollablePanel::SetActualScrollOffset(Vector2 value) {
    if (!scrollRoot) return;
    // Keeps the value before the custom checker and pixel rounding change it. Otherwise a slow
    // scroll of a fraction of a pixel per frame would be rounded away each time.
    actualScrollOffset_ = value;
    Vector2 applied = CustomScrollChecker ? CustomScrollChecker(value) : value;
    if (engine::Camera* camera = pixelPerfectCamera.Get()) {
        const float height = static_cast<float>(engine::Screen::height());
        if (height > 0) {
            // World units per screen pixel: an orthographicSize of 5 on a 1000 pixel high screen
            // gives 0.01, so an offset of 0.127 is applied as 0.12.
            const float unit = 2.0f * camera->orthographicSize / height;
            if (unit > 0) applied = {unit * std::floor(applied.x / unit), unit * std::floor(applied.y / unit)};
        }
    }
    scrollRoot->SetLocalPosition({applied.x, applied.y, 0.0f});
}

void UIScrollablePanel::Update() { OnUpdate(); }

void UIScrollablePanel::OnUpdate() {
    // Edges and scrolling work on this copy, so the root moves at most once in this update.
    Vector2 offset = actualScrollOffset_;
    std::optional<float> verticalEdge;
    std::optional<float> horizontalEdge;
    DetectAndAdjustForEdges(offset, verticalEdge, horizontalEdge);
    ScrollLogic(offset, verticalEdge, horizontalEdge);
    // A panel at rest skips the visibility pass; the threshold equals a move of 0.00001.
    if ((offset - actualScrollOffset_).sqrMagnitude() >= 1e-10f) {
        SetActualScrollOffset(offset);
        UpdateCellVisibility(false);
        Scrolling();
    }
}

void UIScrollablePanel::DetectAndAdjustForEdges(Vector2& offset, std::optional<float>& verticalEdge,
                                                std::optional<float>& horizontalEdge) {
    if (scrollAxis != ScrollAxis::Horizontal) verticalEdge = CalculateVerticalEdge();
    if (scrollAxis != ScrollAxis::Vertical) horizontalEdge = CalculateHorizontalEdge();
    const float dt = engine::Time::deltaTime();
    if (verticalEdge) {
        // Closes part of the gap each frame: 20 past the edge, with an edgeSeekSpeed of 8 and a
        // frame of 0.02 s, it moves back 3.2. Damping the speed as well stops coasting from
        // fighting the pull.
        offset.y += (*verticalEdge - offset.y) * dt * edgeSeekSpeed;
        speed.y *= edgeDamping;
    }
    if (horizontalEdge) {
        offset.x += (*horizontalEdge - offset.x) * dt * edgeSeekSpeed;
        speed.x *= edgeDamping;
    }
}

void UIScrollablePanel::ScrollLogic(Vector2& offset, std::optional<float> verticalEdge, std::optional<float> horizontalEdge) {
    if (dragging) {
        Vector2 p;
        // Without a camera or element there is no pointer position, so this drag step is skipped.
        if (!PointerInPanelSpace(p)) return;
        // The locked axis gets no movement from the pointer.
        const Vector2 delta{scrollAxis == ScrollAxis::Vertical ? 0.0f : p.x - mLastPosition.x,
                            scrollAxis == ScrollAxis::Horizontal ? 0.0f : p.y - mLastPosition.y};
        mLastPosition = p;
        speed = {DragSpeedSmoothing(speed.x, delta.x), DragSpeedSmoothing(speed.y, delta.y)};
        offset = offset + delta;
        // Replaces both the plain drag and the edge pull. From a last inside offset of -50, a
        // pointer move of 40 with an elasticity of 0.5 gives -30, so the content lags behind the
        // finger.
        if (verticalEdge) offset.y = mLastOffsetGuarded.y + (p.y - mLastPositionGuarded.y) * edgeElasticity;
        if (horizontalEdge) offset.x = mLastOffsetGuarded.x + (p.x - mLastPositionGuarded.x) * edgeElasticity;
        // The reference point advances only while both axes are within their limits, so the
        // stretch is measured from where the content left them.
        if (!verticalEdge && !horizontalEdge) {
            mLastPositionGuarded = p;
            mLastOffsetGuarded = offset;
        }
    } else if (std::fabs(scrollSpeed) > 0.001f) {
        // The wheel moves the content by a step that shrinks each frame. The speed follows it, so
        // coasting takes over once the step is negligible.
        const Vector2 v{scrollAxis == ScrollAxis::Vertical ? 0.0f : scrollSpeed,
                        scrollAxis == ScrollAxis::Horizontal ? 0.0f : scrollSpeed};
        speed = {DragSpeedSmoothing(speed.x, v.x), DragSpeedSmoothing(speed.y, v.y)};
        offset = offset + v;
        scrollSpeed *= damping;
    } else {
        // Speed is added whole, without the frame time. With a damping of 0.9, a speed of 10 moves
        // the content 10, 9, then 8.1.
        offset = offset + speed;
        speed = speed * damping;
    }
}

float UIScrollablePanel::DragSpeedSmoothing(float s, float n) {
    if ((s > 0 && n > s) || (s <= 0 && n < s)) return n;
    // A slower or reversed sample counts for a fifth: after a speed of 10, a still frame leaves 8,
    // so a short pause before release keeps some momentum.
    return s + (n - s) * 0.2f;
}

// Gives the limit that has been passed, or nothing while the offset is within range. It tests the
// stored offset, so a new target must be stored before asking.
std::optional<float> UIScrollablePanel::CalculateVerticalEdge() const {
    const float h = Size().y;
    const float total = totalContentSize.y;
    float upper, lower;
    if (startFromTop) {
        // Content shorter than the panel makes both limits equal: a height of 100 with 60 of
        // content gives -10 for each, which holds the content against the top.
        upper = std::max(h / 2 - total, -h / 2);
        lower = h / 2 - total;
    } else {
        upper = -h / 2;
        lower = std::min(-h / 2, h / 2 - total);
    }
    if (actualScrollOffset_.y > upper) return upper;
    if (actualScrollOffset_.y < lower) return lower;
    return std::nullopt;
}

std::optional<float> UIScrollablePanel::CalculateHorizontalEdge() const {
    const Rect r = GetOffsetBoundaries();
    const float right = r.x;
    // A boundary at x -100 with a width of 200 and 500 of content allows offsets from -400 to
    // -100. Content narrower than the boundary leaves a single offset.
    const float left = r.x - std::max(totalContentSize.x - r.width, 0.0f);
    if (actualScrollOffset_.x < left) return left;
    if (actualScrollOffset_.x > right) return right;
    return std::nullopt;
}

// Supplies the horizontal limits; UIPickerPanel overrides it to base them on its snap width.
Rect UIScrollablePanel::GetOffsetBoundaries() const {
    if (!cachedElement) return {};
    return cachedElement->GetRectInLocalPos();
}

bool UIScrollablePanel::PointerInPanelSpace(Vector2& out) const {
    engine::Camera* camera = viewCamera.Get();
    // Falls back to the camera that draws this object's layer.
    if (!camera)
        if (UICamera* ui = UICamera::FindCameraForLayer(gameObject()->layer())) camera = ui->cachedCamera();
    // Leaves out untouched on failure, so callers must test the result before using it.
    if (!camera || !cachedElement) return false;
    const Vector3 mouse = engine::Input::mousePosition();
    out = cachedElement->ScreenToContainerCoords({mouse.x, mouse.y}, *camera);
    return true;
}

engine::GameObject* UIScrollablePanel::RaycastPastPanel(Vector3 screenPosition) const {
    UICamera* ui = UICamera::FindCameraForLayer(gameObject()->layer());
    if (!ui || !ui->cachedCamera()) return nullptr;
    engine::RaycastHit hit;
    // Ignores the panel's own object, which would otherwise be able to take the hit meant for a
    // cell.
    if (!ui->RaycastPastObject(ui->cachedCamera()->ScreenPointToRay(screenPosition), gameObject(), hit)) return nullptr;
    return hit.gameObject();
}

void UIScrollablePanel::OnPress(bool pressed) { OnPressed(pressed); }

void UIScrollablePanel::OnPressed(bool pressed) {
    if (!pressed) {
        EndPress();
        return;
    }
    // OnDrag measures its threshold from this point.
    pressedTouch = engine::Input::mousePosition();
    if (dragging) return;
    // A touch stops a coasting strip.
    speed = Vector2{};
    if (engine::GameObject* target = RaycastPastPanel(pressedTouch)) {
        // Remembered so that the release goes to the object that was pressed, wherever the pointer
        // is by then.
        lastObjectPressed = target;
        engine::SendMessage(target, "OnPress", true);
    }
}

void UIScrollablePanel::EndPress() {
    if (engine::GameObject* target = lastObjectPressed.Get()) {
        // Cleared before the message, so a handler that ends the press again finds nothing to
        // release twice.
        lastObjectPressed = nullptr;
        engine::SendMessage(target, "OnPress", false);
    }
    lastObjectPressed = nullptr;
}

void UIScrollablePanel::OnDrag(Vector2) {
    // Once a drag has begun, ScrollLogic reads the pointer itself and further drag messages add
    // nothing.
    if (!canDrag || dragging) return;
    const Vector3 pointer = engine::Input::mousePosition();
    // Small movements of the finger leave the press a possible click.
    if (Vector3::Distance(pointer, pressedTouch) <= kDragThreshold) return;
    scrollSpeed = 0;
    dragging = true;
    speed = Vector2{};
    Vector2 p;
    // Starts from the present pointer rather than the pressed point, so the content does not jump
    // by the threshold distance.
    if (PointerInPanelSpace(p)) mLastPosition = p;
    mLastPositionGuarded = mLastPosition;
    mLastOffsetGuarded = actualScrollOffset_;
    // The gesture is now a scroll, so the pressed cell gets its release early.
    EndPress();
}

void UIScrollablePanel::OnReleaseAtPos(Vector2 position) {
    // A release after a drag, or while the content still moves, is not a click.
    if (!dragging && speed.magnitude() < kClickSpeedLimit) {
        if (engine::GameObject* target = RaycastPastPanel({position.x, position.y, 0.0f})) {
            // The click handler may destroy its target, so the reference is read again before the
            // event is raised.
            engine::Ref<engine::GameObject> guard(target);
            engine::SendMessage(target, "OnClick");
            if (engine::GameObject* still = guard.Get()) onContentClicked.Invoke(still);
        }
    }
    // Reset last because the click test above depends on it.
    dragging = false;
}

void UIScrollablePanel::OnScroll(float delta) {
    if (!isMouseScrollable) return;
    // ScrollLogic tests dragging first, so a drag left on would hide the wheel's step.
    dragging = false;
    scrollSpeed = mouseScrollSpeed * delta;
}

void UIScrollablePanel::CalculateContentSize() {
    // The range starts inverted so that the first cell sets both ends. A vertical list starts x at
    // 0 instead, so its width always includes that line.
    float minY = 9999, maxY = -9999, minX = 9999, maxX = -9999;
    if (scrollAxis == ScrollAxis::Vertical) minX = maxX = 0;
    if (limitAutoContentSize) {
        minX = std::min(minX, autoContentSizeLimits.x);
        minY = std::min(minY, autoContentSizeLimits.y);
        maxX = std::max(maxX, autoContentSizeLimits.width);
        maxY = std::max(maxY, autoContentSizeLimits.height);
    } else if (scrollRoot) {
        for (engine::Transform* child : scrollRoot->children()) {
            auto* element = child->gameObject()->GetComponent<UIElement>();
            // Tests the element's own flag and not whether its object is active, so cells switched
            // off for being out of view still count.
            if (!element || !element->enabled()) continue;
            const Vector3 p = child->localPosition();
            const Vector2 half = element->Size() * 0.5f;
            minX = std::min(minX, p.x - half.x);
            maxX = std::max(maxX, p.x + half.x);
            minY = std::min(minY, p.y - half.y);
            maxY = std::max(maxY, p.y + half.y);
        }
    }
    const Rect pad = autoContentSizePadding;
    if (scrollRoot) {
        // Moves the content's lower left corner to the padding. A top-down list whose lowest edge
        // is at -300 is lifted by 300, giving the zero-based positions the scroll limits expect.
        const Vector3 shift{pad.x - minX, pad.y - minY, 0.0f};
        for (engine::Transform* child : scrollRoot->children()) child->SetLocalPosition(child->localPosition() + shift);
    }
    // With no children and no limits the range is empty: the content has no size, not a negative one.
    totalContentSize = {std::max(maxX - minX, 0.0f) + pad.x + pad.width, std::max(maxY - minY, 0.0f) + pad.y + pad.height};
    // Any earlier scroll position is lost here, so callers set theirs afterwards.
    SetActualScrollOffset(LowerLeft());
    UpdateCellVisibility(false);
}

void UIScrollablePanel::MoveChildrenToScrollRoot() {
    if (!scrollRoot) return;
    // Collected first, as changing parents alters the child list being walked.
    std::vector<engine::Transform*> moving;
    for (engine::Transform* child : transform()->children())
        if (child != scrollRoot) moving.push_back(child);
    for (engine::Transform* child : moving) {
        child->SetParent(scrollRoot, true);
        // Starts the cells hidden; the visibility pass in CalculateContentSize then shows those
        // within the panel.
        if (auto* element = child->gameObject()->GetComponent<UIElement>()) SetElementVisibility(element, false);
    }
    CalculateContentSize();
}

void UIScrollablePanel::DestroyAllContent() {
    if (scrollRoot) {
        // A copy, because detaching the cells changes the root's own list.
        std::vector<engine::Transform*> children = scrollRoot->children();
        for (engine::Transform* child : children) {
            // Takes the cell out of the root at once, so cells added next are not counted together
            // with it, whenever the destruction takes effect.
            child->SetParent(nullptr, false);
            engine::Object::Destroy(child->gameObject());
        }
    }
    optimizedChecker.reset();  // it points at the destroyed cells
    totalContentSize = Vector2{};
}

void UIScrollablePanel::SetTotalContentSize(float width, float height) {
    totalContentSize = {width, height};
    // The forced pass goes round the checker and sets every cell's state again.
    UpdateCellVisibility(true);
}

void UIScrollablePanel::PrepareOptimization() {
    // The checker works on the cells present now. Call this again after adding cells, or it will
    // not know them.
    optimizedChecker = std::make_unique<Overlap2DChecker<UIElement*>>(
        ContentElements(scrollRoot), [](UIElement* const& e) { return e->GetRectInLocalPos(); });
    // A new checker holds every cell as outside. Bring it to the current window now, so that a
    // jump's snapshot holds what is shown and the jump can hide the cells it leaves.
    UpdateCellVisibility(false);
}

void UIScrollablePanel::UpdateCellVisibility(bool forceAll) {
    if (disableCellVisibility || !scrollRoot) return;
    const Vector2 size = Size();
    if (optimizedChecker && !forceAll) {
        const Vector3 p = scrollRoot->localPosition();
        // The panel's rectangle seen from the scroll root. For a height of 100 and a root at y
        // -250, it spans 200 to 300, the top of 300 units of content.
        Rect window(-p.x - size.x / 2, -p.y - size.y / 2, size.x, size.y);
        if (engine::Camera* camera = pixelPerfectCamera.Get()) {
            const float height = static_cast<float>(engine::Screen::height());
            // Narrows the window by one pixel, or by nothing when the screen height is 0.
            const float unit = height > 0 ? 2.0f * camera->orthographicSize / height : 0.0f;
            window.width -= unit;
            window.height -= unit;
        }
        optimizedChecker->Check(window, [this](UIElement* e, bool inside) { HandleElementVisibilityChange(e, inside); });
        return;
    }
    // Without a checker, or when forced, cells are compared by world position relative to the
    // panel.
    const Vector3 own = transform()->position();
    ForEachContentElement(scrollRoot, [&](UIElement* element) {
        const Vector3 d = element->transform()->position() - own;
        const Vector2 half = element->Size() * 0.5f;
        // The comparisons are strict, so a cell that merely touches the border is outside.
        const bool inside = d.y - half.y < size.y / 2 && d.y + half.y > -size.y / 2 && d.x - half.x < size.x / 2 &&
                            d.x + half.x > -size.x / 2;
        // An unforced pass touches only cells whose state disagrees with their position; a forced
        // one sets it even where it agrees.
        const bool visible = ElementIsVisible(element);
        if ((forceAll || visible) && !inside) SetElementVisibility(element, false);
        else if ((forceAll || !visible) && inside) SetElementVisibility(element, true);
    });
}

void UIScrollablePanel::HandleElementVisibilityChange(UIElement* element, bool inside) {
    // Asks for the present state again, so a cell already in the right state is not notified.
    const bool visible = ElementIsVisible(element);
    if (visible && !inside) SetElementVisibility(element, false);
    else if (!visible && inside) SetElementVisibility(element, true);
}

// The first component that implements the interface decides for the whole cell.
IScrollVisibility* UIScrollablePanel::GetInterface(UIElement* element) {
    if (!element) return nullptr;
    for (const auto& component : element->gameObject()->components())
        if (auto* v = engine::ObjectCast<IScrollVisibility>(component.get())) return v;
    return nullptr;
}

// The cell's own interface comes first, then the object's active state. With neither in use, a
// cell counts as visible.
bool UIScrollablePanel::ElementIsVisible(UIElement* element) const {
    if (IScrollVisibility* v = GetInterface(element)) return v->ElementIsVisible();
    if (autoDisableHiddenElements) return element->gameObject()->activeSelf();
    return true;
}

void UIScrollablePanel::SetElementVisibility(UIElement* element, bool visible) {
    if (IScrollVisibility* v = GetInterface(element)) v->SetElementIsVisible(visible);
    else if (autoDisableHiddenElements) element->gameObject()->SetActive(visible);
    // Raised for every call, even when the cell has no interface and auto-disabling is off.
    onCellVisibilityChanged.Invoke(element, visible);
}

void UIScrollablePanel::SetAllCellsAsInvisible() {
    ForEachContentElement(scrollRoot, [this](UIElement* element) {
        // Cells already hidden raise neither event.
        if (ElementIsVisible(element)) {
            SetElementVisibility(element, false);
            onCellDisappear.Invoke(element);
        }
    });
}

void UIScrollablePanel::OnEnable() { UpdateCellVisibility(false); }

void UIScrollablePanel::OnDisable() {
    // The pass in OnEnable brings back the cells that are in view.
    SetAllCellsAsInvisible();
    // Clears the animating flag too, so a coroutine waiting for the scroll can finish.
    EndScrollAnimation();
}

void UIScrollablePanel::SetScrollInternal(Vector2 target, bool isJump) {
    speed = Vector2{};
    // Stored first because the edge calculations below read the stored offset.
    SetActualScrollOffset(target);
    Vector2 final = target;
    if (scrollAxis == ScrollAxis::Vertical) {
        final.y = CalculateVerticalEdge().value_or(target.y);
    } else {
        // An axis that is not clamped is centred on the content: a total of 300 gives -150. With
        // Both, that applies to x and y alike.
        final.y = -totalContentSize.y / 2;
    }
    if (scrollAxis == ScrollAxis::Horizontal) {
        final.x = CalculateHorizontalEdge().value_or(target.x);
    } else {
        final.x = -totalContentSize.x / 2;
    }
    SetActualScrollOffset(final);
    // Without a checker a jump is handled like a plain scroll.
    if (isJump && optimizedChecker) {
        optimizedChecker->StartJump();
        UpdateCellVisibility(false);
        optimizedChecker->EndJump([this](UIElement* e, bool inside) { HandleElementVisibilityChange(e, inside); });
    } else {
        UpdateCellVisibility(false);
    }
}

void UIScrollablePanel::SetContentOffset(Vector2 offset) {
    // Measures from the content's lower left corner: with a panel 100 high, an offset of 40 gives
    // -90. Nothing is clamped here, so a value past the limits is pulled back by later updates.
    SetActualScrollOffset(LowerLeft() - offset);
    speed = Vector2{};
    UpdateCellVisibility(false);
}

void UIScrollablePanel::ScrollRectToVisible(const Rect& rect) {
    Vector2 offset = actualScrollOffset_;
    const float left = rect.x + offset.x;
    const float right = rect.x + rect.width + offset.x;
    // Shifts horizontally by the least amount. In a panel 200 wide at offset -100, a rectangle
    // from 260 to 340 ends at 240, so the offset becomes -240. For one wider than the panel, the
    // left edge is tested first.
    if (left < LowerLeft().x) offset.x += LowerLeft().x - left;
    else if (right > UpperRight().x) offset.x += UpperRight().x - right;
    SetActualScrollOffset(offset);
    UpdateCellVisibility(false);
}

void UIScrollablePanel::SetScrollAnimated(Vector2 target, float duration, engine::AnimationCurve curve) {
    // A second animation replaces the first: two would both set the offset every frame, and the
    // first to end would clear IsAnimating while the other still moves.
    EndScrollAnimation();
    if (!scrollAnimationFiber) scrollAnimationFiber = std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Update);
    // Set before the start because the coroutine clears it at its end, and a duration of 0 reaches
    // that end without yielding.
    animating = true;
    scrollAnimationFiber->Start(ScrollWithAnimation(actualScrollOffset_, target, duration, std::move(curve)));
}

void UIScrollablePanel::EndScrollAnimation() {
    // A terminated coroutine does not reach its last line, so the flag is cleared here instead.
    if (scrollAnimationFiber && !scrollAnimationFiber->IsTerminated()) scrollAnimationFiber->Terminate();
    animating = false;
}

Fibers::Coroutine UIScrollablePanel::ScrollWithAnimation(Vector2 start, Vector2 end, float duration, engine::AnimationCurve curve) {
    float elapsed = 0;
    // A duration of 0 or less skips the loop, which also avoids dividing by it.
    while (elapsed < duration) {
        const float t = elapsed / duration;
        // Clamping keeps a curve that overshoots from carrying the scroll past its ends.
        const float f = curve.length() > 0 ? engine::Mathf::Clamp01(curve.Evaluate(t)) : engine::Mathf::Clamp01(t);
        SetScroll(start + (end - start) * f);
        elapsed += engine::Time::deltaTime();
        co_yield nullptr;
    }
    // The loop stops short of the target: a duration of 0.5 with frames of 0.2 draws fractions 0,
    // 0.4 and 0.8, and this sets the rest.
    SetScroll(end);
    animating = false;
}

// Checks once per step and returns at once when no animation is running.
Fibers::Coroutine UIScrollablePanel::WaitForScrollAnimation() {
    while (IsAnimating()) co_yield nullptr;
}

}  // namespace OmbrelUI
