// A link the game was opened with: scheme "://" domain, a path and an optional query. The parts
// are parsed once, on construction; a text that is not such a link gives an invalid link with no
// domain, no path and no parameters, which no handler can be registered for.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace VantrelModules::DeepLinking {

class DeepLink {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.DeepLinking.DeepLink";

    explicit DeepLink(std::string url);

    const std::string& GetUrl() const { return url_; }
    bool IsValid() const { return valid_; }
    const std::string& GetDomain() const { return domain_; }
    // Segments between "/", empty ones dropped.
    const std::vector<std::string>& GetPath() const { return path_; }
    // "key=value" pieces of the query split at "&"; the value is everything after the first "=",
    // pieces without "=" are skipped, and of a repeated key the last value stays.
    const std::map<std::string, std::string>& GetParameters() const { return parameters_; }

private:
    std::string url_;
    bool valid_ = false;
    std::string domain_;
    std::vector<std::string> path_;
    std::map<std::string, std::string> parameters_;
};

}  // namespace VantrelModules::DeepLinking
