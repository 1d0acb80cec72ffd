// The authored property values of a placed element (a JSON object of property name to value),
// applied to the override properties of the spawned object's root components.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"
#include "ui/toolkit/elements/templates/OverrideProperties.h"

#include <string>
#include <string_view>

namespace VantrelModules::PuzzleGame::MapStreaming {

struct ElementProperties {
    // Every "0x" and "#" removed.
    static std::string CleanupHexFormat(std::string_view text);
    // "RRGGBB" (opaque) or "RRGGBBAA" after clean-up; anything shorter or not hexadecimal gives
    // (0, 0, 0, 0).
    static engine::Color StringToColor(std::string_view text);
    // Sets a text-settable property (text, numbers, bool, date, colour, enumeration) from its text.
    // False only for a property of another kind, which is not set. Text that does not convert
    // leaves the property as it was and still answers true: map data comes from downloads, so a
    // bad value (a number that is not one, an enumeration name the build lacks) is logged and
    // the element keeps the template's value rather than failing its spawn.
    static bool SetPropertyFromString(const OmbrelUI::ComponentPropertyInfo& target, const std::string& text);
    // Reads `json` as an object and sets every override property of the root's components that has
    // a non-null value there. An empty or broken text sets nothing.
    static void Apply(engine::GameObject& root, std::string_view json);
};

}  // namespace VantrelModules::PuzzleGame::MapStreaming
