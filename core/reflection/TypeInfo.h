// The registry's entries: code units, types and their constructors, fields, properties and methods.
//
// Entries are owned by their Registry and never move, so `const TypeInfo*` is the
// type identity used everywhere; compare pointers, not names.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "core/reflection/fwd.h"

namespace core::reflection {

// Member-selection flags; combine with `|`. 60 is the four kinds and visibilities.
namespace BindingFlags {
inline constexpr int Default = 0;
inline constexpr int Instance = 4;
inline constexpr int Static = 8;
inline constexpr int Public = 16;
inline constexpr int NonPublic = 32;
inline constexpr int FlattenHierarchy = 64;
inline constexpr int All = Instance | Static | Public | NonPublic;
} // namespace BindingFlags

enum class Visibility { Public, Private, Protected, Internal };

// What a value of the type is, for users that walk values generically (serializers).
enum class TypeKind {
    Class,
    Interface,
    Struct,
    Enum,
    Void,
    Bool,
    Int8,
    UInt8,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Int64,
    UInt64,
    Float,
    Double,
    String,
    List,       // std::vector<E>
    Map,        // std::map / std::unordered_map
    Optional,   // std::optional<E>
};

// An attribute instance attached to a type or member: a plain struct boxed with its class.
using AttributeList = std::vector<Value>;

struct AssemblyInfo {
    std::string fullName;              // "Name, Version=..., ..."
    std::vector<const TypeInfo*> types; // declaration order
    std::string Name() const;          // the part before the first comma
    std::string ToString() const { return fullName; }
};

// A pointer conversion from a class to one of its direct bases or interfaces.
struct BaseLink {
    const TypeInfo* base = nullptr;
    void* (*cast)(void*) = nullptr;
};

struct MemberInfo {
    std::string name;
    const TypeInfo* declaringType = nullptr;
    bool isStatic = false;
    Visibility visibility = Visibility::Public;
    bool isOverride = false;  // hides the base member of the same name in member lists
    AttributeList attributes; // own attributes only; see the wrappers for inherited ones
    bool IsPublic() const { return visibility == Visibility::Public; }
};

struct FieldInfo : MemberInfo {
    const TypeInfo* fieldType = nullptr;
    bool byReference = false; // declared as std::shared_ptr<fieldType>
    bool isLiteral = false;   // compile-time constant
    bool isInitOnly = false;  // read-only after construction
    std::function<Value(const Value& target)> getter;
    // Takes the value by value: a setter may move the payload of a value it alone holds.
    std::function<void(const Value& target, Value value)> setter; // empty for constants
    // Where the member lives in a target; empty where the field holds a shared object.
    std::function<void*(const Value& target)> address;
    Value GetValue(const Value& target) const;
    // The live member: it sees later changes and keeps the target alive while held (a
    // borrowed target gives a borrowed member). A copy where there is no reference.
    Value GetReference(const Value& target) const;
    // A value passed as an rvalue that nothing else holds is moved in, not copied.
    void SetValue(const Value& target, Value value) const;
};

struct PropertyInfo : MemberInfo {
    const TypeInfo* propertyType = nullptr;
    bool byReference = false;
    Visibility getterVisibility = Visibility::Public;
    Visibility setterVisibility = Visibility::Public;
    std::function<Value(const Value& target)> getter;       // empty when write-only
    std::function<void(const Value& target, Value value)> setter; // empty when read-only
    // Where the data member lives in a target; empty over a getter or a member holding a
    // shared object.
    std::function<void*(const Value& target)> address;
    bool CanRead() const { return static_cast<bool>(getter); }
    bool CanWrite() const { return static_cast<bool>(setter); }
    Value GetValue(const Value& target) const;
    // As FieldInfo::GetReference: the live data member, or a copy from the getter.
    Value GetReference(const Value& target) const;
    void SetValue(const Value& target, Value value) const;
};

struct MethodInfo : MemberInfo {
    const TypeInfo* returnType = nullptr; // the void entry for no result
    std::vector<const TypeInfo*> parameterTypes;
    std::function<Value(const Value& target, std::span<const Value> arguments)> invoker;
    Value Invoke(const Value& target, std::span<const Value> arguments) const;
};

struct ConstructorInfo {
    const TypeInfo* declaringType = nullptr;
    Visibility visibility = Visibility::Public;
    std::vector<const TypeInfo*> parameterTypes;
    AttributeList attributes;
    // Makes a new instance held by shared_ptr; the result remembers the constructed class.
    std::function<Value(std::span<const Value> arguments)> factory;
    Value Invoke(std::span<const Value> arguments) const;
};

// Generic operations on container values, filled for std containers.
struct ListOps {
    std::function<std::size_t(const Value&)> size;
    std::function<Value(const Value&, std::size_t)> at;
    std::function<Value()> makeEmpty;
    // An element passed as an rvalue that nothing else holds is moved in.
    std::function<void(const Value& list, Value element)> pushBack;
};
struct MapOps {
    using Visit = std::function<void(const Value& key, const Value& element)>;
    std::function<std::vector<std::pair<Value, Value>>(const Value&)> entries;
    std::function<Value()> makeEmpty;
    // An element passed as an rvalue that nothing else holds is moved in.
    std::function<void(const Value& map, const Value& key, Value element)> insert;
    // The entries in order without copying them: key and element are borrowed from the map
    // and valid during their visit only.
    std::function<void(const Value& map, const Visit& visit)> forEach;
    std::function<std::size_t(const Value& map)> size;
};
struct OptionalOps {
    std::function<bool(const Value&)> hasValue;
    std::function<Value(const Value&)> get;
    std::function<Value(const Value&)> wrap; // element (or an empty Value for nothing) -> optional
};
struct EnumOps {
    std::function<std::int64_t(const Value&)> toInteger;
    std::function<Value(std::int64_t)> fromInteger;
    std::vector<std::pair<std::string, std::int64_t>> names; // registered names, in order
};

struct TypeInfo {
    std::string name;       // simple name
    std::string nameSpace;  // empty for the global namespace
    std::string fullName;   // namespace-qualified, nested types as Outer+Inner
    const AssemblyInfo* assembly = nullptr; // none for entries made on first mention (std types)
    TypeKind kind = TypeKind::Class;
    bool isAbstract = false;
    bool isSealed = false;
    bool isPublic = true;   // declared public (top level or nested)
    const TypeInfo* declaringType = nullptr; // the enclosing type of a nested type
    bool containsGenericParameters = false;
    std::vector<std::string> genericParameters;   // names of open parameters
    std::vector<const TypeInfo*> genericArguments; // element types of std containers
    const TypeInfo* baseType = nullptr;           // none for interfaces and roots
    std::vector<BaseLink> bases;                  // base class first, then own interfaces
    std::vector<const TypeInfo*> interfaces;      // own interfaces, in declaration order
    AttributeList attributes;                     // own attributes only
    std::vector<ConstructorInfo> constructors;
    std::vector<FieldInfo> fields;
    std::vector<PropertyInfo> properties;
    std::vector<MethodInfo> methods;
    std::optional<std::type_index> cppType;
    bool registered = false; // false for entries made on first mention
    std::optional<ListOps> listOps;
    std::optional<MapOps> mapOps;
    std::optional<OptionalOps> optionalOps;
    std::optional<EnumOps> enumOps;

    bool IsInterface() const { return kind == TypeKind::Interface; }
    bool IsStaticClass() const { return isAbstract && isSealed && !IsInterface(); }
    bool IsNested() const { return declaringType != nullptr; }
    bool IsTopLevelPublic() const { return !IsNested() && isPublic; }
    bool IsTopLevelNonPublic() const { return !IsNested() && !isPublic; }
    bool IsPrimitive() const { return kind >= TypeKind::Bool && kind <= TypeKind::Double; }
    std::string ToString() const { return fullName; }

    // Every interface implemented, inherited ones included, each once, nearest first.
    std::vector<const TypeInfo*> AllInterfaces() const;
    // Strict: a class is not its own subclass; interfaces are never matched.
    bool IsSubclassOf(const TypeInfo* other) const;
    // Whether a value of `other` may be used where this type is asked.
    bool IsAssignableFrom(const TypeInfo* other) const;
    bool IsAssignableTo(const TypeInfo* other) const { return other && other->IsAssignableFrom(this); }
    // Converts a pointer to an instance of this type to one of `target`; nullptr when unrelated.
    void* CastTo(void* instance, const TypeInfo* target) const;

    // Members under member-selection flags: own first, in declaration order, then inherited.
    std::vector<const FieldInfo*> GetFields(int flags = BindingFlags::All) const;
    std::vector<const PropertyInfo*> GetProperties(int flags = BindingFlags::All) const;
    std::vector<const MethodInfo*> GetMethods(int flags = BindingFlags::All) const;
    // The members GetFields and GetProperties list, one at a time and without making the list:
    // composition harvests every built system's members this way.
    template <class Visit> void ForEachField(int flags, Visit&& visit) const {
        VisitFields(flags, &CallVisit<Visit, FieldInfo>, const_cast<void*>(static_cast<const void*>(&visit)));
    }
    template <class Visit> void ForEachProperty(int flags, Visit&& visit) const {
        VisitProperties(flags, &CallVisit<Visit, PropertyInfo>, const_cast<void*>(static_cast<const void*>(&visit)));
    }
    const FieldInfo* GetField(std::string_view name, int flags = BindingFlags::All) const;
    const PropertyInfo* GetProperty(std::string_view name, int flags = BindingFlags::All) const;
    const MethodInfo* GetMethod(std::string_view name, int flags = BindingFlags::All) const;
    std::vector<const ConstructorInfo*> PublicConstructors() const;

    // Attributes attached here and on base classes, own first.
    AttributeList AllAttributes() const;
    template <class A> const A* GetAttribute() const;
    template <class A> bool HasAttribute() const { return GetAttribute<A>() != nullptr; }

private:
    template <class Visit, class Info> static void CallVisit(void* visit, const Info& member) {
        (*static_cast<std::remove_reference_t<Visit>*>(visit))(member);
    }
    void VisitFields(int flags, void (*visit)(void*, const FieldInfo&), void* context) const;
    void VisitProperties(int flags, void (*visit)(void*, const PropertyInfo&), void* context) const;
};

// Attributes of a member including those of the base members it overrides.
AttributeList AllAttributes(const FieldInfo& member);
AttributeList AllAttributes(const PropertyInfo& member);
AttributeList AllAttributes(const MethodInfo& member);

} // namespace core::reflection

// Value completes the attribute queries declared above.
#include "core/reflection/Value.h"
