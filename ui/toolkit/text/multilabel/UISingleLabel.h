// UISingleLabel: the label of one run of a multi-label, a type of its own so that a container's
// run labels can be found.
#pragma once

#include "ui/toolkit/text/labels/UILabel.h"

#include <string_view>

namespace VantrelModules::OmbrelUI::UI::MultiLabel {

class UISingleLabel : public ::OmbrelUI::UILabel {
public:
    static constexpr std::string_view ClassName = "UISingleLabel";
};

}  // namespace VantrelModules::OmbrelUI::UI::MultiLabel
