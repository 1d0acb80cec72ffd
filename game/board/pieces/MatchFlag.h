// The colour of a piece as a short string; the empty string means "no colour" and differs from a missing one.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace board {

class MatchFlag {
public:
    // A missing colour (as a default value); distinct from NotMatchable.
    MatchFlag() = default;
    MatchFlag(std::string value) : value_(std::move(value)) {}  // NOLINT: converts like a string
    MatchFlag(const char* value) : value_(value ? std::optional<std::string>(value) : std::nullopt) {}  // NOLINT
    MatchFlag(std::optional<std::string> value) : value_(std::move(value)) {}  // NOLINT

    static const MatchFlag NotMatchable;
    static const MatchFlag Red;
    static const MatchFlag Blue;
    static const MatchFlag Green;
    static const MatchFlag Yellow;
    static const MatchFlag Purple;

    bool IsMissing() const { return !value_.has_value(); }
    // Missing or empty: the piece has no colour.
    bool IsEmpty() const { return !value_ || value_->empty(); }
    const std::optional<std::string>& Value() const { return value_; }

    // The string itself; a missing colour prints as the empty string.
    std::string ToString() const { return value_.value_or(std::string()); }
    operator std::string() const { return ToString(); }  // NOLINT: converts like a string

    // Ordinal, case-sensitive; a missing colour equals only a missing colour.
    friend bool operator==(const MatchFlag& a, const MatchFlag& b) { return a.value_ == b.value_; }

    std::size_t Hash() const { return value_ ? std::hash<std::string>{}(*value_) : 0; }

private:
    std::optional<std::string> value_;
};

// Inline, so that constants of other files built from these are initialised after them.
inline const MatchFlag MatchFlag::NotMatchable{std::string()};
inline const MatchFlag MatchFlag::Red{"Red"};
inline const MatchFlag MatchFlag::Blue{"Blue"};
inline const MatchFlag MatchFlag::Green{"Green"};
inline const MatchFlag MatchFlag::Yellow{"Yellow"};
inline const MatchFlag MatchFlag::Purple{"Purple"};

}  // namespace board

template <>
struct std::hash<board::MatchFlag> {
    std::size_t operator()(const board::MatchFlag& flag) const noexcept { return flag.Hash(); }
};
