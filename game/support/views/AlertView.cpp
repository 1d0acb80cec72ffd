/*
 * Routes the template's dismiss button to the view's own "Dismiss" message, and keeps the showing
 * flag in step with showing and closing.
 */
#include "game/support/views/AlertView.h"

#include "game/screens/widgets/views/TemplateParts.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace VantrelModules::UserSupport {

namespace parts = widgets::template_parts;

AlertView::AlertView() { OnMessage("Dismiss", [this] { Dismiss(); }); }

void AlertView::ViewLoad(const OmbrelUI::ViewParameters&) {
    parts::FillIn(label, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Message"));
    parts::Bind(*this, "DismissButton", gameObject(), "Dismiss");
}

void AlertView::Show(const std::string& message) {
    // Nothing is queued: a second Show while the alert is up replaces the text.
    isShowing = true;
    parts::SetText(label, message);
}

void AlertView::Dismiss() {
    isShowing = false;
    Close(0);
    closed();
}

}  // namespace VantrelModules::UserSupport
