// Finding and keeping the providers of allowed texts.
#include "runtime/schema/SchemaEnumProviders.h"

#include <stdexcept>

namespace ConfigSchema {

namespace Reflection = VantrelModules::ReflectionUtilities;

// Keeps providers in a map keyed by identifier, which both the class scan and registration by hand
// fill through RegisterSchemaEnumProvider. A lookup reads the map alone and never starts a scan,
// so ResolveEnumProviders or a registration by hand has to come first. Whichever registration of
// an identifier runs last wins.
SchemaEnumProviders::SchemaEnumProviders(Reflection::AssemblyFilter assemblyFilter)
    : SchemaEnumProviders(assemblyFilter, Reflection::RuntimeAssembliesScannerFactory::Create()) {}

SchemaEnumProviders::SchemaEnumProviders(Reflection::AssemblyFilter assemblyFilter,
                                         std::shared_ptr<Reflection::IAssembliesScanner> assembliesScanner)
    : assembliesScanner(std::move(assembliesScanner)), assemblyFilter(assemblyFilter) {}

void SchemaEnumProviders::ResolveEnumProviders() {
    Reflection::TypeQueryObject query;
    query.AssemblyFilter = assemblyFilter;
    query.ImplementsInterfaces = {core::reflection::TypeOf<ICustomSchemaEnumValuesProvider>()};
    for (const Reflection::Type& type : assembliesScanner->GetTypes(query)) {
        // Stays null when no public constructor takes zero parameters, which the check after the
        // loop turns into the exception.
        const core::reflection::ConstructorInfo* parameterless = nullptr;
        for (const auto* constructor : type.GetType()->PublicConstructors())
            if (constructor->parameterTypes.empty()) parameterless = constructor;
        if (!parameterless) throw std::runtime_error("No parameterless constructor defined for type " + type.ToString());
        auto provider = parameterless->Invoke({}).As<std::shared_ptr<ICustomSchemaEnumValuesProvider>>();
        // The identifier is asked of the live object, so a class has to be constructed before its
        // key is known.
        RegisterSchemaEnumProvider(provider->GetEnumIdentifier(), provider);
    }
}

void SchemaEnumProviders::RegisterSchemaEnumProvider(std::string identifier, Provider provider) {
    schemaEnumProviders.insert_or_assign(std::move(identifier), std::move(provider));
}

SchemaEnumProviders::Provider SchemaEnumProviders::GetSchemaProvider(std::string_view identifier) const {
    // The map's std::less<> lets find compare the string_view directly, without building a
    // std::string for each lookup.
    auto found = schemaEnumProviders.find(identifier);
    return found == schemaEnumProviders.end() ? nullptr : found->second;
}

void SchemaEnumProviders::Describe(core::reflection::Registry& registry) {
    registry.Class<SchemaEnumProviders>().Constructor<Reflection::AssemblyFilter>();
}

}  // namespace ConfigSchema
