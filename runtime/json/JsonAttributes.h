// The attributes that make a registered class serialisable: JSON names on properties,
// type ids on classes, and the callback interface objects may implement.
//
//   registry.Class<Reward>("Game.Reward")
//       .Attribute(JsonTypeAttribute{"reward"})
//       .Implements<IJsonSerializationCallback>()
//       .Constructor<>()
//       .Property("Amount", &Reward::amount, JsonSerializable("amount"))
//       .Property("Note", &Reward::note, JsonSerializable("note", NullOmissionOption::NeverOmitNull));
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "core/reflection/fwd.h"

enum class NullOmissionOption { DefaultBehavior = 0, NeverOmitNull = 1, AlwaysOmitNull = 2 };

// On a property: serialised under `name`. A container type that is a primitive other than
// int, bool or long is reported on the console when the attribute is made; it has no
// other effect.
struct JsonSerializable {
    std::string name;
    const core::reflection::TypeInfo* containerType = nullptr;
    NullOmissionOption omissionOption = NullOmissionOption::DefaultBehavior;

    explicit JsonSerializable(std::string name, NullOmissionOption omissionOption = NullOmissionOption::DefaultBehavior);
    JsonSerializable(std::string name, const core::reflection::TypeInfo* containerType,
                     NullOmissionOption omissionOption = NullOmissionOption::DefaultBehavior);
};

// In a class's registration chain: a property serialised under its own name,
// `.BUBBLES_JSON_PROPERTY(LivesConfig, LoggedInMaxlives)`.
#define BUBBLES_JSON_PROPERTY(Class, Name) Property(#Name, &Class::Name, JsonSerializable(#Name))

// On a class: its type id, written under "_type_" when it differs from the declared one.
struct JsonTypeAttribute {
    std::string Id;
};

// On a class without a type id that may still be stored in a list or dictionary declared
// for its base class.
struct JsonOmitValidatingPolymorphismAttribute {};

// On a class (and so on the classes derived from it): its properties are written base-most
// class first, each class's in their declared order, instead of its own first. For records
// whose peers list a derived record's keys after its base's.
struct JsonBaseKeysFirstAttribute {};

// Former JSON names of a property; the serializer does not consult them.
struct ObsoleteJsonNameAttribute {
    std::vector<std::string> jsonName;
    explicit ObsoleteJsonNameAttribute(std::string name) : jsonName{std::move(name)} {}
    ObsoleteJsonNameAttribute(std::initializer_list<std::string> names) : jsonName(names) {}
    explicit ObsoleteJsonNameAttribute(std::vector<std::string> names) : jsonName(std::move(names)) {}
};

// On an enum whose values combine as bits: any integer decodes.
struct FlagsAttribute {};

// Implemented by objects that want to know when they are written or read.
class IJsonSerializationCallback {
public:
    virtual ~IJsonSerializationCallback() = default;
    virtual void PreSerialize() = 0;
    virtual void PostDeserialize() = 0;
};
