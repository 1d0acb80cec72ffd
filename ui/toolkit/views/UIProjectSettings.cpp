// Loading of the toolkit's settings asset and decoding of its view table.
#include "ui/toolkit/views/UIProjectSettings.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/storage/AssetJson.h"
#include "engine/storage/Resources.h"

namespace OmbrelUI {

namespace {
// The one cache slot shared by Get and SetInstance. Being a function-local static, it is created
// on the first call, whichever of the two makes it.
std::shared_ptr<UIProjectSettings>& Instance() {
    static std::shared_ptr<UIProjectSettings> instance;
    return instance;
}

// Overwrites `out` only when the key exists and its value converts to T. Otherwise the member
// keeps its initializer, so an asset without "defaultViewSize" still gives 640 by 960.
template <class T>
void Read(const engine::AssetValue& root, const char* key, T& out) {
    if (const engine::AssetValue* v = root.Find(key))
        if (auto value = engine::FieldValueAs<T>(*v)) out = *value;
}
}  // namespace

std::shared_ptr<UIProjectSettings> UIProjectSettings::Get() {
    auto& instance = Instance();
    // Only a successful load fills the cache. With a missing asset or text that is not a JSON
    // object the slot stays empty, and the next Get tries again.
    if (!instance)
        if (auto asset = engine::Resources::LoadText(RESOURCE_PATH)) instance = FromJson(asset->text);
    return instance;
}

void UIProjectSettings::SetInstance(std::shared_ptr<UIProjectSettings> settings) { Instance() = std::move(settings); }

std::shared_ptr<UIProjectSettings> UIProjectSettings::FromJson(const std::string& text) {
    auto root = engine::AssetValue::Parse(text);
    if (!root || !root->isObject()) return nullptr;
    auto settings = std::make_shared<UIProjectSettings>();
    Read(*root, "defaultElementSize", settings->defaultElementSize);
    Read(*root, "defaultViewSize", settings->defaultViewSize);
    Read(*root, "webPlayerAspectRatio", settings->webPlayerAspectRatio);
    // The atlas, font and animation entries are stored as paths only; the matching shared pointers
    // stay null here.
    Read(*root, "defaultAtlas", settings->defaultAtlasPath);
    Read(*root, "defaultFont", settings->defaultFontPath);
    Read(*root, "secondaryFont", settings->secondaryFontPath);
    Read(*root, "defaultLayerAnimation", settings->defaultLayerAnimationPath);
    Read(*root, "settingsDataSerialized", settings->settingsDataSerialized);
    // Entries that are not strings are skipped, and the rest keep the asset's order.
    if (const engine::AssetValue* list = root->Find("viewTemplates"); list && list->AsArray())
        for (auto& item : *list->AsArray())
            if (auto* path = item.AsString()) settings->viewTemplates.push_back(*path);
    return settings;
}

const UIProjectSettings::UIProjectSettingsData& UIProjectSettings::SettingsData() {
    if (settingsData) return *settingsData;
    // The empty table is stored before parsing, so text that fails to decode is not parsed again
    // on each call. It also means that changing settingsDataSerialized after the first call has no
    // effect on this object.
    settingsData.emplace();
    auto root = engine::AssetValue::Parse(settingsDataSerialized);
    const engine::AssetValue* table = root ? root->Find("ViewInfoByName") : nullptr;
    if (table && table->AsObject()) {
        for (auto& [name, info] : *table->AsObject()) {
            // One malformed entry is dropped without losing the others. An object that lacks a
            // field is kept, with that string empty.
            if (!info.isObject()) continue;
            ViewInfo entry;
            Read(info, "TypeName", entry.FullTypeName);
            Read(info, "AssetPath", entry.AssetPath);
            settingsData->ViewInfosByName.emplace_back(name, std::move(entry));
        }
    }
    return *settingsData;
}

const UIProjectSettings::ViewInfo* UIProjectSettings::UIProjectSettingsData::FindInfoWithType(const std::string& fullTypeName) const {
    // The result points into the vector, so it is usable only as long as the settings object that
    // owns the table.
    for (auto& [name, info] : ViewInfosByName)
        if (info.FullTypeName == fullTypeName) return &info;
    return nullptr;
}

}  // namespace OmbrelUI
