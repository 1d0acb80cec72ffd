// Fixture of the composition tests over the toolkit: a registry with the core, bootstrap,
// analytics and toolkit types (and what a test adds), a bootstrapper, and the view "ViewA" on a
// 640 x 960 screen.
#pragma once

#include "tests/ui/toolkit/ToolkitTestSupport.h"
#include "tests/ui/toolkit/ViewTestSupport.h"

#include "core/bootstrap/AutomaticBootstrapperFactory.h"
#include "core/bootstrap/RegisterBootstrapTypes.h"
#include "core/reflection/RegisterCoreReflectionTypes.h"
#include "engine/storage/AssetJson.h"
#include "services/analytics/events/RegisterAnalyticsEventsTypes.h"
#include "ui/toolkit/RegisterUIToolkitTypes.h"
#include "ui/toolkit/ToolkitRegistration.h"

#include <functional>
#include <memory>

namespace toolkit_test {

// The constructor works in two halves: first the reflection registry and the bootstrapper, then
// the engine side with the screen, the components, the view template and the project settings. A
// derived test only has to offer its build results and boot.
class ToolkitCompositionTest : public ToolkitTest {
protected:
    explicit ToolkitCompositionTest(const std::function<void(core::reflection::Registry&)>& registerMore = {}) {
        core::reflection::Registry& r = scope.Get();
        core::reflection::RegisterCoreReflectionTypes(r);
        VantrelModules::Bootstrapping::RegisterCoreBootstrapTypes(r);
        VantrelModules::Analytics::RegisterAnalyticsEventsTypes(r);
        OmbrelUI::RegisterUIToolkitTypes(r);
        // Runs after the shared registrations and before the bootstrapper is created, so a test's
        // own types can build on the shared ones. The check is needed because calling an empty
        // std::function throws.
        if (registerMore) registerMore(r);
        objects = VantrelModules::Bootstrapping::AutomaticBootstrapperFactory::Create();

        // The view type names outlive a single test, so they are reset here and again in the
        // destructor; names from one test then don't reach the next.
        OmbrelUI::UIViewTypeNames::Reset();
        engine.screen().SetResolution(640, 960);
        OmbrelUI::RegisterUIToolkitComponents(engine.registry());
        OmbrelUI::RegisterView<ViewA>(engine.registry(), "ViewA", "Tests.ViewA");
        engine.RegisterTemplate("Views/ViewA", *engine::AssetValue::Parse(R"({"name": "ViewA", "components": [
            {"class": "UIElement", "fields": {"mSize": [640, 960]}}, {"class": "ViewA", "fields": {}}]})"));
        // The names have to agree across the setup: "Tests.ViewA" is the name given to
        // RegisterView, and the asset path ends in Views/ViewA, the name of the template.
        auto settings = std::make_shared<OmbrelUI::UIProjectSettings>();
        settings->settingsDataSerialized =
            R"({"ViewInfoByName": {"ViewA": {"TypeName": "Tests.ViewA", "AssetPath": "Assets/Resources/Views/ViewA.prefab"}}})";
        OmbrelUI::UIProjectSettings::SetInstance(settings);
    }
    ~ToolkitCompositionTest() override { OmbrelUI::UIViewTypeNames::Reset(); }

    // Declared before the bootstrapper objects and so destroyed after them: the registry is still
    // in place while they are torn down.
    core::reflection::ScopedRegistry scope;
    VantrelModules::Bootstrapping::BootstrapperObjects objects;
};

}  // namespace toolkit_test
