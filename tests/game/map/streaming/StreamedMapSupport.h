// A streamed map built in memory for the streamer, segment and benchmark tests: a collection
// that answers one map's settings, placement and run-time root, element templates (a dot and a
// tree), an end piece whose opaque line is 50 above its pivot, and a scroll panel carrying the
// streamer on a 600 x 1000 element.
#pragma once

#include "engine/scene/Engine.h"
#include "engine/scene/TemplateAssets.h"
#include "engine/storage/AssetJson.h"
#include "game/map/streaming/content/MapStreamerCollection.h"
#include "game/map/streaming/dots/MapDot.h"
#include "game/map/streaming/streamer/MapStreamer.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/panels/UIScrollablePanel.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace streamed_map_test {

using namespace VantrelModules::PuzzleGame::MapStreaming;

// A dot that only answers its index.
class StreamDot : public MapDotBase {
public:
    static constexpr std::string_view ClassName = "StreamDot";
    bool IsUnlocked() const override { return true; }
    bool IsCompleted() const override { return false; }
    int LevelId() const override { return levelId; }
    void SetLevelId(int id) override { levelId = id; }
    void Initialize() override {}
    void UpdateUI() override {}
    int levelId = 0;
};

// A panel whose clicks a test can raise.
class ClickablePanel : public OmbrelUI::UIScrollablePanel {
public:
    void Click(engine::GameObject* go) { onContentClicked.Invoke(go); }
};

class OneMapCollection : public IMapStreamerCollection {
public:
    std::shared_ptr<MapViewSetup> GetMapViewSetupFromMapIdentifier(const levels::MapIdentifier&) override { return setup; }
    std::shared_ptr<MapSettings> GetMapSettingsFromMapIdentifier(const levels::MapIdentifier&) override {
        ++settingsLookups;
        return settings;
    }
    engine::GameObject* GetMapRuntimeRoot(const levels::MapIdentifier&) override { return root; }
    void RegisterLevelDatabaseListener(const std::string&) override {}
    void AddThemeAssetBundle(const levels::MapIdentifier&, const levels::MapIdentifier&, std::shared_ptr<engine::AssetBundle>) override {}
    void RemoveThemeAssetBundle(const levels::MapIdentifier&) override {}
    void UpdateLevelDatabasesIfAvailable() override {}
    void ConsumeLevelDatabaseBundleIfAvailable(const std::string&) override {}

    std::shared_ptr<MapSettings> settings = std::make_shared<MapSettings>();
    std::shared_ptr<MapViewSetup> setup = std::make_shared<MapViewSetup>();
    engine::GameObject* root = nullptr;
    int settingsLookups = 0;
};

struct FixedProvider : MapStreamer::IDataProvider {
    explicit FixedProvider(int max) : max(max) {}
    int MaxAvailableLevel() const override { return max; }
    int max;
};

inline engine::AssetValue Parsed(const std::string& text) {
    std::string error;
    auto value = engine::AssetValue::Parse(text, &error);
    if (!value) throw std::runtime_error("fixture template: " + error);
    return *value;
}

// Registers the templates once per engine: "StreamDot", "StreamTree", "StreamEnd" and the root
// "StreamRoot" (a 200 x 100 element with one fixed child "Fixed" at (10, 20, 3)).
inline void RegisterStreamTemplates(engine::Engine& engine) {
    engine.registry().Describe<StreamDot>();
    engine.RegisterTemplate("StreamDot", Parsed(R"({"name": "StreamDot", "components": [{"class": "StreamDot"}]})"));
    engine.RegisterTemplate("StreamTree", Parsed(R"({"name": "StreamTree", "components": []})"));
    engine.RegisterTemplate("StreamEnd", Parsed(R"({"name": "StreamEnd", "components": [
        {"class": "RuntimeEndPiece", "fields": {"lowestFullyOpaquePosition": "Opaque"}}, {"class": "EndPiece"}],
        "position": [0, 0, 7], "children": [{"name": "Opaque", "position": [0, 50, 0], "components": []}]})"));
    engine.RegisterTemplate("StreamRoot", Parsed(R"({"name": "StreamRoot", "components": [
        {"class": "UIElement", "fields": {"mSize": [200, 100]}},
        {"class": "MapRuntimeRoot", "fields": {"mapIdentifier": "Stream", "prefabsUsedFromLocalAssets": ["StreamDot", "StreamTree"]}}],
        "children": [{"name": "Fixed", "position": [10, 20, 3], "components": []}]})"));
}

inline MapElementData Element(const std::string& prefab, float bottom, float top) {
    MapElementData e;
    e.prefabName = prefab;
    e.position = {100, (bottom + top) / 2, 0};
    e.bottomEdge = bottom;
    e.topEdge = top;
    return e;
}

// The panel object on `layer`, a 600 x 1000 element with a vertical panel and the streamer.
struct StreamedMap {
    StreamedMap(engine::Engine& engine, int layer = 8) {
        object = engine.CreateGameObject("MapPanel");
        object->SetLayer(layer);
        element = object->AddComponent<OmbrelUI::UIElement>();
        element->SetSize({600, 1000});
        panel = object->AddComponent<ClickablePanel>();
        panel->scrollAxis = OmbrelUI::ScrollAxis::Vertical;
        streamer = object->AddComponent<MapStreamer>();
    }
    engine::GameObject* object = nullptr;
    OmbrelUI::UIElement* element = nullptr;
    ClickablePanel* panel = nullptr;
    MapStreamer* streamer = nullptr;
};

// The indices of the live elements, sorted.
inline std::vector<int> LiveIndices(const MapStreamer& streamer) {
    std::vector<int> out;
    for (const auto& [index, spawner] : streamer.SpawnedObjects()) out.push_back(index);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace streamed_map_test
