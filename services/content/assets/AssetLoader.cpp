/*
 * Turns a named text asset of a bundle into an object template that the engine keeps. A path is
 * first cut down to an asset name, and the bundle's name and that asset name then form the key.
 * The engine is asked for the key before the bundle is read, so after one successful load the
 * asset is not parsed again.
 */
#include "services/content/assets/AssetLoader.h"

#include "engine/scene/TemplateAssets.h"
#include "engine/storage/AssetJson.h"

namespace VantrelModules::Content::Assets {

std::string AssetLoader::AssetNameOf(std::string_view subPathWithExtension) {
    const auto slash = subPathWithExtension.find_last_of("/\\");
    std::string_view file = slash == std::string_view::npos ? subPathWithExtension : subPathWithExtension.substr(slash + 1);
    const auto dot = file.rfind('.');
    // A dot at index 0 is no extension: ".prefab" stays whole, while "a.b.prefab" gives "a.b".
    if (dot != std::string_view::npos && dot > 0) file = file.substr(0, dot);
    return std::string(file);
}

std::string AssetLoader::TemplateNameOf(const engine::AssetBundle& bundle, std::string_view assetName) {
    return "[Bundles]/" + bundle.name() + "/" + std::string(assetName);
}

engine::GameObject* AssetLoader::LoadTemplate(const engine::AssetBundle& bundle, std::string_view assetName) {
    engine::Engine& engine = engine::Engine::Current();
    const std::string templateName = TemplateNameOf(bundle, assetName);
    if (!engine.HasTemplate(templateName)) {
        const std::optional<engine::TextAsset> asset = bundle.LoadAsset(assetName);
        if (!asset) return nullptr;
        std::optional<engine::AssetValue> description = engine::AssetValue::Parse(asset->text);
        if (!description || !description->isObject()) return nullptr;
        // Named after the asset, not after the kept name, unless the template names itself.
        if (!description->Find("name")) {
            // The members are copied out because the value they belong to is replaced two lines
            // below.
            engine::AssetValue::Object members = *description->AsObject();
            members.insert(members.begin(), {"name", engine::AssetValue(std::string(assetName))});
            description = engine::AssetValue(std::move(members));
        }
        engine.RegisterTemplate(templateName, std::move(*description));
    }
    return engine::LoadTemplateAsset(templateName);
}

}  // namespace VantrelModules::Content::Assets
