// Event definitions: columns by sorted member name and type, the refusals of broken event
// classes, the registration order of parameter properties, and the schema hashes.
#include "core/reflection/AssembliesScanner.h"
#include "core/reflection/ClassBuilder.h"
#include "services/analytics/events/AnalyticsModuleEvents.h"
#include "services/analytics/events/BasicEvent.h"
#include "services/analytics/events/EventDefinitions.h"
#include "services/analytics/events/RegisterAnalyticsEventsTypes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace VantrelModules::Analytics;
using core::reflection::Registry;
using core::reflection::ScopedRegistry;
using core::reflection::TypeOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;

// An event class of the tests: a name, an empty category and a registration from its members.
template <const VantrelAnalytics::EventAttribute& Event>
class TestEvent : public AnalyticsEvent {
public:
    // Returns the template argument itself. A definition does not ask this method: it is made from
    // a type, without an object, and so depends on the attribute given at registration.
    VantrelAnalytics::EventAttribute Attribute() const override { return Event; }
    std::string_view Category() const override { return "Tests"; }
    // Empty even for classes that have parameters, because definitions take their columns from the
    // registered properties and not from this list.
    std::vector<EventParam> Params() const override { return {}; }
};

// These are namespace-scope variables because TestEvent takes its attribute by reference, and such
// a template argument must refer to an object with static storage.
inline constexpr VantrelAnalytics::EventAttribute kSample{"sample", true};
inline constexpr VantrelAnalytics::EventAttribute kLongValue{"longValue", true};
inline constexpr VantrelAnalytics::EventAttribute kOtherName{"otherName", true};

// Alpha and beta are int, Gamma a string; a plain int property and a private wrapper besides.
class AlphaBetaGamma : public TestEvent<kSample> {
public:
    static constexpr std::string_view QualifiedName = "Tests.AlphaBetaGamma";
    // The declaration order Gamma, beta, Alpha is the reverse of the sorted one, so columns
    // numbered in declaration order would not match the expected ones.
    VantrelAnalytics::RequiredParam<std::string> Gamma;
    VantrelAnalytics::OptionalParam<int> beta;
    VantrelAnalytics::OptionalParam<int> Alpha;
    // Registered like the others below, but not a parameter wrapper, so it gets no column and uses
    // up no number.
    int plain = 0;
    // Public in C++ and private only in its registration. It still becomes a column, b_param1, so
    // visibility does not decide what counts as a parameter.
    VantrelAnalytics::OptionalParam<bool> hidden;
    static void Describe(Registry& registry) {
        auto builder = registry.Class<AlphaBetaGamma>().Base<AnalyticsEvent>().Attribute(kSample);
        DescribeEventParams(builder, std::make_tuple(EventParamField("Gamma", &AlphaBetaGamma::Gamma), EventParamField("beta", &AlphaBetaGamma::beta),
                                                     EventParamField("Alpha", &AlphaBetaGamma::Alpha), EventParamField("plain", &AlphaBetaGamma::plain),
                                                     EventParamField("hidden", &AlphaBetaGamma::hidden, core::reflection::Visibility::Private)));
    }
};

// A game event with an endpoint of its own, next to the nine common parameters.
class EndpointEvent : public BasicEvent {
public:
    static constexpr std::string_view QualifiedName = "Tests.EndpointEvent";
    VantrelAnalytics::EventAttribute Attribute() const override { return {"endpointEvent", true}; }
    std::string_view Category() const override { return "Tests"; }
    std::vector<EventParam> Params() const override { return {}; }
    VantrelAnalytics::RequiredParam<std::string> Endpoint;
    static void Describe(Registry& registry) {
        // The attribute repeats what Attribute() returns. The registered copy is the one a
        // definition sees, so the two have to be kept equal by hand.
        auto builder = registry.Class<EndpointEvent>().Base<BasicEvent>().Attribute(VantrelAnalytics::EventAttribute{"endpointEvent", true});
        // Only the class's own member is listed; the nine common ones come in through
        // Base<BasicEvent>.
        DescribeEventParams(builder, std::make_tuple(EventParamField("Endpoint", &EndpointEvent::Endpoint)));
    }
};

class LongValueEvent : public TestEvent<kLongValue> {
public:
    static constexpr std::string_view QualifiedName = "Tests.LongValueEvent";
    // A long is reported as Int64, for which there is no column type, so defining this class is
    // refused.
    VantrelAnalytics::OptionalParam<long> Big;
    static void Describe(Registry& registry) {
        auto builder = registry.Class<LongValueEvent>().Base<AnalyticsEvent>().Attribute(kLongValue);
        DescribeEventParams(builder, std::make_tuple(EventParamField("Big", &LongValueEvent::Big)));
    }
};

// Attribute() does return a name here, but the test registers the class without one, and the
// registration is what gets checked.
class NoAttributeEvent : public TestEvent<kOtherName> {
public:
    static constexpr std::string_view QualifiedName = "Tests.NoAttributeEvent";
};

class TwoAttributesEvent : public TestEvent<kOtherName> {
public:
    static constexpr std::string_view QualifiedName = "Tests.TwoAttributesEvent";
};

// `count` parameters of type T, named p000, p001, ...
template <class T, int Count>
class ManyParams : public TestEvent<kOtherName> {
public:
    // Every instantiation has this same name, so DefineMany passes a name of its own for each when
    // registering.
    static constexpr std::string_view QualifiedName = "Tests.ManyParams";
    // All parameters sit in one array member, so the class can have any number of them without a
    // declaration for each.
    std::array<VantrelAnalytics::OptionalParam<T>, Count> params;
};

class EventDefinitionsTest : public ::testing::Test {
protected:
    EventDefinitionsTest() {
        scope->UseAssembly("com.vantrel.analytics");
        RegisterAnalyticsEventsTypes(scope.Get());
    }
    const core::reflection::TypeInfo* Describe(void (*describe)(Registry&), const core::reflection::TypeInfo* (*type)()) {
        describe(scope.Get());
        return type();
    }
    static std::vector<std::pair<std::string, std::string>> Columns(const EventDefinition& definition) {
        std::vector<std::pair<std::string, std::string>> out;
        for (const EventParamDefinition& param : definition.EventParams) out.emplace_back(param.MemberName, param.ParamName);
        return out;
    }
    ScopedRegistry scope;
    // Created before the constructor body registers any type. The tests still find classes
    // registered later, so the scanner does not freeze the registry's content at creation.
    std::shared_ptr<VantrelModules::ReflectionUtilities::IAssembliesScanner> scanner =
        VantrelModules::ReflectionUtilities::RuntimeAssembliesScannerFactory::Create();
};

std::string RefusalOf(const core::reflection::TypeInfo* type) {
    try {
        // No database is needed to define a class: the checks behind these refusals run without
        // one.
        EventDefinitions::GenerateDefinition(type, nullptr);
    } catch (const EventDefinitionException& error) {
        return error.what();
    }
    // A class that is wrongly accepted shows up as a readable text mismatch in the caller instead
    // of an empty string.
    return "accepted";
}

TEST_F(EventDefinitionsTest, ColumnsCountPerTypeOverTheSortedMemberNamesAndOnlyWrappersAreParameters) {
    AlphaBetaGamma::Describe(scope.Get());
    const EventDefinition definition = EventDefinitions::GenerateDefinition(TypeOf<AlphaBetaGamma>(), nullptr);
    // Sorting ignores case, or beta would come after Gamma. Each type counts for itself: Alpha and
    // beta are i_param1 and i_param2, and Gamma starts again at s_param1.
    EXPECT_THAT(Columns(definition), ElementsAre(Pair("Alpha", "i_param1"), Pair("beta", "i_param2"), Pair("Gamma", "s_param1"),
                                                 Pair("hidden", "b_param1")));
    // Index 2 is Gamma in the sorted list, although it is declared first.
    EXPECT_TRUE(definition.EventParams[2].Required);
    EXPECT_FALSE(definition.EventParams[0].Required);
    EXPECT_EQ(definition.EventAttribute.EventName, "sample");
    EXPECT_FALSE(definition.UnregisteredDeviceEventAttribute);
}

TEST_F(EventDefinitionsTest, ABasicEventsOwnParametersAreSortedTogetherWithTheCommonOnes) {
    EndpointEvent::Describe(scope.Get());
    // Registered own class first, each class's in declaration order.
    std::vector<std::string> registered;
    // The properties come in registration order; sorting happens later, when the definition is
    // made.
    for (const auto* property : TypeOf<EndpointEvent>()->GetProperties()) registered.push_back(property->name);
    EXPECT_THAT(registered, ElementsAre("Endpoint", "AllActiveFeatureTypes", "AllActiveFeatureInstances", "UserLives", "LevelSessionId",
                                        "UserProgression", "UserProgressionWithGates", "ConfigVersion", "FlowLocation", "Context"));

    const EventDefinition definition = EventDefinitions::GenerateDefinition(TypeOf<EndpointEvent>(), nullptr);
    // Endpoint falls between Context and FlowLocation and takes s_param4, which pushes
    // FlowLocation to s_param5. The column of a common parameter thus depends on the event it
    // belongs to and has to be looked up per event.
    EXPECT_THAT(Columns(definition),
                ElementsAre(Pair("AllActiveFeatureInstances", "s_param1"), Pair("AllActiveFeatureTypes", "s_param2"), Pair("ConfigVersion", "i_param1"),
                            Pair("Context", "s_param3"), Pair("Endpoint", "s_param4"), Pair("FlowLocation", "s_param5"),
                            Pair("LevelSessionId", "s_param6"), Pair("UserLives", "i_param2"), Pair("UserProgression", "i_param3"),
                            Pair("UserProgressionWithGates", "f_param1")));
}

TEST(EventParamNameOrder, CaseFoldedWithPunctuationBeforeDigitsBeforeLettersAndPrefixesFirst) {
    struct Case {
        const char* lower;
        const char* higher;
    };
    // Comparing raw bytes would fail here: in ASCII "B" comes before "a", and "_" comes after "1".
    // The last pairs are neighbours from the module's own events.
    for (const Case& c : {Case{"alpha", "Beta"}, Case{"Alpha", "beta"}, Case{"a_b", "a1"}, Case{"a1", "ab"}, Case{"Device", "DeviceId"},
                          Case{"data5", "errorName"}, Case{"errorName", "exception"}, Case{"TimezoneOffset", "TotalExternalStorage"}}) {
        EXPECT_TRUE(EventParamNameLess(c.lower, c.higher)) << c.lower << " < " << c.higher;
        // The reverse must be false as well, so an order that answers true for both directions
        // does not pass.
        EXPECT_FALSE(EventParamNameLess(c.higher, c.lower)) << c.higher << " > " << c.lower;
    }
}

// Registers ManyParams<T, N> with the names p000... and answers its definition or refusal.
template <class T, int N>
std::string DefineMany(Registry& registry) {
    // The name is made unique from type and count, such as "Tests.ManyInt32101" for int and 101,
    // so many variants fit into one registry. The word template is required because the builder's
    // type depends on T and N.
    auto builder = registry.Class<ManyParams<T, N>>("Tests.Many" + std::string(EventParamValueTypeName<T>()) + std::to_string(N)).template Base<AnalyticsEvent>().Attribute(kOtherName);
    for (int i = 0; i < N; ++i) {
        // Array elements are not members: register each through a property over its index.
        char name[8];
        // Three digits keep the text order equal to the number order; unpadded, p10 would sort
        // before p2. Counting starts at p000, so p100 is parameter number 101. It needs five
        // characters with the terminator and fits the buffer.
        std::snprintf(name, sizeof name, "p%03d", i);
        // Filled by hand with the value type and its name, since every property here points to the
        // same array member.
        EventParamMember member;
        member.valueType = EventParamValueTypeOf<T>();
        member.valueTypeName = EventParamValueTypeName<T>();
        builder.Property(std::string(name), &ManyParams<T, N>::params, std::move(member));
    }
    try {
        const EventDefinition definition = EventDefinitions::GenerateDefinition(TypeOf<ManyParams<T, N>>(), nullptr);
        // All parameters share one type and are sorted, so the last one carries the highest
        // number, which equals N.
        return definition.EventParams.back().ParamName;
    } catch (const EventDefinitionException& error) {
        // The refusal is returned in place of the column name, so the caller can compare either
        // outcome with one text.
        return error.what();
    }
}

TEST_F(EventDefinitionsTest, EachTypeHasItsNumberOfColumnsAndOneMoreStopsStartUp) {
    // The extra parentheses are needed because the macro would otherwise split its arguments at
    // the comma inside the template list. The counts are the largest accepted: 100 for integers
    // and texts, 50 for the other three types.
    EXPECT_EQ((DefineMany<int, 100>(scope.Get())), "i_param100");
    EXPECT_EQ((DefineMany<std::string, 100>(scope.Get())), "s_param100");
    EXPECT_EQ((DefineMany<double, 50>(scope.Get())), "f_param50");
    EXPECT_EQ((DefineMany<runtime::util::DateTime, 50>(scope.Get())), "ts_param50");
    EXPECT_EQ((DefineMany<bool, 50>(scope.Get())), "b_param50");

    // The full message is compared once: parameter p100 is the 101st and asks for i_param101. The
    // other types check only the part that differs.
    EXPECT_EQ((DefineMany<int, 101>(scope.Get())),
              "Invalid event parameter name generated. We will need to add more parameters of this type to the BigQuery database. "
              "memberName=p100, paramName=i_param101, valueType=Int32, EventType=Tests.ManyInt32101, EventName=otherName");
    EXPECT_THAT((DefineMany<std::string, 101>(scope.Get())), HasSubstr("paramName=s_param101, valueType=String"));
    EXPECT_THAT((DefineMany<double, 51>(scope.Get())), HasSubstr("paramName=f_param51, valueType=Double"));
    EXPECT_THAT((DefineMany<bool, 51>(scope.Get())), HasSubstr("paramName=b_param51, valueType=Boolean"));
    EXPECT_THAT((DefineMany<runtime::util::DateTime, 51>(scope.Get())), HasSubstr("paramName=ts_param51, valueType=DateTime"));
}

TEST_F(EventDefinitionsTest, BrokenEventClassesAreRefusedWithTheirNames) {
    LongValueEvent::Describe(scope.Get());
    // Registered with a base but no attribute, which is what the second refusal below reports.
    scope->Class<NoAttributeEvent>().Base<AnalyticsEvent>();
    // Two attributes are refused rather than one of them being picked.
    scope->Class<TwoAttributesEvent>().Base<AnalyticsEvent>().Attribute(kOtherName).Attribute(kSample);
    // The refusal gives the member, its type, the class and the event name. The two attribute
    // refusals can give only the class, as no single event name is settled there.
    EXPECT_EQ(RefusalOf(TypeOf<LongValueEvent>()),
              "Invalid event parameter value type. memberName=Big, valueType=Int64, EventType=Tests.LongValueEvent, EventName=longValue");
    EXPECT_EQ(RefusalOf(TypeOf<NoAttributeEvent>()), "Missing EventAttribute on event object. EventType=Tests.NoAttributeEvent");
    EXPECT_EQ(RefusalOf(TypeOf<TwoAttributesEvent>()), "More than 1 EventAttribute on event object. EventType=Tests.TwoAttributesEvent");

    // At start-up the first broken class found stops the construction.
    EXPECT_THROW(EventDefinitions(nullptr, *scanner), EventDefinitionException);
}

TEST_F(EventDefinitionsTest, SchemaHashesOfTheBasisTextAndTheComputedDatabase) {
    const EventDefinition crashed = EventDefinitions::GenerateDefinition(TypeOf<Events::GameCrashedLastSessionEvent>(), nullptr);
    // The basis is the event name, seven fixed field names, one "member=column" entry per
    // parameter and a closing v3. The member name is in lower case, so changing only its case
    // keeps the hash, while a new name or column changes it.
    EXPECT_EQ(crashed.GetEventSchemaHashBasis(),
              "gameCrashedLastSession,eventName,eventTimestamp,userId,sessionId,platform,versionName,versionCode,crashedsessionid=s_param1,v3");
    // Generated from the definition alone, with no database involved. The literal belongs to the
    // basis text above, and a change to one requires the other to be updated.
    EXPECT_EQ(crashed.GenerateSchemaHash(), "06f4bbbeda29fa648cbe254133cfe2d2");
    const EventDefinition ended = EventDefinitions::GenerateDefinition(TypeOf<Events::GameEndedEvent>(), nullptr);
    // With no parameters the versionCode is followed directly by v3; no empty entry is left
    // between them.
    EXPECT_EQ(ended.GetEventSchemaHashBasis(), "gameEnded,eventName,eventTimestamp,userId,sessionId,platform,versionName,versionCode,v3");
    EXPECT_EQ(ended.GenerateSchemaHash(), "0db1b3ad762bce8c046f4eba2b7d9d4f");

    // The module computes the database at start-up and looks each class up by its full name.
    auto database = AnalyticsDatabase::Compute(*scanner);
    EventDefinitions definitions(database, *scanner);
    // The hash looked up through the database is the same text as the one generated directly
    // above, so both ways must agree.
    EXPECT_EQ(definitions.GetEventDefinition(typeid(Events::GameCrashedLastSessionEvent)).SchemaHash, "06f4bbbeda29fa648cbe254133cfe2d2");
    EXPECT_EQ(definitions.GetEventDefinition(typeid(Events::GameEndedEvent)).SchemaHash, "0db1b3ad762bce8c046f4eba2b7d9d4f");
    EXPECT_EQ(database->GetHashForType(TypeOf<Events::GameEndedEvent>()), "0db1b3ad762bce8c046f4eba2b7d9d4f");
    // Abstract bases are no event classes.
    EXPECT_THROW(definitions.GetEventDefinition(typeid(BasicEvent)), std::out_of_range);

    // A class missing from the database has no hash; its definition stands.
    EventDefinitions withoutHashes(std::make_shared<AnalyticsDatabase>(), *scanner);
    // An empty database neither throws nor removes the event; only the optional hash stays unset.
    EXPECT_FALSE(withoutHashes.GetEventDefinition(typeid(Events::GameEndedEvent)).SchemaHash);
}

}  // namespace
