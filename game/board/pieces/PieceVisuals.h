// Piece-visuals components: dim a piece's look to half brightness when it is not highlighted.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"

#include <vector>

namespace board {

class INestedTemplate;
class ISkeletonTint;
class ISpriteTint;

class PieceVisuals : public engine::Behaviour {
public:
    bool Highlighted() const { return highlighted; }
    // Only a change of value redraws.
    void SetHighlighted(bool value);

    virtual void VisualsChanged() = 0;

    bool highlighted = true;

protected:
    // (v, v, v, 1): v is 1 highlighted, 0.5 dimmed.
    engine::Color TintColor() const;
};

// Sprites keep their own alpha: only red, green and blue change.
class PieceSpriteVisuals : public PieceVisuals {
public:
    void VisualsChanged() override { SetColor(TintColor()); }
    void SetColor(engine::Color color);
    static void SetSpriteColorKeepAlpha(ISpriteTint* sprite, engine::Color color);

    ISpriteTint* sprite = nullptr;
    std::vector<ISpriteTint*> additionalSprites;
};

// Tints the piece's skeleton and the one inside its nested template, when it has one.
class PieceSpineVisuals : public PieceVisuals {
public:
    void VisualsChanged() override;
    void SetSpineColor(ISkeletonTint* skeleton);

    ISkeletonTint* spine = nullptr;
    INestedTemplate* instantiator = nullptr;
};

}  // namespace board
