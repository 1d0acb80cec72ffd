// The lives bar's template fields.
#include "game/screens/widgets/lives/LifeBar.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace widgets {

// Reads the bar's template fields and finds its parts. The template's "unlimitedLivesImage" fills
// the path string, not the object reference of that name; ResolveParts later turns the path into
// the reference.
void LifeBar::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "LivesType", &LifeBar::LivesType);
    registry.RegisterField(className, "unlimitedLivesImage", &LifeBar::unlimitedLivesImagePath);
}

void LifeBar::ResolveParts() {
    if (!lifeCounterLabel) lifeCounterLabel = gameObject()->GetComponentInChildren<OmbrelUI::UILabel>(true);
    // A reference that is already set wins over the path. A path that finds nothing leaves it
    // unset, so a later call tries again.
    if (!unlimitedLivesImage && !unlimitedLivesImagePath.empty())
        if (engine::Transform* found = transform()->Find(unlimitedLivesImagePath)) unlimitedLivesImage = found->gameObject();
}

}  // namespace widgets
