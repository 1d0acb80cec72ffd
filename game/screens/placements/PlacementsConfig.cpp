// The "Placements" section's registration: its JSON keys differ from some member names.
#include "game/screens/placements/PlacementsConfig.h"

#include "core/reflection/ClassBuilder.h"

#include <utility>
#include "core/reflection/Registry.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/JsonAttributes.h"

namespace placements {

// In each Property call the first string is the member's name and the JsonSerializable string is
// the key in the configuration. Renaming a member must leave the key as it is, or existing
// configurations no longer fill it.
void PlacementsConfig::Describe(core::reflection::Registry& registry) {
    // These strings are the names a configuration may use for the values, so they have to stay
    // stable even if an enumerator is renamed in the code.
    registry.Enum<PlacementBehavior>("Placements.PlacementBehavior")
        .Value("Skippable", PlacementBehavior::Skippable)
        .Value("Unskippable", PlacementBehavior::Unskippable);
    registry.Enum<PlacementCategory>("Placements.PlacementCategory")
        .Value("Monetization", PlacementCategory::Monetization)
        .Value("Default", PlacementCategory::Default);

    using Runnable = PlacementConfigData::PlacementRunnableData;
    using CategoryLimit = PlacementConfigData::PlacementCategoryViewLimitData;
    // The category's key here is "PlacementCategory", not the member's name. An entry such as
    // {"ID": "A", "Enabled": true, "PlacementCategory": "Default"} counts A against Default.
    registry.Class<Runnable>()
        .Constructor<>()
        .Property("ID", &Runnable::ID, JsonSerializable("ID"))
        .Property("Enabled", &Runnable::Enabled, JsonSerializable("Enabled"))
        .Property("Category", &Runnable::Category, JsonSerializable("PlacementCategory"));
    // Unlike in a runnable's entry, the category's key is plain "Category" here.
    registry.Class<CategoryLimit>()
        .Constructor<>()
        .Property("Category", &CategoryLimit::Category, JsonSerializable("Category"))
        .Property("ViewLimit", &CategoryLimit::ViewLimit, JsonSerializable("ViewLimit"));
    // Three keys differ from their members: "Unskippable" and "Skippable" fill the two runnable
    // lists, and the singular "CategoryViewLimit" fills the list of limits.
    registry.Class<PlacementConfigData>()
        .Constructor<>()
        .Property("ViewLimit", &PlacementConfigData::ViewLimit, JsonSerializable("ViewLimit"))
        .Property("UnskippableRunnables", &PlacementConfigData::UnskippableRunnables, JsonSerializable("Unskippable"))
        .Property("SkippableRunnables", &PlacementConfigData::SkippableRunnables, JsonSerializable("Skippable"))
        .Property("CategoryViewLimits", &PlacementConfigData::CategoryViewLimits, JsonSerializable("CategoryViewLimit"));
    registry.Class<PlacementConfigBindingAttribute>("Placements.PlacementConfigBindingAttribute");
    // The four names must match the table in FindProperty. A placement registered here but not
    // listed there would be read from the configuration, yet a look-up by name would return none.
    Vantrel::RegisterConfigSection<PlacementsConfig>(registry, "Placements")
        .Property("PreAnimateAvatar", &PlacementsConfig::PreAnimateAvatar, JsonSerializable("PreAnimateAvatar"),
                  PlacementConfigBindingAttribute{})
        .Property("PostAnimateAvatar", &PlacementsConfig::PostAnimateAvatar, JsonSerializable("PostAnimateAvatar"),
                  PlacementConfigBindingAttribute{})
        .Property("SessionStart", &PlacementsConfig::SessionStart, JsonSerializable("SessionStart"),
                  PlacementConfigBindingAttribute{})
        .Property("MapIdle", &PlacementsConfig::MapIdle, JsonSerializable("MapIdle"), PlacementConfigBindingAttribute{});
}

// The table holds pointers to the members, so building it copies no shared pointer; only the match
// is copied, and the caller then shares ownership of that data.
std::shared_ptr<PlacementConfigData> PlacementsConfig::FindProperty(std::string_view name) const {
    // One row per property, in declaration order, tied to the four placements.
    const std::pair<std::string_view, const std::shared_ptr<PlacementConfigData>*> properties[] = {
        {"PreAnimateAvatar", &PreAnimateAvatar},
        {"PostAnimateAvatar", &PostAnimateAvatar},
        {"SessionStart", &SessionStart},
        {"MapIdle", &MapIdle},
    };
    // The comparison is exact and case-sensitive: "MapIdle" finds its property, "mapIdle" runs
    // through all four rows and falls out of the loop.
    for (const auto& [propertyName, value] : properties)
        if (propertyName == name) return *value;
    return nullptr;
}

}  // namespace placements
