// Shared fixture pieces of the toolkit tests: a fresh engine per test and a component that records named messages.
#pragma once

#include "engine/rendering/TextureResources.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Messages.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/elements/UIToolkitContext.h"
#include "ui/toolkit/views/OmbrelUIDebugData.h"
#include "ui/toolkit/views/UIProjectSettings.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace toolkit_test {

// A fresh engine, and the toolkit's shared state cleared before and after.
class ToolkitTest : public ::testing::Test {
protected:
    // The body runs after the `engine` member is built, and the destructor body runs before it is
    // destroyed, so both resets happen while an engine exists. Resetting on both sides keeps a
    // test independent of whatever ran before it in the same process.
    ToolkitTest() { ResetShared(); }
    ~ToolkitTest() override { ResetShared(); }
    // Everything cleared here is static and outlives a fixture. Toolkit state newly shared between
    // tests has to be added here, or one test will see what another left behind.
    static void ResetShared() {
        OmbrelUI::UICamera::ResetStaticState();
        OmbrelUI::OmbrelUIDebugData::Reset();
        OmbrelUI::UIProjectSettings::SetInstance(nullptr);
        engine::TextureResources::Reset();
        OmbrelUI::UIToolkitContext::Reset();
    }

    engine::GameObject* Make(const std::string& name, engine::GameObject* parent = nullptr) {
        engine::GameObject* go = engine.CreateGameObject(name);
        if (parent) go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    OmbrelUI::UIElement* MakeElement(const std::string& name, engine::Vector2 size, engine::GameObject* parent = nullptr,
                                     engine::Vector2 position = {}) {
        engine::GameObject* go = Make(name, parent);
        go->transform()->SetLocalPosition({position.x, position.y, 0.0f});
        auto* element = go->AddComponent<OmbrelUI::UIElement>();
        // `position` is the centre, while the rect starts at its lower corner: size 20 x 40 at
        // (30, 10) gives x from 20 to 40 and y from -10 to 30.
        element->SetRectInLocalPos(engine::Rect(position.x - size.x / 2, position.y - size.y / 2, size.x, size.y));
        return element;
    }

    engine::Engine engine;
};

// Writes "object:Message(argument)" for every input and size message it receives.
class MessageRecorder : public engine::Behaviour, public engine::MessageReceiver {
public:
    MessageRecorder() {
        // The handlers run long after the loop has ended. Capturing `name` by value is enough,
        // because it points to a string literal.
        for (const char* name : {"OnPress", "OnHover", "OnSelect", "OnHeld", "OnTooltip"})
            OnMessage<bool>(name, [this, name](bool v) { Record(name, v ? "true" : "false"); });
        for (const char* name : {"OnClick", "OnDoubleClick", "UIElementSizeChanged"}) OnMessage(name, [this, name] { Record(name, ""); });
        OnMessage<engine::Vector2>("OnDrag", [this](engine::Vector2 d) { Record("OnDrag", Text(d)); });
        OnMessage<engine::Vector2>("OnReleaseAtPos", [this](engine::Vector2 p) { Record("OnReleaseAtPos", Text(p)); });
        OnMessage<engine::GameObject*>("OnDrop", [this](engine::GameObject* go) { Record("OnDrop", go ? go->name() : "none"); });
        OnMessage<std::string>("OnInput", [this](const std::string& text) { Record("OnInput", text); });
        // std::to_string writes six decimals, so a scroll of 0.5 is logged as "0.500000", while
        // the vectors in Text print as "0.5,1".
        OnMessage<float>("OnScroll", [this](float v) { Record("OnScroll", std::to_string(v)); });
        OnMessage<engine::KeyCode>("OnKey", [this](engine::KeyCode k) { Record("OnKey", std::to_string(static_cast<int>(k))); });
    }
    // Not owned: the test supplies the vector and must keep it alive as long as messages can
    // arrive. Several recorders may share one, which then shows the order across objects. While it
    // is null, messages are dropped.
    std::vector<std::string>* log = nullptr;

private:
    static std::string Text(engine::Vector2 v) {
        std::ostringstream out;
        out << v.x << "," << v.y;
        return out.str();
    }
    // An object "a" logs "a:OnPress(true)", or "a:OnClick" when the argument is empty. An OnInput
    // with empty text therefore also appears without brackets.
    void Record(const std::string& message, const std::string& argument) {
        if (log) log->push_back(gameObject()->name() + ":" + message + (argument.empty() ? "" : "(" + argument + ")"));
    }
};

}  // namespace toolkit_test
