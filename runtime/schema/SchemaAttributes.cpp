// The schema attributes' first-read checks and their registrations.
#include "runtime/schema/SchemaAttributes.h"

#include "runtime/util/collections/CollectionExtensions.h"

namespace VantrelModules::JsonSchemaGeneration {

namespace {
// Registers the schema attributes for reflection and holds the checks on their list arguments. The
// constructors of the list attributes run no check themselves: they store a lambda in a Deferred,
// and the matching accessor runs it at the first read. DescribeSchemaGeneration is the entry
// point, registering the enumerations and then calling the Describe of each attribute. Attributes
// without data share the one-line helper here, which registers a class with its default
// constructor.
template <class A> void DescribeMarker(core::reflection::Registry& registry) { registry.Class<A>().template Constructor<>(); }
}  // namespace

DevelopmentStateAttribute::DevelopmentStateAttribute(std::vector<DevelopmentState> developmentStates)
    : developmentStates_([states = std::move(developmentStates)] {
          if (states.empty()) throw std::invalid_argument("Amount of developmentStates can not be 0!");
          // The lambda is not mutable, so its captured list is const and this returns a copy. The
          // closure keeps its own list for as long as the Deferred lives.
          return states;
      }) {}

PlatformAttribute::PlatformAttribute(std::vector<Platform> platforms)
    : platforms_([platforms = std::move(platforms)] {
          // Only the length is checked: a list holding just Platform::Default passes, while an
          // empty one raises at every read.
          if (platforms.empty()) throw std::invalid_argument("Amount of platforms can not be 0!");
          return platforms;
      }) {}

StringEnumAttribute::StringEnumAttribute(std::optional<std::vector<std::string>> enums)
    : enums_([enums = std::move(enums)] {
          // No list and an empty list differ: std::nullopt raises here, while a present but empty
          // vector passes and Enums() returns no texts.
          if (!enums) throw ArgumentNullError("enums");
          return *enums;
      }) {}

// Captures the TypeInfo pointer, not a copy of what it points to, so the type must outlive the
// first successful read. The method runs while the Deferred holds its non-recursive mutex, so it
// must not itself read Enums() of this attribute or of a copy.
StringEnumAttribute::StringEnumAttribute(const core::reflection::TypeInfo* type, std::string methodName)
    : enums_([type, methodName = std::move(methodName)] {
          // A null type also ends as a null method, so one test covers both failures. With a null
          // type and the name "GetIds" the message reads "StringEnumAttribute: no type has no
          // method GetIds".
          const core::reflection::MethodInfo* method = type ? type->GetMethod(methodName) : nullptr;
          if (!method)
              throw std::invalid_argument("StringEnumAttribute: " + (type ? type->fullName : std::string("no type")) +
                                          " has no method " + methodName);
          return method->Invoke(core::reflection::Value(), {}).As<std::vector<std::string>>();
      }) {}

// Unlike the lists above, this one is not held in a Deferred, so the caller owns the vector it
// gets. The type is passed on as it is, without a null check here.
std::vector<std::string> PartialStructEnumAttribute::Values() const {
    return runtime::util::CollectionExtensions::GetNonEmptyConstStringValues(type);
}

void TitleAttribute::Describe(core::reflection::Registry& registry) {
    registry.Class<TitleAttribute>().Constructor<std::string>().Field("Title", &TitleAttribute::Title);
}
void DescriptionAttribute::Describe(core::reflection::Registry& registry) {
    registry.Class<DescriptionAttribute>().Constructor<std::string>().Field("Description", &DescriptionAttribute::Description);
}
// No constructor is registered: it is a template over the constant's type, so there is no single
// parameter list to name.
void DefaultValueAttribute::Describe(core::reflection::Registry& registry) {
    registry.Class<DefaultValueAttribute>().Field("value", &DefaultValueAttribute::value);
}
void RequiredAttribute::Describe(core::reflection::Registry& registry) { DescribeMarker<RequiredAttribute>(registry); }
void RequireAllAttribute::Describe(core::reflection::Registry& registry) { DescribeMarker<RequireAllAttribute>(registry); }
void IgnorePropertyAttribute::Describe(core::reflection::Registry& registry) { DescribeMarker<IgnorePropertyAttribute>(registry); }
void DateAttribute::Describe(core::reflection::Registry& registry) { DescribeMarker<DateAttribute>(registry); }
void HeaderTemplateAttribute::Describe(core::reflection::Registry& registry) {
    registry.Class<HeaderTemplateAttribute>().Constructor<std::string>().Field("Header", &HeaderTemplateAttribute::Header);
}
void ArrayFormatAttribute::Describe(core::reflection::Registry& registry) {
    registry.Class<ArrayFormatAttribute>().Constructor<ArrayFormat>().Field("format", &ArrayFormatAttribute::format);
}
void GridColumnsAttribute::Describe(core::reflection::Registry& registry) {
    registry.Class<GridColumnsAttribute>().Constructor<ElementWidth>().Field("value", &GridColumnsAttribute::value);
}
// The list sits in a private Deferred, so it is registered as a property through its accessor
// rather than as a field. Reading it by reflection therefore runs the empty-list check too.
void DevelopmentStateAttribute::Describe(core::reflection::Registry& registry) {
    registry.Class<DevelopmentStateAttribute>()
        .Constructor<std::vector<DevelopmentState>>()
        .Property("DevelopmentStates", &DevelopmentStateAttribute::DevelopmentStates);
}
void PlatformAttribute::Describe(core::reflection::Registry& registry) {
    registry.Class<PlatformAttribute>().Constructor<std::vector<Platform>>().Property("Platforms", &PlatformAttribute::Platforms);
}
// Only the constructor that takes a list is registered; the one taking a type and a method name is
// for C++ callers. Enums reads the same way for both.
void StringEnumAttribute::Describe(core::reflection::Registry& registry) {
    registry.Class<StringEnumAttribute>()
        .Constructor<std::optional<std::vector<std::string>>>()
        .Property("Enums", &StringEnumAttribute::Enums);
}
void SchemaEnumAttribute::Describe(core::reflection::Registry& registry) {
    registry.Class<SchemaEnumAttribute>().Constructor<std::string>().Field("EnumIdentifier", &SchemaEnumAttribute::EnumIdentifier);
}
// Values is a method to be invoked, not a property, and neither the constructor nor the type field
// is registered.
void PartialStructEnumAttribute::Describe(core::reflection::Registry& registry) {
    registry.Class<PartialStructEnumAttribute>().Method("Values", &PartialStructEnumAttribute::Values);
}
// Registers the bare class, without constructor or field; the ConfigSchema form adds its own query
// method.
void PolymorphismEnabledAttribute::Describe(core::reflection::Registry& registry) { registry.Class<PolymorphismEnabledAttribute>(); }

// The enumerations go first, so they are already registered when the attributes below name them as
// constructor and field types.
void DescribeSchemaGeneration(core::reflection::Registry& registry) {
    using E = ElementWidth;
    registry.Enum<ArrayFormat>("VantrelModules.JsonSchemaGeneration.ArrayFormat").Value("tabs", ArrayFormat::tabs).Value("table", ArrayFormat::table);
    // Sixteen names cover twelve values, since QUARTER equals THREE_TWELFTH (3), THIRD equals
    // FOUR_TWELFTH (4), HALF equals SIX_TWELFTH (6) and FULL equals TWELVE_TWELFTH (12). A number
    // alone cannot tell which name was written: 3 may have been either of its two.
    registry.Enum<ElementWidth>("VantrelModules.JsonSchemaGeneration.ElementWidth")
        .Value("ONE_TWELFTH", E::ONE_TWELFTH)
        .Value("TWO_TWELFTH", E::TWO_TWELFTH)
        .Value("THREE_TWELFTH", E::THREE_TWELFTH)
        .Value("QUARTER", E::QUARTER)
        .Value("FOUR_TWELFTH", E::FOUR_TWELFTH)
        .Value("THIRD", E::THIRD)
        .Value("FIVE_TWELFTH", E::FIVE_TWELFTH)
        .Value("SIX_TWELFTH", E::SIX_TWELFTH)
        .Value("HALF", E::HALF)
        .Value("SEVEN_TWELFTH", E::SEVEN_TWELFTH)
        .Value("EIGHT_TWELFTH", E::EIGHT_TWELFTH)
        .Value("NINE_TWELFTH", E::NINE_TWELFTH)
        .Value("TEN_TWELFTH", E::TEN_TWELFTH)
        .Value("ELEVEN_TWELFTH", E::ELEVEN_TWELFTH)
        .Value("TWELVE_TWELFTH", E::TWELVE_TWELFTH)
        .Value("FULL", E::FULL);
    registry.Enum<DevelopmentState>("VantrelModules.JsonSchemaGeneration.DevelopmentState")
        .Value("Default", DevelopmentState::Default)
        .Value("dev", DevelopmentState::dev)
        .Value("prod", DevelopmentState::prod);
    registry.Enum<Platform>("VantrelModules.JsonSchemaGeneration.Platform")
        .Value("Default", Platform::Default)
        .Value("ios", Platform::ios)
        .Value("android", Platform::android)
        .Value("fireos", Platform::fireos)
        .Value("webgl", Platform::webgl)
        .Value("windows", Platform::windows)
        .Value("osx", Platform::osx);

    // A new attribute needs a line here, and a second one in DescribeConfigSchema if it gets a
    // ConfigSchema form.
    TitleAttribute::Describe(registry);
    DescriptionAttribute::Describe(registry);
    DefaultValueAttribute::Describe(registry);
    RequiredAttribute::Describe(registry);
    RequireAllAttribute::Describe(registry);
    IgnorePropertyAttribute::Describe(registry);
    DateAttribute::Describe(registry);
    HeaderTemplateAttribute::Describe(registry);
    ArrayFormatAttribute::Describe(registry);
    GridColumnsAttribute::Describe(registry);
    DevelopmentStateAttribute::Describe(registry);
    PlatformAttribute::Describe(registry);
    StringEnumAttribute::Describe(registry);
    SchemaEnumAttribute::Describe(registry);
    PartialStructEnumAttribute::Describe(registry);
    PolymorphismEnabledAttribute::Describe(registry);
    // The ConfigSchema interface of the same name declares that it implements this one, so this
    // goes in before DescribeConfigSchema runs.
    registry.Interface<ICustomSchemaEnumValuesProvider>();
}

}  // namespace VantrelModules::JsonSchemaGeneration
