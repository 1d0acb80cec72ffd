// The parts a season view reads from its template, looked up by path under the view when it
// wakes. A template that lacks one is refused when the view loads: nothing is shown half-built.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace VantrelModules::SeasonPass {

class SeasonPassTemplateParts {
public:
    // Throws std::runtime_error "<view>: the template has no <part> (<path>)" for the first missing part.
    void Require(std::string_view viewName) const {
        if (missing.empty()) return;
        throw std::runtime_error(std::string(viewName) + ": the template has no " + missing.front().part + " (" + missing.front().path + ")");
    }
    // A later note of the same part replaces the earlier one.
    void Note(bool found, std::string part, std::string path) {
        std::erase_if(missing, [&](const Missing& m) { return m.part == part; });
        if (!found) missing.push_back({std::move(part), std::move(path)});
    }

private:
    struct Missing {
        std::string part;
        std::string path;
    };
    std::vector<Missing> missing;
};

}  // namespace VantrelModules::SeasonPass
