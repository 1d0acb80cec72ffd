// LabelText: a label's text offered as a property to other components.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "ui/toolkit/text/labels/UILabel.h"

#include <string>
#include <string_view>

namespace OmbrelUI {

// Reads and writes through the label's `text` property; without a label set, the label on the
// same object is taken (and kept) on first use. With no label at all it reads "" and ignores
// writes.
class LabelText : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "LabelText";

    UILabel* Label();
    void SetLabel(UILabel* value) { label = value; }
    std::string Text();
    void SetText(const std::string& value);

private:
    engine::Ref<UILabel> label;
};

}  // namespace OmbrelUI
