// PieceSprite: the picture of a board piece, the board's sprite port over the toolkit's UISprite.
#pragma once

#include "game/board/pieces/PiecePresentation.h"

#include "engine/scene/Behaviour.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class ComponentRegistry;
}

namespace OmbrelUI {
class UISprite;
}

namespace piecepresentation {

// Sits on the piece's root object, where the pieces look for their sprite, and drives the first
// UISprite on that object or below it (the shipped templates keep it on a "Picture" child).
//
// The pictures are white or grey so that they can be tinted: the sprite shows the colour asked
// for (white at spawn, grey for a dimmed piece) times the piece's own tint, which is its match
// colour's (ColourTint) when it has one, so that a piece that changes colour shows the new one,
// and otherwise the tint its template gave the sprite.
class PieceSprite : public engine::Behaviour, public board::ISpriteTint {
public:
    static constexpr std::string_view ClassName = "PieceSprite";

    // The colour last asked for; white until then.
    engine::Color Color() const override { return asked_; }
    void SetColor(engine::Color color) override;
    // Shows the named picture when the sprite's atlas has it; otherwise the current picture stays,
    // so that a kind the atlas draws no picture for still shows one. Either way the tint follows
    // the piece's colour again.
    void SetSpriteName(const std::string& name) override;

    OmbrelUI::UISprite* Sprite() const;

    // The tint of a match colour ("Red", "Blue", "Green", "Yellow", "Purple"); none for another.
    static std::optional<engine::Color> ColourTint(const std::string& colour);

private:
    void Apply();

    engine::Color asked_ = engine::Color::white();
    std::optional<engine::Color> templateTint_;
};

// The classes the shipped piece templates use beyond the board's: the toolkit's widgets, PieceSprite,
// PieceSkeleton and PieceInstantiator.
void RegisterPiecePictureComponents(engine::ComponentRegistry& registry);

}  // namespace piecepresentation
