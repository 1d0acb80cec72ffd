// Type enumerators: the types of the accepted code units, handed to the producer registry.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/di/fwd.h"
#include "core/reflection/Sequence.h"

namespace VantrelModules::DI {

// One walk over a type sequence. Owns its running generator; a walk cannot be reset.
class TypeEnumerator {
public:
    explicit TypeEnumerator(core::reflection::Generator<TypeRef> walk) : walk_(std::move(walk)) {}
    bool MoveNext() { return walk_.Next(); }
    TypeRef Current() const { return walk_.Current(); }
    // Throws std::logic_error: enumerating again means asking for a new enumerator.
    [[noreturn]] void Reset();

private:
    core::reflection::Generator<TypeRef> walk_;
};

// A sequence of types that can be walked any number of times.
class ITypeEnumerable {
public:
    virtual ~ITypeEnumerable() = default;
    virtual TypeEnumerator GetEnumerator() = 0;
    std::vector<TypeRef> ToVector();
};

// A fixed list of types, in the given order.
class TypeList : public ITypeEnumerable {
public:
    explicit TypeList(std::vector<TypeRef> types) : types_(std::move(types)) {}
    TypeEnumerator GetEnumerator() override;

private:
    std::vector<TypeRef> types_;
};

// Walks the code units of the current registry in its order, keeps a unit whose name
// contains a white-list entry, and yields each of its types (in the unit's order) whose
// namespace contains no black-list entry. Both tests are case-sensitive substring tests.
class ConfigurableTypeEnumeratorBase : public ITypeEnumerable {
public:
    // Both lists are read afresh at the start of every enumeration.
    TypeEnumerator GetEnumerator() override;
    virtual std::vector<std::string> GetAssemblyNameWhiteList() = 0;
    virtual std::vector<std::string> GetNamespaceBlackList() = 0;

    std::vector<const core::reflection::AssemblyInfo*> GetAssemblies() const;
    bool AssemblyNameIsOk(std::string_view name) const;
    // An empty namespace (the global one) always passes.
    bool IsTypeNamespaceIsOk(std::string_view typeNamespace) const;

protected:
    std::vector<std::string> assemblyWhiteList;
    std::vector<std::string> namespaceBlackList;

private:
    core::reflection::Generator<TypeRef> Walk();
};

// The game's main code unit and the maker's packages, without unit-test namespaces.
class DefaultVantrelTypeEnumerator : public ConfigurableTypeEnumeratorBase {
public:
    std::vector<std::string> GetAssemblyNameWhiteList() override;
    std::vector<std::string> GetNamespaceBlackList() override;
};

} // namespace VantrelModules::DI
