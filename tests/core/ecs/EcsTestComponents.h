// Small component classes for the framework's tests, and a fixture that gives each test a
// type registry and a component registry of its own, with these classes registered in order.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/ecs/world/ComponentRegistry.h"
#include "core/ecs/world/Identifiable.h"
#include "core/ecs/world/RegisterEcsComponents.h"
#include "core/reflection/Registry.h"
#include "runtime/json/JsonAttributes.h"

namespace ecs_test {

class Health : public ECS::Component<Health> {
public:
    static constexpr std::string_view QualifiedName = "ECS.Tests.Health";
    int Hitpoints = 0;
    static void Describe(core::reflection::ClassBuilder<Health>& c) {
        c.Property("Hitpoints", &Health::Hitpoints, JsonSerializable("Hitpoints"));
    }
};

class Matchable : public ECS::Component<Matchable> {
public:
    static constexpr std::string_view QualifiedName = "ECS.Tests.Matchable";
    std::string Flag;
    static void Describe(core::reflection::ClassBuilder<Matchable>& c) {
        c.Property("Flag", &Matchable::Flag, JsonSerializable("Flag"));
    }
};

// Declares no JSON property.
class Marker : public ECS::Component<Marker> {
public:
    static constexpr std::string_view QualifiedName = "ECS.Tests.Marker";
};

// Health, Matchable, Marker, then the framework's own Identifiable: ids 0 to 3.
class EcsTest : public ::testing::Test {
protected:
    EcsTest() {
        components->Register<Health>();
        components->Register<Matchable>();
        components->Register<Marker>();
        ECS::RegisterEcsComponents(components.Get());
    }

    core::reflection::ScopedRegistry types;
    ECS::ScopedComponentRegistry components;
};

} // namespace ecs_test
