#include "game/support/model/UrlExtraction.h"

#include <algorithm>
#include <cstdint>

#include "engine/device/Application.h"

namespace VantrelModules::UserSupport {

namespace {

constexpr std::string_view kHttp = "http://";
constexpr std::string_view kHttps = "https://";
constexpr std::size_t kMaxHostRun = 256;

bool IsAsciiLower(unsigned char c) { return c >= 'a' && c <= 'z'; }
bool IsAsciiAlnum(unsigned char c) { return IsAsciiLower(c) || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// [(http(s)?):\/\/(www\.)?a-zA-Z0-9@:%._\+~#=]: one character class, whatever the brackets suggest.
bool IsHostChar(unsigned char c) { return IsAsciiAlnum(c) || std::string_view("()?:/.@%_+~#=").find(static_cast<char>(c)) != std::string_view::npos; }

// [-a-zA-Z0-9@:%_\+.~#?&//=]
bool IsTailChar(unsigned char c) { return IsAsciiAlnum(c) || std::string_view("-@:%_+.~#?&/=").find(static_cast<char>(c)) != std::string_view::npos; }

// The code point that starts at `pos` (a malformed byte reads as itself).
std::uint32_t CodePointAt(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    if (pos + static_cast<std::size_t>(length) > text.size()) return lead;
    std::uint32_t cp = length == 1 ? lead : lead & (0x7Fu >> length);
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80) return lead;
        cp = (cp << 6) | (next & 0x3F);
    }
    return cp;
}

// \w: letters, digits and the underscore. Outside ASCII every character counts as a letter except
// the spaces and punctuation blocks, which is how answers in other scripts use them.
bool IsWordCharAt(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return false;
    const auto c = static_cast<unsigned char>(text[pos]);
    if (c < 0x80) return IsAsciiAlnum(c) || c == '_';
    if ((c & 0xC0) == 0x80) return false;  // inside a character: decided at its lead byte
    const std::uint32_t cp = CodePointAt(text, pos);
    const bool punctuation = (cp >= 0x80 && cp <= 0xBF) || cp == 0xD7 || cp == 0xF7 || (cp >= 0x2000 && cp <= 0x2BFF) ||
                             (cp >= 0x3000 && cp <= 0x303F) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
                             (cp >= 0xFF00 && cp <= 0xFF0F) || (cp >= 0xFF1A && cp <= 0xFF20);
    return !punctuation;
}

// The byte before `pos` as the end of the character it belongs to.
bool IsWordCharBefore(std::string_view text, std::size_t pos) {
    if (pos == 0) return false;
    std::size_t start = pos - 1;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80 && pos - start < 4) --start;
    return IsWordCharAt(text, start);
}

bool IsBoundary(std::string_view text, std::size_t pos) { return IsWordCharBefore(text, pos) != IsWordCharAt(text, pos); }

bool IsSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

std::vector<std::string_view> RegexUrlsTextParser::FindMatches(std::string_view text) {
    const std::size_t n = text.size();
    // How many host, lower-case and tail characters run from each position.
    std::vector<std::size_t> hostRun(n + 1, 0);
    std::vector<std::size_t> lowerRun(n + 1, 0);
    std::vector<std::size_t> tailRun(n + 1, 0);
    for (std::size_t i = n; i-- > 0;) {
        const auto c = static_cast<unsigned char>(text[i]);
        hostRun[i] = IsHostChar(c) ? hostRun[i + 1] + 1 : 0;
        lowerRun[i] = IsAsciiLower(c) ? lowerRun[i + 1] + 1 : 0;
        tailRun[i] = IsTailChar(c) ? tailRun[i + 1] + 1 : 0;
    }
    // lastDot[i]: the largest p <= i where a "." is followed by two to six lower-case letters and a
    // word boundary; kNone for none. With more than six letters, or a word character after them,
    // no shorter run of [a-z]{2,6} meets \b either.
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::vector<std::size_t> lastDot(n + 1, kNone);
    for (std::size_t p = 0; p < n; ++p) {
        const std::size_t letters = lowerRun[p + 1];
        const bool ends = text[p] == '.' && letters >= 2 && letters <= 6 && IsBoundary(text, p + 1 + letters);
        lastDot[p] = ends ? p : (p > 0 ? lastDot[p - 1] : kNone);
    }
    if (n > 0) lastDot[n] = lastDot[n - 1];

    std::vector<std::string_view> matches;
    std::size_t start = 0;
    while (start + 5 <= n) {
        // The greedy {2,256} takes the most host characters after which a "." ends the host.
        const std::size_t run = std::min(hostRun[start], kMaxHostRun);
        const std::size_t dot = run >= 2 ? lastDot[start + run] : kNone;
        if (dot == kNone || dot < start + 2) {
            ++start;
            continue;
        }
        const std::size_t tailStart = dot + 1 + lowerRun[dot + 1];
        const std::size_t end = tailStart + tailRun[tailStart];
        matches.push_back(text.substr(start, end - start));
        start = end;
    }
    return matches;
}

UrlCollection RegexUrlsTextParser::ParseFrom(std::string_view text) {
    std::vector<std::string> urls;
    for (std::string_view match : FindMatches(text)) {
        if (match.starts_with(kHttp)) {
            urls.push_back(std::string(kHttps) + std::string(match.substr(kHttp.size())));
        } else if (match.starts_with(kHttps)) {
            urls.emplace_back(match);
        } else {
            urls.push_back(std::string(kHttps) + std::string(match));
        }
    }
    return UrlCollection(std::move(urls));
}

UrlCollection::UrlCollection(std::vector<std::string> urls) : urls(std::move(urls)) {
    for (const std::string& url : this->urls) {
        if (!IsValid(url)) throw InvalidUrlException(url);
    }
}

bool UrlCollection::IsValid(std::string_view url) {
    // \b https:// \S+ \b: after a boundary-led "https://", a run of non-space characters holding a
    // word character ends at a boundary.
    for (std::size_t at = url.find(kHttps); at != std::string_view::npos; at = url.find(kHttps, at + 1)) {
        if (IsWordCharBefore(url, at)) continue;
        for (std::size_t i = at + kHttps.size(); i < url.size() && !IsSpace(static_cast<unsigned char>(url[i])); ++i) {
            if (IsWordCharAt(url, i)) return true;
        }
    }
    return false;
}

void EngineUrlService::Open(const std::string& url) { engine::Application::OpenURL(url); }

}  // namespace VantrelModules::UserSupport
