// The default reward target's answers.
#include "game/screens/widgets/frames/DefaultRewardTarget.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace widgets {

// Answers every item with the same transform and amount label, which default to the object's own
// transform and the first label beneath it.
void DefaultRewardTarget::Initialize() {
    if (!target) target = transform();
    if (!amount) amount = gameObject()->GetComponentInChildren<OmbrelUI::UILabel>(true);
}

bool DefaultRewardTarget::TryGetTransformTarget(const economy::InventoryItem& /*item*/, engine::Transform*& found) {
    // On failure the caller's pointer is left untouched, so only a true result makes it
    // meaningful.
    if (!target) return false;
    found = target.Get();
    return true;
}

bool DefaultRewardTarget::TryGetAmountLabel(const economy::InventoryItem& /*item*/, OmbrelUI::UILabel*& label) {
    if (!amount) return false;
    label = amount.Get();
    return true;
}

}  // namespace widgets
