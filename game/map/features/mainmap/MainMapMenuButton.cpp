#include "game/map/features/mainmap/MainMapMenuButton.h"

#include "engine/scene/Engine.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace VantrelModules::SagaCore {

void MainMapMenuButton::Initialize(int positionFromCenter) {
    if (background) {
        originalSize = background->Size();
        defaultSpriteName = background->SpriteName();
    }
    if (icon) {
        originalIconScale = icon->transform()->localScale();
        originalIconPosition = icon->transform()->localPosition();
        if (defaultIconPosition) defaultIconPosition->SetPosition(icon->transform()->position());
    }
    if (label) {
        originalLabelPosition = label->transform()->localPosition();
        if (defaultLabelPosition) defaultLabelPosition->SetPosition(label->transform()->position());
    }
    if (!viewTransform) return;
    const auto* slot = viewTransform->gameObject()->GetComponent<OmbrelUI::UIElement>();
    if (!viewPrefab.empty()) {
        engine::GameObject* instance = engine::Engine::Current().Instantiate(viewPrefab, viewTransform.Get(), false);
        if (instance) {
            instance->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
            if (auto* element = instance->GetComponent<OmbrelUI::UIElement>(); element && slot) element->SetSize(slot->Size());
            instance->SetLayerRecursively(viewTransform->gameObject()->layer());
            page = instance;
        }
    }
    const float pageWidth = slot ? slot->Size().x : 0.0f;
    const engine::Vector3 at = viewTransform->localPosition();
    viewTransform->SetLocalPosition({pageWidth * static_cast<float>(positionFromCenter), at.y, at.z});
}

}  // namespace VantrelModules::SagaCore
