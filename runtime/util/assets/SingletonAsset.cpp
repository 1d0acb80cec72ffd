// Path look-up, play-mode guard, resource reading and the run-wide reset of singleton assets.
#include "runtime/util/assets/SingletonAsset.h"

#include "core/reflection/ClassBuilder.h"
#include "engine/device/Application.h"
#include "engine/storage/Resources.h"
#include "runtime/util/assets/AssetReader.h"
#include "runtime/util/tools/EngineLog.h"

#include <vector>

namespace runtime::util {

namespace {

std::vector<void (*)()>& Resets() {
    static std::vector<void (*)()> resets;
    return resets;
}

}  // namespace

void SingletonAssets::ResetAll() {
    for (void (*reset)() : Resets()) reset();
}

void SingletonAssets::AddReset(void (*reset)()) { Resets().push_back(reset); }

std::optional<std::string> SingletonAssets::PathOf(const core::reflection::TypeInfo* type, std::string_view className) {
    // Own attributes only: a subclass of an asset class names its own asset or none.
    if (type)
        for (const core::reflection::Value& attribute : type->attributes)
            if (const auto* path = attribute.TryGet<SingletonAssetPath>()) return path->path;
    EngineLog::Error(std::string(className) + " class needs [SingletonAssetPath] attribute!");
    return std::nullopt;
}

void SingletonAssets::RequirePlayMode() {
    if (!engine::Application::isPlaying())
        throw SingletonAssetException("Using SingletonAsset<>.Instance in editor stop-mode is not allowed. Use 'Editor_Asset' instead.");
}

core::reflection::Value SingletonAssets::Load(const core::reflection::TypeInfo* type, std::string_view className) {
    const std::optional<std::string> assetPath = PathOf(type, className);
    if (!assetPath) return {};
    const std::string resourcePath = VantrelModules::RuntimeTools::AssetPathUtility::AssetPathToResourcePath(*assetPath);
    const std::optional<engine::TextAsset> asset = engine::Resources::LoadText(resourcePath);
    if (!asset) return {};
    // A damaged asset is reported and left unloaded, so a mended file is read on the next access.
    return ReadAsset(type, resourcePath, asset->text);
}

std::string detail::SingletonAssetClassName(const core::reflection::TypeInfo* type, const std::type_info& cppType) {
    if (type && type->registered) return type->name;
    return core::reflection::detail::Demangle(cppType.name());
}

}  // namespace runtime::util
