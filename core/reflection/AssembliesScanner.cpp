// Code-unit classification and the type and member queries over the registry.
#include "core/reflection/AssembliesScanner.h"

#include <algorithm>
#include <stdexcept>

namespace VantrelModules::ReflectionUtilities {

namespace Flags = core::reflection::BindingFlags;
using core::reflection::Generator;

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// Keeps the first occurrence of each element.
template <class T> void RemoveRepeats(std::vector<T>& items) {
    std::vector<T> seen;
    std::erase_if(items, [&](const T& item) {
        if (std::find(seen.begin(), seen.end(), item) != seen.end()) return true;
        seen.push_back(item);
        return false;
    });
}

bool FilterTypesOnBindingFlags(const TypeInfo* type, int flags) {
    const bool isPublic = flags & Flags::Public, isNonPublic = flags & Flags::NonPublic;
    const bool isStatic = flags & Flags::Static, isInstance = flags & Flags::Instance;
    if (isPublic && !isNonPublic && !type->IsTopLevelPublic()) return false;
    if (isNonPublic && !isPublic && !type->IsTopLevelNonPublic()) return false;
    if (isStatic && !isInstance && !type->IsStaticClass()) return false;
    if (isInstance && !isStatic && type->IsStaticClass()) return false;
    return true;
}

bool FilterMethodOnBindingFlags(const MethodInfo* method, int flags) {
    const bool isPublic = flags & Flags::Public, isNonPublic = flags & Flags::NonPublic;
    const bool isStatic = flags & Flags::Static, isInstance = flags & Flags::Instance;
    if (isPublic && !isNonPublic && !method->IsPublic()) return false;
    if (isNonPublic && !isPublic && method->visibility != core::reflection::Visibility::Private) return false;
    if (isStatic && !isInstance && !method->isStatic) return false;
    if (isInstance && !isStatic && method->isStatic) return false;
    return true;
}

// HasAllAttributes of the type's AllAttributes, without copying them: a scan asks it of every type.
bool HasAllAttributesAlongBases(const TypeInfo* type, const std::vector<const TypeInfo*>& required) {
    return std::all_of(required.begin(), required.end(), [&](const TypeInfo* attributeClass) {
        for (const TypeInfo* level = type; level; level = level->baseType) {
            for (const Value& attribute : level->attributes)
                if (attribute.Type() == attributeClass) return true;
        }
        return false;
    });
}

Generator<Type> WalkTypes(std::shared_ptr<IAssemblyTypeDeterminer> determiner, std::shared_ptr<IAssembliesRetriever> retriever,
                          TypeQueryObject query) {
    for (const AssemblyInfo* unit : retriever->GetAllAssemblies()) {
        if (!determiner->MatchesMultiFilter(unit->fullName, query.AssemblyFilter)) continue;
        for (const TypeInfo* type : unit->types) {
            if (AssembliesScanner::FulfillsAllCriteria(type, query)) co_yield Type(type);
        }
    }
}

Generator<Type> WalkCachedTypes(std::shared_ptr<ITypeCache> cache, std::shared_ptr<IAssemblyTypeDeterminer> determiner,
                                TypeQueryObject query) {
    std::vector<const TypeInfo*> candidates;
    auto addRelevant = [&](const std::vector<const TypeInfo*>& found) {
        for (const TypeInfo* type : found) {
            if (type->assembly && determiner->MatchesMultiFilter(type->assembly->fullName, query.AssemblyFilter))
                candidates.push_back(type);
        }
    };
    for (const TypeInfo* attribute : query.HasAttributes) addRelevant(cache->GetTypesWithAttribute(attribute));
    for (const TypeInfo* interface : query.ImplementsInterfaces) addRelevant(cache->GetTypesDerivedFrom(interface));
    if (query.InheritsFrom) addRelevant(cache->GetTypesDerivedFrom(query.InheritsFrom));
    std::erase_if(candidates, [&](const TypeInfo* type) { return !AssembliesScanner::FulfillsAllCriteria(type, query); });
    RemoveRepeats(candidates);
    for (const TypeInfo* type : candidates) co_yield Type(type);
}

// Members of every candidate type under the query's flags that carry every asked attribute.
template <class Wrapper, class Info>
Generator<Wrapper> WalkMembers(std::shared_ptr<IAssemblyTypeDeterminer> determiner, std::shared_ptr<IAssembliesRetriever> retriever,
                               QueryObject query, std::vector<const Info*> (TypeInfo::*list)(int) const) {
    for (const AssemblyInfo* unit : retriever->GetAllAssemblies()) {
        if (!determiner->MatchesMultiFilter(unit->fullName, query.AssemblyFilter)) continue;
        for (const TypeInfo* type : unit->types) {
            for (const Info* member : (type->*list)(query.BindingFlags)) {
                if (AssembliesScanner::HasAllAttributes(core::reflection::AllAttributes(*member), query.HasAttributes))
                    co_yield Wrapper(member);
            }
        }
    }
}

Generator<Method> WalkCachedMethods(std::shared_ptr<ITypeCache> cache, std::shared_ptr<IAssemblyTypeDeterminer> determiner,
                                    QueryObject query) {
    std::vector<const MethodInfo*> candidates;
    for (const TypeInfo* attribute : query.HasAttributes) {
        for (const MethodInfo* method : cache->GetMethodsWithAttribute(attribute)) {
            const AssemblyInfo* unit = method->declaringType ? method->declaringType->assembly : nullptr;
            if (unit && determiner->MatchesMultiFilter(unit->fullName, query.AssemblyFilter)) candidates.push_back(method);
        }
    }
    std::erase_if(candidates, [&](const MethodInfo* method) {
        return !AssembliesScanner::HasAllAttributes(core::reflection::AllAttributes(*method), query.HasAttributes) ||
               !FilterMethodOnBindingFlags(method, query.BindingFlags);
    });
    RemoveRepeats(candidates);
    for (const MethodInfo* method : candidates) co_yield Method(method);
}

Generator<Assembly> WalkAssemblies(std::shared_ptr<IAssemblyTypeDeterminer> determiner, std::shared_ptr<IAssembliesRetriever> retriever,
                                   AssemblyFilter filter, bool packageAssembliesOnly) {
    for (const AssemblyInfo* unit : retriever->GetAllAssemblies()) {
        if (!determiner->MatchesMultiFilter(unit->fullName, filter)) continue;
        if (packageAssembliesOnly && !determiner->IsVantrelPackageAssembly(unit->fullName)) continue;
        co_yield Assembly(unit);
    }
}

} // namespace

bool AssemblyTypeDeterminer::IsVantrelPackageAssembly(std::string_view fullName) const {
    return StartsWith(fullName, naming_.packagePrefix + ".");
}

bool AssemblyTypeDeterminer::MatchesDefaultAssembly(std::string_view fullName, AssemblyFilter singleFilter) const {
    if (singleFilter == AssemblyFilter::Runtime) return StartsWith(fullName, naming_.mainAssembly + ",");
    if (singleFilter == AssemblyFilter::Editor) return StartsWith(fullName, naming_.mainEditorAssembly + ",");
    return false;
}

bool AssemblyTypeDeterminer::MatchesFilter(std::string_view fullName, AssemblyFilter singleFilter) const {
    if (fullName.empty()) return false;
    if (MatchesDefaultAssembly(fullName, singleFilter)) return true;
    if (!IsVantrelPackageAssembly(fullName)) return false;
    const auto components = Split(fullName.substr(0, fullName.find(',')), '.');
    if (components.size() < 3 || components.size() > 5)
        throw std::invalid_argument("Wrong number of components for assembly " + std::string(fullName));
    switch (singleFilter) {
    case AssemblyFilter::Runtime: return components.size() == 3;
    case AssemblyFilter::Editor: return components.size() == 4 && components[3] == "editor";
    case AssemblyFilter::RuntimeTests: return components.size() == 4 && components[3] == "tests";
    case AssemblyFilter::EditorTests: return components.size() == 5 && components[4] == "tests";
    default: throw std::invalid_argument("Only Editor, Runtime, EditorTests or RuntimeTests are valid");
    }
}

bool AssemblyTypeDeterminer::MatchesMultiFilter(std::string_view fullName, AssemblyFilter filter) const {
    using F = AssemblyFilter;
    auto any = [&](std::initializer_list<F> singles) {
        for (F single : singles) {
            if (MatchesFilter(fullName, single)) return true;
        }
        return false;
    };
    switch (filter) {
    case F::Runtime: return any({F::Runtime});
    case F::Editor: return any({F::Editor});
    case F::Production: return any({F::Runtime, F::Editor});
    case F::RuntimeTests: return any({F::RuntimeTests});
    case F::EditorTests: return any({F::EditorTests});
    case F::Tests: return any({F::RuntimeTests, F::EditorTests});
    case F::All: return any({F::Runtime, F::Editor, F::RuntimeTests, F::EditorTests});
    }
    throw std::out_of_range("assemblyFilter");
}

std::vector<const AssemblyInfo*> AssemblyTypeDeterminer::GetAssemblies(AssemblyFilter filter,
                                                                       const std::vector<const AssemblyInfo*>& units) const {
    std::vector<const AssemblyInfo*> out;
    for (const AssemblyInfo* unit : units) {
        if (MatchesMultiFilter(unit->fullName, filter)) out.push_back(unit);
    }
    return out;
}

std::vector<const AssemblyInfo*> AssembliesRetriever::GetAllAssemblies() const {
    return (registry_ ? *registry_ : core::reflection::Registry::Current()).Assemblies();
}

AssembliesScanner::AssembliesScanner(std::shared_ptr<ITypeCache> typeCache, std::shared_ptr<IAssemblyTypeDeterminer> assemblyTypeDeterminer,
                                     std::shared_ptr<IAssembliesRetriever> assembliesRetriever)
    : typeCache(std::move(typeCache)), assemblyTypeDeterminer(std::move(assemblyTypeDeterminer)),
      assembliesRetriever(std::move(assembliesRetriever)) {}

bool AssembliesScanner::HasAllAttributes(const AttributeList& attached, const std::vector<const TypeInfo*>& required) {
    return std::all_of(required.begin(), required.end(), [&](const TypeInfo* attributeClass) {
        return std::any_of(attached.begin(), attached.end(), [&](const Value& a) { return a.Type() == attributeClass; });
    });
}

bool AssembliesScanner::FulfillsAllCriteria(const TypeInfo* type, const TypeQueryObject& query) {
    // Checked first: most types carry no attribute, and a scan by attribute rejects them here.
    if (!HasAllAttributesAlongBases(type, query.HasAttributes)) return false;
    if (!query.CanBeAbstract && type->isAbstract && !type->IsInterface() &&
        !((query.BindingFlags & Flags::Static) && type->IsStaticClass()))
        return false;
    if (!query.CanBeInterface && type->IsInterface()) return false;
    if (!FilterTypesOnBindingFlags(type, query.BindingFlags)) return false;
    if (query.InheritsFrom && !type->IsSubclassOf(query.InheritsFrom)) return false;
    const auto interfaces = query.ImplementsInterfaces.empty() ? std::vector<const TypeInfo*>{} : type->AllInterfaces();
    for (const TypeInfo* wanted : query.ImplementsInterfaces) {
        if (std::find(interfaces.begin(), interfaces.end(), wanted) == interfaces.end()) return false;
    }
    return true;
}

// Each recipe holds its own references to the scanner's parts, so a result outlives the scanner.
Sequence<Type> AssembliesScanner::GetTypes(const TypeQueryObject& query) const {
    if (typeCache) return Sequence<Type>([c = typeCache, d = assemblyTypeDeterminer, query] { return WalkCachedTypes(c, d, query); });
    return Sequence<Type>([d = assemblyTypeDeterminer, r = assembliesRetriever, query] { return WalkTypes(d, r, query); });
}

Sequence<Method> AssembliesScanner::GetMethods(const QueryObject& query) const {
    if (typeCache) return Sequence<Method>([c = typeCache, d = assemblyTypeDeterminer, query] { return WalkCachedMethods(c, d, query); });
    return Sequence<Method>([d = assemblyTypeDeterminer, r = assembliesRetriever, query] {
        return WalkMembers<Method, MethodInfo>(d, r, query, &TypeInfo::GetMethods);
    });
}

Sequence<Property> AssembliesScanner::GetProperties(const QueryObject& query) const {
    return Sequence<Property>([d = assemblyTypeDeterminer, r = assembliesRetriever, query] {
        return WalkMembers<Property, PropertyInfo>(d, r, query, &TypeInfo::GetProperties);
    });
}

Sequence<Field> AssembliesScanner::GetFields(const QueryObject& query) const {
    return Sequence<Field>([d = assemblyTypeDeterminer, r = assembliesRetriever, query] {
        return WalkMembers<Field, FieldInfo>(d, r, query, &TypeInfo::GetFields);
    });
}

Sequence<Assembly> AssembliesScanner::GetAssemblies(AssemblyFilter filter, bool packageAssembliesOnly) const {
    return Sequence<Assembly>([d = assemblyTypeDeterminer, r = assembliesRetriever, filter, packageAssembliesOnly] {
        return WalkAssemblies(d, r, filter, packageAssembliesOnly);
    });
}

std::shared_ptr<IAssembliesScanner> RuntimeAssembliesScannerFactory::Create() {
    return std::make_shared<AssembliesScanner>(nullptr, std::make_shared<AssemblyTypeDeterminer>(), std::make_shared<AssembliesRetriever>());
}

} // namespace VantrelModules::ReflectionUtilities
