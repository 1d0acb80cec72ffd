// The tutorial steps' components as the boot registers them for the whole game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include "core/reflection/Registry.h"
#include "engine/scene/Engine.h"
#include "engine/storage/AssetJson.h"
#include "game/boot/BootRegistration.h"

namespace {

void CollectClasses(const engine::AssetValue& node, std::set<std::string>& classes) {
    if (const engine::AssetValue* components = node.Find("components"); components && components->AsArray())
        for (const engine::AssetValue& component : *components->AsArray())
            if (const engine::AssetValue* name = component.Find("class"); name && name->AsString()) classes.insert(*name->AsString());
    if (const engine::AssetValue* children = node.Find("children"); children && children->AsArray())
        for (const engine::AssetValue& child : *children->AsArray()) CollectClasses(child, classes);
}

// Every class the shipped tutorial step templates name, with the overlay view that each step shows
// over its view, can be made from the boot's registry: without them a step's view is built empty,
// so no step highlights its element, holds the cannon or waits for the player's press.
TEST(TutorialComponentsBoot, TheBootRegistersEveryClassTheShippedTutorialStepsName) {
    core::reflection::ScopedRegistry types;
    engine::Engine engine;
    Fablewick::RegisterBootComponents(engine.registry());

    std::set<std::string> classes{"TutorialStepOverlayView"};
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(BUBBLES_DATA_DIR) / "Templates" / "Tutorials")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::string error;
        const auto description = engine::AssetValue::Parse(text, &error);
        ASSERT_TRUE(description) << entry.path() << ": " << error;
        CollectClasses(*description, classes);
    }
    // The paintbrush's step: its helper holds the cannon, and the step ends on any press.
    for (const char* named : {"TutorialStepContent", "TutorialCompleteStepOnAnyPress", "PaintbrushTutorialHelper"})
        EXPECT_TRUE(classes.count(named)) << named << " is not named by the shipped templates any more";
    for (const std::string& name : classes) {
        EXPECT_TRUE(engine.registry().Has(name)) << name;
        EXPECT_NE(engine.registry().Create(name), nullptr) << name;
    }
}

}  // namespace
