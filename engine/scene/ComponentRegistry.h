// ComponentRegistry: the engine's class table: component factories and field setters by class name.
#pragma once

#include "engine/containers/StringMap.h"
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ObjectCast.h"
#include "engine/storage/AssetJson.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {


// A field value read from an asset: numbers, booleans, text, [x, y(, z(, w))] vectors and
// colours as "RRGGBBAA" text or [r, g, b(, a)]. Nothing when the asset value does not fit.
template <class T>
std::optional<T> FieldValueAs(const AssetValue& value);

// Filled by explicit registration calls at start-up (no static initialisers), from the engine's
// own types and from the game's type registry.
//
// A component class describes itself beside its definition: it names itself once,
//
//   static constexpr std::string_view ClassName = "Camera";
//
// and, when templates may set its fields, has
// `static void DescribeFields(ComponentRegistry&, std::string_view className)`, which
// describes its own fields after calling its base's, so that a derived class registers the
// inherited fields under its own name. A library's registration function only calls
// Describe<T>(), class after class.
class ComponentRegistry {
public:
    using Factory = std::function<std::shared_ptr<Component>()>;
    // Returns false when the value does not fit the field.
    using FieldSetter = std::function<bool(Component&, const AssetValue&)>;

    // Replaces an earlier registration under the same name (and keeps its fields).
    void Register(std::string className, Factory factory);
    template <class T>
    void Register(std::string className) {
        Register(std::move(className), [] {
            if constexpr (std::is_base_of_v<Behaviour, T>) return std::static_pointer_cast<Component>(Behaviour::Make<T>());
            else return std::static_pointer_cast<Component>(std::make_shared<T>());
        });
    }
    // T under T::ClassName, with the fields of T::DescribeFields (its own or a base's) when it has
    // one. Describing T again is harmless; a class that inherited the constant instead of declaring
    // its own would replace its base under the base's name: std::logic_error.
    template <class T>
    void Describe() {
        RequireNameUnclaimed(T::ClassName, typeid(T));
        Register<T>(std::string(T::ClassName));
        classes_.find(T::ClassName)->second.describedAs = &typeid(T);
        if constexpr (requires(ComponentRegistry& registry) { T::DescribeFields(registry, T::ClassName); })
            T::DescribeFields(*this, T::ClassName);
    }
    void RegisterField(std::string_view className, std::string fieldName, FieldSetter setter);
    // A field written through a call on the component, converted to V first, e.g.
    // RegisterSetter<UIWidget, Color>("UIBytesQuad", "color", [](UIWidget& w, Color c) { w.SetColor(c); }).
    template <class C, class V, class F>
    void RegisterSetter(std::string_view className, std::string fieldName, F set) {
        RegisterField(className, std::move(fieldName), [set](Component& target, const AssetValue& value) {
            auto* object = ObjectCast<C>(&target);
            if constexpr (std::is_same_v<V, std::string>) {
                // The text as the asset holds it, not a copy of it.
                const std::string* text = value.AsString();
                if (!object || !text) return false;
                set(*object, *text);
            } else {
                auto converted = FieldValueAs<V>(value);
                if (!object || !converted) return false;
                set(*object, *converted);
            }
            return true;
        });
    }
    // A data member set from its asset form, e.g. RegisterField<Sweeper>("Sweeper", "speed", &Sweeper::speed).
    template <class C, class M>
    void RegisterField(std::string_view className, std::string fieldName, M C::*member) {
        RegisterField(className, std::move(fieldName), [member](Component& target, const AssetValue& value) {
            auto* object = ObjectCast<C>(&target);
            auto converted = FieldValueAs<M>(value);
            if (!object || !converted) return false;
            object->*member = std::move(*converted);
            return true;
        });
    }

    bool Has(std::string_view className) const;
    bool HasField(std::string_view className, std::string_view fieldName) const;
    // Null when the class is not registered.
    std::shared_ptr<Component> Create(std::string_view className) const;
    enum class SetResult { Set, UnknownField, BadValue };
    SetResult SetField(std::string_view className, Component& target, std::string_view fieldName, const AssetValue& value) const;
    // A class found once, for a caller that makes a component and then sets several of its fields
    // (a template node does): the entry stays where it is for the registry's life, as classes are
    // never removed and registering a name again updates its entry in place. Null when unknown.
    struct ClassEntry {
        Factory factory;
        StringMap<FieldSetter> fields;
        // The class that described itself under this name, if one did.
        const std::type_info* describedAs = nullptr;
    };
    const ClassEntry* FindClass(std::string_view className) const;
    // Null when the class has no factory.
    std::shared_ptr<Component> Create(const ClassEntry& entry) const;
    SetResult SetField(const ClassEntry& entry, Component& target, std::string_view fieldName, const AssetValue& value) const;
    // A field of a class found once, for a caller that sets it on many components (a template
    // built again and again): it stays where it is as its class entry does. Null when unknown.
    const FieldSetter* FindField(const ClassEntry& entry, std::string_view fieldName) const;
    // Sets the field `setter` found (null: an unknown field).
    static SetResult SetField(const FieldSetter* setter, Component& target, const AssetValue& value);
    // Changes whenever a class or a field is registered: what a caller found by name is still all
    // there is to find while it stays the same.
    std::uint64_t generation() const { return generation_; }
    std::vector<std::string> classNames() const;

    // What a higher library keeps beside the class table, one T per table, made on first use (the
    // toolkit's override properties, say): it lives and dies with the engine's registrations.
    template <class T>
    T& Extension() {
        std::shared_ptr<void>& slot = extensions_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

private:
    void RequireNameUnclaimed(std::string_view className, const std::type_info& type) const;
    // Templates name a class for every component and a field for every value they set, so both
    // are found by hash rather than by a walk of sorted names.
    StringMap<ClassEntry> classes_;
    std::uint64_t generation_ = 0;
    std::map<std::type_index, std::shared_ptr<void>> extensions_;
};

namespace detail {
// The two to four numbers of a vector or colour field, held in place: templates set them on
// thousands of components as they are instantiated.
struct FieldFloats {
    std::array<float, 4> values{};
    std::size_t count = 0;
    float operator[](std::size_t i) const { return values[i]; }
    std::size_t size() const { return count; }
};

// `maxCount` is at most four.
inline std::optional<FieldFloats> Floats(const AssetValue& value, std::size_t minCount, std::size_t maxCount) {
    auto* array = value.AsArray();
    if (!array || array->size() < minCount || array->size() > std::min<std::size_t>(maxCount, 4)) return std::nullopt;
    FieldFloats out;
    for (auto& item : *array) {
        auto n = item.AsNumber();
        if (!n) return std::nullopt;
        out.values[out.count++] = static_cast<float>(*n);
    }
    return out;
}
}  // namespace detail

template <class T>
std::optional<T> FieldValueAs(const AssetValue& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value.AsBool();
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        auto n = value.AsNumber();
        if (!n || *n != static_cast<double>(static_cast<long long>(*n))) return std::nullopt;
        return static_cast<T>(static_cast<long long>(*n));
    } else if constexpr (std::is_floating_point_v<T>) {
        auto n = value.AsNumber();
        if (!n) return std::nullopt;
        return static_cast<T>(*n);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (auto* s = value.AsString()) return *s;
        return std::nullopt;
    } else if constexpr (std::is_same_v<T, Vector2>) {
        auto f = detail::Floats(value, 2, 2);
        if (!f) return std::nullopt;
        return Vector2((*f)[0], (*f)[1]);
    } else if constexpr (std::is_same_v<T, Vector3>) {
        auto f = detail::Floats(value, 2, 3);
        if (!f) return std::nullopt;
        return Vector3((*f)[0], (*f)[1], f->size() > 2 ? (*f)[2] : 0.0f);
    } else if constexpr (std::is_same_v<T, Vector4>) {
        auto f = detail::Floats(value, 4, 4);
        if (!f) return std::nullopt;
        return Vector4((*f)[0], (*f)[1], (*f)[2], (*f)[3]);
    } else if constexpr (std::is_same_v<T, Color>) {
        if (auto* s = value.AsString()) return ColorUtility::ParseHtmlString(*s);
        auto f = detail::Floats(value, 3, 4);
        if (!f) return std::nullopt;
        return Color((*f)[0], (*f)[1], (*f)[2], f->size() > 3 ? (*f)[3] : 1.0f);
    } else if constexpr (std::is_same_v<T, AssetValue>) {
        return value;
    } else if constexpr (std::is_constructible_v<T, std::string>) {
        // A value type over text (an item id).
        if (auto* s = value.AsString()) return T(*s);
        return std::nullopt;
    } else {
        static_assert(sizeof(T) == 0, "no asset conversion for this field type; register a setter instead");
    }
}

}  // namespace engine
