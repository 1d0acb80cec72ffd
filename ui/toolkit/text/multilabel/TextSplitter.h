// TextSplitter: tagged text cut into lines of runs at its tags and line breaks.
#pragma once

#include "ui/toolkit/text/multilabel/SplitTextEntry.h"

#include <string_view>
#include <vector>

namespace VantrelModules::OmbrelUI::UI::MultiLabel {

// An opening tag is "<", one or more word characters (ASCII letters, digits, underscore), ">";
// a closing tag "</word>". A line feed starts a new line. Anything else is text. Unbalanced tags
// set DoesTextHaveErrors and the text is split as far as it goes; nothing is thrown.
class TextSplitter {
public:
    static constexpr std::string_view kNewLine = "\n";

    bool DoesTextHaveErrors = false;

    // One list per line, each of its runs in order; empty runs between adjacent tags or breaks
    // stay, so every line has at least one run.
    std::vector<std::vector<SplitTextEntry>> GetSplitText(std::string_view text);
};

}  // namespace VantrelModules::OmbrelUI::UI::MultiLabel
