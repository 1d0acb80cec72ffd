// The properties of components that a nested-template host may override: their attributes, the
// table classes describe them in, and the text conversions that apply override values.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "runtime/json/JsonValue.h"
#include "runtime/util/time/DateTime.h"
#include "ui/toolkit/elements/MethodReference.h"

#include <algorithm>
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace OmbrelUI {

class InstantiatorTraits;

// Marks a property for overrides. `DefaultValue` is what the property takes when a host gives no
// value for it (none: the type's empty or zero value).
struct SerializeProperty {
    enum class Kind { Serialize, SerializeLocalizable, ReadOnly };
    SerializeProperty() = default;
    template <class V>
    explicit SerializeProperty(V defaultValue) {
        if constexpr (std::is_convertible_v<V, std::string_view> && !std::is_same_v<std::decay_t<V>, std::string>)
            DefaultValue = std::string(std::string_view(defaultValue));
        else DefaultValue = std::move(defaultValue);
    }
    std::any DefaultValue;
    Kind kind = Kind::Serialize;
};
// A text override is translated (the toolkit's localisation function) before it is applied.
struct SerializeLocalizableProperty : SerializeProperty {
    SerializeLocalizableProperty() { kind = Kind::SerializeLocalizable; }
    template <class V>
    explicit SerializeLocalizableProperty(V defaultValue) : SerializeProperty(std::move(defaultValue)) { kind = Kind::SerializeLocalizable; }
};
// For the editor; applied as SerializeProperty.
struct ReadOnlyProperty : SerializeProperty {
    ReadOnlyProperty() { kind = Kind::ReadOnly; }
    template <class V>
    explicit ReadOnlyProperty(V defaultValue) : SerializeProperty(std::move(defaultValue)) { kind = Kind::ReadOnly; }
};
// Tells the editor which component a referenced template must carry; nothing at run time.
struct InstantiatorRequiresAttribute {
    explicit InstantiatorRequiresAttribute(std::type_index type) : RequiredType(type) {}
    std::type_index RequiredType;
};

// A colour as overrides carry it in JSON: {"R": .., "G": .., "B": .., "A": ..}.
struct InstantiatorColor {
    float R = 0.0f, G = 0.0f, B = 0.0f, A = 0.0f;
    InstantiatorColor() = default;
    InstantiatorColor(engine::Color c) : R(c.r), G(c.g), B(c.b), A(c.a) {}
    operator engine::Color() const { return {R, G, B, A}; }
    // Missing or non-numeric keys read as 0; none for a value that is not a table.
    static std::optional<InstantiatorColor> FromJson(const VantrelModules::JSON::JsonValue& value);
    VantrelModules::JSON::JsonValue ToJson() const;
};

// The text conversions of override values, in the invariant culture.
struct OverrideText {
    // Every "0x" and "#" removed, six digits get alpha FF; then four hexadecimal bytes. Anything
    // missing or not hexadecimal gives transparent black: it never fails.
    static engine::Color ParseColor(std::string_view text);
    // Eight upper-case hexadecimal digits, each channel clamped to 0..1 and rounded half to even.
    static std::string FormatColor(engine::Color color);
    // Any standard number style: surrounding spaces, a leading or trailing sign or parentheses,
    // thousands separators, a decimal point and an exponent. Integers must be whole and in range.
    static std::optional<double> ParseDouble(std::string_view text);
    static std::optional<float> ParseFloat(std::string_view text);
    static std::optional<std::int32_t> ParseInt32(std::string_view text);
    static std::optional<std::uint32_t> ParseUInt32(std::string_view text);
    static std::optional<std::int64_t> ParseInt64(std::string_view text);
    // "true" or "false" in any letter case, surrounding spaces allowed.
    static std::optional<bool> ParseBool(std::string_view text);
};

// One overridable property of a component class, with what applying a value of each form does.
struct OverrideProperty {
    enum class Form { MethodReference, EngineObject, Traits, Text, Object };

    std::string name;
    Form form = Form::Text;
    SerializeProperty attribute;
    bool isString = false;
    bool isFloating = false;
    std::function<bool(const engine::Component&)> appliesTo;
    // Form::MethodReference.
    std::function<void(engine::Component&, MethodReference)> setMethod;
    // Form::EngineObject: whether the reference fits the declared type, then the setter (none
    // clears the property); Form::Traits uses the setter alone.
    std::function<bool(engine::Object*)> accepts;
    std::function<void(engine::Component&, engine::Object*)> setObject;
    // Form::Text: false when the text does not convert (the property is left as it was).
    std::function<bool(engine::Component&, const std::string&)> setFromText;
    // Form::Object, and the JSON-table fallback of nothing else: false when it does not convert.
    std::function<bool(engine::Component&, const VantrelModules::JSON::JsonValue&)> setFromJson;
    // The attribute's default, or the type's empty or zero value.
    std::function<void(engine::Component&)> setDefault;
};

// One override property of one component of an instance.
struct ComponentPropertyInfo {
    const OverrideProperty* property = nullptr;
    engine::Ref<engine::Component> component;
    const SerializeProperty& attribute() const { return property->attribute; }
};

// The override properties of every component class that has any, kept beside the engine's class
// table (OverridePropertyTable::Of). A class describes its own properties next to its definition,
//
//   static void DescribeProperties(OverridePropertyTable& table) {
//       table.Property<Gift, std::string>("Title", get, set, SerializeLocalizableProperty());
//   }
//
// and the library's registration calls table.Describe<Gift>(). A component takes part with the
// properties of its class and of every described class it derives from, in the order the classes
// were described, each class's in declaration order.
class OverridePropertyTable {
public:
    static OverridePropertyTable& Of(engine::ComponentRegistry& registry) { return registry.Extension<OverridePropertyTable>(); }

    template <class T>
    void Describe() {
        if (std::find(described_.begin(), described_.end(), std::type_index(typeid(T))) != described_.end()) return;
        described_.emplace_back(typeid(T));
        T::DescribeProperties(*this);
    }

    // A property settable from text (text, numbers, bool, DateTime, Color), a MethodReference, an
    // engine object (T* of a component, object or asset type), an InstantiatorTraits, or a type with
    // a static FromJson(const JsonValue&) giving std::optional<V>.
    template <class C, class V, class Get, class Set>
    void Property(std::string name, Get get, Set set, SerializeProperty attribute = {});
    // An enumeration, with its members' names.
    template <class C, class E, class Get, class Set>
    void EnumProperty(std::string name, Get get, Set set, std::vector<std::pair<std::string, E>> members, SerializeProperty attribute = {});

    // The override properties of one component, in order.
    std::vector<ComponentPropertyInfo> PropertiesOf(engine::Component& component) const;
    bool empty() const { return properties_.empty(); }

private:
    template <class C>
    OverrideProperty& Add(std::string name, SerializeProperty attribute) {
        OverrideProperty& p = *properties_.emplace_back(std::make_unique<OverrideProperty>());
        p.name = std::move(name);
        p.attribute = std::move(attribute);
        p.appliesTo = [](const engine::Component& c) { return dynamic_cast<const C*>(&c) != nullptr; };
        return p;
    }
    template <class V>
    static V DefaultOf(const SerializeProperty& attribute) {
        if (const V* v = std::any_cast<V>(&attribute.DefaultValue)) return *v;
        return V{};
    }

    std::vector<std::unique_ptr<OverrideProperty>> properties_;
    std::vector<std::type_index> described_;
};

namespace detail {
template <class T>
struct PointerTarget {};
template <class T>
struct PointerTarget<T*> {
    using type = T;
};
}  // namespace detail

template <class C, class V, class Get, class Set>
void OverridePropertyTable::Property(std::string name, Get /*get*/, Set set, SerializeProperty attribute) {
    OverrideProperty& p = Add<C>(std::move(name), std::move(attribute));
    const SerializeProperty& attr = p.attribute;
    auto target = [](engine::Component& c) -> C& { return dynamic_cast<C&>(c); };
    if constexpr (std::is_same_v<V, MethodReference>) {
        p.form = OverrideProperty::Form::MethodReference;
        p.setMethod = [set, target](engine::Component& c, MethodReference m) { set(target(c), std::move(m)); };
    } else if constexpr (std::is_pointer_v<V>) {
        using T = typename detail::PointerTarget<V>::type;
        static_assert(std::is_base_of_v<engine::Object, T>, "object-typed overrides take engine objects");
        p.form = std::is_base_of_v<InstantiatorTraits, T> ? OverrideProperty::Form::Traits : OverrideProperty::Form::EngineObject;
        p.accepts = [](engine::Object* o) { return o && dynamic_cast<T*>(o) != nullptr; };
        p.setObject = [set, target](engine::Component& c, engine::Object* o) { set(target(c), dynamic_cast<T*>(o)); };
        p.setDefault = [set, target](engine::Component& c) { set(target(c), nullptr); };
    } else if constexpr (requires(const VantrelModules::JSON::JsonValue& j) { V::FromJson(j); }) {
        p.form = OverrideProperty::Form::Object;
        p.setFromJson = [set, target](engine::Component& c, const VantrelModules::JSON::JsonValue& j) {
            auto v = V::FromJson(j);
            if (!v) return false;
            set(target(c), *v);
            return true;
        };
        p.setDefault = [set, target, &attr](engine::Component& c) { set(target(c), DefaultOf<V>(attr)); };
    } else {
        p.form = OverrideProperty::Form::Text;
        p.isString = std::is_same_v<V, std::string>;
        p.isFloating = std::is_floating_point_v<V>;
        p.setFromText = [set, target](engine::Component& c, const std::string& text) {
            std::optional<V> v;
            if constexpr (std::is_same_v<V, std::string>) v = text;
            else if constexpr (std::is_same_v<V, bool>) v = OverrideText::ParseBool(text);
            else if constexpr (std::is_same_v<V, float>) v = OverrideText::ParseFloat(text);
            else if constexpr (std::is_same_v<V, double>) v = OverrideText::ParseDouble(text);
            else if constexpr (std::is_same_v<V, std::int32_t>) v = OverrideText::ParseInt32(text);
            else if constexpr (std::is_same_v<V, std::uint32_t>) v = OverrideText::ParseUInt32(text);
            else if constexpr (std::is_same_v<V, std::int64_t>) v = OverrideText::ParseInt64(text);
            else if constexpr (std::is_same_v<V, engine::Color>) v = OverrideText::ParseColor(text);
            else if constexpr (std::is_same_v<V, runtime::util::DateTime>) v = runtime::util::DateTime::TryParse(text);
            else static_assert(sizeof(V) == 0, "no text conversion for this property type; give it a FromJson");
            if (!v) return false;
            set(target(c), *v);
            return true;
        };
        p.setDefault = [set, target, &attr](engine::Component& c) { set(target(c), DefaultOf<V>(attr)); };
    }
}

template <class C, class E, class Get, class Set>
void OverridePropertyTable::EnumProperty(std::string name, Get /*get*/, Set set, std::vector<std::pair<std::string, E>> members,
                                         SerializeProperty attribute) {
    static_assert(std::is_enum_v<E>);
    OverrideProperty& p = Add<C>(std::move(name), std::move(attribute));
    const SerializeProperty& attr = p.attribute;
    auto target = [](engine::Component& c) -> C& { return dynamic_cast<C&>(c); };
    p.form = OverrideProperty::Form::Text;
    p.setFromText = [set, target, members = std::move(members)](engine::Component& c, const std::string& text) {
        for (const auto& [memberName, value] : members)
            if (memberName == text) {
                set(target(c), value);
                return true;
            }
        if (auto number = OverrideText::ParseInt64(text)) {
            set(target(c), static_cast<E>(*number));
            return true;
        }
        return false;
    };
    p.setDefault = [set, target, &attr](engine::Component& c) { set(target(c), DefaultOf<E>(attr)); };
}

}  // namespace OmbrelUI
