// Reflection wrappers: Type, Method, Property, Field and Assembly views over registry entries.
//
// A wrapper holds one entry pointer and nothing else; it is made on demand, never cached,
// and equals another wrapper of its kind exactly when both hold the same entry.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/reflection/Registry.h"

namespace VantrelModules::ReflectionUtilities {

using core::reflection::AssemblyInfo;
using core::reflection::AttributeList;
using core::reflection::FieldInfo;
using core::reflection::MethodInfo;
using core::reflection::PropertyInfo;
using core::reflection::TypeInfo;
using core::reflection::Value;

// Gives registry entries an object-style view: abstract interfaces first, then a final class for
// each kind of entry, reading through a raw pointer. Control usually starts at a Type, whose
// listings and look-ups yield Method, Field and Property wrappers; these hand calls on to their
// entries and lead back to Type through their attribute classes. No wrapper owns its entry, so the
// entry must outlive it. Identity is the entry's address, used alike by equality, Hash and the
// std::hash specialisations at the end.
class IAttributeTarget {
public:
    virtual ~IAttributeTarget() = default;
    // The class of each attached attribute instance, repeats kept.
    virtual std::vector<Type> AttributeTypes() const = 0;
    // Attached attribute instances, inherited ones included.
    virtual AttributeList Attributes() const = 0;
};

// The interfaces name Type, Method and the others before those classes are defined. This works
// because a pure declaration may return an incomplete type, even inside a vector or optional.
class IType : public IAttributeTarget {
public:
    virtual std::string Name() const = 0;
    virtual std::vector<Type> ImplementedInterfaces() const = 0;
    virtual std::optional<Type> Parent() const = 0;
    virtual std::vector<Method> Methods() const = 0;
    virtual std::vector<Property> Properties() const = 0;
    virtual std::vector<Field> Fields() const = 0;
    // The return type is qualified because inside the class the plain name Assembly means this
    // method.
    virtual ReflectionUtilities::Assembly Assembly() const = 0;
    virtual const TypeInfo* GetType() const = 0;
    // Each attached attribute of exactly `attributeClass` (subclasses do not count).
    virtual std::vector<std::pair<Value, const TypeInfo*>> GetAttributes(const TypeInfo* attributeClass) const = 0;
    // Type repeats this default. A default argument is taken from the static type of the call, so
    // the two must agree or the same call would select different members through the interface.
    virtual std::optional<Method> GetMethod(std::string_view name, int flags = core::reflection::BindingFlags::All) const = 0;
    virtual std::optional<Field> GetField(std::string_view name, int flags = core::reflection::BindingFlags::All) const = 0;
    virtual std::optional<Property> GetProperty(std::string_view name, int flags = core::reflection::BindingFlags::All) const = 0;
    virtual bool IsEqual(const IType& other) const = 0;
};

class IMethod : public IAttributeTarget {
public:
    // The declaring type, not the type through which the method was found.
    virtual Type DeclaringType() const = 0;
    virtual std::string Name() const = 0;
    virtual const MethodInfo* GetMethod() const = 0;
    virtual Value Invoke(const Value& target, std::span<const Value> arguments) const = 0;
};

class IField : public IAttributeTarget {
public:
    virtual void SetValue(const Value& target, const Value& value) const = 0;
    virtual Value GetValue(const Value& target) const = 0;
    virtual std::string Name() const = 0;
    virtual const FieldInfo* GetField() const = 0;
};

class IProperty : public IAttributeTarget {
public:
    virtual void SetValue(const Value& target, const Value& value) const = 0;
    virtual Value GetValue(const Value& target) const = 0;
    virtual std::string Name() const = 0;
    virtual const PropertyInfo* GetProperty() const = 0;
};

class IAssembly {
public:
    virtual ~IAssembly() = default;
    virtual std::vector<Type> Types() const = 0;
    virtual std::vector<const TypeInfo*> RealTypes() const = 0;
    // The full name, identity text after the comma included.
    virtual std::string Name() const = 0;
    virtual const AssemblyInfo* GetAssembly() const = 0;
};

// Works with a null entry: the lists and the name come out empty and Hash is 0. It is defined
// ahead of Type, whose inline Assembly method needs the complete class.
class Assembly final : public IAssembly {
public:
    explicit Assembly(const AssemblyInfo* assembly = nullptr) : assembly(assembly) {}
    std::vector<Type> Types() const override;
    std::vector<const TypeInfo*> RealTypes() const override;
    std::string Name() const override { return assembly ? assembly->fullName : std::string(); }
    const AssemblyInfo* GetAssembly() const override { return assembly; }
    std::string ToString() const { return Name(); }
    std::size_t Hash() const { return assembly ? std::hash<const void*>{}(assembly) : 0; }
    friend bool operator==(const Assembly& a, const Assembly& b) { return a.assembly == b.assembly; }

    const AssemblyInfo* assembly;
};

// ToString, Hash, GetType, IsEqual and equality accept a null entry; the other instance methods
// read through the pointer, so a default-made Type must be given an entry before they are called.
// It is defined before Method, whose DeclaringType builds one inline.
class Type final : public IType {
public:
    explicit Type(const TypeInfo* type = nullptr) : type(type) {}

    std::vector<Type> AttributeTypes() const override;
    AttributeList Attributes() const override;
    std::string Name() const override { return type->name; }
    std::vector<Type> ImplementedInterfaces() const override;
    std::optional<Type> Parent() const override;
    std::vector<Method> Methods() const override;
    std::vector<Property> Properties() const override;
    std::vector<Field> Fields() const override;
    ReflectionUtilities::Assembly Assembly() const override { return ReflectionUtilities::Assembly(type->assembly); }
    const TypeInfo* GetType() const override { return type; }
    std::vector<std::pair<Value, const TypeInfo*>> GetAttributes(const TypeInfo* attributeClass) const override;
    // The cast from void is valid because the other overload lets through only values whose type
    // entry is that of A. The pointers own nothing: the temporary Values die when the loop ends,
    // so the attribute must be held elsewhere, whereas the other overload's Values carry their
    // shared_ptr along.
    template <class A> std::vector<std::pair<const A*, const TypeInfo*>> GetAttributes() const {
        std::vector<std::pair<const A*, const TypeInfo*>> out;
        for (const auto& [attribute, owner] : GetAttributes(core::reflection::TypeOf<A>()))
            out.emplace_back(static_cast<const A*>(attribute.Instance().get()), owner);
        return out;
    }
    std::optional<Method> GetMethod(std::string_view name, int flags = core::reflection::BindingFlags::All) const override;
    std::optional<Field> GetField(std::string_view name, int flags = core::reflection::BindingFlags::All) const override;
    std::optional<Property> GetProperty(std::string_view name, int flags = core::reflection::BindingFlags::All) const override;
    // Goes through GetType, so it works with any IType implementation, where the equality operator
    // below takes only Type.
    bool IsEqual(const IType& other) const override { return type == other.GetType(); }

    // The member-selection flags the wrappers list with: instance, static, public, non-public.
    static constexpr int BindingFlags() { return core::reflection::BindingFlags::All; }
    std::string ToString() const { return type ? type->fullName : std::string(); }
    // Equal wrappers hold the same pointer and so hash alike, as unordered containers require.
    std::size_t Hash() const { return type ? std::hash<const void*>{}(type) : 0; }
    friend bool operator==(const Type& a, const Type& b) { return a.type == b.type; }

    const TypeInfo* type;
};

// What Method, Field and Property share: one member entry, compared and hashed by identity.
template <class Entry> class MemberWrapper {
public:
    explicit MemberWrapper(const Entry* entry) : entry_(entry) {}
    std::string ToString() const { return entry_ ? entry_->name : std::string(); }
    std::size_t Hash() const { return entry_ ? std::hash<const void*>{}(entry_) : 0; }
    // Derived wrappers reach this by conversion to their base. That base differs with the entry
    // type, so comparing a Method with a Field does not compile.
    friend bool operator==(const MemberWrapper& a, const MemberWrapper& b) { return a.entry_ == b.entry_; }

protected:
    const Entry* entry_;
};

// Forwards to the entry without a null check, so a Method made without one supports just
// GetMethod, ToString, Hash and equality. Field and Property follow the same rule.
class Method final : public IMethod, public MemberWrapper<MethodInfo> {
public:
    explicit Method(const MethodInfo* method = nullptr) : MemberWrapper(method) {}
    std::vector<Type> AttributeTypes() const override;
    AttributeList Attributes() const override { return core::reflection::AllAttributes(*entry_); }
    Type DeclaringType() const override { return Type(entry_->declaringType); }
    std::string Name() const override { return entry_->name; }
    const MethodInfo* GetMethod() const override { return entry_; }
    // Nothing is checked or converted here; whatever the entry's Invoke returns or throws reaches
    // the caller.
    Value Invoke(const Value& target, std::span<const Value> arguments) const override { return entry_->Invoke(target, arguments); }
};

class Field final : public IField, public MemberWrapper<FieldInfo> {
public:
    explicit Field(const FieldInfo* field = nullptr) : MemberWrapper(field) {}
    std::vector<Type> AttributeTypes() const override;
    AttributeList Attributes() const override { return core::reflection::AllAttributes(*entry_); }
    void SetValue(const Value& target, const Value& value) const override { entry_->SetValue(target, value); }
    Value GetValue(const Value& target) const override { return entry_->GetValue(target); }
    std::string Name() const override { return entry_->name; }
    const FieldInfo* GetField() const override { return entry_; }
};

class Property final : public IProperty, public MemberWrapper<PropertyInfo> {
public:
    explicit Property(const PropertyInfo* property = nullptr) : MemberWrapper(property) {}
    std::vector<Type> AttributeTypes() const override;
    AttributeList Attributes() const override { return core::reflection::AllAttributes(*entry_); }
    void SetValue(const Value& target, const Value& value) const override { entry_->SetValue(target, value); }
    Value GetValue(const Value& target) const override { return entry_->GetValue(target); }
    std::string Name() const override { return entry_->name; }
    const PropertyInfo* GetProperty() const override { return entry_; }
};

} // namespace VantrelModules::ReflectionUtilities

// Specialisations of std::hash cannot stand inside the wrappers' namespace, so the macro takes a
// bare class name, such as Type, and puts the full qualification before it.
#define BUBBLES_WRAPPER_HASH(W)                                                                           \
    template <> struct std::hash<VantrelModules::ReflectionUtilities::W> {                                \
        std::size_t operator()(const VantrelModules::ReflectionUtilities::W& w) const { return w.Hash(); } \
    };
// These follow the class definitions because each operator calls Hash, which needs the complete
// class. With them the wrappers can be keys in std::unordered_map and std::unordered_set.
BUBBLES_WRAPPER_HASH(Type)
BUBBLES_WRAPPER_HASH(Method)
BUBBLES_WRAPPER_HASH(Field)
BUBBLES_WRAPPER_HASH(Property)
BUBBLES_WRAPPER_HASH(Assembly)
#undef BUBBLES_WRAPPER_HASH
