// TagStyle: the label style chosen for one tag of a multi-label.
#pragma once

#include "ui/toolkit/text/labels/UIFontStyle.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/text/multilabel/SplitTextEntry.h"

#include <memory>

namespace VantrelModules::OmbrelUI::UI::MultiLabel {

struct TagStyle {
    SplitTextTag tag;
    std::shared_ptr<::OmbrelUI::UIFontStyle> fontStyle;  // none: the tag leaves its labels' style as it is
    ::OmbrelUI::UILabel::Effect effect = ::OmbrelUI::UILabel::Effect::None;  // kept; styling does not read it
};

}  // namespace VantrelModules::OmbrelUI::UI::MultiLabel
