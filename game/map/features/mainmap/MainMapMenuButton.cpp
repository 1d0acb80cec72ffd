/*
 * Finds a tab button's parts among its children, then records their resting look and sets up the
 * page. Both methods share the same references, so the parts have to be filled in before
 * Initialize reads them; a part still unset there is skipped and its recorded originals keep their
 * defaults. Initialize also has to run before anything restyles the button, because it takes the
 * current size, sprite, scale and positions as the originals.
 */
#include "game/map/features/mainmap/MainMapMenuButton.h"

#include "engine/scene/Engine.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace VantrelModules::SagaCore {

void MainMapMenuButton::FillInParts() {
    namespace parts = widgets::template_parts;
    parts::FillIn(icon, parts::ChildComponent<OmbrelUI::UISprite>(*this, "Icon"));
    parts::FillIn(background, parts::ChildComponent<OmbrelUI::UISprite>(*this, "Background"));
    parts::FillIn(label, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Label"));
    parts::FillIn(badge, parts::Child(*this, "Badge"));
    parts::FillIn(badgeLabel, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Badge/Label"));
    // Markers are held as transforms but looked up as objects, so a missing child is ruled out
    // before its transform is taken.
    const auto marker = [this](engine::Ref<engine::Transform>& part, std::string_view path) {
        if (engine::GameObject* found = parts::Child(*this, path)) parts::FillIn(part, found->transform());
    };
    marker(selectedIconPosition, "SelectedIcon");
    marker(defaultIconPosition, "DefaultIcon");
    marker(selectedLabelPosition, "SelectedLabel");
    marker(defaultLabelPosition, "DefaultLabel");
}

void MainMapMenuButton::Initialize(int positionFromCenter) {
    if (background) {
        originalSize = background->Size();
        defaultSpriteName = background->SpriteName();
    }
    if (icon) {
        originalIconScale = icon->transform()->localScale();
        originalIconPosition = icon->transform()->localPosition();
        // Copied in world space because marker and icon may have different parents; the local
        // position saved above only holds under the icon's own parent.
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
    // For a slot 1000 wide, -1 gives x = -1000 and 2 gives x = 2000; a slot without a UIElement
    // counts as width 0.
    viewTransform->SetLocalPosition({pageWidth * static_cast<float>(positionFromCenter), at.y, at.z});
}

}  // namespace VantrelModules::SagaCore
