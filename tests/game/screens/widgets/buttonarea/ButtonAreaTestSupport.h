// Fixture of the button-area tests: button templates in memory, areas in the scene, and the
// "ButtonAreaCategoryConfig" section held by a real configuration repository.
#pragma once

#include "tests/ui/toolkit/ToolkitTestSupport.h"

#include "core/reflection/Registry.h"
#include "engine/storage/AssetJson.h"
#include "engine/scene/TemplateAssets.h"
#include "game/screens/widgets/buttonarea/ButtonAreaComponents.h"
#include "game/screens/widgets/buttonarea/ButtonAreaController.h"
#include "game/screens/widgets/buttonarea/ButtonAreaModel.h"
#include "runtime/config/configuration/ConfigurationRepository.h"
#include "runtime/config/configuration/ConfigurationTypeMap.h"
#include "runtime/json/JsonSerializer.h"
#include "ui/toolkit/ToolkitRegistration.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace buttonarea_test {

namespace ba = VantrelModules::GameCore::ButtonArea;

class ButtonAreaTest : public toolkit_test::ToolkitTest {
protected:
    ButtonAreaTest() {
        JsonSerializer::Reset();
        ba::RegisterButtonAreaTypes(registry.Get());
        OmbrelUI::RegisterUIToolkitComponents(engine.registry());
        ba::RegisterButtonAreaComponents(engine.registry());
    }
    ~ButtonAreaTest() override { JsonSerializer::Reset(); }

    // A button template "Buttons/<name>" with a priority id when one is given, and `extra`
    // components (JSON, each with a leading comma).
    ba::ButtonAreaButton& Template(const std::string& name, const std::string& priorityId = {}, const std::string& extra = {},
                                   const std::string& transform = {}) {
        std::string components = R"({"class": "ButtonAreaButton"})";
        if (!priorityId.empty())
            components += R"(, {"class": "ButtonAreaExternallyConfiguredPriority", "fields": {"id": ")" + priorityId + R"("}})";
        const std::string text = R"({"name": ")" + name + R"(")" + transform + R"(, "components": [)" + components + extra + "]}";
        auto description = engine::AssetValue::Parse(text);
        EXPECT_TRUE(description) << text;
        engine.RegisterTemplate("Buttons/" + name, *description);
        return *engine::LoadTemplateAsset("Buttons/" + name)->GetComponent<ba::ButtonAreaButton>();
    }
    ba::ButtonArea* Area(const std::string& name, const ba::ButtonAreaCategory& category, const std::string& templateName = {}) {
        engine::GameObject* go = Make(name);
        auto* area = go->AddComponent<ba::ButtonArea>();
        area->Category = category;
        area->SetTemplate(templateName);
        return area;
    }
    // Takes in a new "ButtonAreaCategoryConfig" section, as a received configuration does.
    void Configure(const std::string& json) {
        auto section = JsonSerializer::Decode<std::shared_ptr<ba::ButtonAreaCategoryConfig>>(json);
        ASSERT_TRUE(section) << json;
        auto map = std::make_shared<VantrelModules::Configuration::ConfigurationTypeMap>();
        map->Add(core::reflection::TypeOf<ba::ButtonAreaCategoryConfig>(), core::reflection::Value::From(section));
        repository->Set({++version}, map);
    }

    core::reflection::ScopedRegistry registry;
    std::shared_ptr<VantrelModules::Configuration::ConfigurationRepository> repository =
        std::make_shared<VantrelModules::Configuration::ConfigurationRepository>();
    int version = 0;
};

}  // namespace buttonarea_test
