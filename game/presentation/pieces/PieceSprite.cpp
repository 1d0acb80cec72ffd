// The piece picture over a UISprite, and the registrations the shipped piece templates need.
#include "game/presentation/pieces/PieceSprite.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/board/pieces/Piece.h"
#include "game/presentation/pieces/PieceInstantiator.h"
#include "game/presentation/pieces/PieceSkeleton.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/text/UISprite.h"

namespace piecepresentation {

// Searched afresh on each call, inactive children included, so no pointer is kept that could go
// stale.
OmbrelUI::UISprite* PieceSprite::Sprite() const { return gameObject()->GetComponentInChildren<OmbrelUI::UISprite>(true); }

// Names must match exactly, case included: "red" finds no tint.
std::optional<engine::Color> PieceSprite::ColourTint(const std::string& colour) {
    struct Tint {
        const char* colour;
        engine::Color tint;
    };
    // Far apart in hue and in lightness, so that the colours are told apart on any screen.
    static const Tint kTints[] = {
        {"Red", engine::Color(0.91f, 0.29f, 0.29f, 1.0f)},   {"Blue", engine::Color(0.31f, 0.53f, 0.97f, 1.0f)},
        {"Green", engine::Color(0.30f, 0.76f, 0.35f, 1.0f)}, {"Yellow", engine::Color(0.96f, 0.82f, 0.23f, 1.0f)},
        {"Purple", engine::Color(0.61f, 0.35f, 0.82f, 1.0f)},
    };
    for (const Tint& t : kTints)
        if (colour == t.colour) return t.tint;
    return std::nullopt;
}

// Works from the stored template tint and asked_, not from the sprite's current colour, so
// repeated calls do not darken it step by step.
void PieceSprite::Apply() {
    OmbrelUI::UISprite* sprite = Sprite();
    if (!sprite) return;
    // The template's tint, read before the first colour replaces it.
    if (!templateTint_) templateTint_ = sprite->Color();
    // The template's tint stands unless the object has a piece whose match colour is in the table.
    engine::Color tint = *templateTint_;
    if (const auto* piece = gameObject()->GetComponent<board::Piece>())
        if (const std::optional<engine::Color> own = ColourTint(piece->MatchFlag().ToString())) tint = *own;
    // Multiplied per channel: a red piece asked for grey 0.5 shows about (0.455, 0.145, 0.145),
    // with alpha multiplied the same way.
    sprite->SetColor(engine::Color(tint.r * asked_.r, tint.g * asked_.g, tint.b * asked_.b, tint.a * asked_.a));
}

void PieceSprite::SetColor(engine::Color color) {
    // Kept even when there is no sprite yet, so a later Apply that finds one uses it.
    asked_ = color;
    Apply();
}

void PieceSprite::SetSpriteName(const std::string& name) {
    OmbrelUI::UISprite* sprite = Sprite();
    if (sprite && sprite->Atlas() && sprite->Atlas()->GetSprite(name)) sprite->SetSpriteName(name);
    // Runs even if the name was refused, since the piece's match colour may have changed along
    // with its kind.
    Apply();
}

void RegisterPiecePictureComponents(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterUIToolkitComponents(registry);
    registry.Describe<PieceSprite>();
    registry.Describe<PieceSkeleton>();
    registry.Describe<PieceInstantiator>();
}

}  // namespace piecepresentation
