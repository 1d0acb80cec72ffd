// Button-area categories and the "ButtonAreaCategoryConfig" section's registration.
#include "game/screens/widgets/buttonarea/ButtonAreaCategory.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/JsonAttributes.h"
#include "runtime/schema/SchemaAttributes.h"

#include <algorithm>
#include <cctype>

namespace VantrelModules::GameCore::ButtonArea {

// Defines the well-known categories and finds the configured button order for one of them. The
// registration maps the JSON section to a list of entries, and ButtonsFor searches that list by
// category ID. These constants hold strings built at start-up, so static initialisers in other
// source files can't rely on them being ready.
const ButtonAreaCategory ButtonAreaCategory::None{""};
const ButtonAreaCategory ButtonAreaCategory::Lives{"Lives"};
const ButtonAreaCategory ButtonAreaCategory::Coins{"Coins"};
const ButtonAreaCategory ButtonAreaCategory::Stars{"Stars"};
const ButtonAreaCategory ButtonAreaCategory::MainLevel{"MainLevel"};
const ButtonAreaCategory ButtonAreaCategory::Tasks{"Tasks"};
const ButtonAreaCategory ButtonAreaCategory::Features{"Features"};
const ButtonAreaCategory ButtonAreaCategory::MapLeft{"MapLeft"};
const ButtonAreaCategory ButtonAreaCategory::Settings{"Settings"};

std::ostream& operator<<(std::ostream& out, const ButtonAreaCategory& category) { return out << category.ToString(); }

namespace {

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    // Giving both end iterators makes differing lengths unequal: "mainlevel" matches "MainLevel",
    // "Main" does not. The unsigned char parameters matter because std::tolower is undefined for
    // negative values other than EOF.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

}  // namespace

// The result points into ButtonsPerAreaCategory, so it is valid only while this configuration
// lives and that list is unchanged. Unlike operator==, the search ignores letter case.
const std::vector<std::string>* ButtonAreaCategoryConfig::ButtonsFor(const ButtonAreaCategory& category) const {
    // Returns before the loop dereferences the optional ID.
    if (!category.ID) return nullptr;
    for (const ButtonPrioritiesPerAreaCategory& entry : ButtonsPerAreaCategory)
        if (!entry.Category.empty() && EqualIgnoringCase(entry.Category, *category.ID)) return &entry.Buttons;
    return nullptr;
}

void ButtonAreaCategoryConfig::Describe(core::reflection::Registry& registry) {
    using JsonSchemaGeneration::TitleAttribute;
    // The entry type is described separately because the section below holds a vector of it.
    registry.Class<ButtonPrioritiesPerAreaCategory>()
        .Constructor<>()
        .Property("Category", &ButtonPrioritiesPerAreaCategory::Category, JsonSerializable("category"), TitleAttribute("Area Category"))
        .Property("Buttons", &ButtonPrioritiesPerAreaCategory::Buttons, JsonSerializable("buttons"), TitleAttribute("Buttons"));
    Vantrel::RegisterConfigSection<ButtonAreaCategoryConfig>(registry, std::string(SectionName))
        .Property("ButtonsPerAreaCategory", &ButtonAreaCategoryConfig::ButtonsPerAreaCategory, JsonSerializable("buttonsPerAreaCategory"),
                  TitleAttribute("Buttons per Area"));
}

}  // namespace VantrelModules::GameCore::ButtonArea
