// Type enumeration over the registry's code units.
#include "core/di/types/TypeEnumerators.h"

#include <stdexcept>

#include "core/reflection/AssemblyNaming.h"
#include "core/reflection/Registry.h"

namespace VantrelModules::DI {

using core::reflection::Generator;

// Produces type sequences lazily through generators, either from a fixed list or from the
// registry's code units filtered by name. Every GetEnumerator call starts an independent
// generator, which is why a walk itself cannot be rewound. Nothing in a generator's body runs
// before the first MoveNext.
void TypeEnumerator::Reset() { throw std::logic_error("Specified method is not supported."); }

std::vector<TypeRef> ITypeEnumerable::ToVector() {
    std::vector<TypeRef> out;
    TypeEnumerator walk = GetEnumerator();
    while (walk.MoveNext()) out.push_back(walk.Current());
    return out;
}

namespace {
// Taken by value so that the coroutine owns its copy; a reference could dangle while the walk is
// suspended.
Generator<TypeRef> WalkList(std::vector<TypeRef> types) {
    for (TypeRef type : types) co_yield type;
}
} // namespace

TypeEnumerator TypeList::GetEnumerator() { return TypeEnumerator(WalkList(types_)); }

// The generator works on this object's members, so the object must outlive the enumerator.
TypeEnumerator ConfigurableTypeEnumeratorBase::GetEnumerator() { return TypeEnumerator(Walk()); }

// The lists are refilled on the first step, not when the enumerator is made.
Generator<TypeRef> ConfigurableTypeEnumeratorBase::Walk() {
    // Both lists are members shared by all walks of this object: starting a second walk also
    // refills them for one still under way.
    assemblyWhiteList = GetAssemblyNameWhiteList();
    namespaceBlackList = GetNamespaceBlackList();
    for (const auto* unit : GetAssemblies()) {
        // Copied: the unit's list must not be walked while a consumer registers types.
        std::vector<TypeRef> types = unit->types;
        for (TypeRef type : types) {
            if (IsTypeNamespaceIsOk(type->nameSpace)) co_yield type;
        }
    }
}

// Reads the white list as last filled, so a call before the first walk has started finds it empty
// and returns no units.
std::vector<const core::reflection::AssemblyInfo*> ConfigurableTypeEnumeratorBase::GetAssemblies() const {
    std::vector<const core::reflection::AssemblyInfo*> out;
    for (const auto* unit : core::reflection::Registry::Current().Assemblies()) {
        if (AssemblyNameIsOk(unit->Name())) out.push_back(unit);
    }
    return out;
}

bool ConfigurableTypeEnumeratorBase::AssemblyNameIsOk(std::string_view name) const {
    for (const auto& entry : assemblyWhiteList) {
        if (name.find(entry) != std::string_view::npos) return true;
    }
    return false;
}

bool ConfigurableTypeEnumeratorBase::IsTypeNamespaceIsOk(std::string_view typeNamespace) const {
    if (typeNamespace.empty()) return true;
    for (const auto& entry : namespaceBlackList) {
        if (typeNamespace.find(entry) != std::string_view::npos) return false;
    }
    return true;
}

std::vector<std::string> DefaultVantrelTypeEnumerator::GetAssemblyNameWhiteList() {
    const auto& naming = core::reflection::DefaultAssemblyNaming();
    // Both entries are looked for anywhere in a unit's name, not just at its start.
    return {naming.mainAssembly, naming.packagePrefix};
}

// The leading dot matters: "Game.UnitTests" is excluded, while a namespace that is just "UnitTest"
// passes.
std::vector<std::string> DefaultVantrelTypeEnumerator::GetNamespaceBlackList() { return {".UnitTest"}; }

} // namespace VantrelModules::DI
