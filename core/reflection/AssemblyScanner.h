// AssemblyScanner: the game's main code unit, the maker's run-time packages, and their types and marked members.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/reflection/AssembliesScanner.h"

namespace VantrelModules::RuntimeTools {

using ReflectionUtilities::Assembly;
using core::reflection::FieldInfo;
using core::reflection::PropertyInfo;
using core::reflection::Sequence;
using core::reflection::TypeInfo;

class IAssemblyScanner {
public:
    virtual ~IAssemblyScanner() = default;
    virtual std::optional<Assembly> GetRuntimeAssembly() const = 0;
    virtual Sequence<Assembly> IterateEngineAssemblies() const = 0;
    virtual Sequence<const TypeInfo*> IterateRuntimeTypes() const = 0;
    virtual Sequence<const TypeInfo*> IterateAllEngineAssemblyTypes() const = 0;
    virtual Sequence<const TypeInfo*> IterateTypesInAssemblies(std::vector<Assembly> assemblies) const = 0;
    // The unit list is accepted for compatibility and ignored: the Runtime filter decides.
    virtual Sequence<const PropertyInfo*> GetPropertiesWithAttribute(const TypeInfo* attributeType,
                                                                     const std::vector<Assembly>& assembliesToSearch = {}) const = 0;
    virtual Sequence<const FieldInfo*> GetFieldsWithAttribute(const TypeInfo* attributeType,
                                                              const std::vector<Assembly>& assembliesToSearch = {}) const = 0;
    virtual Sequence<const TypeInfo*> GetTypesDerivedFrom(const TypeInfo* type, const std::vector<Assembly>& assembliesToSearch = {}) const = 0;

    template <class A> Sequence<const PropertyInfo*> GetPropertiesWithAttribute(const std::vector<Assembly>& assembliesToSearch = {}) const {
        return GetPropertiesWithAttribute(core::reflection::TypeOf<A>(), assembliesToSearch);
    }
    template <class A> Sequence<const FieldInfo*> GetFieldsWithAttribute(const std::vector<Assembly>& assembliesToSearch = {}) const {
        return GetFieldsWithAttribute(core::reflection::TypeOf<A>(), assembliesToSearch);
    }
    template <class T> Sequence<const TypeInfo*> GetTypesDerivedFrom(const std::vector<Assembly>& assembliesToSearch = {}) const {
        return GetTypesDerivedFrom(core::reflection::TypeOf<T>(), assembliesToSearch);
    }
};

class AssemblyScanner : public IAssemblyScanner {
public:
    explicit AssemblyScanner(core::reflection::AssemblyNaming naming = core::reflection::DefaultAssemblyNaming());

    std::optional<Assembly> GetRuntimeAssembly() const override;
    // Package units whose full name holds neither ".editor" nor ".tests" (case-sensitive).
    Sequence<Assembly> IterateVantrelRuntimeAssemblies() const;
    Sequence<Assembly> IterateEngineAssemblies() const override;
    Sequence<const TypeInfo*> IterateRuntimeTypes() const override;
    Sequence<const TypeInfo*> IterateAllEngineAssemblyTypes() const override { return IterateRuntimeTypes(); }
    Sequence<const TypeInfo*> IterateTypesInAssemblies(std::vector<Assembly> assemblies) const override;
    Sequence<const PropertyInfo*> GetPropertiesWithAttribute(const TypeInfo* attributeType,
                                                             const std::vector<Assembly>& assembliesToSearch = {}) const override;
    Sequence<const FieldInfo*> GetFieldsWithAttribute(const TypeInfo* attributeType,
                                                      const std::vector<Assembly>& assembliesToSearch = {}) const override;
    Sequence<const TypeInfo*> GetTypesDerivedFrom(const TypeInfo* type, const std::vector<Assembly>& assembliesToSearch = {}) const override;
    using IAssemblyScanner::GetFieldsWithAttribute;
    using IAssemblyScanner::GetPropertiesWithAttribute;
    using IAssemblyScanner::GetTypesDerivedFrom;

private:
    std::shared_ptr<ReflectionUtilities::IAssembliesScanner> assembliesScanner;
    core::reflection::AssemblyNaming naming_;
};

// One scanner for the whole process.
class AssemblyUtilities {
public:
    // The game's main code unit, absent when it is not loaded.
    static std::optional<Assembly> GetPlayAssembly();

private:
    static const AssemblyScanner& SharedScanner();
};

} // namespace VantrelModules::RuntimeTools
