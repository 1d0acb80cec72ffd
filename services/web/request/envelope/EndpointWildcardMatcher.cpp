#include "services/web/request/envelope/EndpointWildcardMatcher.h"

#include <cctype>
#include <vector>

namespace VantrelModules::VantrelCloud::RequestManagement {

namespace {

bool IsAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// Whether the pattern matches a prefix of `text`, by backtracking over the wildcard runs. Written by
// hand rather than with std::regex so that no pattern text is ever read as regex syntax.
bool MatchesAt(std::string_view text, std::string_view pattern) {
    if (pattern.empty()) return true;
    if (pattern.front() != '*') {
        return !text.empty() && text.front() == pattern.front() && MatchesAt(text.substr(1), pattern.substr(1));
    }
    std::size_t run = 0;
    while (run < text.size() && IsAlnum(text[run])) ++run;
    for (std::size_t taken = run; taken >= 1; --taken) {
        if (MatchesAt(text.substr(taken), pattern.substr(1))) return true;
    }
    return false;
}

}  // namespace

bool EndpointWildcardMatcher::IsMatch(std::string_view actualUrl, std::string_view wildcardUrl) {
    for (std::size_t start = 0; start <= actualUrl.size(); ++start) {
        if (MatchesAt(actualUrl.substr(start), wildcardUrl)) return true;
    }
    return false;
}

}  // namespace VantrelModules::VantrelCloud::RequestManagement
