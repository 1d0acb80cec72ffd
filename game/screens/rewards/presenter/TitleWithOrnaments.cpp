// The title's ornaments.
#include "game/screens/rewards/presenter/TitleWithOrnaments.h"

#include "engine/rendering/Mesh.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "ui/toolkit/elements/UIElement.h"

namespace rewards {

void TitleWithOrnaments::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "offset", &TitleWithOrnaments::offset);
}

// Initialize goes first, since the placing does nothing until both the title element and its
// renderer are known.
void TitleWithOrnaments::OnEnable() {
    Initialize();
    UpdateOrnamentPositions();
}

void TitleWithOrnaments::Initialize() {
    if (titleElement) return;
    titleElement = gameObject()->GetComponent<OmbrelUI::UIElement>();
    if (!titleRenderer) titleRenderer = gameObject()->GetComponent<engine::Renderer>();
}

void TitleWithOrnaments::UpdateOrnamentPositions() {
    if (!titleElement || !titleRenderer) return;
    const float w = titleRenderer->bounds().size().x;
    const float x = titleElement->transform()->localPosition().x;
    auto place = [&](const engine::Ref<OmbrelUI::UIElement>& ornament, float side) {
        if (!ornament) return;
        engine::Vector3 p = ornament->transform()->localPosition();
        // The ornament's centre lies half the title, half the ornament and the offset away from
        // the title's x. With w 200, x 10, an ornament 40 wide and offset 5 the distance is 100 +
        // 20 + 5 = 125, so the left one goes to -115 and the right one to 135.
        p.x = x + side * (w / 2.0f + ornament->Size().x / 2.0f + offset);
        ornament->transform()->SetLocalPosition(p);
    };
    place(leftSideOrnament, -1.0f);
    place(rightSideOrnament, 1.0f);
}

}  // namespace rewards
