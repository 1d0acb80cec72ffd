/*
 * Routes the message of a popup's button to ButtonClicked: the constructor adds the handler and
 * Awake binds the button under the same name, so the two strings must agree.
 */
#include "game/boot/views/ReengagementRewardsViews.h"

#include "game/screens/widgets/views/TemplateParts.h"

namespace VantrelModules::ReengagementRewards::Views {

ReengagementRewardsViewBase::ReengagementRewardsViewBase() {
    OnMessage<OmbrelUI::UIEvent>("ButtonClicked", [this](const OmbrelUI::UIEvent&) { ButtonClicked(); });
}

void ReengagementRewardsViewBase::Awake() {
    UIView::Awake();
    widgets::template_parts::Bind(*this, "Button", gameObject(), "ButtonClicked");
}

}  // namespace VantrelModules::ReengagementRewards::Views
