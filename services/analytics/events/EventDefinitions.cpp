// Building the event definitions from the registered event classes, and their schema hashes.
#include "services/analytics/events/EventDefinitions.h"

#include "core/logging/ILogCategory.h"
#include "core/logging/Log.h"
#include "core/reflection/AssembliesScanner.h"
#include "core/reflection/TypeInfo.h"
#include "engine/encoding/Hashes.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace VantrelModules::Analytics {

namespace {

using core::reflection::PropertyInfo;
using core::reflection::TypeInfo;

const VantrelLogging::NamedLogCategory kLogCategory{"VantrelAnalytics"};

// A column's name is the prefix followed by a number from 1 up to and including the limit, such as
// i_param1 to i_param100.
struct ColumnKind {
    std::string_view prefix;
    int limit;
};

// Indexed by EventParamValueType, Other excluded.
constexpr std::array<ColumnKind, 5> kColumns{{
    {"i_param", 100},   // Int
    {"f_param", 50},    // Double
    {"b_param", 50},    // Bool
    {"ts_param", 50},   // DateTime
    {"s_param", 100},   // String
}};
// A value type added ahead of Other without a row in the table stops the build here. The order of
// the rows is not checked, and a row in the wrong place would give values another type's column.
static_assert(static_cast<std::size_t>(EventParamValueType::Other) == kColumns.size());

// Gives an empty name for a null type, so the messages below can be built without a check.
std::string FullName(const TypeInfo* type) { return type ? type->fullName : std::string(); }

// The class's event attributes: its own, or else those of the nearest base that has any, as an
// attribute that is not repeatable is inherited.
std::vector<VantrelAnalytics::EventAttribute> EventAttributesOf(const TypeInfo* type) {
    // The climb stops at the first level that contributed, so a class's own attribute replaces an
    // inherited one. All attributes of that level are kept, which lets GenerateDefinition refuse a
    // class that carries two.
    std::vector<VantrelAnalytics::EventAttribute> found;
    for (const TypeInfo* level = type; level && found.empty(); level = level->baseType)
        for (const core::reflection::Value& attribute : level->attributes)
            if (const auto* event = attribute.TryGet<VantrelAnalytics::EventAttribute>()) found.push_back(*event);
    return found;
}

// A marker on any base counts, so a derived class cannot shed it.
std::optional<Events::UnregisteredDeviceEventAttribute> UnregisteredMarkerOf(const TypeInfo* type) {
    for (const TypeInfo* level = type; level; level = level->baseType)
        if (level->HasAttribute<Events::UnregisteredDeviceEventAttribute>()) return Events::UnregisteredDeviceEventAttribute{};
    return std::nullopt;
}

// The result points into the property's own attribute list and is null for a property registered
// without a parameter wrapper.
const EventParamMember* ParamMemberOf(const PropertyInfo& property) {
    for (const core::reflection::Value& attribute : property.attributes)
        if (const auto* member = attribute.TryGet<EventParamMember>()) return member;
    return nullptr;
}

// Letters fold to one case and sort after digits, which sort after punctuation.
int CharRank(unsigned char c) {
    if (std::isdigit(c)) return 1;
    if (std::isalpha(c)) return 2;
    return c >= 0x80 ? 3 : 0;
}

}  // namespace

// This order decides which column number each parameter gets, and so the schema hash: changing it
// would move existing parameters to other columns. For example "Level_2" comes before "Level1",
// because '_' ranks 0 and '1' ranks 1. Names that differ only in case compare as equal, neither
// being less.
bool EventParamNameLess(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        const int ra = CharRank(ca);
        const int rb = CharRank(cb);
        if (ra != rb) return ra < rb;
        const int fa = std::tolower(ca);
        const int fb = std::tolower(cb);
        if (fa != fb) return fa < fb;
    }
    // With the shared length equal, the shorter name goes first: "Level" before "LevelId".
    return a.size() < b.size();
}

// The order matters beyond this list, as the keys are written into every schema hash basis in this
// sequence.
const std::vector<std::string>& ValidDefaultEventParamNames() {
    static const std::vector<std::string> names{"eventName", "eventTimestamp", "userId", "sessionId", "platform", "versionName", "versionCode"};
    return names;
}

// Built once, on first use, from the column table: 100 + 50 + 50 + 50 + 100 = 350 names, grouped
// by kind.
const std::vector<std::string>& ValidEventParamNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const ColumnKind& kind : kColumns)
            for (int i = 1; i <= kind.limit; ++i) out.push_back(std::string(kind.prefix) + std::to_string(i));
        return out;
    }();
    return names;
}

// A definition without a reader gives none, the same answer as for an unassigned parameter.
std::optional<EventParamValue> EventParamDefinition::GetValue(const AnalyticsEvent& eventObject) const {
    return reader ? reader(eventObject) : std::nullopt;
}

// For an event "Foo" with one bool ColdBooted the basis is
// "Foo,eventName,eventTimestamp,userId,sessionId,platform,versionName,versionCode,coldbooted=b_param1,v3".
// Member names are lower-cased, so a change of case alone keeps the hash, while the event name
// goes in as written. A value type shows only through its column's prefix, and Required does not
// enter at all.
std::string EventDefinition::CalculateEventSchemaHashBasis(std::string_view eventName, const std::vector<EventParamDefinition>& eventParams) {
    std::string basis(eventName);
    for (const std::string& key : ValidDefaultEventParamNames()) basis += "," + key;
    for (const EventParamDefinition& param : eventParams) {
        basis += ",";
        for (char c : param.MemberName) basis += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        basis += "=" + param.ParamName;
    }
    basis += ",";
    basis += SchemaHashVersion;
    return basis;
}

std::string EventDefinition::GetEventSchemaHashBasis() const {
    return CalculateEventSchemaHashBasis(EventAttribute.EventName, EventParams);
}

std::string EventDefinition::GenerateSchemaHash() const { return engine::Hashes::Md5Hex(GetEventSchemaHashBasis()); }

// A missing entry is logged but not fatal: the definition is still built, with no hash.
std::optional<std::string> AnalyticsDatabase::GetHashForType(const TypeInfo* type) const {
    const std::string name = FullName(type);
    for (const EventHashObject& object : eventHashObjects)
        if (object.type == name) return object.hash;
    VantrelLogging::Log::Error(kLogCategory, [&] {
        return "Could not find event hash for " + name +
               ". Try updating the event hash database (Vantrel->Analytics->Update Event Hash Database).";
    });
    return std::nullopt;
}

// Checks the attribute, gathers the parameters of the whole class chain, sorts them by name and
// only then numbers the columns. Numbering has to follow the sort, so that moving a declaration
// within a class does not change its column.
EventDefinition EventDefinitions::GenerateDefinition(const TypeInfo* eventType, const AnalyticsDatabase* database) {
    const std::vector<VantrelAnalytics::EventAttribute> attributes = EventAttributesOf(eventType);
    if (attributes.empty()) throw EventDefinitionException("Missing EventAttribute on event object. EventType=" + FullName(eventType));
    if (attributes.size() > 1) throw EventDefinitionException("More than 1 EventAttribute on event object. EventType=" + FullName(eventType));

    EventDefinition definition;
    definition.EventType = eventType;
    definition.EventAttribute = attributes.front();
    definition.UnregisteredDeviceEventAttribute = UnregisteredMarkerOf(eventType);

    // Carries the type's name through the sort beside the definition, which has no field for it;
    // only the error messages use it.
    struct Candidate {
        EventParamDefinition param;
        std::string_view valueTypeName;
    };
    std::vector<Candidate> candidates;
    // Own properties in declaration order, then each base's, up to the root.
    // Private ones of a base included, as each class's own declarations are read in turn.
    for (const TypeInfo* level = eventType; level; level = level->baseType)
        for (const PropertyInfo& declared : level->properties) {
        if (declared.isStatic) continue;
        const PropertyInfo* property = &declared;
        const EventParamMember* member = ParamMemberOf(*property);
        if (!member) continue;  // not a parameter wrapper
        Candidate candidate;
        // Points into the type's own property list, so that type information must outlive the
        // definition.
        candidate.param.MemberInfo = property;
        candidate.param.MemberName = property->name;
        candidate.param.ValueType = member->valueType;
        candidate.param.Required = member->required;
        candidate.param.reader = member->read;
        candidate.valueTypeName = member->valueTypeName;
        candidates.push_back(std::move(candidate));
        }
    // Stable, so names equal but for case keep the order in which they were gathered: the class's
    // own property before a base's.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return EventParamNameLess(a.param.MemberName, b.param.MemberName); });

    const std::string eventName(definition.EventAttribute.EventName);
    // One counter per column kind, each starting at 1. Sorted members Age (int), ColdBooted (bool)
    // and Level (int) get i_param1, b_param1 and i_param2.
    std::array<int, kColumns.size()> counters{};
    counters.fill(1);
    for (Candidate& candidate : candidates) {
        EventParamDefinition& param = candidate.param;
        const std::string typeName(candidate.valueTypeName);
        // Must come before the indexing below: Other is 5, one past the end of both the counters
        // and the column table.
        if (param.ValueType == EventParamValueType::Other)
            throw EventDefinitionException("Invalid event parameter value type. memberName=" + param.MemberName + ", valueType=" + typeName +
                                           ", EventType=" + FullName(eventType) + ", EventName=" + eventName);
        const auto index = static_cast<std::size_t>(param.ValueType);
        const int number = counters[index]++;
        param.ParamName = std::string(kColumns[index].prefix) + std::to_string(number);
        // The limit itself is allowed: the 100th int becomes i_param100 and the 101st throws. The
        // name is set beforehand so that the message can show it.
        if (number > kColumns[index].limit)
            throw EventDefinitionException(
                "Invalid event parameter name generated. We will need to add more parameters of this type to the BigQuery database. memberName=" +
                param.MemberName + ", paramName=" + param.ParamName + ", valueType=" + typeName + ", EventType=" + FullName(eventType) +
                ", EventName=" + eventName);
        // The move empties the candidate's definition, so the messages that read its names have to
        // stay above this line.
        definition.EventParams.push_back(std::move(param));
    }
    if (database) definition.SchemaHash = database->GetHashForType(eventType);
    return definition;
}

namespace {

std::vector<const TypeInfo*> EventClasses(const ReflectionUtilities::IAssembliesScanner& scanner) {
    ReflectionUtilities::TypeQueryObject query;
    query.AssemblyFilter = ReflectionUtilities::AssemblyFilter::Runtime;
    query.HasAttributes = {core::reflection::TypeOf<VantrelAnalytics::EventAttribute>()};
    std::vector<const TypeInfo*> types;
    for (const ReflectionUtilities::Type& type : scanner.GetTypes(query)) types.push_back(type.GetType());
    return types;
}

}  // namespace

// Passes no database, since these hashes are what a database would hold; a lookup would only log
// errors. One broken class throws and ends the whole computation.
std::shared_ptr<AnalyticsDatabase> AnalyticsDatabase::Compute(const ReflectionUtilities::IAssembliesScanner& scanner) {
    auto database = std::make_shared<AnalyticsDatabase>();
    for (const TypeInfo* type : EventClasses(scanner))
        database->eventHashObjects.push_back(EventHashObject{type->fullName, EventDefinitions::GenerateDefinition(type, nullptr).GenerateSchemaHash()});
    return database;
}

EventDefinitions::EventDefinitions(std::shared_ptr<const AnalyticsDatabase> analyticsDatabase_,
                                   const ReflectionUtilities::IAssembliesScanner& assembliesScanner)
    : analyticsDatabase(std::move(analyticsDatabase_)) {
    for (const TypeInfo* type : EventClasses(assembliesScanner)) {
        // Only classes with a C++ type can be logged; the others are looked up by nobody.
        if (!type->cppType) continue;
        // If two registered types share a C++ type, the later one replaces the earlier. An
        // exception from a broken class leaves the constructor, so no partly filled object
        // results.
        eventDefinitions.insert_or_assign(*type->cppType, GenerateDefinition(type, analyticsDatabase.get()));
    }
}

// Looks up the exact type with no fallback to a base's definition. The map is filled only in the
// constructor, so the returned reference stays good as long as this object lives.
const EventDefinition& EventDefinitions::GetEventDefinition(std::type_index eventType) const {
    const auto found = eventDefinitions.find(eventType);
    if (found == eventDefinitions.end())
        throw std::out_of_range(std::string("The given key was not present in the dictionary. EventType=") + eventType.name());
    return found->second;
}

}  // namespace VantrelModules::Analytics
