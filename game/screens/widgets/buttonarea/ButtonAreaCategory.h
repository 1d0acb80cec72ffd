// ButtonAreaCategory: the kind of buttons an area accepts; ButtonAreaCategoryConfig: the
// configuration section "ButtonAreaCategoryConfig" that orders the buttons of a category.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace core::reflection {
class Registry;
}

namespace VantrelModules::GameCore::ButtonArea {

// A value around one ID; equal when the IDs are equal exactly (letter case counts). A category
// made without an ID differs from the empty one and hashes to 0.
class ButtonAreaCategory {
public:
    ButtonAreaCategory() = default;
    ButtonAreaCategory(std::string id) : ID(std::move(id)) {}
    ButtonAreaCategory(const char* id) : ID(std::string(id)) {}
    // The ID, or "" without one.
    operator std::string() const { return ID.value_or(std::string()); }
    std::string ToString() const { return *this; }

    bool operator==(const ButtonAreaCategory& other) const { return ID == other.ID; }
    // The ID's hash times 397, as stored hashes of categories were made; 0 without an ID.
    std::size_t GetHashCode() const { return ID ? std::hash<std::string>{}(*ID) * 397u : 0u; }

    std::optional<std::string> ID;

    static const ButtonAreaCategory None;
    static const ButtonAreaCategory Lives;
    static const ButtonAreaCategory Coins;
    static const ButtonAreaCategory Stars;
    static const ButtonAreaCategory MainLevel;
    static const ButtonAreaCategory Tasks;
    static const ButtonAreaCategory Features;
    static const ButtonAreaCategory MapLeft;
    static const ButtonAreaCategory Settings;
};

std::ostream& operator<<(std::ostream& out, const ButtonAreaCategory& category);

// One entry of "buttonsPerAreaCategory": the button ids of one category in the wanted order.
struct ButtonPrioritiesPerAreaCategory {
    static constexpr std::string_view QualifiedName = "VantrelModules.GameCore.ButtonArea.ButtonPrioritiesPerAreaCategory";
    virtual ~ButtonPrioritiesPerAreaCategory() = default;
    // "category": the category's ID, matched ignoring letter case; empty (absent) matches none.
    std::string Category;
    // "buttons"
    std::vector<std::string> Buttons;
};

struct ButtonAreaCategoryConfig {
    static constexpr std::string_view QualifiedName = "VantrelModules.GameCore.ButtonArea.ButtonAreaCategoryConfig";
    static constexpr std::string_view SectionName = "ButtonAreaCategoryConfig";
    static void Describe(core::reflection::Registry& registry);

    virtual ~ButtonAreaCategoryConfig() = default;
    // "buttonsPerAreaCategory"
    std::vector<ButtonPrioritiesPerAreaCategory> ButtonsPerAreaCategory;

    // The "buttons" of the first entry for the category; none when no entry names it.
    const std::vector<std::string>* ButtonsFor(const ButtonAreaCategory& category) const;
};

}  // namespace VantrelModules::GameCore::ButtonArea

template <>
struct std::hash<VantrelModules::GameCore::ButtonArea::ButtonAreaCategory> {
    std::size_t operator()(const VantrelModules::GameCore::ButtonArea::ButtonAreaCategory& c) const noexcept { return c.GetHashCode(); }
};
