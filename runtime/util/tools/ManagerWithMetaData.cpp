// Reading a folder of metadata assets for the managers with metadata.
#include "runtime/util/tools/ManagerWithMetaData.h"

#include "engine/storage/Resources.h"
#include "runtime/util/assets/AssetReader.h"
#include "runtime/util/tools/EngineLog.h"

namespace Vantrel::detail {

namespace {

// The part after the first "Resources/"; a folder without it is taken whole.
std::string_view ResourceFolderOf(std::string_view assetFolder) {
    constexpr std::string_view marker = "Resources/";
    if (const std::size_t found = assetFolder.find(marker); found != std::string_view::npos) assetFolder.remove_prefix(found + marker.size());
    return assetFolder;
}

}  // namespace

std::vector<LoadedMetaData> LoadMetaDataAssets(std::string_view metaDataAssetFolder, const core::reflection::TypeInfo* type) {
    std::vector<LoadedMetaData> loaded;
    for (engine::TextAsset& asset : engine::Resources::LoadAll(ResourceFolderOf(metaDataAssetFolder), true)) {
        core::reflection::Value value = runtime::util::ReadAsset(type, asset.path, asset.text);
        if (value.HasValue()) loaded.push_back({std::move(asset.name), std::move(value)});
    }
    return loaded;
}

void LogMissingMetaData(std::string_view key, std::string_view metaDataAssetFolder) {
    runtime::util::EngineLog::Error("No meta data asset found for '" + std::string(key) + "' in folder '" + std::string(metaDataAssetFolder) + "'");
}

}  // namespace Vantrel::detail
