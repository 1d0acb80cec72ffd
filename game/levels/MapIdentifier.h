// MapIdentifier: the name of one map of the game ("Main", "Daily", "EndlessChallenge", ...), a
// plain value compared by its text.
#pragma once

#include <algorithm>
#include <compare>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>

namespace levels {

class MapIdentifier {
public:
    MapIdentifier() = default;
    explicit MapIdentifier(std::string text) : text_(std::move(text)) {}

    static const MapIdentifier& Empty() {
        static const MapIdentifier empty;
        return empty;
    }

    const std::string& ToString() const { return text_; }
    bool IsEmpty() const { return text_.empty(); }

    friend bool operator==(const MapIdentifier&, const MapIdentifier&) = default;
    // The text's order (bytes as unsigned, a prefix first), walked here: the collection's maps look
    // ids up on every frame, the ids are short and differ early, and the library's compare is an
    // out-of-line call ending in memcmp.
    friend std::strong_ordering operator<=>(const MapIdentifier& a, const MapIdentifier& b) {
        const std::size_t common = std::min(a.text_.size(), b.text_.size());
        for (std::size_t i = 0; i < common; ++i) {
            const auto x = static_cast<unsigned char>(a.text_[i]);
            const auto y = static_cast<unsigned char>(b.text_[i]);
            if (x != y) return x <=> y;
        }
        return a.text_.size() <=> b.text_.size();
    }

private:
    std::string text_;
};

}  // namespace levels

template <>
struct std::hash<levels::MapIdentifier> {
    std::size_t operator()(const levels::MapIdentifier& id) const noexcept { return std::hash<std::string>{}(id.ToString()); }
};
