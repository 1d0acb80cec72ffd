#include "services/device/deeplinks/DeepLink.h"

#include <cctype>

namespace VantrelModules::DeepLinking {

namespace {

// RFC 3986: a letter, then letters, digits, "+", "-" or ".".
bool IsScheme(std::string_view scheme) {
    if (scheme.empty() || !std::isalpha(static_cast<unsigned char>(scheme.front()))) return false;
    for (char c : scheme) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

// Whitespace and control characters are never part of a link; a text holding them was mangled.
bool HasForbiddenCharacters(std::string_view url) {
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return true;
    }
    return false;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return pieces;
        start = end + 1;
    }
}

}  // namespace

DeepLink::DeepLink(std::string url) : url_(std::move(url)) {
    std::string_view rest = url_;
    const std::size_t schemeEnd = rest.find("://");
    if (schemeEnd == std::string_view::npos || !IsScheme(rest.substr(0, schemeEnd)) || HasForbiddenCharacters(rest)) return;
    rest.remove_prefix(schemeEnd + 3);
    if (const std::size_t fragment = rest.find('#'); fragment != std::string_view::npos) rest = rest.substr(0, fragment);
    std::string_view query;
    if (const std::size_t q = rest.find('?'); q != std::string_view::npos) {
        query = rest.substr(q + 1);
        rest = rest.substr(0, q);
    }
    const std::size_t hostEnd = rest.find('/');
    const std::string_view host = rest.substr(0, hostEnd);
    if (host.empty()) return;
    domain_ = std::string(host);
    if (hostEnd != std::string_view::npos) {
        for (std::string_view segment : Split(rest.substr(hostEnd + 1), '/')) {
            if (!segment.empty()) path_.emplace_back(segment);
        }
    }
    if (!query.empty()) {
        for (std::string_view piece : Split(query, '&')) {
            const std::size_t equals = piece.find('=');
            if (equals == std::string_view::npos) continue;
            parameters_[std::string(piece.substr(0, equals))] = std::string(piece.substr(equals + 1));
        }
    }
    valid_ = true;
}

}  // namespace VantrelModules::DeepLinking
