// Wrapper operations: direct reads of the entry, wrapped anew on every call.
#include "core/reflection/Wrappers.h"

namespace VantrelModules::ReflectionUtilities {

namespace {
// Turns entry pointers from the registry, in lists or single, into wrapper objects held by value.
// The templates in the unnamed namespace do the work: one keeps a list's order and length, the
// other maps a null entry to an empty optional. Type's listings and look-ups of members pass
// through them, and the AttributeTypes methods go from Attributes to the class of each instance.
std::vector<Type> ClassesOf(const AttributeList& attributes) {
    std::vector<Type> out;
    out.reserve(attributes.size());
    for (const Value& attribute : attributes) out.emplace_back(attribute.Type());
    return out;
}
template <class Wrapper, class Info> std::vector<Wrapper> WrapAll(const std::vector<const Info*>& entries) {
    std::vector<Wrapper> out;
    out.reserve(entries.size());
    for (const Info* entry : entries) out.emplace_back(entry);
    return out;
}
// Null means not found, so the caller gets nullopt rather than a wrapper without an entry, whose
// Name would read through null.
template <class Wrapper, class Info> std::optional<Wrapper> WrapFound(const Info* entry) {
    if (!entry) return std::nullopt;
    return Wrapper(entry);
}
} // namespace

// Unlike a Type, an Assembly without an entry may be asked for its contents: it lists nothing.
std::vector<Type> Assembly::Types() const { return assembly ? WrapAll<Type>(assembly->types) : std::vector<Type>{}; }
std::vector<const TypeInfo*> Assembly::RealTypes() const { return assembly ? assembly->types : std::vector<const TypeInfo*>{}; }

std::vector<Type> Type::AttributeTypes() const { return ClassesOf(Attributes()); }
AttributeList Type::Attributes() const { return type->AllAttributes(); }
std::vector<Type> Type::ImplementedInterfaces() const { return WrapAll<Type>(type->AllInterfaces()); }
// A type whose baseType is null is the top of its chain and has no parent.
std::optional<Type> Type::Parent() const { return WrapFound<Type>(type->baseType); }
std::vector<Method> Type::Methods() const { return WrapAll<Method>(type->GetMethods(BindingFlags())); }
std::vector<Property> Type::Properties() const { return WrapAll<Property>(type->GetProperties(BindingFlags())); }
std::vector<Field> Type::Fields() const { return WrapAll<Field>(type->GetFields(BindingFlags())); }

std::vector<std::pair<Value, const TypeInfo*>> Type::GetAttributes(const TypeInfo* attributeClass) const {
    std::vector<std::pair<Value, const TypeInfo*>> out;
    for (const Value& attribute : type->AllAttributes()) {
        // The second element is the type being asked, also for an attribute inherited from a base.
        if (attribute.Type() == attributeClass) out.emplace_back(attribute, type);
    }
    return out;
}

std::optional<Method> Type::GetMethod(std::string_view name, int flags) const { return WrapFound<Method>(type->GetMethod(name, flags)); }
std::optional<Field> Type::GetField(std::string_view name, int flags) const { return WrapFound<Field>(type->GetField(name, flags)); }
std::optional<Property> Type::GetProperty(std::string_view name, int flags) const {
    return WrapFound<Property>(type->GetProperty(name, flags));
}

std::vector<Type> Method::AttributeTypes() const { return ClassesOf(Attributes()); }
std::vector<Type> Field::AttributeTypes() const { return ClassesOf(Attributes()); }
std::vector<Type> Property::AttributeTypes() const { return ClassesOf(Attributes()); }

} // namespace VantrelModules::ReflectionUtilities
