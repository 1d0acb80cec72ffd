// Event definitions: for every event class, its parameters in their fixed order with the typed
// column each travels under, and the class's schema hash.
#pragma once

#include "services/analytics/events/AnalyticsEvent.h"
#include "services/analytics/events/EventClass.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace core::reflection {
struct TypeInfo;
struct PropertyInfo;
}  // namespace core::reflection
namespace VantrelModules::ReflectionUtilities {
class IAssembliesScanner;
}

namespace VantrelModules::Analytics::Events {
// Marks an event of the unregistered-device path: it is stored and uploaded only while the device
// has no install id.
struct UnregisteredDeviceEventAttribute {};
}  // namespace VantrelModules::Analytics::Events

namespace VantrelModules::Analytics {

// A broken event class found at start-up.
class EventDefinitionException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The record's default keys in their fixed order, and every valid column (i, f, b, ts, s).
const std::vector<std::string>& ValidDefaultEventParamNames();
const std::vector<std::string>& ValidEventParamNames();

struct EventParamDefinition {
    const core::reflection::PropertyInfo* MemberInfo = nullptr;
    std::string MemberName;
    std::string ParamName;
    EventParamValueType ValueType = EventParamValueType::Other;
    bool Required = false;
    // Reads the parameter of `eventObject`, an object of the defined class: none when unassigned.
    std::optional<EventParamValue> GetValue(const AnalyticsEvent& eventObject) const;

    // The property's direct reader (set for properties registered through EventClass.h).
    std::function<std::optional<EventParamValue>(const AnalyticsEvent&)> reader;
};

struct EventDefinition {
    static constexpr std::string_view SchemaHashVersion = "v3";

    const core::reflection::TypeInfo* EventType = nullptr;
    std::vector<EventParamDefinition> EventParams;
    // 32 lower-case hex digits; none when the hash database has no entry for the class.
    std::optional<std::string> SchemaHash;
    VantrelAnalytics::EventAttribute EventAttribute;
    std::optional<Events::UnregisteredDeviceEventAttribute> UnregisteredDeviceEventAttribute;

    // MD5 of the basis's UTF-8 bytes, as 32 lower-case hex digits.
    std::string GenerateSchemaHash() const;
    std::string GetEventSchemaHashBasis() const;
    static std::string CalculateEventSchemaHashBasis(std::string_view eventName, const std::vector<EventParamDefinition>& eventParams);
};

struct EventHashObject {
    std::string type;  // the class's full name
    std::string hash;
};

// The schema hashes by class full name, as the build's tooling stores them.
class AnalyticsDatabase {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.VantrelAnalyticsModule.AnalyticsDatabase";
    AnalyticsDatabase() = default;
    explicit AnalyticsDatabase(std::vector<EventHashObject> objects) : eventHashObjects(std::move(objects)) {}

    // The hashes of every event class the scanner finds, computed from their definitions (what the
    // build's tooling would store).
    static std::shared_ptr<AnalyticsDatabase> Compute(const ReflectionUtilities::IAssembliesScanner& scanner);

    // The first entry for the class's full name; none, with an error on the module's log, when
    // there is none.
    std::optional<std::string> GetHashForType(const core::reflection::TypeInfo* type) const;

    std::vector<EventHashObject> eventHashObjects;
};

class IEventDefinitions {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Analytics.IEventDefinitions";
    virtual ~IEventDefinitions() = default;
    // The definition of exactly this class; std::out_of_range for a class without one.
    virtual const EventDefinition& GetEventDefinition(std::type_index eventType) const = 0;
};

class EventDefinitions final : public IEventDefinitions {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Analytics.EventDefinitions";

    // Builds the definition of every class the scanner finds with an event attribute (interfaces
    // and abstract classes left out); throws EventDefinitionException for a broken class.
    EventDefinitions(std::shared_ptr<const AnalyticsDatabase> analyticsDatabase, const ReflectionUtilities::IAssembliesScanner& assembliesScanner);

    const EventDefinition& GetEventDefinition(std::type_index eventType) const override;
    const EventDefinition& GetEventDefinition(const AnalyticsEvent& eventObject) const { return GetEventDefinition(typeid(eventObject)); }
    std::size_t size() const { return eventDefinitions.size(); }

    // One class's definition (steps of the build, without the hash lookup when `database` is none).
    static EventDefinition GenerateDefinition(const core::reflection::TypeInfo* eventType, const AnalyticsDatabase* database);

private:
    std::shared_ptr<const AnalyticsDatabase> analyticsDatabase;
    std::unordered_map<std::type_index, EventDefinition> eventDefinitions;
};

// The member-name order of the definitions: case-insensitive, punctuation before digits before
// letters, a prefix first.
bool EventParamNameLess(std::string_view a, std::string_view b);

}  // namespace VantrelModules::Analytics
