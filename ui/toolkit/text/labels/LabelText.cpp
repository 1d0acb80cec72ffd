// A label's text as a property.
#include "ui/toolkit/text/labels/LabelText.h"

#include "engine/scene/GameObject.h"

namespace OmbrelUI {

// A failed search stores nothing, so a label added to the object later is still found by the next
// call.
UILabel* LabelText::Label() {
    if (UILabel* l = label.Get()) return l;
    UILabel* l = gameObject()->GetComponent<UILabel>();
    if (l) label = l;
    return l;
}

std::string LabelText::Text() {
    UILabel* l = Label();
    return l ? l->Text() : std::string();
}

void LabelText::SetText(const std::string& value) {
    if (UILabel* l = Label()) l->SetText(value);
}

}  // namespace OmbrelUI
