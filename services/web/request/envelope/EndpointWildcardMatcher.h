// Endpoint patterns: every character stands for itself, "*" for one or more ASCII letters or digits;
// the pattern may match anywhere in the text (not anchored).
#pragma once

#include <string_view>

namespace VantrelModules::VantrelCloud::RequestManagement {

class EndpointWildcardMatcher {
public:
    static bool IsMatch(std::string_view actualUrl, std::string_view wildcardUrl);
};

}  // namespace VantrelModules::VantrelCloud::RequestManagement
