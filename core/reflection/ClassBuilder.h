// ClassBuilder and EnumBuilder: the fluent registration of one class, interface or enum.
//
//   registry.Class<MyBuilder>("Game.Modules.MyBuilder")
//       .Implements<ISystemBuilder>()
//       .Attribute(SomeMarker{})
//       .Constructor<std::shared_ptr<IA>, std::shared_ptr<IB>>()
//       .Property("Name", &MyBuilder::Name)
//       .Field("count", &MyBuilder::count, Visibility::Private)
//       .Method("Build", &MyBuilder::Build);
//
// Members take trailing options in any order: a Visibility, ReadOnly, Override,
// PrivateSetter, or any other object, which is attached as an attribute.
// Every call writes straight into the entry; there is nothing to finish.
#pragma once

#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/reflection/Registry.h"

namespace core::reflection {

// Member options.
struct ReadOnlyTag {};
struct OverrideTag {};
struct PrivateSetterTag {};
inline constexpr ReadOnlyTag ReadOnly{};
inline constexpr OverrideTag Override{};
inline constexpr PrivateSetterTag PrivateSetter{};

// Raised when a member is used on an object that is not of its declaring type, or a
// member or constructor is called with the wrong number of arguments.
class TargetException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {

std::string Demangle(const char* mangledName);
[[noreturn]] void ThrowTargetMismatch(const TypeInfo* expected, const Value& target);
[[noreturn]] void ThrowArgumentCount(std::size_t expected, std::size_t given);
[[noreturn]] void ThrowReadOnly(const std::string& member);

template <class T> struct IsVector : std::false_type {};
template <class E, class A> struct IsVector<std::vector<E, A>> : std::true_type {};
template <class T> struct IsMap : std::false_type {};
template <class K, class V, class C, class A> struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class K, class V, class H, class E, class A>
struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class E> struct IsOptional<std::optional<E>> : std::true_type {};

template <class T> constexpr TypeKind PrimitiveKind() {
    if constexpr (std::is_void_v<T>) return TypeKind::Void;
    else if constexpr (std::is_same_v<T, bool>) return TypeKind::Bool;
    else if constexpr (std::is_integral_v<T> && sizeof(T) == 1) return std::is_signed_v<T> ? TypeKind::Int8 : TypeKind::UInt8;
    else if constexpr (std::is_integral_v<T> && sizeof(T) == 2) return std::is_signed_v<T> ? TypeKind::Int16 : TypeKind::UInt16;
    else if constexpr (std::is_integral_v<T> && sizeof(T) == 4) return std::is_signed_v<T> ? TypeKind::Int32 : TypeKind::UInt32;
    else if constexpr (std::is_integral_v<T> && sizeof(T) == 8) return std::is_signed_v<T> ? TypeKind::Int64 : TypeKind::UInt64;
    else if constexpr (std::is_same_v<T, float>) return TypeKind::Float;
    else if constexpr (std::is_floating_point_v<T>) return TypeKind::Double;
    else if constexpr (std::is_same_v<T, std::string>) return TypeKind::String;
    else if constexpr (IsVector<T>::value) return TypeKind::List;
    else if constexpr (IsMap<T>::value) return TypeKind::Map;
    else if constexpr (IsOptional<T>::value) return TypeKind::Optional;
    else if constexpr (std::is_enum_v<T>) return TypeKind::Enum;
    else if constexpr (std::is_class_v<T> && !std::is_polymorphic_v<T>) return TypeKind::Struct;
    else return TypeKind::Class;
}

const char* PrimitiveName(TypeKind kind);

// One thread's memory of one entry: the registry epoch it belongs to (0: none yet).
struct EntrySlot {
    std::uint64_t epoch;
    const TypeInfo* entry;
};

template <class T> T& Cell(const Value& v) { return *static_cast<T*>(v.Instance().get()); }

// Describes T for its first mention: names, kind and the generic operations of std types.
template <class T> std::unique_ptr<TypeInfo> DescribeFirstMention(Registry& registry) {
    auto entry = std::make_unique<TypeInfo>();
    entry->cppType = std::type_index(typeid(T));
    entry->kind = PrimitiveKind<T>();
    if constexpr (std::is_void_v<T> || std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        entry->name = entry->fullName = PrimitiveName(entry->kind);
        entry->isSealed = true;
    } else if constexpr (IsVector<T>::value) {
        using E = typename T::value_type;
        const TypeInfo* element = registry.TypeOf<E>();
        entry->genericArguments = {element};
        entry->nameSpace = "std";
        entry->name = "vector<" + element->fullName + ">";
        entry->fullName = "std." + entry->name;
        entry->listOps = ListOps{
            [](const Value& list) { return Cell<T>(list).size(); },
            [](const Value& list, std::size_t i) { return Value::From(Cell<T>(list).at(i)); },
            [] { return Value::From(T{}); },
            [](const Value& list, Value element) { Cell<T>(list).push_back(std::move(element).template TakeAs<E>()); },
        };
    } else if constexpr (IsMap<T>::value) {
        using K = typename T::key_type;
        using V = typename T::mapped_type;
        const TypeInfo* key = registry.TypeOf<K>();
        const TypeInfo* mapped = registry.TypeOf<V>();
        entry->genericArguments = {key, mapped};
        entry->nameSpace = "std";
        entry->name = "map<" + key->fullName + "," + mapped->fullName + ">";
        entry->fullName = "std." + entry->name;
        entry->mapOps = MapOps{
            [](const Value& map) {
                std::vector<std::pair<Value, Value>> out;
                for (const auto& [k, v] : Cell<T>(map)) out.emplace_back(Value::From(k), Value::From(v));
                return out;
            },
            [] { return Value::From(T{}); },
            [](const Value& map, const Value& k, Value v) {
                T& cell = Cell<T>(map);
                K key = k.As<K>();
                if constexpr (requires { cell.key_comp(); }) {
                    // Entries mostly come in key order (a sorted map written out and read back):
                    // a key past the last one goes to the end without a search.
                    if (cell.empty() || cell.key_comp()(std::prev(cell.end())->first, key)) {
                        cell.emplace_hint(cell.end(), std::move(key), std::move(v).template TakeAs<V>());
                        return;
                    }
                }
                cell.insert_or_assign(std::move(key), std::move(v).template TakeAs<V>());
            },
            [](const Value& map, const MapOps::Visit& visit) {
                if constexpr (IsSharedPtr<V>::value || std::is_pointer_v<V>) {
                    // Boxed as From boxes them: a shared element as the object it points at.
                    for (const auto& [k, v] : Cell<T>(map)) visit(Value::Borrow(k), Value::From(v));
                } else {
                    for (const auto& [k, v] : Cell<T>(map)) visit(Value::Borrow(k), Value::Borrow(v));
                }
            },
            [](const Value& map) { return Cell<T>(map).size(); },
        };
    } else if constexpr (IsOptional<T>::value) {
        using E = typename T::value_type;
        const TypeInfo* element = registry.TypeOf<E>();
        entry->genericArguments = {element};
        entry->nameSpace = "std";
        entry->name = "optional<" + element->fullName + ">";
        entry->fullName = "std." + entry->name;
        entry->optionalOps = OptionalOps{
            [](const Value& v) { return Cell<T>(v).has_value(); },
            [](const Value& v) { return Cell<T>(v) ? Value::From(*Cell<T>(v)) : Value(); },
            [](const Value& element) { return element.HasValue() && !element.IsNull() ? Value::From(T(element.As<E>())) : Value::From(T{}); },
        };
    } else {
        Registry::SetQualifiedName(*entry, Demangle(typeid(T).name()));
        entry->isAbstract = std::is_abstract_v<T>;
        entry->isSealed = std::is_final_v<T>;
        if constexpr (std::is_enum_v<T>) {
            entry->isSealed = true;
            entry->enumOps = EnumOps{
                [](const Value& v) { return static_cast<std::int64_t>(Cell<T>(v)); },
                [](std::int64_t i) { return Value::From(static_cast<T>(i)); },
                {},
            };
        }
    }
    return entry;
}

template <class T> T* TargetAs(const Value& target, const TypeInfo* entry) {
    void* p = target.RawAs(entry);
    if (!p) ThrowTargetMismatch(entry, target);
    return static_cast<T*>(p);
}

inline void CheckArgumentCount(std::span<const Value> arguments, std::size_t expected) {
    if (arguments.size() != expected) ThrowArgumentCount(expected, arguments.size());
}

template <class P> auto Argument(const Value& v) { return v.As<std::remove_cvref_t<P>>(); }

template <class R, class F> Value CallBoxed(F&& call) {
    if constexpr (std::is_void_v<R>) {
        call();
        return Value();
    } else {
        return Value::From(call());
    }
}

} // namespace detail

template <class T> class ClassBuilder {
public:
    ClassBuilder(Registry& registry, TypeInfo& entry) : registry_(registry), entry_(entry) {}

    const TypeInfo* Entry() const { return &entry_; }
    operator const TypeInfo*() const { return &entry_; }

    ClassBuilder& InNamespace(std::string_view nameSpace) {
        registry_.RenameEntry(entry_, [&](TypeInfo& entry) { Registry::SetQualifiedName(entry, std::string(nameSpace) + "." + entry.name); });
        return *this;
    }
    // Moves the type into another code unit (added when missing).
    ClassBuilder& Unit(std::string_view unitName) {
        registry_.MoveToAssembly(entry_, unitName);
        return *this;
    }
    // Nested types are named Outer+Inner and are never "top level".
    ClassBuilder& NestedIn(const TypeInfo* outer) {
        registry_.RenameEntry(entry_, [outer](TypeInfo& entry) {
            entry.declaringType = outer;
            entry.nameSpace = outer->nameSpace;
            entry.fullName = outer->fullName + "+" + entry.name;
        });
        return *this;
    }
    template <class Outer> ClassBuilder& NestedIn() { return NestedIn(registry_.TypeOf<Outer>()); }
    ClassBuilder& Abstract() { entry_.isAbstract = true; return *this; }
    ClassBuilder& Sealed() { entry_.isSealed = true; return *this; }
    // A class with only static members: abstract and sealed.
    ClassBuilder& Static() { entry_.isAbstract = entry_.isSealed = true; return *this; }
    ClassBuilder& NonPublic() { entry_.isPublic = false; return *this; }
    ClassBuilder& OpenGeneric(std::vector<std::string> parameters) {
        entry_.containsGenericParameters = true;
        entry_.genericParameters = std::move(parameters);
        return *this;
    }

    template <class B> ClassBuilder& Base() {
        const TypeInfo* base = registry_.TypeOf<B>();
        entry_.baseType = base;
        entry_.bases.insert(entry_.bases.begin(), BaseLink{base, &Upcast<B>});
        return *this;
    }
    template <class... I> ClassBuilder& Implements() {
        (AddInterface(registry_.TypeOf<I>(), &Upcast<I>), ...);
        return *this;
    }
    // For entries without a C++ type: relations by entry, no pointer conversion.
    ClassBuilder& BaseEntry(const TypeInfo* base) {
        entry_.baseType = base;
        entry_.bases.insert(entry_.bases.begin(), BaseLink{base, nullptr});
        return *this;
    }
    ClassBuilder& ImplementsEntry(const TypeInfo* interface) {
        AddInterface(interface, nullptr);
        return *this;
    }

    template <class A> ClassBuilder& Attribute(A&& attribute) {
        entry_.attributes.push_back(Value::From(std::forward<A>(attribute)));
        return *this;
    }

    template <class... Args, class... Opts> ClassBuilder& Constructor(Opts&&... options) {
        ConstructorInfo info;
        info.declaringType = &entry_;
        info.parameterTypes = {registry_.TypeOf<Args>()...};
        info.factory = [](std::span<const Value> arguments) {
            detail::CheckArgumentCount(arguments, sizeof...(Args));
            return Construct<Args...>(arguments, std::index_sequence_for<Args...>{});
        };
        (ApplyConstructorOption(info, std::forward<Opts>(options)), ...);
        entry_.constructors.push_back(std::move(info));
        return *this;
    }

    template <class M, class C, class... Opts> ClassBuilder& Field(std::string_view name, M C::*member, Opts&&... options) {
        static_assert(std::is_base_of_v<C, T>, "the field must belong to the class or a base");
        FieldInfo& info = AddMember(entry_.fields, name, std::forward<Opts>(options)...);
        info.fieldType = registry_.TypeOf<M>();
        info.byReference = detail::IsSharedPtr<std::remove_cv_t<M>>::value;
        const TypeInfo* self = &entry_;
        info.getter = [self, member](const Value& target) { return Value::From(detail::TargetAs<T>(target, self)->*member); };
        info.address = MemberAddress(member);
        if constexpr (std::is_const_v<M>) {
            info.isInitOnly = true;
            info.setter = [n = info.name](const Value&, const Value&) { detail::ThrowReadOnly(n); };
        } else {
            info.setter = [self, member](const Value& target, Value value) {
                detail::TargetAs<T>(target, self)->*member = std::move(value).template TakeAs<M>();
            };
        }
        return *this;
    }

    template <class M, class... Opts> ClassBuilder& StaticField(std::string_view name, M* variable, Opts&&... options) {
        FieldInfo& info = AddMember(entry_.fields, name, std::forward<Opts>(options)...);
        info.isStatic = true;
        info.fieldType = registry_.TypeOf<M>();
        info.byReference = detail::IsSharedPtr<std::remove_cv_t<M>>::value;
        info.getter = [variable](const Value&) { return Value::From(*variable); };
        if constexpr (std::is_const_v<M>) {
            info.isInitOnly = true;
            info.setter = [n = info.name](const Value&, const Value&) { detail::ThrowReadOnly(n); };
        } else {
            info.setter = [variable](const Value&, const Value& value) { *variable = value.As<M>(); };
        }
        return *this;
    }

    // A compile-time constant: static, read-only, reads as its value.
    template <class V, class... Opts> ClassBuilder& Constant(std::string_view name, V value, Opts&&... options) {
        FieldInfo& info = AddMember(entry_.fields, name, std::forward<Opts>(options)...);
        info.isStatic = info.isLiteral = true;
        Value boxed = Value::From(std::move(value));
        info.fieldType = boxed.Type();
        info.getter = [boxed](const Value&) { return boxed; };
        info.setter = [n = info.name](const Value&, const Value&) { detail::ThrowReadOnly(n); };
        return *this;
    }

    // An auto-property over a data member: read and write.
    template <class M, class C, class... Opts> ClassBuilder& Property(std::string_view name, M C::*member, Opts&&... options)
        requires(!std::is_member_function_pointer_v<M C::*>)
    {
        static_assert(std::is_base_of_v<C, T>, "the property must belong to the class or a base");
        PropertyInfo& info = AddProperty(name, std::forward<Opts>(options)...);
        info.propertyType = registry_.TypeOf<M>();
        info.byReference = detail::IsSharedPtr<std::remove_cv_t<M>>::value;
        const TypeInfo* self = &entry_;
        info.getter = [self, member](const Value& target) { return Value::From(detail::TargetAs<T>(target, self)->*member); };
        info.address = MemberAddress(member);
        if constexpr (!std::is_const_v<M>) {
            info.setter = [self, member](const Value& target, Value value) {
                detail::TargetAs<T>(target, self)->*member = std::move(value).template TakeAs<M>();
            };
        }
        return *this;
    }

    // A read-only property over a const getter.
    template <class R, class C, class... Opts> ClassBuilder& Property(std::string_view name, R (C::*getter)() const, Opts&&... options) {
        PropertyInfo& info = AddProperty(name, std::forward<Opts>(options)...);
        SetGetter(info, getter);
        return *this;
    }
    template <class R, class C, class S, class SC, class... Opts>
    ClassBuilder& Property(std::string_view name, R (C::*getter)() const, void (SC::*setter)(S), Opts&&... options) {
        PropertyInfo& info = AddProperty(name, std::forward<Opts>(options)...);
        SetGetter(info, getter);
        const TypeInfo* self = &entry_;
        info.setter = [self, setter](const Value& target, const Value& value) {
            (detail::TargetAs<T>(target, self)->*setter)(detail::Argument<S>(value));
        };
        return *this;
    }

    template <class R, class... Opts> ClassBuilder& StaticProperty(std::string_view name, R (*getter)(), Opts&&... options) {
        PropertyInfo& info = AddProperty(name, std::forward<Opts>(options)...);
        info.isStatic = true;
        info.propertyType = registry_.TypeOf<R>();
        info.byReference = detail::IsSharedPtr<std::remove_cvref_t<R>>::value;
        info.getter = [getter](const Value&) { return Value::From(getter()); };
        return *this;
    }
    template <class R, class S, class... Opts>
    ClassBuilder& StaticProperty(std::string_view name, R (*getter)(), void (*setter)(S), Opts&&... options) {
        StaticProperty(name, getter, std::forward<Opts>(options)...);
        entry_.properties.back().setter = [setter](const Value&, const Value& value) { setter(detail::Argument<S>(value)); };
        return *this;
    }

    template <class R, class C, class... A, class... Opts>
    ClassBuilder& Method(std::string_view name, R (C::*method)(A...), Opts&&... options) {
        return AddInstanceMethod<R, A...>(name, method, std::forward<Opts>(options)...);
    }
    template <class R, class C, class... A, class... Opts>
    ClassBuilder& Method(std::string_view name, R (C::*method)(A...) const, Opts&&... options) {
        return AddInstanceMethod<R, A...>(name, method, std::forward<Opts>(options)...);
    }
    template <class R, class... A, class... Opts>
    ClassBuilder& StaticMethod(std::string_view name, R (*function)(A...), Opts&&... options) {
        MethodInfo& info = AddMember(entry_.methods, name, std::forward<Opts>(options)...);
        info.isStatic = true;
        info.returnType = registry_.TypeOf<R>();
        info.parameterTypes = {registry_.TypeOf<A>()...};
        info.invoker = [function](const Value&, std::span<const Value> arguments) {
            detail::CheckArgumentCount(arguments, sizeof...(A));
            return CallStatic<R, A...>(function, arguments, std::index_sequence_for<A...>{});
        };
        return *this;
    }

private:
    // Where a data member lives; none where a copy already shares (a shared object) or
    // boxing converts (C strings, arrays).
    template <class M, class C> std::function<void*(const Value&)> MemberAddress(M C::*member) {
        using D = std::remove_cv_t<M>;
        if constexpr (detail::IsSharedPtr<D>::value || std::is_pointer_v<D> || std::is_array_v<D>) {
            return {};
        } else {
            const TypeInfo* self = &entry_;
            return [self, member](const Value& target) -> void* {
                return const_cast<D*>(&(detail::TargetAs<T>(target, self)->*member));
            };
        }
    }

    template <class B> static void* Upcast(void* p) {
        if constexpr (std::is_void_v<T>) return p;
        else return static_cast<B*>(static_cast<T*>(p));
    }

    void AddInterface(const TypeInfo* interface, void* (*cast)(void*)) {
        entry_.interfaces.push_back(interface);
        entry_.bases.push_back(BaseLink{interface, cast});
    }

    template <class... Args, std::size_t... I>
    static Value Construct([[maybe_unused]] std::span<const Value> arguments, std::index_sequence<I...>) {
        return Value::From(std::make_shared<T>(detail::Argument<Args>(arguments[I])...));
    }

    template <class Opt> static void ApplyConstructorOption(ConstructorInfo& info, Opt&& option) {
        using O = std::remove_cvref_t<Opt>;
        if constexpr (std::is_same_v<O, Visibility>) info.visibility = option;
        else info.attributes.push_back(Value::From(std::forward<Opt>(option)));
    }

    template <class Info, class... Opts> Info& AddMember(std::vector<Info>& list, std::string_view name, Opts&&... options) {
        Info& info = list.emplace_back();
        info.name = std::string(name);
        info.declaringType = &entry_;
        (ApplyMemberOption(info, std::forward<Opts>(options)), ...);
        return info;
    }

    template <class... Opts> PropertyInfo& AddProperty(std::string_view name, Opts&&... options) {
        PropertyInfo& info = AddMember(entry_.properties, name, std::forward<Opts>(options)...);
        info.getterVisibility = info.visibility;
        if (info.setterVisibility == Visibility::Public) info.setterVisibility = info.visibility;
        return info;
    }

    template <class Info, class Opt> static void ApplyMemberOption(Info& info, Opt&& option) {
        using O = std::remove_cvref_t<Opt>;
        if constexpr (std::is_same_v<O, Visibility>) {
            info.visibility = option;
        } else if constexpr (std::is_same_v<O, OverrideTag>) {
            info.isOverride = true;
        } else if constexpr (std::is_same_v<O, ReadOnlyTag>) {
            static_assert(std::is_same_v<Info, FieldInfo>, "ReadOnly applies to fields");
            info.isInitOnly = true;
        } else if constexpr (std::is_same_v<O, PrivateSetterTag>) {
            static_assert(std::is_same_v<Info, PropertyInfo>, "PrivateSetter applies to properties");
            info.setterVisibility = Visibility::Private;
        } else {
            info.attributes.push_back(Value::From(std::forward<Opt>(option)));
        }
    }

    template <class R, class C> void SetGetter(PropertyInfo& info, R (C::*getter)() const) {
        static_assert(std::is_base_of_v<C, T>, "the property must belong to the class or a base");
        info.propertyType = registry_.TypeOf<R>();
        info.byReference = detail::IsSharedPtr<std::remove_cvref_t<R>>::value;
        const TypeInfo* self = &entry_;
        info.getter = [self, getter](const Value& target) { return Value::From((detail::TargetAs<T>(target, self)->*getter)()); };
    }

    template <class R, class... A, class F, class... Opts> ClassBuilder& AddInstanceMethod(std::string_view name, F method, Opts&&... options) {
        MethodInfo& info = AddMember(entry_.methods, name, std::forward<Opts>(options)...);
        info.returnType = registry_.TypeOf<R>();
        info.parameterTypes = {registry_.TypeOf<A>()...};
        const TypeInfo* self = &entry_;
        info.invoker = [self, method](const Value& target, std::span<const Value> arguments) {
            detail::CheckArgumentCount(arguments, sizeof...(A));
            T* object = detail::TargetAs<T>(target, self);
            return CallMember<R, A...>(object, method, arguments, std::index_sequence_for<A...>{});
        };
        return *this;
    }

    template <class R, class... A, class F, std::size_t... I>
    static Value CallMember(T* object, F method, [[maybe_unused]] std::span<const Value> arguments, std::index_sequence<I...>) {
        return detail::CallBoxed<R>([&]() -> decltype(auto) { return (object->*method)(detail::Argument<A>(arguments[I])...); });
    }
    template <class R, class... A, class F, std::size_t... I>
    static Value CallStatic(F function, [[maybe_unused]] std::span<const Value> arguments, std::index_sequence<I...>) {
        return detail::CallBoxed<R>([&]() -> decltype(auto) { return function(detail::Argument<A>(arguments[I])...); });
    }

    Registry& registry_;
    TypeInfo& entry_;
};

// Enums: names for reading by exact name; values travel as integers.
template <class E> class EnumBuilder {
public:
    EnumBuilder(Registry& registry, TypeInfo& entry) : registry_(registry), entry_(entry) {}
    const TypeInfo* Entry() const { return &entry_; }
    operator const TypeInfo*() const { return &entry_; }
    EnumBuilder& Value(std::string_view name, E value) {
        entry_.enumOps->names.emplace_back(std::string(name), static_cast<std::int64_t>(value));
        return *this;
    }
    template <class A> EnumBuilder& Attribute(A&& attribute) {
        entry_.attributes.push_back(core::reflection::Value::From(std::forward<A>(attribute)));
        return *this;
    }
    EnumBuilder& Unit(std::string_view unitName) {
        registry_.MoveToAssembly(entry_, unitName);
        return *this;
    }

private:
    Registry& registry_;
    TypeInfo& entry_;
};

template <class T> const TypeInfo* Registry::TypeOf() {
    using D = std::remove_cvref_t<T>;
    if constexpr (detail::IsSharedPtr<D>::value) {
        return TypeOf<typename D::element_type>();
    } else {
        // Every boxing and unboxing asks this: each thread remembers D's entry in the registry
        // it last asked (entries never move while their registry lives), so a repeat costs no
        // lock and no hashing of the type's name.
        thread_local detail::EntrySlot slot;
        const std::uint64_t epoch = Epoch();
        if (slot.epoch == epoch) return slot.entry;
        const TypeInfo* found = Find(typeid(D));
        if (!found) found = Insert(detail::DescribeFirstMention<D>(*this));
        slot.epoch = epoch;
        slot.entry = found;
        return found;
    }
}

template <class T> ClassBuilder<T> Registry::Class(std::string_view qualifiedName) {
    static_assert(std::is_class_v<T>, "Class<T> registers classes; use Enum<E> for enums");
    auto* entry = const_cast<TypeInfo*>(TypeOf<T>());
    return ClassBuilder<T>(*this, BeginRegistration(entry, qualifiedName, std::is_abstract_v<T> ? TypeKind::Class : entry->kind));
}

template <class T> ClassBuilder<T> Registry::Interface(std::string_view qualifiedName) {
    auto* entry = const_cast<TypeInfo*>(TypeOf<T>());
    TypeInfo& info = BeginRegistration(entry, qualifiedName, TypeKind::Interface);
    info.isAbstract = true;
    return ClassBuilder<T>(*this, info);
}

template <class E> EnumBuilder<E> Registry::Enum(std::string_view qualifiedName) {
    static_assert(std::is_enum_v<E>, "Enum<E> registers enumerations");
    auto* entry = const_cast<TypeInfo*>(TypeOf<E>());
    return EnumBuilder<E>(*this, BeginRegistration(entry, qualifiedName, TypeKind::Enum));
}

} // namespace core::reflection
