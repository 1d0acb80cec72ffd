// An engine, a scripted frame time and registries of their own per test, with the match-3 logic
// and visual classes registered, and no scene-object pools left from an earlier test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/ecs/serialization/EntityJson.h"
#include "core/ecs/serialization/EntitySerializer.h"
#include "core/ecs/serialization/EntityType.h"
#include "core/ecs/templates/EntityTemplateDatabase.h"
#include "core/ecs/world/ComponentRegistry.h"
#include "core/reflection/Registry.h"
#include "engine/scene/Engine.h"
#include "game/match3/logic/RegisterMatch3Components.h"
#include "game/match3/visuals/RenderComponents.h"
#include "game/match3/visuals/RenderSystem.h"
#include "tests/core/fibers/FiberTestSupport.h"

namespace match3_visuals_test {

class VisualsTest : public ::testing::Test {
protected:
    VisualsTest() {
        ECS::EntitySerializer::Reset();
        ECS::EntityType::ResetScratch();
        ECS::ResetEntityJson();
        Match3::Logic::RegisterMatch3Components(components.Get());
        Match3::Visuals::RegisterMatch3VisualComponents(components.Get());
        Match3::Visuals::RenderSystem::ResetPools();
    }
    ~VisualsTest() override { Match3::Visuals::RenderSystem::ResetPools(); }

    // A database of empty entity templates with these ids, in order.
    static std::shared_ptr<ECS::EntityTemplateDatabase> Database(std::initializer_list<const char*> ids) {
        auto database = std::make_shared<ECS::EntityTemplateDatabase>();
        for (const char* id : ids) database->templates.push_back({id, std::make_shared<ECS::EntityTemplate>()});
        return database;
    }
    // The scene template "Pieces/<id>" from its JSON text.
    void AddPieceTemplate(const std::string& id, const std::string& json) {
        engine.RegisterTemplate("Pieces/" + id, *engine::AssetValue::Parse(json));
    }

    core::reflection::ScopedRegistry types;
    ECS::ScopedComponentRegistry components;
    engine::Engine engine;
    Fibers::testing::FakeEnvironment frames;
};

} // namespace match3_visuals_test
