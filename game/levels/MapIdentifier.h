// MapIdentifier: the name of one map of the game ("Main", "Daily", "EndlessChallenge", ...), a
// plain value compared by its text.
#pragma once

#include <compare>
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
    friend auto operator<=>(const MapIdentifier&, const MapIdentifier&) = default;

private:
    std::string text_;
};

}  // namespace levels

template <>
struct std::hash<levels::MapIdentifier> {
    std::size_t operator()(const levels::MapIdentifier& id) const noexcept { return std::hash<std::string>{}(id.ToString()); }
};
