// The assemblies scanner: finds types and members by code unit, marker attribute, base class and interface.
//
// Results are Sequences: each walk reruns the query over the current registry, and a
// failure (a badly named unit) reaches the caller when the walk gets to it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/reflection/AssemblyNaming.h"
#include "core/reflection/Sequence.h"
#include "core/reflection/Wrappers.h"

namespace VantrelModules::ReflectionUtilities {

using core::reflection::Sequence;

enum class AssemblyFilter { Runtime = 0, Editor = 1, Production = 2, RuntimeTests = 3, EditorTests = 4, Tests = 5, All = 6 };

struct QueryObject {
    ReflectionUtilities::AssemblyFilter AssemblyFilter = ReflectionUtilities::AssemblyFilter::All;
    std::vector<const TypeInfo*> HasAttributes; // each must be attached, by exact class
    int BindingFlags = core::reflection::BindingFlags::All;
};

struct TypeQueryObject : QueryObject {
    const TypeInfo* InheritsFrom = nullptr; // strict subclasses only
    std::vector<const TypeInfo*> ImplementsInterfaces;
    bool CanBeInterface = false;
    bool CanBeAbstract = false;
};

class IAssemblyTypeDeterminer {
public:
    virtual ~IAssemblyTypeDeterminer() = default;
    virtual std::vector<const AssemblyInfo*> GetAssemblies(AssemblyFilter filter, const std::vector<const AssemblyInfo*>& units) const = 0;
    virtual bool MatchesMultiFilter(std::string_view fullName, AssemblyFilter filter) const = 0;
    virtual bool IsVantrelPackageAssembly(std::string_view fullName) const = 0;
};

class AssemblyTypeDeterminer : public IAssemblyTypeDeterminer {
public:
    explicit AssemblyTypeDeterminer(core::reflection::AssemblyNaming naming = core::reflection::DefaultAssemblyNaming())
        : naming_(std::move(naming)) {}
    std::vector<const AssemblyInfo*> GetAssemblies(AssemblyFilter filter, const std::vector<const AssemblyInfo*>& units) const override;
    // Throws std::out_of_range naming "assemblyFilter" for a value outside the enumeration,
    // std::invalid_argument for a package unit with a wrong number of name components.
    bool MatchesMultiFilter(std::string_view fullName, AssemblyFilter filter) const override;
    bool IsVantrelPackageAssembly(std::string_view fullName) const override;
    bool MatchesFilter(std::string_view fullName, AssemblyFilter singleFilter) const;

private:
    bool MatchesDefaultAssembly(std::string_view fullName, AssemblyFilter singleFilter) const;
    core::reflection::AssemblyNaming naming_;
};

class IAssembliesRetriever {
public:
    virtual ~IAssembliesRetriever() = default;
    virtual std::vector<const AssemblyInfo*> GetAllAssemblies() const = 0;
};

// Every code unit of the current registry (or of a given one), in its order.
class AssembliesRetriever : public IAssembliesRetriever {
public:
    explicit AssembliesRetriever(const core::reflection::Registry* registry = nullptr) : registry_(registry) {}
    std::vector<const AssemblyInfo*> GetAllAssemblies() const override;

private:
    const core::reflection::Registry* registry_;
};

class ITypeCache {
public:
    virtual ~ITypeCache() = default;
    virtual std::vector<const MethodInfo*> GetMethodsWithAttribute(const TypeInfo* attributeClass) const = 0;
    virtual std::vector<const TypeInfo*> GetTypesDerivedFrom(const TypeInfo* type) const = 0;
    virtual std::vector<const TypeInfo*> GetTypesWithAttribute(const TypeInfo* attributeClass) const = 0;
};

class IAssembliesScanner {
public:
    virtual ~IAssembliesScanner() = default;
    virtual Sequence<Type> GetTypes(const TypeQueryObject& query) const = 0;
    virtual Sequence<Method> GetMethods(const QueryObject& query) const = 0;
    virtual Sequence<Property> GetProperties(const QueryObject& query) const = 0;
    virtual Sequence<Field> GetFields(const QueryObject& query) const = 0;
    virtual Sequence<ReflectionUtilities::Assembly> GetAssemblies(AssemblyFilter filter, bool packageAssembliesOnly) const = 0;
};

class AssembliesScanner : public IAssembliesScanner {
public:
    AssembliesScanner(std::shared_ptr<ITypeCache> typeCache, std::shared_ptr<IAssemblyTypeDeterminer> assemblyTypeDeterminer,
                      std::shared_ptr<IAssembliesRetriever> assembliesRetriever);
    Sequence<Type> GetTypes(const TypeQueryObject& query) const override;
    Sequence<Method> GetMethods(const QueryObject& query) const override;
    Sequence<Property> GetProperties(const QueryObject& query) const override;
    Sequence<Field> GetFields(const QueryObject& query) const override;
    Sequence<ReflectionUtilities::Assembly> GetAssemblies(AssemblyFilter filter, bool packageAssembliesOnly) const override;

    // The type tests after candidate selection (abstract, interface, flags, attributes,
    // base class, interfaces), shared by the cached and uncached paths.
    static bool FulfillsAllCriteria(const TypeInfo* type, const TypeQueryObject& query);
    static bool HasAllAttributes(const AttributeList& attached, const std::vector<const TypeInfo*>& required);

private:
    std::shared_ptr<ITypeCache> typeCache;
    std::shared_ptr<IAssemblyTypeDeterminer> assemblyTypeDeterminer;
    std::shared_ptr<IAssembliesRetriever> assembliesRetriever;
};

// Makes the scanner every user in the game gets: no type cache.
struct RuntimeAssembliesScannerFactory {
    static std::shared_ptr<IAssembliesScanner> Create();
};

} // namespace VantrelModules::ReflectionUtilities
