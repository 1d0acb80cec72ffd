// SchemaEnumProviders: the providers of allowed texts by identifier, found among the classes or registered by hand.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/reflection/AssembliesScanner.h"
#include "runtime/schema/ConfigSchemaAttributes.h"

namespace ConfigSchema {

class SchemaEnumProviders {
public:
    static constexpr std::string_view QualifiedName = "ConfigSchema.SchemaEnumProviders";
    static void Describe(core::reflection::Registry& registry);

    using Provider = std::shared_ptr<VantrelModules::JsonSchemaGeneration::ICustomSchemaEnumValuesProvider>;

    // An empty table and a scanner of its own over the current registry.
    explicit SchemaEnumProviders(VantrelModules::ReflectionUtilities::AssemblyFilter assemblyFilter);
    SchemaEnumProviders(VantrelModules::ReflectionUtilities::AssemblyFilter assemblyFilter,
                        std::shared_ptr<VantrelModules::ReflectionUtilities::IAssembliesScanner> assembliesScanner);

    // Makes each class of the filter's code units that implements ConfigSchema's
    // ICustomSchemaEnumValuesProvider with its public parameterless constructor, in the scanner's
    // order, and registers it under its identifier; a later one replaces an earlier one.
    // std::runtime_error naming the class when one has no such constructor; the providers before
    // it stay registered.
    void ResolveEnumProviders();
    // Registers (or replaces) the provider under `identifier`.
    void RegisterSchemaEnumProvider(std::string identifier, Provider provider);
    // The provider under `identifier`, or nullptr.
    Provider GetSchemaProvider(std::string_view identifier) const;

private:
    std::map<std::string, Provider, std::less<>> schemaEnumProviders;
    std::shared_ptr<VantrelModules::ReflectionUtilities::IAssembliesScanner> assembliesScanner;
    VantrelModules::ReflectionUtilities::AssemblyFilter assemblyFilter;
};

}  // namespace ConfigSchema
