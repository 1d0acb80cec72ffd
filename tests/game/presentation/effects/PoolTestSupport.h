// Test support for the pools: an engine with in-memory templates and a component that records its messages.
#pragma once

#include "engine/scene/Engine.h"
#include "engine/scene/Messages.h"
#include "engine/scene/TemplateAssets.h"
#include "engine/storage/AssetJson.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace effects::testing {

// Records the pool messages its object receives, into a log shared by the test.
class MessageLog : public engine::Behaviour, public engine::MessageReceiver {
public:
    static inline std::vector<std::string>* log = nullptr;
    MessageLog() {
        OnMessage("OnSpawned", [this] { Note("spawned"); });
        OnMessage("OnDespawned", [this] { Note("despawned"); });
    }

private:
    void Note(const char* what) {
        if (log) log->push_back(gameObject()->name() + " " + what);
    }
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.registry().Register<MessageLog>("MessageLog");
        MessageLog::log = &messages;
    }
    void TearDown() override { MessageLog::log = nullptr; }

    void RegisterTemplate(const std::string& name, const std::string& json) {
        auto parsed = engine::AssetValue::Parse(json);
        ASSERT_TRUE(parsed) << json;
        engine.RegisterTemplate(name, *parsed);
    }
    engine::Transform* Asset(const std::string& name) {
        engine::GameObject* asset = engine::LoadTemplateAsset(name);
        return asset ? asset->transform() : nullptr;
    }

    std::vector<std::string> messages;
    engine::Engine engine;
};

}  // namespace effects::testing
