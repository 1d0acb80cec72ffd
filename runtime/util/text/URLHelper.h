// Opening links through the platform, and decoding percent-encoded query strings.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace runtime::util {

class URLHelper {
public:
    // Hands the link to the platform when its scheme is http, https or a store scheme (market, amzn,
    // appmarket, itms-apps, itms-appss); anything else is refused with an engine warning. Returns whether it opened.
    static bool OpenURL(std::string_view url);
    // The social network's web page of the app; refused for ids that are not plain names or numbers.
    static bool OpenFacebookApp(std::string_view facebookAppId);
    static bool IsAllowedUrl(std::string_view url);

    // Percent-decoding (malformed escapes stay as written), then every '+' becomes a space.
    static std::string UrlDecode(std::string_view s);
    // The pairs after the first '?'; a part without '=' maps to the empty text. A key given twice
    // raises std::invalid_argument.
    static std::unordered_map<std::string, std::string> ParseQueryParams(std::string_view s);
};

}  // namespace runtime::util
