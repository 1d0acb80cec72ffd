// Link opening with a scheme allow-list, and query-string decoding.
#include "runtime/util/text/URLHelper.h"

#include "runtime/util/tools/EngineLog.h"

#include "engine/device/Application.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>

namespace runtime::util {

namespace {

// Links reach the platform only with these schemes: web pages and the stores' app pages.
constexpr std::array<std::string_view, 7> AllowedSchemes = {"http", "https", "market", "amzn", "appmarket", "itms-apps", "itms-appss"};

// Gives 0 to 15, or -1 for a character that is not a hex digit, which UrlDecode uses to leave the
// escape as written.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void AddUnique(std::unordered_map<std::string, std::string>& table, std::string key, std::string value) {
    // The key is copied into the table rather than moved, because the error message still needs it
    // when the insertion fails.
    if (!table.emplace(key, std::move(value)).second)
        throw std::invalid_argument("An item with the same key has already been added. Key: " + key);
}

}  // namespace

bool URLHelper::IsAllowedUrl(std::string_view url) {
    const size_t colon = url.find(':');
    // A link without a colon, or with nothing before it, has no scheme to check, so relative links
    // are refused.
    if (colon == std::string_view::npos || colon == 0) return false;
    std::string scheme(url.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (std::find(AllowedSchemes.begin(), AllowedSchemes.end(), scheme) == AllowedSchemes.end()) return false;
    // Control characters and spaces never belong in a link and could smuggle arguments to a handler.
    return std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F; });
}

bool URLHelper::OpenURL(std::string_view url) {
    if (!IsAllowedUrl(url)) {
        // At most 200 bytes of the refused link go into the log line, which keeps a huge input
        // from flooding it.
        EngineLog::Warning("URLHelper.OpenURL refused a link whose scheme is not allowed: " + std::string(url.substr(0, 200)));
        return false;
    }
    engine::Application::OpenURL(std::string(url));
    // True means that the link was handed over; no result is read back from the platform.
    return true;
}

bool URLHelper::OpenFacebookApp(std::string_view facebookAppId) {
    // The permitted characters leave out '/', '?', '#' and '%', so the id stays a single path
    // segment and cannot add a query or change the rest of the address.
    const bool plain = !facebookAppId.empty() && std::all_of(facebookAppId.begin(), facebookAppId.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '_' || c == '-';
    });
    if (!plain) {
        EngineLog::Warning("URLHelper.OpenFacebookApp refused an app id that is not a plain name: " + std::string(facebookAppId.substr(0, 200)));
        return false;
    }
    // Goes through OpenURL, so the scheme and character checks apply to this link as well.
    return OpenURL("https://www.facebook.com/" + std::string(facebookAppId));
}

std::string URLHelper::UrlDecode(std::string_view s) {
    std::string decoded;
    decoded.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        // Both digits must lie inside the text, so a '%' among the last two characters is copied
        // as it is. For "%41", the digits 4 and 1 give 65, which is 'A', and the index skips them.
        if (s[i] == '%' && i + 2 < s.size()) {
            const int high = HexValue(s[i + 1]);
            const int low = HexValue(s[i + 2]);
            if (high >= 0 && low >= 0) {
                decoded += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        decoded += s[i];
    }
    std::replace(decoded.begin(), decoded.end(), '+', ' ');
    return decoded;
}

std::unordered_map<std::string, std::string> URLHelper::ParseQueryParams(std::string_view s) {
    // Text without a '?' is parsed from its start, so a bare query string works too. Later '?'
    // characters stay part of the keys and values.
    if (const size_t question = s.find('?'); question != std::string_view::npos) s = s.substr(question + 1);
    std::unordered_map<std::string, std::string> result;
    size_t start = 0;
    while (true) {
        size_t end = s.find('&', start);
        const std::string_view part = s.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Splitting comes before decoding, so an escaped "%26" or "%3D" ends up as '&' or '='
        // inside a key or value instead of acting as a separator.
        const size_t equals = part.find('=');
        if (equals == std::string_view::npos) AddUnique(result, UrlDecode(part), std::string());
        else AddUnique(result, UrlDecode(part.substr(0, equals)), UrlDecode(part.substr(equals + 1)));
        // The check comes after the part is stored, so the last part is kept. Empty text yields
        // one entry, with an empty key and an empty value.
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return result;
}

}  // namespace runtime::util
