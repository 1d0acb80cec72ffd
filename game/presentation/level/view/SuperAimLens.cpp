/*
 * Gives monocular_ a view to draw through and steps it with the frame's delta time. Initialize
 * stores the board root, the visible area and the template's depths, then hands this object over
 * as the view. The two space conversions depend on that stored state, and the placing methods move
 * only x and y. Destroy sets ended_, after which Update and EndAndDestroySuperAim do nothing.
 */
#include "game/presentation/level/view/SuperAimLens.h"

#include "game/board/setup/IGameBoardView.h"
#include "ui/toolkit/elements/UIWidget.h"

#include "engine/device/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace gameview {

namespace {
constexpr float kShownAlpha = 0.001f;
}

void SuperAimLens::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    leveleffects::RegisterPath(registry, className, "ocular", &SuperAimLens::ocular);
    leveleffects::RegisterPath(registry, className, "cameraTransform", &SuperAimLens::cameraTransform);
}

// An empty path reads as none, not as this object.
engine::GameObject* SuperAimLens::Ocular() const { return ocular.path.empty() ? ocular.Peek() : ocular.Get(transform()); }

engine::Transform* SuperAimLens::CameraTransform() const {
    return cameraTransform.path.empty() ? cameraTransform.Peek() : cameraTransform.Get(transform());
}

void SuperAimLens::Initialize(board::LevelSession& session, powers::SuperAimMonocular::AimEvent aimingStarted,
                              powers::SuperAimMonocular::AimEvent aimingEnded, engine::Transform& boardRoot,
                              board::IEnclosingElement& visibleArea, int layer) {
    gameObject()->SetLayerRecursively(layer);
    boardRoot_ = &boardRoot;
    visibleArea_ = &visibleArea;
    // Both depths are read before monocular_ receives this view, because PlaceLens and PlaceCamera
    // write them back with every move.
    if (engine::GameObject* lens = Ocular()) ocularZ_ = lens->transform()->position().z;
    if (engine::Transform* camera = CameraTransform()) cameraZ_ = camera->position().z;
    ended_ = false;
    monocular_.Initialize(session, aimingStarted, aimingEnded, *this);
}

void SuperAimLens::EndAndDestroySuperAim() {
    if (ended_) return;
    monocular_.EndAndDestroySuperAim();
}

float SuperAimLens::VisibleTopInBoardSpace() const {
    engine::Transform* root = boardRoot_.Get();
    // With the root gone or the area dropped by Destroy, the top reads as 0 in board space.
    if (!root || !visibleArea_) return 0.0f;
    const engine::Rect area = visibleArea_->GetRectInWorldPos();
    return root->InverseTransformPoint(engine::Vector3(area.center().x, area.yMax(), 0.0f)).y;
}

engine::Vector3 SuperAimLens::BoardToWorld(engine::Vector2 boardPoint) const {
    engine::Transform* root = boardRoot_.Get();
    const engine::Vector3 local(boardPoint.x, boardPoint.y, 0.0f);
    // Without a board root the point comes back unconverted, at depth 0.
    return root ? root->TransformPoint(local) : local;
}

void SuperAimLens::HideLens() {
    if (engine::GameObject* lens = Ocular()) lens->SetActive(false);
}

void SuperAimLens::SetAlpha(float alpha) {
    engine::GameObject* lens = Ocular();
    if (!lens) return;
    // Passing true takes in inactive children, so a lens that was switched off gets its new alpha
    // before it shows again.
    for (OmbrelUI::UIWidget* quad : lens->GetComponentsInChildren<OmbrelUI::UIWidget>(true)) quad->SetAlpha(alpha);
    // The comparison is strict: an alpha of exactly 0.001 still hides the lens, 0.002 shows it.
    lens->SetActive(alpha > kShownAlpha);
}

void SuperAimLens::PlaceCamera(engine::Vector3 world) {
    if (engine::Transform* camera = CameraTransform()) camera->SetPosition(engine::Vector3(world.x, world.y, cameraZ_));
}

void SuperAimLens::PlaceLens(engine::Vector3 world) {
    if (engine::GameObject* lens = Ocular()) lens->transform()->SetPosition(engine::Vector3(world.x, world.y, ocularZ_));
}

void SuperAimLens::Destroy() {
    // Set ahead of the destruction, so that no later Update steps monocular_ against a dropped
    // visible area.
    ended_ = true;
    visibleArea_ = nullptr;
    engine::Object::Destroy(gameObject());
}

void SuperAimLens::Update() {
    if (!ended_) monocular_.Step(engine::Time::deltaTime());
}

}  // namespace gameview
