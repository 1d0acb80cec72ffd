// How an event class lists its parameter properties once, for both the type registry (from which
// the event definitions are built) and the flat parameter list of AnalyticsEvent::Params.
//
//   static auto ParamMembers() {
//       return std::make_tuple(EventParamField("ColdBooted", &GameStartedEvent::ColdBooted), ...);
//   }
//   std::vector<EventParam> Params() const override { return ListParams(*this, ParamMembers()); }
//   static void Describe(Registry& r) { DescribeEventClass<GameStartedEvent>(r.Class<GameStartedEvent>(), ParamMembers()); }
#pragma once

#include "core/reflection/ClassBuilder.h"
#include "services/analytics/events/AnalyticsEvent.h"

#include <functional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>

namespace VantrelModules::Analytics {

// The value types a column can hold, and Other for a wrapper of any other type.
enum class EventParamValueType { Int, Double, Bool, DateTime, String, Other };

template <class T>
constexpr EventParamValueType EventParamValueTypeOf() {
    if constexpr (std::is_same_v<T, int>) return EventParamValueType::Int;
    else if constexpr (std::is_same_v<T, double>) return EventParamValueType::Double;
    else if constexpr (std::is_same_v<T, bool>) return EventParamValueType::Bool;
    else if constexpr (std::is_same_v<T, runtime::util::DateTime>) return EventParamValueType::DateTime;
    else if constexpr (std::is_same_v<T, std::string>) return EventParamValueType::String;
    else return EventParamValueType::Other;
}

// The type's name as the start-up messages give it.
template <class T>
std::string_view EventParamValueTypeName() {
    if constexpr (std::is_same_v<T, int>) return "Int32";
    else if constexpr (std::is_same_v<T, double>) return "Double";
    else if constexpr (std::is_same_v<T, bool>) return "Boolean";
    else if constexpr (std::is_same_v<T, runtime::util::DateTime>) return "DateTime";
    else if constexpr (std::is_same_v<T, std::string>) return "String";
    else if constexpr (std::is_same_v<T, long> || std::is_same_v<T, long long>) return "Int64";
    else if constexpr (std::is_same_v<T, float>) return "Single";
    else return typeid(T).name();
}

// Attached to a parameter property at registration: what the wrapper carries and a direct reader
// of its value, so that flattening an event neither boxes the wrapper nor searches by name.
struct EventParamMember {
    EventParamValueType valueType = EventParamValueType::Other;
    std::string_view valueTypeName;
    bool required = false;
    std::function<std::optional<EventParamValue>(const AnalyticsEvent&)> read;
};

template <class T>
struct IsEventParamWrapper : std::false_type {};
template <class T, bool R>
struct IsEventParamWrapper<VantrelAnalytics::Param<T, R>> : std::true_type {};

// One property of an event class: its name as declared, the member and its visibility.
template <class C, class W>
struct EventParamFieldRef {
    std::string_view name;
    W C::*member;
    core::reflection::Visibility visibility = core::reflection::Visibility::Public;
};

template <class C, class W>
constexpr EventParamFieldRef<C, W> EventParamField(std::string_view name, W C::*member,
                                                   core::reflection::Visibility visibility = core::reflection::Visibility::Public) {
    return {name, member, visibility};
}

namespace detail {

template <class E, class C, class W>
void AddListedParam(std::vector<EventParam>& out, const E& eventObject, const EventParamFieldRef<C, W>& field) {
    if constexpr (IsEventParamWrapper<W>::value && IsEventParamValueType<typename W::ValueType>) {
        const W& param = eventObject.*field.member;
        std::optional<EventParamValue> value;
        if (param.GetValue()) value = EventParamValue(*param.GetValue());
        out.push_back(EventParam{std::string(field.name), W::Required, std::move(value)});
    }
}

template <class E, class C, class W>
void AddRegisteredParam(core::reflection::ClassBuilder<E>& builder, const EventParamFieldRef<C, W>& field) {
    static_assert(std::is_base_of_v<AnalyticsEvent, C> && std::is_base_of_v<C, E>, "a parameter belongs to the event class or a base");
    if constexpr (!IsEventParamWrapper<W>::value) {
        // A plain property: registered, but not a parameter.
        builder.Property(field.name, field.member, field.visibility);
    } else {
        using T = typename W::ValueType;
        EventParamMember member;
        member.valueType = EventParamValueTypeOf<T>();
        member.valueTypeName = EventParamValueTypeName<T>();
        member.required = W::Required;
        if constexpr (IsEventParamValueType<T>) {
            member.read = [m = field.member](const AnalyticsEvent& eventObject) -> std::optional<EventParamValue> {
                // The definitions are looked up by the object's exact class, a C or derived from it.
                const std::optional<T>& value = (static_cast<const C&>(eventObject).*m).GetValue();
                if (!value) return std::nullopt;
                return EventParamValue(*value);
            };
        }
        builder.Property(field.name, field.member, field.visibility, std::move(member));
    }
}

}  // namespace detail

// The assigned and unassigned parameters among `members`, in their order.
template <class E, class... F>
std::vector<EventParam> ListParams(const E& eventObject, const std::tuple<F...>& members) {
    std::vector<EventParam> out;
    out.reserve(sizeof...(F));
    std::apply([&](const auto&... field) { (detail::AddListedParam(out, eventObject, field), ...); }, members);
    return out;
}

// Registers the properties in `members` on the class being described, in their order.
template <class E, class... F>
core::reflection::ClassBuilder<E>& DescribeEventParams(core::reflection::ClassBuilder<E>& builder, const std::tuple<F...>& members) {
    std::apply([&](const auto&... field) { (detail::AddRegisteredParam(builder, field), ...); }, members);
    return builder;
}

}  // namespace VantrelModules::Analytics
