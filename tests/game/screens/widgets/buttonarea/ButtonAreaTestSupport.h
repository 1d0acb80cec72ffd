// Fixture of the button-area tests: button templates in memory, areas in the scene, and the
// "ButtonAreaCategoryConfig" section held by a real configuration repository.
#pragma once

#include "tests/game/screens/widgets/WidgetsTestSupport.h"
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

// Over the plain toolkit fixture or the one with a view manager.
template <class Base>
class ButtonAreaFixture : public Base {
protected:
    // The widgets' registration brings the button area's types and components.
    ButtonAreaFixture() { OmbrelUI::RegisterUIToolkitComponents(this->engine.registry()); }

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
        this->engine.RegisterTemplate("Buttons/" + name, *description);
        return *engine::LoadTemplateAsset("Buttons/" + name)->GetComponent<ba::ButtonAreaButton>();
    }
    ba::ButtonArea* Area(const std::string& name, const ba::ButtonAreaCategory& category, const std::string& templateName = {}) {
        engine::GameObject* go = this->Make(name);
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

    widgets_test::ScopedWidgetState state{this->engine};
    std::shared_ptr<VantrelModules::Configuration::ConfigurationRepository> repository =
        std::make_shared<VantrelModules::Configuration::ConfigurationRepository>();
    int version = 0;
};

using ButtonAreaTest = ButtonAreaFixture<toolkit_test::ToolkitTest>;

}  // namespace buttonarea_test
