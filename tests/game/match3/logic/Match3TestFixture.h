// A type registry and a component registry of their own per test, with the match-3 classes
// registered, and a world to make board entities in.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "core/ecs/serialization/EntitySerializer.h"
#include "core/ecs/serialization/EntityType.h"
#include "core/ecs/serialization/EntityJson.h"
#include "core/ecs/world/World.h"
#include "core/reflection/Registry.h"
#include "game/match3/logic/Board.h"
#include "game/match3/logic/RegisterMatch3Components.h"

namespace match3_test {

// Builds a fresh pair of registries and a world for each test, and registers the match-3
// components before the test body runs. Test bodies make entities with MakeCell and MakeElement,
// which both create them in the one shared world, and reach their components through CellOf and
// ElementOf. A new element has a size but no cell; the test puts it on one with SetCell.
class Match3Test : public ::testing::Test {
protected:
    Match3Test() {
        ECS::EntitySerializer::Reset();
        ECS::EntityType::ResetScratch();
        ECS::ResetEntityJson();
        Match3::Logic::RegisterMatch3Components(components.Get());
    }
    ~Match3Test() override { world.Clear(); }

    // A cell entity at `at`.
    std::shared_ptr<ECS::Entity> MakeCell(Match3::Logic::Point at) {
        auto entity = world.CreateEntity();
        entity->AddComponent<Match3::Logic::Cell>();
        entity->AddComponent<Match3::Logic::BoardPosition>()->SetPosition(at);
        return entity;
    }
    std::shared_ptr<ECS::Entity> MakeElement(Match3::Logic::Point size = {1, 1}) {
        auto entity = world.CreateEntity();
        entity->AddComponent<Match3::Logic::CellElement>()->Size = size;
        return entity;
    }
    static std::shared_ptr<Match3::Logic::Cell> CellOf(const std::shared_ptr<ECS::Entity>& entity) {
        return entity->GetComponent<Match3::Logic::Cell>();
    }
    static std::shared_ptr<Match3::Logic::CellElement> ElementOf(const std::shared_ptr<ECS::Entity>& entity) {
        return entity->GetComponent<Match3::Logic::CellElement>();
    }

    // Members are built in this order and destroyed in reverse, so the world goes first, while
    // both registries still stand. The constructor body registers through `components`, which is
    // ready by then.
    core::reflection::ScopedRegistry types;
    ECS::ScopedComponentRegistry components;
    ECS::World world;
};

} // namespace match3_test
