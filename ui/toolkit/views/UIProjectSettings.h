// UIProjectSettings: the toolkit's settings asset (view table, default layer animation, atlas and fonts), loaded once by resource path.
#pragma once

#include "engine/math/Math.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace OmbrelUI {

class UIViewLayerAnimation;
class UIAtlas;
class UIFont;

class UIProjectSettings {
public:
    static constexpr const char* RESOURCE_PATH = "OmbrelUI Project Settings";
    static constexpr const char* DEFAULT_SHADER = "Unlit/Transparent Colored";

    struct ViewInfo {
        std::string FullTypeName;
        std::string AssetPath;
    };
    struct UIProjectSettingsData {
        // Name to view info, in the asset's order; the names are not used for lookups.
        std::vector<std::pair<std::string, ViewInfo>> ViewInfosByName;
        // The first whose FullTypeName equals `fullTypeName` exactly; none otherwise.
        const ViewInfo* FindInfoWithType(const std::string& fullTypeName) const;
    };

    engine::Vector2 defaultElementSize{100.0f, 100.0f};
    engine::Vector2 defaultViewSize{640.0f, 960.0f};
    float webPlayerAspectRatio = 4.0f / 3.0f;
    // Asset references by resource path, resolved by the parts of the toolkit that use them.
    std::string defaultAtlasPath;
    std::string defaultFontPath;
    std::string secondaryFontPath;
    std::string defaultLayerAnimationPath;
    std::shared_ptr<UIAtlas> defaultAtlas;
    std::shared_ptr<UIFont> defaultFont;
    std::shared_ptr<UIFont> secondaryFont;
    std::shared_ptr<UIViewLayerAnimation> defaultLayerAnimation;
    std::vector<std::string> viewTemplates;
    // The view table as JSON: {"ViewInfoByName": {name: {"TypeName": ..., "AssetPath": ...}}}.
    std::string settingsDataSerialized;

    // The asset at RESOURCE_PATH, loaded on first use and cached; none when it does not exist.
    static std::shared_ptr<UIProjectSettings> Get();
    // Replaces the cached asset (none forgets it, so the next Get loads again).
    static void SetInstance(std::shared_ptr<UIProjectSettings> settings);
    // Reads the asset's JSON text; none when it is not a JSON object.
    static std::shared_ptr<UIProjectSettings> FromJson(const std::string& text);

    // The decoded view table, made on first use; text that does not decode gives an empty table.
    const UIProjectSettingsData& SettingsData();

private:
    std::optional<UIProjectSettingsData> settingsData;
};

}  // namespace OmbrelUI
