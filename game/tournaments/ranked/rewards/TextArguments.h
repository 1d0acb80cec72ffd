// Fills "{0}", "{1}", ... of a translated text, each at every place it appears.
#pragma once

#include <string>
#include <vector>

namespace VantrelModules::Tournament {

inline std::string FillArguments(std::string text, const std::vector<std::string>& arguments) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string marker = "{" + std::to_string(i) + "}";
        for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + arguments[i].size()))
            text.replace(at, marker.size(), arguments[i]);
    }
    return text;
}

}  // namespace VantrelModules::Tournament
