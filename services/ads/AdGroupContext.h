// The name of an ad placement. Any text is a valid placement; only the configured ones match an
// entry, by ordinal comparison.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace VantrelModules::Ads::Analytics {

class AdGroupContext {
public:
    static constexpr std::string_view POPUP = "Popup";
    static constexpr std::string_view MAIN_MAP_BUTTON = "MainMapButton";
    static constexpr std::string_view VANTREL_HUB = "VantrelHub";
    static constexpr std::string_view OUT_OF_LIVES = "OutOfLives";
    static constexpr std::string_view SHOP_VIEW = "Shop";
    static constexpr std::string_view LEVEL_OBJECTIVE = "LevelObjective";
    static constexpr std::string_view LEVEL_START = "LevelStart";
    static constexpr std::string_view IN_LEVEL = "InLevel";
    static constexpr std::string_view OUT_OF_MOVES = "OutOfMoves";
    static constexpr std::string_view AFTERMATH = "Aftermath";
    static constexpr std::string_view DEFAULT = "Default";
    static constexpr std::string_view DEBUG = "Debug";

    AdGroupContext() = default;
    AdGroupContext(std::string value) : value(std::move(value)) {}
    AdGroupContext(std::string_view value) : value(value) {}
    AdGroupContext(const char* value) : value(value) {}

    operator const std::string&() const { return value; }
    const std::string& ToString() const { return value; }

    friend bool operator==(const AdGroupContext&, const AdGroupContext&) = default;

    // The twelve names above, in declaration order: the allowed placement names of the configuration.
    static std::vector<std::string> GetIdentifiers();

private:
    std::string value;
};

inline std::ostream& operator<<(std::ostream& out, const AdGroupContext& context) { return out << context.ToString(); }

}  // namespace VantrelModules::Ads::Analytics

template <>
struct std::hash<VantrelModules::Ads::Analytics::AdGroupContext> {
    std::size_t operator()(const VantrelModules::Ads::Analytics::AdGroupContext& context) const noexcept {
        return std::hash<std::string>{}(context.ToString());
    }
};
