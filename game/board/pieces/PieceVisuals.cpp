// Highlight tinting of sprite and skeletal pieces.
#include "game/board/pieces/PieceVisuals.h"

#include "engine/scene/GameObject.h"
#include "game/board/pieces/PiecePresentation.h"

namespace board {

// The new value is stored before VisualsChanged runs, because the overrides read it back through
// TintColor. As highlighted starts true, a first call with true draws nothing.
void PieceVisuals::SetHighlighted(bool value) {
    if (value == highlighted) return;
    highlighted = value;
    VisualsChanged();
}

engine::Color PieceVisuals::TintColor() const {
    const float v = highlighted ? 1.0f : 0.5f;
    return engine::Color(v, v, v, 1.0f);
}

void PieceSpriteVisuals::Awake() {
    if (!sprite) sprite = GetComponent<ISpriteTint>();
}

void PieceSpriteVisuals::SetColor(engine::Color color) {
    SetSpriteColorKeepAlpha(sprite, color);
    for (ISpriteTint* extra : additionalSprites) SetSpriteColorKeepAlpha(extra, color);
}

void PieceSpriteVisuals::SetSpriteColorKeepAlpha(ISpriteTint* target, engine::Color color) {
    if (!target) return;
    // The colour is a by-value copy, so one target's alpha written here does not carry over to the
    // next sprite in SetColor's loop.
    color.a = target->Color().a;
    target->SetColor(color);
}

void PieceSpineVisuals::Awake() {
    if (!spine) spine = GetComponentInChildren<ISkeletonTint>(true);
    if (!instantiator) instantiator = GetComponentInChildren<INestedTemplate>(true);
}

void PieceSpineVisuals::VisualsChanged() {
    SetSpineColor(spine);
    if (!instantiator) return;
    // The instance is asked for on each redraw rather than cached, and the first redraw may be
    // what creates it.
    if (engine::GameObject* instance = instantiator->GetInstanceObject())
        SetSpineColor(instance->GetComponentInChildren<ISkeletonTint>());
}

void PieceSpineVisuals::SetSpineColor(ISkeletonTint* skeleton) {
    if (skeleton) skeleton->SetSkeletonColor(TintColor());
}

}  // namespace board
