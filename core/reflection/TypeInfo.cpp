// Queries over registry entries: relations, casts, member selection and attributes.
#include "core/reflection/TypeInfo.h"

#include <algorithm>

#include "core/reflection/Registry.h"

namespace core::reflection {

namespace {

// The flags must match on both axes, so Instance alone (4) selects nothing, while Instance |
// Public (20) selects public instance members. Protected and Internal members count as NonPublic.
bool Selected(const MemberInfo& member, int flags) {
    bool kind = member.isStatic ? (flags & BindingFlags::Static) : (flags & BindingFlags::Instance);
    bool visibility = member.IsPublic() ? (flags & BindingFlags::Public) : (flags & BindingFlags::NonPublic);
    return kind && visibility;
}

// Walks the members of `type` under `flags` in listing order until `visit` returns true:
// own members, then the non-private instance members of each base (and with flag 64 the
// non-private static ones); a base member hidden by an override further down is skipped.
template <class Info, class Visit>
const Info* WalkMembers(const TypeInfo* type, int flags, std::vector<Info> TypeInfo::*list, Visit&& visit) {
    // Views into the entries' own member names, so the entries must not change during a walk.
    std::vector<std::string_view> overridden;
    for (const TypeInfo* level = type; level; level = level->baseType) {
        const bool inherited = level != type;
        // Only names collected below this level hide its members. An override recorded while this
        // level is being read must not hide a same-named sibling, such as another overload.
        std::size_t hiddenBefore = overridden.size();
        for (const Info& member : level->*list) {
            if (inherited) {
                if (member.visibility == Visibility::Private) continue;
                if (member.isStatic && !(flags & BindingFlags::FlattenHierarchy)) continue;
                if (std::find(overridden.begin(), overridden.begin() + hiddenBefore, member.name) !=
                    overridden.begin() + hiddenBefore)
                    continue;
            }
            // Recorded before the flags are tested, so an override that the flags leave out still
            // hides the base member.
            if (member.isOverride) overridden.push_back(member.name);
            if (Selected(member, flags) && visit(member)) return &member;
        }
    }
    return nullptr;
}

template <class Info> std::vector<const Info*> ListMembers(const TypeInfo* type, int flags, std::vector<Info> TypeInfo::*list) {
    std::vector<const Info*> out;
    WalkMembers(type, flags, list, [&](const Info& member) {
        out.push_back(&member);
        return false;
    });
    return out;
}

// The first match in walk order wins: a type's own member comes before an inherited one, and among
// overloads the one declared first is returned.
template <class Info> const Info* FindMember(const TypeInfo* type, std::string_view name, int flags, std::vector<Info> TypeInfo::*list) {
    return WalkMembers(type, flags, list, [&](const Info& member) { return member.name == name; });
}

// Climbs the base classes while the member found last is itself an override. If C.Run overrides
// B.Run, which overrides A.Run, the result holds the attributes of C, B, then A; if B.Run is no
// override, the climb ends at B. A base without the member is passed over.
template <class Info> AttributeList MemberAttributes(const Info& member, std::vector<Info> TypeInfo::*list) {
    AttributeList out = member.attributes;
    const Info* current = &member;
    for (const TypeInfo* base = member.declaringType ? member.declaringType->baseType : nullptr; base && current->isOverride;
         base = base->baseType) {
        for (const Info& candidate : base->*list) {
            if (candidate.name == member.name && candidate.isStatic == member.isStatic) {
                out.insert(out.end(), candidate.attributes.begin(), candidate.attributes.end());
                current = &candidate;
                break;
            }
        }
    }
    return out;
}

// Depth first: a type with interfaces A and B, where A extends C, gives A, C, B, and its base
// class's interfaces follow. The linear search keeps that order while dropping repeats.
void CollectInterfaces(const TypeInfo* type, std::vector<const TypeInfo*>& out) {
    for (const TypeInfo* interface : type->interfaces) {
        if (std::find(out.begin(), out.end(), interface) == out.end()) out.push_back(interface);
        CollectInterfaces(interface, out);
    }
    if (type->baseType) CollectInterfaces(type->baseType, out);
}

} // namespace

std::vector<const TypeInfo*> TypeInfo::AllInterfaces() const {
    std::vector<const TypeInfo*> out;
    CollectInterfaces(this, out);
    return out;
}

bool TypeInfo::IsSubclassOf(const TypeInfo* other) const {
    if (!other || other->IsInterface()) return false;
    for (const TypeInfo* base = baseType; base; base = base->baseType) {
        if (base == other) return true;
    }
    return false;
}

// AllInterfaces leaves out the type itself, so the identity test must come first for an interface
// to accept itself.
bool TypeInfo::IsAssignableFrom(const TypeInfo* other) const {
    if (!other) return false;
    if (other == this) return true;
    if (IsInterface()) {
        auto all = other->AllInterfaces();
        return std::find(all.begin(), all.end(), this) != all.end();
    }
    return other->IsSubclassOf(this);
}

// Searches the base links depth first, adjusting the pointer at each step, since a base may lie at
// another address within the object. A link without a cast keeps the address. The first path that
// reaches the target wins, and a null instance gives null even for a related type.
void* TypeInfo::CastTo(void* instance, const TypeInfo* target) const {
    if (this == target) return instance;
    for (const BaseLink& link : bases) {
        if (void* cast = link.base->CastTo(link.cast ? link.cast(instance) : instance, target)) return cast;
    }
    return nullptr;
}

std::vector<const FieldInfo*> TypeInfo::GetFields(int flags) const { return ListMembers(this, flags, &TypeInfo::fields); }
std::vector<const PropertyInfo*> TypeInfo::GetProperties(int flags) const { return ListMembers(this, flags, &TypeInfo::properties); }
std::vector<const MethodInfo*> TypeInfo::GetMethods(int flags) const { return ListMembers(this, flags, &TypeInfo::methods); }

// The untyped callback keeps the walk out of the header; context is the caller's visitor, handed
// back untouched. Returning false keeps the walk going to the end.
void TypeInfo::VisitFields(int flags, void (*visit)(void*, const FieldInfo&), void* context) const {
    WalkMembers(this, flags, &TypeInfo::fields, [&](const FieldInfo& member) {
        visit(context, member);
        return false;
    });
}
void TypeInfo::VisitProperties(int flags, void (*visit)(void*, const PropertyInfo&), void* context) const {
    WalkMembers(this, flags, &TypeInfo::properties, [&](const PropertyInfo& member) {
        visit(context, member);
        return false;
    });
}

const FieldInfo* TypeInfo::GetField(std::string_view name, int flags) const { return FindMember(this, name, flags, &TypeInfo::fields); }
const PropertyInfo* TypeInfo::GetProperty(std::string_view name, int flags) const {
    return FindMember(this, name, flags, &TypeInfo::properties);
}
const MethodInfo* TypeInfo::GetMethod(std::string_view name, int flags) const { return FindMember(this, name, flags, &TypeInfo::methods); }

// Looks at this type's own constructors only; the pointers lead into its constructor list.
std::vector<const ConstructorInfo*> TypeInfo::PublicConstructors() const {
    std::vector<const ConstructorInfo*> out;
    for (const ConstructorInfo& constructor : constructors) {
        if (constructor.visibility == Visibility::Public) out.push_back(&constructor);
    }
    return out;
}

// Nothing is merged: an attribute class attached at two levels appears twice, the nearer one
// first.
AttributeList TypeInfo::AllAttributes() const {
    AttributeList out;
    for (const TypeInfo* t = this; t; t = t->baseType) out.insert(out.end(), t->attributes.begin(), t->attributes.end());
    return out;
}

// Base classes are not consulted for a field, even one marked as an override.
AttributeList AllAttributes(const FieldInfo& member) { return member.attributes; }
AttributeList AllAttributes(const PropertyInfo& member) { return MemberAttributes(member, &TypeInfo::properties); }
AttributeList AllAttributes(const MethodInfo& member) { return MemberAttributes(member, &TypeInfo::methods); }

Value FieldInfo::GetValue(const Value& target) const { return getter(target); }
namespace {
// Shares the target's ownership: a borrowed target gives a borrowed member.
Value MemberAt(const TypeInfo* type, const Value& target, void* address) {
    // The aliasing constructor points at the member but shares the target's use count, so the
    // member is never deleted on its own.
    return Value(type, std::shared_ptr<void>(target.Instance(), address));
}
} // namespace

Value FieldInfo::GetReference(const Value& target) const {
    return address ? MemberAt(fieldType, target, address(target)) : getter(target);
}
void FieldInfo::SetValue(const Value& target, Value value) const {
    if (!setter) detail::ThrowReadOnly(name);
    setter(target, std::move(value));
}
Value PropertyInfo::GetValue(const Value& target) const {
    if (!getter) throw TargetException("Property has no getter: " + name);
    return getter(target);
}
// Falls back to GetValue rather than the bare getter, so a property with neither address nor
// getter throws TargetException with its name. A write-only property that has an address can still
// be read this way.
Value PropertyInfo::GetReference(const Value& target) const {
    return address ? MemberAt(propertyType, target, address(target)) : GetValue(target);
}
void PropertyInfo::SetValue(const Value& target, Value value) const {
    // Tested first because calling an empty std::function would throw std::bad_function_call,
    // which does not name the member.
    if (!setter) detail::ThrowReadOnly(name);
    setter(target, std::move(value));
}
// Arguments are passed on as they are; their number and types are not compared with parameterTypes
// here.
Value MethodInfo::Invoke(const Value& target, std::span<const Value> arguments) const { return invoker(target, arguments); }
Value ConstructorInfo::Invoke(std::span<const Value> arguments) const { return factory(arguments); }

} // namespace core::reflection
