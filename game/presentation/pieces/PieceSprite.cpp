// The piece picture over a UISprite, and the registrations the shipped piece templates need.
#include "game/presentation/pieces/PieceSprite.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/text/UISprite.h"

namespace piecepresentation {

OmbrelUI::UISprite* PieceSprite::Sprite() const { return gameObject()->GetComponentInChildren<OmbrelUI::UISprite>(true); }

engine::Color PieceSprite::Color() const {
    const OmbrelUI::UISprite* sprite = Sprite();
    return sprite ? sprite->Color() : engine::Color::white();
}

void PieceSprite::SetColor(engine::Color color) {
    if (OmbrelUI::UISprite* sprite = Sprite()) sprite->SetColor(color);
}

void PieceSprite::SetSpriteName(const std::string& name) {
    OmbrelUI::UISprite* sprite = Sprite();
    if (!sprite || !sprite->Atlas() || !sprite->Atlas()->GetSprite(name)) return;
    sprite->SetSpriteName(name);
}

void RegisterPiecePictureComponents(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterUIToolkitComponents(registry);
    registry.Describe<PieceSprite>();
}

}  // namespace piecepresentation
