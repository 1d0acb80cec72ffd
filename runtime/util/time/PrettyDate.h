// Relative English texts for past dates ("just now", "3 days ago").
#pragma once

#include "runtime/util/time/DateTime.h"

#include <optional>
#include <string>

namespace VantrelModules::RuntimeTools {

class PrettyDate {
public:
    // None for a date more than 30 days ago or a day or more ahead of local now.
    static std::optional<std::string> GetPrettyDate(const runtime::util::DateTime& d);
};

}  // namespace VantrelModules::RuntimeTools
