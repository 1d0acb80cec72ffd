// The child-type queries of the polymorphism attribute, and the registration of the ConfigSchema forms.
#include "runtime/schema/ConfigSchemaAttributes.h"

#include "core/reflection/AssembliesScanner.h"
#include "runtime/json/JsonAttributes.h"

namespace ConfigSchema {

// Finds the classes a polymorphic member may hold and registers the ConfigSchema attribute forms.
// GetChildTypes builds a query and runs it through the scanner on each call, keeping nothing
// between calls. GetChildTypesAsStrings maps that result to names one for one, and it is the query
// exposed to reflection, where callers get plain text rather than type pointers.
std::vector<const core::reflection::TypeInfo*> PolymorphismEnabledAttribute::GetChildTypes() const {
    namespace Reflection = VantrelModules::ReflectionUtilities;
    Reflection::TypeQueryObject query;
    query.AssemblyFilter = Reflection::AssemblyFilter::All;
    query.InheritsFrom = type;
    query.HasAttributes = {core::reflection::TypeOf<JsonTypeAttribute>()};
    std::vector<const core::reflection::TypeInfo*> children;
    // Without a base class every class would pass the inheritance test, so there are none.
    if (!type) return children;
    for (const Reflection::Type& child : Reflection::RuntimeAssembliesScannerFactory::Create()->GetTypes(query))
        children.push_back(child.GetType());
    return children;
}

std::vector<std::string> PolymorphismEnabledAttribute::GetChildTypesAsStrings() const {
    std::vector<std::string> names;
    // Only the simple name is kept, so two classes that share one in different namespaces give the
    // same text twice.
    for (const auto* child : GetChildTypes()) names.push_back(child->name);
    return names;
}

void PolymorphismEnabledAttribute::Describe(core::reflection::Registry& registry) {
    registry.Class<PolymorphismEnabledAttribute>()
        .Base<BaseForm>()
        .Method("GetChildTypesAsStrings", &PolymorphismEnabledAttribute::GetChildTypesAsStrings);
}

// The forms name JsonSchemaGeneration attributes as their bases, so RegisterRuntimeSchemaTypes
// calls this after DescribeSchemaGeneration. A form added to the header's macro list also needs a
// line here, or this function leaves it unregistered.
void DescribeConfigSchema(core::reflection::Registry& registry) {
    TitleAttribute::Describe(registry);
    DescriptionAttribute::Describe(registry);
    DefaultValueAttribute::Describe(registry);
    RequiredAttribute::Describe(registry);
    RequireAllAttribute::Describe(registry);
    IgnorePropertyAttribute::Describe(registry);
    DateAttribute::Describe(registry);
    HeaderTemplateAttribute::Describe(registry);
    ArrayFormatAttribute::Describe(registry);
    GridColumnsAttribute::Describe(registry);
    DevelopmentStateAttribute::Describe(registry);
    PlatformAttribute::Describe(registry);
    StringEnumAttribute::Describe(registry);
    SchemaEnumAttribute::Describe(registry);
    PartialStructEnumAttribute::Describe(registry);
    PolymorphismEnabledAttribute::Describe(registry);
    InventoryItemProviderAttribute::Describe(registry);
    ICustomSchemaEnumValuesProvider::Describe(registry);
}

}  // namespace ConfigSchema
