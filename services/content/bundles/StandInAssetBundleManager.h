// A bundle manager whose bundles and states the caller sets: nothing is downloaded.
#pragma once

#include "services/content/bundles/ManagedAssetBundles.h"

namespace VantrelModules::Content {

class StandInAssetBundleManager : public IManagedAssetBundleManager {
public:
    engine::EventView<std::shared_ptr<ManagedAssetbundle>> ManagedAssetBundleIsUpdated() override {
        return engine::EventView<std::shared_ptr<ManagedAssetbundle>>(updated_);
    }
    // Nothing to load: the caller sets the states.
    Fibers::Coroutine LoadManagedAssetBundles() override;
    void UnregisterAssetBundleHandler(const std::string&, const IManagedAssetBundleHandler*) override {}
    void FoceReloadAllManagedAssetBundles() override {}
    void TryAndUnloadManagedAssetBundle(ManagedAssetbundle& managedAssetbundle, bool) override {
        if (managedAssetbundle.assetBundle) managedAssetbundle.assetBundle->Unload(false);
    }
    std::shared_ptr<ManagedAssetbundle> RegisterManagedAssetBundleHandler(const std::string& assetBundleName,
                                                                         std::weak_ptr<IManagedAssetBundleHandler> handler) override;

    // The record of the name, made on first use.
    std::shared_ptr<ManagedAssetbundle> Bundle(const std::string& assetBundleName);
    // Sets the record's state (with a bundle and entry when given) and tells its live handlers.
    void SetState(const std::string& assetBundleName, ManagedAssetbundle::State state,
                  std::shared_ptr<engine::AssetBundle> bundle = nullptr, std::optional<AssetBundleInfo> info = std::nullopt);

    int registrations = 0;

private:
    engine::Event<std::shared_ptr<ManagedAssetbundle>> updated_;
    std::map<std::string, std::shared_ptr<ManagedAssetbundle>> bundles_;
    std::multimap<std::string, std::weak_ptr<IManagedAssetBundleHandler>> handlers_;
};

}  // namespace VantrelModules::Content
