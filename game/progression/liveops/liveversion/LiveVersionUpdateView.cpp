/*
 * Turns the two buttons' messages into a closing result: the constructor installs the message
 * handlers, Awake binds the buttons to the same method names, and each handler closes the view
 * with its own number.
 */
#include "game/progression/liveops/liveversion/LiveVersionUpdateView.h"

#include <any>
#include <string>

#include "game/screens/widgets/views/TemplateParts.h"
#include "ui/toolkit/views/UIViewTypeNames.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace VantrelModules::LiveVersion {

namespace parts = widgets::template_parts;

LiveVersionUpdateView::LiveVersionUpdateView() {
    OnMessage<OmbrelUI::UIEvent>(kUpdateMethod, [this](const OmbrelUI::UIEvent&) { UpdateButtonClicked(); });
    OnMessage<OmbrelUI::UIEvent>(kNotNowMethod, [this](const OmbrelUI::UIEvent&) { NotNowButtonClicked(); });
}

void LiveVersionUpdateView::Awake() {
    UIView::Awake();
    // The name sent by the button must equal the one passed to OnMessage, hence the shared
    // constants.
    parts::Bind(*this, "UpdateButton", gameObject(), kUpdateMethod);
    parts::Bind(*this, "NotNowButton", gameObject(), kNotNowMethod);
}

void LiveVersionUpdateView::UpdateButtonClicked() {
    // Set before Close, so code that runs on closing already sees the choice.
    updateClicked = true;
    Close(std::any(0));
}

void LiveVersionUpdateView::NotNowButtonClicked() { Close(std::any(1)); }

void RegisterLiveVersionComponents(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<LiveVersionUpdateView>(registry, std::string(LiveVersionUpdateView::ClassName));
}

}  // namespace VantrelModules::LiveVersion
