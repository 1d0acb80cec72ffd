// Value: a type-erased box that remembers the registry type of what it holds.
//
// A Value shares what it holds: objects come in as std::shared_ptr and stay shared;
// plain values (numbers, text, enums, containers, structs) are copied once into a
// shared, never-mutated heap cell. Copying a Value is cheap and never copies the payload.
// A borrowed Value (Borrow, a member's or map entry's reference) points at a value
// someone else holds, without a cell of its own: no copy, and it sees later changes.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "core/reflection/TypeInfo.h"

namespace core::reflection {

// The registry type of T in the current registry; std::shared_ptr<U> names U.
template <class T> const TypeInfo* TypeOf();

namespace detail {
template <class T> struct IsSharedPtr : std::false_type {};
template <class U> struct IsSharedPtr<std::shared_ptr<U>> : std::true_type {};
// The registered entry of an object's run-time class, or nullptr when it has none.
const TypeInfo* FindRegisteredType(const std::type_info& type);
} // namespace detail

class BadValueCast : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Value {
public:
    Value() = default;
    Value(const TypeInfo* type, std::shared_ptr<void> instance) : instance_(std::move(instance)), type_(type) {}

    // Boxes anything: shared_ptr objects keep sharing (and are typed by their run-time
    // class when that class is registered), string literals become std::string.
    template <class T> static Value From(T&& value);
    // A typed null reference (an unset interface parameter, an empty field).
    static Value Null(const TypeInfo* type) { return Value(type, nullptr); }
    // Refers to `object` without owning or copying it: valid only while `object` lives, so
    // for reading during a call (an encoder walking a map), never for keeping.
    template <class T> static Value Borrow(const T& object);

    // Unboxes, upcasting objects along registered bases and converting between numeric
    // kinds and enums; throws BadValueCast when the value cannot be read as T.
    // As<std::shared_ptr<U>>() of a null reference gives nullptr.
    template <class T> T As() const;
    // As<T>() for a value handed over to be stored: when this is the only holder of a T,
    // the payload is moved out rather than copied (nobody else can see the cell).
    template <class T> T TakeAs() &&;
    // The held instance as a T (after upcast), or nullptr; numbers are not converted.
    template <class T> const T* TryGet() const;
    template <class T> bool Is() const { return TryGet<T>() != nullptr; }

    const TypeInfo* Type() const { return type_; }
    bool HasValue() const { return type_ != nullptr; }
    bool IsNull() const { return instance_ == nullptr; }
    const std::shared_ptr<void>& Instance() const { return instance_; }
    // The instance converted to `target`, or nullptr when unrelated or null.
    void* RawAs(const TypeInfo* target) const;

    // Numbers, bools and enums as a 64-bit integer or a double; throws BadValueCast otherwise.
    std::int64_t ToInt64() const;
    double ToDouble() const;

    // Same instance and same type; not a deep comparison.
    friend bool operator==(const Value& a, const Value& b) { return a.type_ == b.type_ && a.instance_ == b.instance_; }

private:
    [[noreturn]] void ThrowCast(const TypeInfo* target) const;
    bool IsNumeric() const;

    std::shared_ptr<void> instance_;
    const TypeInfo* type_ = nullptr;
};

template <class T> Value Value::From(T&& value) {
    using D = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<D, Value>) {
        return value;
    } else if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*> || std::is_array_v<D>) {
        return From(std::string(value));
    } else if constexpr (detail::IsSharedPtr<D>::value) {
        using U = typename D::element_type;
        if (!value) return Null(TypeOf<U>());
        if constexpr (std::is_polymorphic_v<U>) {
            if (const TypeInfo* dynamic = detail::FindRegisteredType(typeid(*value))) {
                return Value(dynamic, std::shared_ptr<void>(value, dynamic_cast<void*>(value.get())));
            }
        }
        return Value(TypeOf<U>(), std::shared_ptr<void>(value, const_cast<std::remove_const_t<U>*>(value.get())));
    } else {
        return Value(TypeOf<D>(), std::make_shared<D>(std::forward<T>(value)));
    }
}

template <class T> Value Value::Borrow(const T& object) {
    using D = std::remove_cvref_t<T>;
    static_assert(!detail::IsSharedPtr<D>::value, "a shared object is shared with From, not borrowed");
    return Value(TypeOf<D>(), std::shared_ptr<void>(std::shared_ptr<void>(), const_cast<D*>(&object)));
}

template <class T> T Value::TakeAs() && {
    using D = std::remove_cvref_t<T>;
    if constexpr (!std::is_same_v<D, Value> && !detail::IsSharedPtr<D>::value && std::is_move_constructible_v<D>) {
        if (instance_.use_count() == 1 && type_ == TypeOf<D>()) return std::move(*static_cast<D*>(instance_.get()));
    }
    return As<T>();
}

template <class T> const T* Value::TryGet() const {
    if (!instance_ || !type_) return nullptr;
    return static_cast<const T*>(RawAs(TypeOf<T>()));
}

template <class T> T Value::As() const {
    using D = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<D, Value>) {
        return *this;
    } else if constexpr (detail::IsSharedPtr<D>::value) {
        using U = typename D::element_type;
        const TypeInfo* target = TypeOf<U>();
        if (!instance_) {
            if (type_ && !target->IsAssignableFrom(type_)) ThrowCast(target);
            return nullptr;
        }
        void* p = RawAs(target);
        if (!p) ThrowCast(target);
        return D(instance_, static_cast<U*>(p));
    } else {
        const TypeInfo* target = TypeOf<D>();
        if (void* p = RawAs(target)) return *static_cast<const D*>(p);
        if constexpr (std::is_same_v<D, bool>) {
            if (IsNumeric()) return ToInt64() != 0;
        } else if constexpr (std::is_floating_point_v<D>) {
            if (IsNumeric()) return static_cast<D>(ToDouble());
        } else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) {
            if (IsNumeric()) return static_cast<D>(ToInt64());
        }
        ThrowCast(target);
    }
}

template <class A> const A* TypeInfo::GetAttribute() const {
    for (const TypeInfo* t = this; t; t = t->baseType) {
        for (const Value& attribute : t->attributes) {
            if (attribute.Type() == TypeOf<A>()) return static_cast<const A*>(attribute.Instance().get());
        }
    }
    return nullptr;
}

} // namespace core::reflection

// TypeOf is defined with the registry.
#include "core/reflection/Registry.h"
