// ConfigSchema: the schema attributes that game code attaches, each deriving from the
// VantrelModules::JsonSchemaGeneration attribute of the same name and taking the same arguments.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/schema/SchemaAttributes.h"

namespace ConfigSchema {

using VantrelModules::JsonSchemaGeneration::ArrayFormat;
using VantrelModules::JsonSchemaGeneration::DevelopmentState;
using VantrelModules::JsonSchemaGeneration::ElementWidth;
using VantrelModules::JsonSchemaGeneration::Platform;

// One form: the base's constructors, registered with the base as its base class.
#define BUBBLES_CONFIG_SCHEMA_FORM(Name)                                                              \
    struct Name : VantrelModules::JsonSchemaGeneration::Name {                                       \
        using BaseForm = VantrelModules::JsonSchemaGeneration::Name;                                 \
        static constexpr std::string_view QualifiedName = "ConfigSchema." #Name;                     \
        static void Describe(core::reflection::Registry& registry) { registry.Class<Name>().Base<BaseForm>(); } \
        using BaseForm::BaseForm;                                                                    \
    }

BUBBLES_CONFIG_SCHEMA_FORM(TitleAttribute);
BUBBLES_CONFIG_SCHEMA_FORM(DescriptionAttribute);
BUBBLES_CONFIG_SCHEMA_FORM(DefaultValueAttribute);
BUBBLES_CONFIG_SCHEMA_FORM(RequiredAttribute);
BUBBLES_CONFIG_SCHEMA_FORM(RequireAllAttribute);
BUBBLES_CONFIG_SCHEMA_FORM(IgnorePropertyAttribute);
BUBBLES_CONFIG_SCHEMA_FORM(DateAttribute);
BUBBLES_CONFIG_SCHEMA_FORM(HeaderTemplateAttribute);
BUBBLES_CONFIG_SCHEMA_FORM(ArrayFormatAttribute);
BUBBLES_CONFIG_SCHEMA_FORM(GridColumnsAttribute);
BUBBLES_CONFIG_SCHEMA_FORM(DevelopmentStateAttribute);
BUBBLES_CONFIG_SCHEMA_FORM(PlatformAttribute);
BUBBLES_CONFIG_SCHEMA_FORM(StringEnumAttribute);
BUBBLES_CONFIG_SCHEMA_FORM(SchemaEnumAttribute);
BUBBLES_CONFIG_SCHEMA_FORM(PartialStructEnumAttribute);

#undef BUBBLES_CONFIG_SCHEMA_FORM

// With the queries the tools make for the classes the member may hold.
struct PolymorphismEnabledAttribute : VantrelModules::JsonSchemaGeneration::PolymorphismEnabledAttribute {
    using BaseForm = VantrelModules::JsonSchemaGeneration::PolymorphismEnabledAttribute;
    static constexpr std::string_view QualifiedName = "ConfigSchema.PolymorphismEnabledAttribute";
    static void Describe(core::reflection::Registry& registry);
    using BaseForm::BaseForm;

    // The classes of every code unit that derive from `type` (strictly) and carry JsonTypeAttribute,
    // in the scanner's order; abstract ones left out.
    std::vector<const core::reflection::TypeInfo*> GetChildTypes() const;
    // Their simple names, in the same order.
    std::vector<std::string> GetChildTypesAsStrings() const;
};

// Marks the method that lists the inventory item ids for the "Inventory" provider.
struct InventoryItemProviderAttribute {
    static constexpr std::string_view QualifiedName = "ConfigSchema.InventoryItemProviderAttribute";
    static void Describe(core::reflection::Registry& registry) { registry.Class<InventoryItemProviderAttribute>().Constructor<>(); }
};

// The providers that SchemaEnumProviders finds.
class ICustomSchemaEnumValuesProvider : public VantrelModules::JsonSchemaGeneration::ICustomSchemaEnumValuesProvider {
public:
    static constexpr std::string_view QualifiedName = "ConfigSchema.ICustomSchemaEnumValuesProvider";
    static void Describe(core::reflection::Registry& registry) {
        registry.Interface<ICustomSchemaEnumValuesProvider>().Implements<VantrelModules::JsonSchemaGeneration::ICustomSchemaEnumValuesProvider>();
    }
};

// The forms in the order above, then the marker and the provider interface.
void DescribeConfigSchema(core::reflection::Registry& registry);

}  // namespace ConfigSchema
