// Fixture of the view tests: a view manager on a fresh engine, view classes that log their hooks, and in-memory view templates.
#pragma once

#include "ToolkitTestSupport.h"

#include "core/fibers/FiberCtrl.h"
#include "engine/storage/AssetJson.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/views/UIView.h"
#include "ui/toolkit/views/UIViewLayer.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/UIViewTypeNames.h"
#include "engine/device/Input.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace toolkit_test {

// A player's tap on `part` as the layer's camera shows it: the pointer goes down for one frame and up
// for the next, so the toolkit's press and click both arrive.
inline void TapThroughCamera(engine::Engine& engine, const engine::Camera& camera, const engine::Transform& part,
                             float frame) {
    const engine::Vector3 screen = camera.WorldToScreenPoint(part.position());
    engine.input().SetMousePosition({screen.x, screen.y, 0.0f});
    engine.input().PressMouseButton(0);
    engine.Step(frame);
    engine.input().ReleaseMouseButton(0);
    engine.Step(frame);
}

// Every hook of every logging view and child, as "name:Hook", in arrival order.
inline std::vector<std::string>& HookLog() {
    static std::vector<std::string> log;
    return log;
}

class LoggingView;
// Called after each logged hook of a view: lets a test act from inside a hook.
inline std::function<void(LoggingView&, const std::string&)>& HookAction() {
    static std::function<void(LoggingView&, const std::string&)> action;
    return action;
}

class LoggingView : public OmbrelUI::UIView {
public:
    void ViewLoad(const OmbrelUI::ViewParameters&) override { Log("ViewLoad"); }
    void ViewUnload() override { Log("ViewUnload"); }
    void ViewWillAppear() override { Log("ViewWillAppear"); }
    void ViewDidAppear() override { Log("ViewDidAppear"); }
    void ViewWillDisappear() override { Log("ViewWillDisappear"); }
    void ViewDidDisappear() override { Log("ViewDidDisappear"); }
    void ViewGotFocus() override { Log("ViewGotFocus"); }
    void ViewLostFocus() override { Log("ViewLostFocus"); }
    void ScreenSizeChanged() override { Log("ScreenSizeChanged"); }

private:
    void Log(const char* hook) {
        HookLog().push_back(name() + ":" + hook);
        if (HookAction()) HookAction()(*this, hook);
    }
};

class ViewA : public LoggingView {};
class ViewB : public LoggingView {};
class ViewC : public LoggingView {};

// A child component that answers two hooks by name.
class HookChild : public engine::Behaviour, public engine::MessageReceiver {
public:
    HookChild() {
        for (const char* hook : {"ViewWillAppear", "ScreenSizeChanged"})
            OnMessage(hook, [this, hook] { HookLog().push_back(gameObject()->name() + ":" + hook); });
    }
};

class ViewsTest : public ToolkitTest {
protected:
    ViewsTest() {
        HookLog().clear();
        HookAction() = nullptr;
        OmbrelUI::UIViewTypeNames::Reset();
        engine.screen().SetResolution(640, 960);
        OmbrelUI::RegisterUIToolkitComponents(engine.registry());
        OmbrelUI::RegisterView<ViewA>(engine.registry(), "ViewA", "Tests.ViewA");
        OmbrelUI::RegisterView<ViewB>(engine.registry(), "ViewB", "Tests.ViewB");
        OmbrelUI::RegisterView<ViewC>(engine.registry(), "ViewC", "Tests.ViewC");
        engine.registry().Register<HookChild>("HookChild");
        manager = OmbrelUI::UIViewManager::CreateInstance(nullptr, true, 10, 0.75f);
        // The manager takes the screen's orientation over in its first frame.
        engine.Step();
    }
    ~ViewsTest() override {
        HookAction() = nullptr;
        OmbrelUI::UIViewTypeNames::Reset();
    }

    // A template "Views/<className>" of a 640 x 960 view; `fields` is the JSON of the view's fields.
    void AddTemplate(const std::string& className, const std::string& fields = "{}", const std::string& children = "[]",
                     const std::string& name = {}) {
        const std::string text = R"({"name": ")" + (name.empty() ? className : name) + R"(", "components": [
            {"class": "UIElement", "fields": {"mSize": [640, 960]}},
            {"class": ")" + className + R"(", "fields": )" + fields + R"(}], "children": )" + children + "}";
        auto description = engine::AssetValue::Parse(text);
        ASSERT_TRUE(description) << text;
        engine.RegisterTemplate("Views/" + (name.empty() ? className : name), *description);
    }
    // The settings' view table naming each class's template.
    void UseViewTable(const std::vector<std::string>& classNames) {
        std::string table = R"({"ViewInfoByName": {)";
        for (std::size_t i = 0; i < classNames.size(); ++i) {
            const std::string& c = classNames[i];
            table += (i ? "," : "") + ("\"" + c + R"(": {"TypeName": "Tests.)" + c + R"(", "AssetPath": "Assets/Resources/Views/)" + c +
                                       R"(.prefab"})");
        }
        auto settings = std::make_shared<OmbrelUI::UIProjectSettings>();
        settings->settingsDataSerialized = table + "}}";
        OmbrelUI::UIProjectSettings::SetInstance(settings);
    }
    // Templates and table entries for every given class.
    void UseViews(const std::vector<std::pair<std::string, std::string>>& classesAndFields) {
        std::vector<std::string> names;
        for (const auto& [c, fields] : classesAndFields) {
            AddTemplate(c, fields);
            names.push_back(c);
        }
        UseViewTable(names);
    }

    OmbrelUI::UIViewLayer* LayerOf(const OmbrelUI::IUIView* view) const { return manager->GetViewLayerWithView(view); }
    std::vector<std::string> TakeLog() { return std::exchange(HookLog(), {}); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step();
    }
    // Runs `coroutine` on the fiber pool from now on.
    void RunOnPool(Fibers::Coroutine coroutine) { Fibers::FiberCtrl::Pool().Run(std::move(coroutine), true); }

    OmbrelUI::UIViewManager* manager = nullptr;
};

}  // namespace toolkit_test
