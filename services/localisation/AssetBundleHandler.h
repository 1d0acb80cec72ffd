// The translations bundle: when the managed bundle "LocalizedTranslations" awaits consumption, its
// table of the current language is merged into the loaded one, and the bundle is consumed and
// unloaded.
#pragma once

#include <memory>
#include <string>

#include "engine/storage/AssetBundle.h"
#include "services/content/bundles/ManagedAssetBundles.h"
#include "services/localisation/LocalizationRuntime.h"

namespace VantrelModules::Localization {

// The text assets of one loaded bundle; an unloaded or missing bundle holds nothing.
class AssetBundleReader final : public IAssetBundleReader {
public:
    explicit AssetBundleReader(std::shared_ptr<engine::AssetBundle> bundle) : bundle(std::move(bundle)) {}
    bool Contains(const std::string& assetName) const override;
    // Empty for a missing asset.
    std::string GetTextAssetContents(const std::string& assetName) const override;

private:
    std::shared_ptr<engine::AssetBundle> bundle;
};

class AssetBundleHandler final : public Content::IManagedAssetBundleHandler,
                                 public std::enable_shared_from_this<AssetBundleHandler> {
public:
    static constexpr const char* ASSET_BUNDLE_ID = "LocalizedTranslations";
    AssetBundleHandler(std::shared_ptr<Content::IManagedAssetBundleManager> assetBundleManager,
                       std::shared_ptr<ILocalizationRuntime> runtime)
        : assetBundleManager(std::move(assetBundleManager)), runtime(std::move(runtime)) {}

    void Register();
    // Acts only on AWAITING_CONSUMPTION.
    void OnStateChanged(Content::ManagedAssetbundle& bundle, Content::ManagedAssetbundle::State newState) override;
    // The registration Register() made; none before.
    const std::shared_ptr<Content::ManagedAssetbundle>& Registration() const { return registration; }

private:
    // Weak: the manager holds this handler's registration, which holds the handler weakly.
    std::weak_ptr<Content::IManagedAssetBundleManager> assetBundleManager;
    std::shared_ptr<ILocalizationRuntime> runtime;
    std::shared_ptr<Content::ManagedAssetbundle> registration;
};

// Makes the handler over both and registers it; the caller keeps the handler for the run (the
// manager holds it weakly).
std::shared_ptr<AssetBundleHandler> BuildAssetBundleHandler(std::shared_ptr<ILocalizationRuntime> runtime,
                                                            std::shared_ptr<Content::IManagedAssetBundleManager> assetBundleManager);

}  // namespace VantrelModules::Localization
