// The class table filled by classes that describe themselves: own names, inherited fields, refused stolen names.
#include "engine/scene/ComponentRegistry.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/Engine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string_view>

namespace engine {
namespace {

class Wheel : public Behaviour {
public:
    static constexpr std::string_view ClassName = "Wheel";
    static void DescribeFields(ComponentRegistry& registry, std::string_view className) {
        registry.RegisterField<Wheel>(className, "speed", &Wheel::speed);
    }
    float speed = 0.0f;
};

// Inherits the wheel's fields and adds its own.
class GearWheel : public Wheel {
public:
    static constexpr std::string_view ClassName = "GearWheel";
    static void DescribeFields(ComponentRegistry& registry, std::string_view className) {
        Wheel::DescribeFields(registry, className);
        registry.RegisterSetter<GearWheel, int>(className, "teeth", [](GearWheel& g, int n) { g.teeth = n * 2; });
    }
    int teeth = 0;
};

// Only a name of its own: the wheel's fields come with it.
class FreeWheel : public Wheel {
public:
    static constexpr std::string_view ClassName = "FreeWheel";
};

// Forgot its own name: it would stand in for every "Wheel" of every template.
class NamelessWheel : public Wheel {};

AssetValue Number(double n) { return AssetValue(n); }

TEST(ComponentRegistryDescribe, DerivedClassesTakeTheirBasesFieldsUnderTheirOwnNames) {
    Engine engine;
    ComponentRegistry registry;
    registry.Describe<Wheel>();
    registry.Describe<GearWheel>();
    registry.Describe<FreeWheel>();

    EXPECT_EQ(registry.classNames(), (std::vector<std::string>{"FreeWheel", "GearWheel", "Wheel"}));
    EXPECT_TRUE(registry.HasField("FreeWheel", "speed"));
    EXPECT_TRUE(registry.HasField("GearWheel", "speed"));
    EXPECT_FALSE(registry.HasField("Wheel", "teeth"));

    auto gear = registry.Create("GearWheel");
    ASSERT_NE(dynamic_cast<GearWheel*>(gear.get()), nullptr);
    EXPECT_EQ(registry.SetField("GearWheel", *gear, "speed", Number(3.5)), ComponentRegistry::SetResult::Set);
    EXPECT_EQ(registry.SetField("GearWheel", *gear, "teeth", Number(6)), ComponentRegistry::SetResult::Set);
    EXPECT_EQ(registry.SetField("GearWheel", *gear, "teeth", AssetValue(std::string("six"))),
              ComponentRegistry::SetResult::BadValue);
    EXPECT_EQ(static_cast<GearWheel&>(*gear).speed, 3.5f);
    EXPECT_EQ(static_cast<GearWheel&>(*gear).teeth, 12);
    EXPECT_NE(dynamic_cast<FreeWheel*>(registry.Create("FreeWheel").get()), nullptr);
}

TEST(ComponentRegistryDescribe, AClassThatInheritedItsNameIsRefusedAndTheOwnerKeepsIt) {
    Engine engine;
    ComponentRegistry registry;
    registry.Describe<Wheel>();
    // A second start-up registration of the same class is harmless.
    EXPECT_NO_THROW(registry.Describe<Wheel>());
    EXPECT_THROW(registry.Describe<NamelessWheel>(), std::logic_error);
    auto made = registry.Create("Wheel");
    EXPECT_NE(dynamic_cast<Wheel*>(made.get()), nullptr);
    EXPECT_EQ(dynamic_cast<NamelessWheel*>(made.get()), nullptr);
}

// Vectors and colours are read from arrays of their own sizes only: a short, long or mixed array
// sets nothing.
TEST(ComponentRegistryFields, VectorsAndColoursAreReadFromArraysOfTheirSizes) {
    const auto value = [](std::string_view text) { return *AssetValue::Parse(text); };
    EXPECT_EQ(FieldValueAs<Vector2>(value("[1, 2]")), Vector2(1, 2));
    EXPECT_EQ(FieldValueAs<Vector3>(value("[1, 2]")), Vector3(1, 2, 0));
    EXPECT_EQ(FieldValueAs<Vector3>(value("[1, 2, 3]")), Vector3(1, 2, 3));
    EXPECT_EQ(FieldValueAs<Vector4>(value("[1, 2, 3, 4]")), Vector4(1, 2, 3, 4));
    EXPECT_EQ(FieldValueAs<Color>(value("[0.5, 0.25, 1]")), Color(0.5f, 0.25f, 1.0f, 1.0f));
    EXPECT_EQ(FieldValueAs<Color>(value("[0.5, 0.25, 1, 0]")), Color(0.5f, 0.25f, 1.0f, 0.0f));
    for (const char* refused : {"[1]", "[1, 2, 3]", "[1, \"2\"]", "{}", "1"}) EXPECT_FALSE(FieldValueAs<Vector2>(value(refused))) << refused;
    for (const char* refused : {"[1]", "[1, 2, 3, 4]", "[1, 2, null]"}) EXPECT_FALSE(FieldValueAs<Vector3>(value(refused))) << refused;
    for (const char* refused : {"[1, 2, 3]", "[1, 2, 3, 4, 5]"}) EXPECT_FALSE(FieldValueAs<Vector4>(value(refused))) << refused;
    for (const char* refused : {"[1, 2]", "[1, 2, 3, 4, 5]", "[1, 2, true]"}) EXPECT_FALSE(FieldValueAs<Color>(value(refused))) << refused;
}

}  // namespace
}  // namespace engine
