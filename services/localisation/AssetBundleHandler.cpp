/*
 * Feeds downloaded translations into the localisation runtime. The handler registers itself with
 * the bundle manager, and when its bundle is ready it wraps the loaded archive in a reader, lets
 * the runtime pull its texts through that reader, and then marks the bundle consumed.
 */
#include "services/localisation/AssetBundleHandler.h"

namespace VantrelModules::Localization {

bool AssetBundleReader::Contains(const std::string& assetName) const {
    // Assets are named without their extension inside the archive; "DE.json" names "DE".
    if (!bundle) return false;
    if (bundle->Contains(assetName)) return true;
    // Only the last extension is dropped: "a.b.json" is retried as "a.b".
    const auto dot = assetName.rfind('.');
    return dot != std::string::npos && bundle->Contains(std::string_view(assetName).substr(0, dot));
}

// Tries the names in the same order as Contains, full name first. A missing asset and one with
// empty text look alike here; Contains tells them apart.
std::string AssetBundleReader::GetTextAssetContents(const std::string& assetName) const {
    if (!bundle) return {};
    auto asset = bundle->LoadAsset(assetName);
    if (!asset) {
        if (const auto dot = assetName.rfind('.'); dot != std::string::npos) asset = bundle->LoadAsset(std::string_view(assetName).substr(0, dot));
    }
    return asset ? asset->text : std::string();
}

// Needs a handler already owned by a shared_ptr, otherwise weak_from_this() is empty; hence a
// separate step after construction. With the manager gone, nothing is registered.
void AssetBundleHandler::Register() {
    if (const auto manager = assetBundleManager.lock())
        registration = manager->RegisterManagedAssetBundleHandler(ASSET_BUNDLE_ID, weak_from_this());
}

void AssetBundleHandler::OnStateChanged(Content::ManagedAssetbundle& bundle, Content::ManagedAssetbundle::State newState) {
    if (newState != Content::ManagedAssetbundle::State::AWAITING_CONSUMPTION) return;
    // The runtime must read the texts before ConsumeChanges, which gives the bundle up.
    runtime->UpdateTranslations(AssetBundleReader(bundle.AssetBundle()));
    bundle.ConsumeChanges(true);
}

std::shared_ptr<AssetBundleHandler> BuildAssetBundleHandler(std::shared_ptr<ILocalizationRuntime> runtime,
                                                            std::shared_ptr<Content::IManagedAssetBundleManager> assetBundleManager) {
    auto handler = std::make_shared<AssetBundleHandler>(std::move(assetBundleManager), std::move(runtime));
    handler->Register();
    return handler;
}

}  // namespace VantrelModules::Localization
