// Aiming from touches, the aim's life per press, firing and swapping.
#include "game/board/aim/GameCannon.h"

#include "engine/device/Application.h"
#include "engine/scene/Transform.h"
#include "game/board/setup/GameBoard.h"

#include <optional>

namespace board {

using engine::Vector2;
using engine::Vector3;

void GameCannon::Initialize(GameBoard& board, std::function<bool(const AimingState&)> aimValidFunction) {
    board_ = &board;
    aimValidFunction_ = std::move(aimValidFunction);
    storedTouchPositions.clear();
}

void GameCannon::Release() {
    if (aimWasActive) aimingEnded_(aimingState);
    board_ = nullptr;
    aimValidFunction_ = nullptr;
    storedTouchPositions.clear();
    isPressed = isAiming = aimIsActive = aimWasActive = hasAimed = isAimValid = isTouchInsideSwapArea = false;
    // The session that let go leaves its input locked at its end (the aftermath's lock): a pooled
    // view's next session starts with the cannon free, as a new cannon does.
    InputEnabled.Reset();
}

Vector2 GameCannon::MuzzlePosition() const {
    const engine::Transform* pivot = muzzlePivot ? muzzlePivot : transform();
    if (!pivot) return Vector2();
    const Vector3 p = pivot->position();
    return {p.x, p.y};
}

void GameCannon::CalculateAim(Vector2 target) {
    if (!board_) return;
    const Vector2 muzzle = MuzzlePosition();
    for (AimInfo& aim : aimingState.aims) aim.Calculate(muzzle, target, *board_);
}

Vector3 GameCannon::SetCurrentCamera() const {
    if (!screen || !screen->HasCurrentCamera()) return Vector3::zero();
    return screen->PointerWorldPosition();
}

Vector2 GameCannon::PointerOnPlane() const {
    const Vector3 p = SetCurrentCamera();
    return {p.x, p.y};
}

bool GameCannon::IsTouchPositionInsideSwapArea() const { return InsideSwapArea(PointerOnPlane()); }
bool GameCannon::IsTouchPositionInsideBounds() const { return InsideBounds(PointerOnPlane()); }
bool GameCannon::InsideSwapArea(Vector2 p) const { return screen && screen->SwapAreaWorldRect().Contains(p); }
bool GameCannon::InsideBounds(Vector2 p) const { return screen && screen->CannonWorldRect().Contains(p); }

void GameCannon::AimFromTouchPosition(Vector2 p) {
    if (!engine::Application::isMobilePlatform()) {
        CalculateAim(p);
        return;
    }
    // The mean of the last three samples smooths the finger's jitter.
    storedTouchPositions.push_back(p);
    while (static_cast<int>(storedTouchPositions.size()) > maxStoredTouchPositions)
        storedTouchPositions.erase(storedTouchPositions.begin());
    const std::size_t n = std::min<std::size_t>(storedTouchPositions.size(), 3);
    Vector2 sum;
    for (std::size_t i = storedTouchPositions.size() - n; i < storedTouchPositions.size(); ++i) sum += storedTouchPositions[i];
    CalculateAim(sum / static_cast<float>(n));
}

void GameCannon::FrameUpdate() {
    if (!board_) return;
    // The pointer stands still within a frame: the swap area, the aim and the bounds read it once.
    std::optional<Vector2> pointer;
    const auto pointerNow = [&] {
        if (!pointer) pointer = PointerOnPlane();
        return *pointer;
    };
    if (screen && screen->HasCurrentCamera()) {
        // Only a press reads it (below, and at the release), and every press begins with a frame
        // update: between presses the test would be thrown away each frame.
        if (isPressed) {
            const Vector2 at = pointerNow();
            isTouchInsideSwapArea = InsideSwapArea(at);
            AimFromTouchPosition(at);
        }
    } else {
        isTouchInsideSwapArea = false;
    }
    // The test only matters to a frame that may aim (and to the release after it): between
    // presses it would be asked every frame for nothing.
    const bool mayAim = isAiming || (isPressed && !isTouchInsideSwapArea);
    if (mayAim) isAimValid = aimValidFunction_ && aimValidFunction_(aimingState);
    if (InputEnabled.Enabled() && isAimValid && mayAim) {
        aimIsActive = InsideBounds(pointerNow());
        if (aimIsActive) {
            if (!aimWasActive) {
                aimingStarted_(aimingState);
                hasAimed = true;
            }
            aimWasActive = aimIsActive;
            return;
        }
    } else {
        aimIsActive = false;
    }
    if (aimWasActive) aimingEnded_(aimingState);
    aimWasActive = aimIsActive;
}

void GameCannon::OnPress(bool pressed) {
    isPressed = pressed;
    if (pressed) {
        storedTouchPositions.clear();
        FrameUpdate();
    } else {
        if (aimIsActive || isTouchInsideSwapArea) {
            if (isTouchInsideSwapArea) {
                if (!hasAimed) swapped_();
            } else if (isAimValid) {
                shoot_(aimingState);
            }
        }
        // One press, one aim record: a release anywhere ends it.
        hasAimed = false;
    }
    isAiming = false;
}

void GameCannon::ActivateSuperAim() {
    hasSuperAim_ = true;
    superAimActivated_();
}

void GameCannon::DeactivateSuperAim() {
    hasSuperAim_ = false;
    superAimDeactivated_();
}

}  // namespace board
