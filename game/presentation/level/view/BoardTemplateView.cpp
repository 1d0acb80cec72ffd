// The tile size and the top line of the game view's boards.
#include "game/presentation/level/view/BoardTemplateView.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateAssets.h"
#include "engine/scene/Transform.h"
#include "game/board/pieces/PieceDatabase.h"
#include "ui/toolkit/elements/UIElement.h"

namespace gameview {

float BoardTemplateView::PieceTemplateWidth(const board::PieceInfo& info) const {
    if (info.prefab.empty()) return 0.0f;
    const engine::GameObject* piece = engine::LoadTemplateAsset(info.prefab);
    // The template's own element, else its first child's: the look-up in children tries the object's own first.
    const OmbrelUI::UIElement* element = piece ? piece->GetComponentInChildren<OmbrelUI::UIElement>(true) : nullptr;
    return element ? element->Size().x : 0.0f;
}

void BoardTemplateView::AddTopLine(engine::Transform& root, float boardWidth, float trimmedTop) {
    if (topLineTemplate_.empty()) return;
    engine::GameObject* line = engine::Engine::Current().Instantiate(topLineTemplate_, &root, true);
    if (!line) return;
    line->transform()->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
    // Its lower edge lies on the top edge of the trimmed top row.
    line->transform()->SetLocalPosition(engine::Vector3(0.0f, kTopLineHeight / 2.0f - trimmedTop, 0.0f));
    if (OmbrelUI::UIElement* element = line->GetComponent<OmbrelUI::UIElement>())
        element->SetSize(engine::Vector2(boardWidth, kTopLineHeight));
    line->SetLayerRecursively(root.gameObject()->layer());
}

}  // namespace gameview
