/*
 * Connects the UI cameras to the cannon. Presses arrive as OnPress messages and go straight to the
 * cannon, while Start installs this object as the cannon's screen, through which pointer position
 * and hit areas can be asked for in world space. OnDestroy takes that link back.
 */
#include "game/presentation/level/cannon/CannonTouchInput.h"

#include "ui/toolkit/elements/camera/UICamera.h"

#include "engine/rendering/Camera.h"
#include "engine/rendering/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <limits>

namespace cannonview {

namespace {

// A reference the template may leave out: an empty path reads as none, not as this object.
template <class T>
T* Optional(const leveleffects::PathRef<T>& ref, engine::Transform* from) {
    return ref.path.empty() ? ref.Peek() : ref.Get(from);
}

}  // namespace

using engine::Vector2;
using engine::Vector3;

void CannonTouchInput::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    leveleffects::RegisterPath(registry, className, "cannon", &CannonTouchInput::cannon);
    leveleffects::RegisterPath(registry, className, "swapArea", &CannonTouchInput::swapArea);
}

CannonTouchInput::CannonTouchInput() {
    OnMessage<bool>("OnPress", [this](bool pressed) {
        if (board::GameCannon* c = Cannon()) c->OnPress(pressed);
    });
}

void CannonTouchInput::Start() {
    if (board::GameCannon* c = Cannon()) c->screen = this;
}

void CannonTouchInput::OnDestroy() {
    board::GameCannon* c = cannon.Peek();
    // Clears the link only if it still points here, so another input that has since taken over the
    // cannon keeps its place.
    if (c && c->screen == this) c->screen = nullptr;
}

bool CannonTouchInput::HasCurrentCamera() const { return OmbrelUI::UICamera::CurrentCamera() != nullptr; }

Vector3 CannonTouchInput::PointerWorldPosition() const {
    engine::Camera* camera = OmbrelUI::UICamera::CurrentCamera();
    // Zero is also a valid world point, so HasCurrentCamera() is what tells the two cases apart.
    if (!camera) return Vector3::zero();
    const Vector2 p = OmbrelUI::UICamera::lastTouchPosition();
    return camera->ScreenToWorldPoint(Vector3(p.x, p.y, 0.0f));
}

engine::Rect CannonTouchInput::ColliderWorldRect(const engine::Transform* object) {
    const auto* box = object ? object->gameObject()->GetComponent<engine::BoxCollider>() : nullptr;
    if (!box) return {};
    // The bounds start inside out, so the first corner replaces all four.
    float xMin = std::numeric_limits<float>::max(), yMin = xMin;
    float xMax = -xMin, yMax = -xMin;
    for (float sx : {-0.5f, 0.5f})
        for (float sy : {-0.5f, 0.5f}) {
            // All four corners are transformed because rotation or a negative scale can change
            // which one is lowest. An unrotated, unscaled 100 by 50 box centred on the origin
            // gives -50 to 50 and -25 to 25.
            const Vector3 corner = object->TransformPoint(box->center + Vector3(box->size.x * sx, box->size.y * sy, 0.0f));
            xMin = std::min(xMin, corner.x);
            xMax = std::max(xMax, corner.x);
            yMin = std::min(yMin, corner.y);
            yMax = std::max(yMax, corner.y);
        }
    return engine::Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

engine::Rect CannonTouchInput::CannonWorldRect() const { return ColliderWorldRect(transform()); }

engine::Rect CannonTouchInput::SwapAreaWorldRect() const {
    // With no swap area set this passes null and yields an empty rectangle.
    return ColliderWorldRect(Optional(swapArea, transform()));
}

}  // namespace cannonview
