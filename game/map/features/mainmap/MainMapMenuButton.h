// MainMapMenuButton: one of the four tab buttons of the main map's bottom menu, with its icon,
// background, label, badge and the page it owns.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <string>
#include <string_view>

namespace OmbrelUI {
class UILabel;
class UISprite;
}  // namespace OmbrelUI

namespace engine {
class ComponentRegistry;
}

namespace VantrelModules::SagaCore {

class MainMapMenuButton : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "MainMapMenuButton";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    engine::Ref<OmbrelUI::UISprite> icon;
    engine::Ref<OmbrelUI::UISprite> background;
    engine::Ref<OmbrelUI::UILabel> label;
    engine::Ref<engine::GameObject> badge;
    engine::Ref<OmbrelUI::UILabel> badgeLabel;
    // The template of the page; empty for none.
    std::string viewPrefab;
    engine::Ref<engine::Transform> viewTransform;
    engine::Ref<engine::Transform> selectedIconPosition;
    engine::Ref<engine::Transform> defaultIconPosition;
    engine::Ref<engine::Transform> defaultLabelPosition;
    engine::Ref<engine::Transform> selectedLabelPosition;

    // Remembers the button's original looks, instantiates its page and puts the page slot
    // `positionFromCenter` page widths from the centre.
    void Initialize(int positionFromCenter);
    // Fills each part the template left unset from its child of the same name: "Icon",
    // "Background", "Label", "Badge", "Badge/Label" and the markers "SelectedIcon", "DefaultIcon",
    // "SelectedLabel", "DefaultLabel". A template cannot name objects, so its buttons rely on this.
    void FillInParts();

    engine::Vector3 OriginalIconPosition() const { return originalIconPosition; }
    engine::Vector3 OriginalLabelPosition() const { return originalLabelPosition; }
    engine::Vector2 OriginalSize() const { return originalSize; }
    engine::Vector3 OriginalIconScale() const { return originalIconScale; }
    const std::string& DefaultSpriteName() const { return defaultSpriteName; }
    engine::GameObject* Page() const { return page.Get(); }

private:
    engine::Vector3 originalIconPosition;
    engine::Vector3 originalLabelPosition;
    engine::Vector2 originalSize;
    engine::Vector3 originalIconScale{1.0f, 1.0f, 1.0f};
    std::string defaultSpriteName;
    engine::Ref<engine::GameObject> page;
};

}  // namespace VantrelModules::SagaCore
