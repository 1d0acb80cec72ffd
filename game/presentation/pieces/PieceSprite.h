// PieceSprite: the picture of a board piece, the board's sprite port over the toolkit's UISprite.
#pragma once

#include "game/board/pieces/PiecePresentation.h"

#include "engine/scene/Behaviour.h"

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
class PieceSprite : public engine::Behaviour, public board::ISpriteTint {
public:
    static constexpr std::string_view ClassName = "PieceSprite";

    // White while there is no sprite to ask.
    engine::Color Color() const override;
    void SetColor(engine::Color color) override;
    // Shows the named picture when the sprite's atlas has it; otherwise the current picture stays,
    // so that a kind the atlas draws no picture for still shows one.
    void SetSpriteName(const std::string& name) override;

    OmbrelUI::UISprite* Sprite() const;
};

// The classes the shipped piece templates use beyond the board's: the toolkit's widgets and PieceSprite.
void RegisterPiecePictureComponents(engine::ComponentRegistry& registry);

}  // namespace piecepresentation
