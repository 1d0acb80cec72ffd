// A run of tagged text and the tags it carries.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace VantrelModules::OmbrelUI::UI::MultiLabel {

// Tags are equal when their words are.
struct SplitTextTag {
    std::string text;
    bool operator==(const SplitTextTag& other) const { return text == other.text; }
};

// `Tags` outermost first.
struct SplitTextEntry {
    std::string Text;
    std::vector<SplitTextTag> Tags;
};

}  // namespace VantrelModules::OmbrelUI::UI::MultiLabel

template <>
struct std::hash<VantrelModules::OmbrelUI::UI::MultiLabel::SplitTextTag> {
    // The word's hash; 0 for no word.
    std::size_t operator()(const VantrelModules::OmbrelUI::UI::MultiLabel::SplitTextTag& tag) const {
        return tag.text.empty() ? 0 : std::hash<std::string>()(tag.text);
    }
};
