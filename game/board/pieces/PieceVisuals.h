// Piece-visuals components: dim a piece's look to half brightness when it is not highlighted.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"

#include <string_view>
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

// Sprites keep their own alpha: only red, green and blue change. A template names none of the
// sprites: the piece's own (its object's sprite tint) is found as the component wakes.
class PieceSpriteVisuals : public PieceVisuals {
public:
    static constexpr std::string_view ClassName = "PieceSpriteVisuals";
    void Awake() override;
    void VisualsChanged() override { SetColor(TintColor()); }
    void SetColor(engine::Color color);
    static void SetSpriteColorKeepAlpha(ISpriteTint* sprite, engine::Color color);

    ISpriteTint* sprite = nullptr;
    std::vector<ISpriteTint*> additionalSprites;
};

// Tints the piece's skeleton and the one inside its nested template, when it has one. Both are
// found under the piece's object as the component wakes, when none was set.
class PieceSpineVisuals : public PieceVisuals {
public:
    static constexpr std::string_view ClassName = "PieceSpineVisuals";
    void Awake() override;
    void VisualsChanged() override;
    void SetSpineColor(ISkeletonTint* skeleton);

    ISkeletonTint* spine = nullptr;
    INestedTemplate* instantiator = nullptr;
};

}  // namespace board
