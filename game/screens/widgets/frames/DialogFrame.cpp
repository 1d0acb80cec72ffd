// The dialog frame's title, close button and top depth.
#include "game/screens/widgets/frames/DialogFrame.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace widgets {

// Forwards the popup's title, close button and depth to parts that a template may leave out. Each
// getter falls back to a neutral value and each setter does nothing while its part is missing, so
// callers need no null checks. Showing or hiding the close button touches only its object's active
// flag, not its receiver.
std::string DialogFrame::Title() const { return title ? title->Text() : std::string(); }

void DialogFrame::SetTitle(const std::string& text) {
    if (title) title->SetText(text);
}

bool DialogFrame::HasCloseButton() const { return closeButton && closeButton->gameObject()->activeSelf(); }

void DialogFrame::SetHasCloseButton(bool value) {
    if (closeButton) closeButton->gameObject()->SetActive(value);
}

OmbrelUI::MethodReference DialogFrame::CloseReceiver() const {
    return closeButton ? closeButton->Receiver() : OmbrelUI::MethodReference();
}

void DialogFrame::SetCloseReceiver(const OmbrelUI::MethodReference& receiver) {
    if (closeButton) closeButton->SetReceiver(receiver);
}

float DialogFrame::TopZOffset() const { return topPivot ? topPivot->transform()->localPosition().z : 0.0f; }

void DialogFrame::SetTopZOffset(float z) {
    if (!topPivot) return;
    // Reads the whole position first so that only the depth changes and x and y stay as placed.
    engine::Vector3 p = topPivot->transform()->localPosition();
    p.z = z;
    topPivot->transform()->SetLocalPosition(p);
}

}  // namespace widgets
