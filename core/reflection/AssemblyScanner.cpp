// The runtime tools' view of code units, delegating member and derived-type queries to the assemblies scanner.
#include "core/reflection/AssemblyScanner.h"

namespace VantrelModules::RuntimeTools {

using core::reflection::Generator;
using ReflectionUtilities::AssemblyFilter;

namespace {

std::vector<const ReflectionUtilities::AssemblyInfo*> LoadedUnits() { return core::reflection::Registry::Current().Assemblies(); }

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

Generator<Assembly> WalkPackageUnits(std::string prefix) {
    for (const auto* unit : LoadedUnits()) {
        if (Contains(unit->fullName, prefix + ".") && !Contains(unit->fullName, ".editor") && !Contains(unit->fullName, ".tests"))
            co_yield Assembly(unit);
    }
}

std::optional<Assembly> FindMainUnit(const std::string& mainName) {
    for (const auto* unit : LoadedUnits()) {
        if (Contains(unit->fullName, mainName + ",")) return Assembly(unit);
    }
    return std::nullopt;
}

Generator<Assembly> WalkEngineUnits(core::reflection::AssemblyNaming naming) {
    if (auto main = FindMainUnit(naming.mainAssembly)) co_yield *main;
    for (Generator<Assembly> packages = WalkPackageUnits(naming.packagePrefix); packages.Next();) co_yield packages.Current();
}

Generator<const TypeInfo*> WalkTypesOf(Sequence<Assembly> units) {
    for (const Assembly& unit : units) {
        for (const TypeInfo* type : unit.RealTypes()) co_yield type;
    }
}

Generator<const TypeInfo*> WalkTypesOfList(std::vector<Assembly> units) {
    for (const Assembly& unit : units) {
        for (const TypeInfo* type : unit.RealTypes()) co_yield type;
    }
}

template <class Info, class Wrapper> Generator<const Info*> Unwrap(Sequence<Wrapper> wrapped) {
    for (const Wrapper& item : wrapped) {
        if constexpr (std::is_same_v<Wrapper, ReflectionUtilities::Property>) co_yield item.GetProperty();
        else if constexpr (std::is_same_v<Wrapper, ReflectionUtilities::Field>) co_yield item.GetField();
        else co_yield item.GetType();
    }
}

} // namespace

AssemblyScanner::AssemblyScanner(core::reflection::AssemblyNaming naming)
    : assembliesScanner(std::make_shared<ReflectionUtilities::AssembliesScanner>(
          nullptr, std::make_shared<ReflectionUtilities::AssemblyTypeDeterminer>(naming),
          std::make_shared<ReflectionUtilities::AssembliesRetriever>())),
      naming_(std::move(naming)) {}

std::optional<Assembly> AssemblyScanner::GetRuntimeAssembly() const { return FindMainUnit(naming_.mainAssembly); }

Sequence<Assembly> AssemblyScanner::IterateVantrelRuntimeAssemblies() const {
    return Sequence<Assembly>([prefix = naming_.packagePrefix] { return WalkPackageUnits(prefix); });
}

Sequence<Assembly> AssemblyScanner::IterateEngineAssemblies() const {
    return Sequence<Assembly>([naming = naming_] { return WalkEngineUnits(naming); });
}

Sequence<const TypeInfo*> AssemblyScanner::IterateRuntimeTypes() const {
    return Sequence<const TypeInfo*>([units = IterateEngineAssemblies()] { return WalkTypesOf(units); });
}

Sequence<const TypeInfo*> AssemblyScanner::IterateTypesInAssemblies(std::vector<Assembly> assemblies) const {
    return Sequence<const TypeInfo*>([assemblies] { return WalkTypesOfList(assemblies); });
}

Sequence<const PropertyInfo*> AssemblyScanner::GetPropertiesWithAttribute(const TypeInfo* attributeType, const std::vector<Assembly>&) const {
    ReflectionUtilities::QueryObject query;
    query.AssemblyFilter = AssemblyFilter::Runtime;
    query.HasAttributes = {attributeType};
    return Sequence<const PropertyInfo*>(
        [found = assembliesScanner->GetProperties(query)] { return Unwrap<PropertyInfo>(found); });
}

Sequence<const FieldInfo*> AssemblyScanner::GetFieldsWithAttribute(const TypeInfo* attributeType, const std::vector<Assembly>&) const {
    ReflectionUtilities::QueryObject query;
    query.AssemblyFilter = AssemblyFilter::Runtime;
    query.HasAttributes = {attributeType};
    return Sequence<const FieldInfo*>([found = assembliesScanner->GetFields(query)] { return Unwrap<FieldInfo>(found); });
}

Sequence<const TypeInfo*> AssemblyScanner::GetTypesDerivedFrom(const TypeInfo* type, const std::vector<Assembly>&) const {
    ReflectionUtilities::TypeQueryObject query;
    query.AssemblyFilter = AssemblyFilter::Runtime;
    if (type->IsInterface()) query.ImplementsInterfaces = {type};
    else query.InheritsFrom = type;
    return Sequence<const TypeInfo*>([found = assembliesScanner->GetTypes(query)] { return Unwrap<TypeInfo>(found); });
}

const AssemblyScanner& AssemblyUtilities::SharedScanner() {
    static const AssemblyScanner scanner;
    return scanner;
}

std::optional<Assembly> AssemblyUtilities::GetPlayAssembly() { return SharedScanner().GetRuntimeAssembly(); }

} // namespace VantrelModules::RuntimeTools
