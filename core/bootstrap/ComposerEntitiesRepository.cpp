// Harvesting of built systems and composers into the build results.
#include "core/bootstrap/ComposerEntitiesRepository.h"

#include "core/bootstrap/ComposerUtilities.h"

namespace VantrelModules::Bootstrapping {

void ComposerEntitiesRepository::AddBuildResultsFrom(const core::reflection::Value& instance) {
    TypeRef type = instance.Type();
    if (!type || instance.IsNull()) return;
    type->ForEachField(HarvestFlags, [&](const core::reflection::FieldInfo& field) { Add(field.fieldType, field.GetValue(instance)); });
    type->ForEachProperty(HarvestFlags, [&](const core::reflection::PropertyInfo& property) {
        if (property.CanRead()) Add(property.propertyType, property.GetValue(instance));
    });
}

std::vector<core::reflection::Value> ComposerEntitiesRepository::GetBuildResultsAssignableFrom(TypeRef type) const {
    std::vector<core::reflection::Value> values;
    for (const auto& [key, value] : *buildResults) {
        if (ComposerUtilities::CanStandFor(key, type)) values.push_back(value);
    }
    return values;
}

} // namespace VantrelModules::Bootstrapping
