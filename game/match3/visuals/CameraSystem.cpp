/*
 * Scales and places the board's root so that the active cells fit inside a UI area, and converts
 * between visual, root and world coordinates. A fit runs from Update when one has been requested
 * and there are entities. The first fit places the root directly; later ones keep its position and
 * only hand the new aim to the simulation. ScrollToPosition is the coroutine that moves the root
 * to such an aim.
 */
#include "game/match3/visuals/CameraSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberAnimation.h"
#include "engine/scene/Transform.h"
#include "game/match3/logic/Board.h"
#include "game/match3/visuals/VisualLevelSimulationBase.h"
#include "ui/toolkit/elements/UIElement.h"

namespace Match3::Visuals {

using engine::Vector2;
using engine::Vector3;

// Remembers where the root stands now as the base position from which Fit measures, so the root
// should be at its unscrolled place when it is passed in.
void CameraSystem::SetRoot(engine::Transform* root) {
    root_ = root;
    if (root_) rootPosition_ = root_->position();
}

void CameraSystem::SetBoardArea(OmbrelUI::UIElement* boardArea) {
    boardArea_ = boardArea;
    MakeDirty();
}

void CameraSystem::SetMinMax(Logic::Point min, Logic::Point max) {
    minMaxSet_ = true;
    minPoint_ = min;
    maxPoint_ = max;
}

// Both bounds are inclusive cells, and limits given through SetMinMax win over the entities.
// Otherwise the search starts from reversed extremes, which remain if there are no entities;
// Update avoids that case by not fitting then.
void CameraSystem::GetActiveRegionSize(Logic::Point& min, Logic::Point& max) {
    if (minMaxSet_) {
        min = minPoint_;
        max = maxPoint_;
        return;
    }
    min = Logic::Point(std::numeric_limits<std::int32_t>::max());
    max = Logic::Point(std::numeric_limits<std::int32_t>::min());
    for (const auto& entity : Entities()) {
        const Logic::Point at = entity->GetComponent<Logic::BoardPosition>()->GetPosition();
        min = {std::min(min.X, at.X), std::min(min.Y, at.Y)};
        max = {std::max(max.X, at.X), std::max(max.Y, at.Y)};
    }
}

// Cells are centred on multiples of SCALE, hence the half-cell shift. floor matters left of and
// above zero: a quotient of -0.1 belongs to cell -1, while a plain cast would give 0.
Logic::Point CameraSystem::VisualToLogic(Vector2 vector) {
    return {static_cast<std::int32_t>(std::floor((vector.x + SCALE_HALF) / SCALE)),
            static_cast<std::int32_t>(std::floor((vector.y + SCALE_HALF) / SCALE))};
}

Vector3 CameraSystem::RootToWorld(Vector2 vector) const {
    const Vector3 point(vector.x, vector.y, 0.0f);
    return root_ ? root_->TransformPoint(point) : point;
}

Vector2 CameraSystem::WorldToRoot(Vector3 point) const {
    if (!root_) return {point.x, point.y};
    const Vector3 local = root_->InverseTransformPoint(point);
    return {local.x, local.y};
}

void CameraSystem::SetComponentTypes(ECS::ComponentList& list) { list.Add<Logic::BoardPosition>(); }

void CameraSystem::Update(float) {
    // With no entities the request stays pending, so the fit happens once they arrive.
    if (Entities().empty() || !isDirty_) return;
    Fit();
}

void CameraSystem::Fit() {
    // The request is used up even if the root or the area is missing; another one is needed to try
    // again.
    isDirty_ = false;
    if (!root_ || !boardArea_) return;
    Logic::Point min;
    Logic::Point max;
    GetActiveRegionSize(min, max);

    // The board is measured at scale 1 and at the base position. Otherwise a repeated fit would
    // measure an already scaled board and get the wrong factor.
    const Vector3 remembered = root_->position();
    root_->SetLocalScale(Vector3(1.0f, 1.0f, 1.0f));
    root_->SetPosition(rootPosition_);

    const Vector2 boardMinRoot(min.X * SCALE - SCALE_HALF, min.Y * SCALE - SCALE_HALF);
    const Vector2 boardMaxRoot(max.X * SCALE + SCALE_HALF, max.Y * SCALE + SCALE_HALF);
    const Vector3 boardMin = RootToWorld(boardMinRoot);
    const Vector3 boardMax = RootToWorld(boardMaxRoot);
    const float boardWidth = boardMax.x - boardMin.x;
    const float boardHeight = boardMax.y - boardMin.y;

    const Vector2 size = boardArea_->Size();
    const engine::Transform* area = boardArea_->transform();
    const Vector3 areaMin = area->TransformPoint(Vector3(-size.x / 2.0f, -size.y / 2.0f, 0.0f));
    const Vector3 areaMax = area->TransformPoint(Vector3(size.x / 2.0f, size.y / 2.0f, 0.0f));
    const float areaWidth = areaMax.x - areaMin.x;
    const float areaHeight = areaMax.y - areaMin.y;

    const float boardAspect = boardHeight == 0.0f ? 0.0f : boardWidth / boardHeight;
    const float areaAspect = areaHeight == 0.0f ? 0.0f : areaWidth / areaHeight;
    // The tighter dimension sets the scale and the other is centred. A board of 8 by 4 in an area
    // of 4 by 6 has aspect 2 against 0.67, so s = 4 / 8 = 0.5; the board becomes 4 by 2 and y
    // moves by (6 - 2) / 2 = 2.
    const bool centreVertically = boardAspect > areaAspect;
    const float s = centreVertically ? (boardWidth == 0.0f ? 1.0f : areaWidth / boardWidth)
                                     : (boardHeight == 0.0f ? 1.0f : areaHeight / boardHeight);

    // The board's lower-left corner in root space, scaled by s, lands on the area's.
    root_->SetLocalScale(Vector3(s, s, 1.0f));
    float x = areaMin.x - boardMinRoot.x * s;
    float y = areaMin.y - boardMinRoot.y * s;
    if (centreVertically)
        y += (areaHeight - boardHeight * s) / 2.0f;
    else
        x += (areaWidth - boardWidth * s) / 2.0f;
    const Vector3 aim(x, y, areaMin.z);
    root_->SetPosition(aim);

    if (firstUpdate_) {
        firstUpdate_ = false;
    } else {
        // Only the position goes back; the new scale stays. The jump to the aim is left to whoever
        // receives it below.
        root_->SetPosition(remembered);
    }
    if (VisualLevelSimulation) VisualLevelSimulation->SetCameraAim(aim);
}

Fibers::Coroutine CameraSystem::ScrollToPosition(CameraSystem* cameraSystem, Vector3 aimPos, bool instant) {
    VisualLevelSimulationBase* simulation = cameraSystem->VisualLevelSimulation;
    if (simulation) simulation->CameraScrolling = true;
    // Registered before the first return, so the early exits below need no clearing of their own.
    Fibers::OnExitHandler clear = [simulation] {
        if (simulation) simulation->CameraScrolling = false;
    };
    co_yield Fibers::OnExit(std::move(clear));
    engine::Transform* root = cameraSystem->Root();
    if (!root) co_return;
    if (instant) {
        root->SetPosition(aimPos);
        co_return;
    }
    co_yield Fibers::Wait(1.0f);
    // The start position is read after the wait, so the move begins from wherever the root is by
    // then.
    co_yield Fibers::FiberAnimation::MoveTransform(root, root->position(), aimPos, engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f), 1.0f);
}

} // namespace Match3::Visuals
