// The schema attributes from which the maker's tools build a JSON schema and an editing form for the
// configuration: titles, help texts, required members, defaults, allowed texts and layout hints.
//
// The game never reads them; they are data on registrations. Game code attaches the ConfigSchema
// forms (runtime/schema/ConfigSchemaAttributes.h), which derive from these:
//
//   registry.Class<LivesConfig>()
//       .Attribute(ConfigSchema::TitleAttribute("Lives"))
//       .Property("maxLives", &LivesConfig::maxLives, JsonSerializable("maxLives"),
//                 ConfigSchema::GridColumnsAttribute(ConfigSchema::ElementWidth::QUARTER));
//
// Attributes whose arguments can be wrong, or that call code, check and call when they are first
// read, as the tools read them, not when the program registers them: a bad one never stops a start.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/reflection/Registry.h"
#include "runtime/schema/Deferred.h"

namespace VantrelModules::JsonSchemaGeneration {

// A required argument that is missing; ParamName() names it.
class ArgumentNullError : public std::invalid_argument {
public:
    explicit ArgumentNullError(std::string paramName)
        : std::invalid_argument("Value cannot be null. (Parameter '" + paramName + "')"), paramName_(std::move(paramName)) {}
    const std::string& ParamName() const { return paramName_; }

private:
    std::string paramName_;
};

enum class ArrayFormat { tabs = 0, table = 1 };

// Columns of a twelve-column grid.
enum class ElementWidth {
    ONE_TWELFTH = 1,
    TWO_TWELFTH = 2,
    THREE_TWELFTH = 3,
    QUARTER = 3,
    FOUR_TWELFTH = 4,
    THIRD = 4,
    FIVE_TWELFTH = 5,
    SIX_TWELFTH = 6,
    HALF = 6,
    SEVEN_TWELFTH = 7,
    EIGHT_TWELFTH = 8,
    NINE_TWELFTH = 9,
    TEN_TWELFTH = 10,
    ELEVEN_TWELFTH = 11,
    TWELVE_TWELFTH = 12,
    FULL = 12,
};

enum class DevelopmentState { Default = 0, dev = 1, prod = 2 };

enum class Platform { Default = 0, ios = 1, android = 2, fireos = 3, webgl = 4, windows = 5, osx = 6 };

// Display title of a member or class.
struct TitleAttribute {
    static constexpr std::string_view QualifiedName = "VantrelModules.JsonSchemaGeneration.TitleAttribute";
    static void Describe(core::reflection::Registry& registry);
    explicit TitleAttribute(std::string title) : Title(std::move(title)) {}
    std::string Title;
};

// Help text.
struct DescriptionAttribute {
    static constexpr std::string_view QualifiedName = "VantrelModules.JsonSchemaGeneration.DescriptionAttribute";
    static void Describe(core::reflection::Registry& registry);
    explicit DescriptionAttribute(std::string description) : Description(std::move(description)) {}
    std::string Description;
};

// Default value: any constant, boxed.
struct DefaultValueAttribute {
    static constexpr std::string_view QualifiedName = "VantrelModules.JsonSchemaGeneration.DefaultValueAttribute";
    static void Describe(core::reflection::Registry& registry);
    template <class T>
        requires(!std::is_base_of_v<DefaultValueAttribute, std::remove_cvref_t<T>>)
    explicit DefaultValueAttribute(T&& constant) : value(core::reflection::Value::From(std::forward<T>(constant))) {}
    core::reflection::Value value;
};

// The member must be present.
struct RequiredAttribute {
    static constexpr std::string_view QualifiedName = "VantrelModules.JsonSchemaGeneration.RequiredAttribute";
    static void Describe(core::reflection::Registry& registry);
};

// On a class: every member is required.
struct RequireAllAttribute {
    static constexpr std::string_view QualifiedName = "VantrelModules.JsonSchemaGeneration.RequireAllAttribute";
    static void Describe(core::reflection::Registry& registry);
};

// The member is left out of the schema.
struct IgnorePropertyAttribute {
    static constexpr std::string_view QualifiedName = "VantrelModules.JsonSchemaGeneration.IgnorePropertyAttribute";
    static void Describe(core::reflection::Registry& registry);
};

// The text member holds a date.
struct DateAttribute {
    static constexpr std::string_view QualifiedName = "VantrelModules.JsonSchemaGeneration.DateAttribute";
    static void Describe(core::reflection::Registry& registry);
};

// Template for the heading of array items.
struct HeaderTemplateAttribute {
    static constexpr std::string_view QualifiedName = "VantrelModules.JsonSchemaGeneration.HeaderTemplateAttribute";
    static void Describe(core::reflection::Registry& registry);
    explicit HeaderTemplateAttribute(std::string header) : Header(std::move(header)) {}
    std::string Header;
};

// How an array is laid out in the form.
struct ArrayFormatAttribute {
    static constexpr std::string_view QualifiedName = "VantrelModules.JsonSchemaGeneration.ArrayFormatAttribute";
    static void Describe(core::reflection::Registry& registry);
    explicit ArrayFormatAttribute(ArrayFormat format) : format(format) {}
    ArrayFormat format;
};

// Width of the member in the form's grid.
struct GridColumnsAttribute {
    static constexpr std::string_view QualifiedName = "VantrelModules.JsonSchemaGeneration.GridColumnsAttribute";
    static void Describe(core::reflection::Registry& registry);
    explicit GridColumnsAttribute(ElementWidth value) : value(value) {}
    ElementWidth value;
};

// Environments in which the member applies. DevelopmentStates() of an empty list raises
// std::invalid_argument "Amount of developmentStates can not be 0!".
struct DevelopmentStateAttribute {
    static constexpr std::string_view QualifiedName = "VantrelModules.JsonSchemaGeneration.DevelopmentStateAttribute";
    static void Describe(core::reflection::Registry& registry);
    explicit DevelopmentStateAttribute(std::vector<DevelopmentState> developmentStates);
    const std::vector<DevelopmentState>& DevelopmentStates() const { return developmentStates_.Get(); }

private:
    Deferred<std::vector<DevelopmentState>> developmentStates_;
};

// Platforms to which the member applies. Platforms() of an empty list raises std::invalid_argument
// "Amount of platforms can not be 0!".
struct PlatformAttribute {
    static constexpr std::string_view QualifiedName = "VantrelModules.JsonSchemaGeneration.PlatformAttribute";
    static void Describe(core::reflection::Registry& registry);
    explicit PlatformAttribute(std::vector<Platform> platforms);
    const std::vector<Platform>& Platforms() const { return platforms_.Get(); }

private:
    Deferred<std::vector<Platform>> platforms_;
};

// The allowed texts of a text member.
struct StringEnumAttribute {
    static constexpr std::string_view QualifiedName = "VantrelModules.JsonSchemaGeneration.StringEnumAttribute";
    static void Describe(core::reflection::Registry& registry);
    // Enums() raises ArgumentNullError naming "enums" when there is no list.
    explicit StringEnumAttribute(std::optional<std::vector<std::string>> enums);
    // Enums() calls the type's method of that name (public or not, static or instance) with no
    // target and no arguments, once, and keeps the list it returns. std::invalid_argument when the
    // type has no such method; the method's own errors, and a wrong target or result, as raised.
    StringEnumAttribute(const core::reflection::TypeInfo* type, std::string methodName);
    const std::vector<std::string>& Enums() const { return enums_.Get(); }

private:
    Deferred<std::vector<std::string>> enums_;
};

// The allowed texts come from the provider registered under this identifier ("Inventory" for item ids).
struct SchemaEnumAttribute {
    static constexpr std::string_view QualifiedName = "VantrelModules.JsonSchemaGeneration.SchemaEnumAttribute";
    static void Describe(core::reflection::Registry& registry);
    explicit SchemaEnumAttribute(std::string enumIdentifier) : EnumIdentifier(std::move(enumIdentifier)) {}
    std::string EnumIdentifier;
};

// The allowed texts are the named text constants of a type.
struct PartialStructEnumAttribute {
    static constexpr std::string_view QualifiedName = "VantrelModules.JsonSchemaGeneration.PartialStructEnumAttribute";
    static void Describe(core::reflection::Registry& registry);
    explicit PartialStructEnumAttribute(const core::reflection::TypeInfo* type) : type(type) {}
    // The type's public text constants, own first, without empty ones; read anew on each call.
    std::vector<std::string> Values() const;
    const core::reflection::TypeInfo* type;
};

// The member may hold any class derived from `type` that has a JSON type id.
struct PolymorphismEnabledAttribute {
    static constexpr std::string_view QualifiedName = "VantrelModules.JsonSchemaGeneration.PolymorphismEnabledAttribute";
    static void Describe(core::reflection::Registry& registry);
    explicit PolymorphismEnabledAttribute(const core::reflection::TypeInfo* type) : type(type) {}
    const core::reflection::TypeInfo* type;
};

// A source of allowed texts, registered under its identifier.
class ICustomSchemaEnumValuesProvider {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.JsonSchemaGeneration.ICustomSchemaEnumValuesProvider";
    virtual ~ICustomSchemaEnumValuesProvider() = default;
    virtual std::vector<std::string> GetValues() = 0;
    virtual std::string GetEnumIdentifier() = 0;
};

// The enumerations, then the attributes in the order above, then the provider interface.
void DescribeSchemaGeneration(core::reflection::Registry& registry);

}  // namespace VantrelModules::JsonSchemaGeneration
