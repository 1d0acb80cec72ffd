// The managed-bundle manager: loads the offered version of every registered bundle name, one
// bundle at a time and not while requests are held back, and hands it to the name's handlers.
#pragma once

#include "core/bootstrap/ISystemBuilder.h"
#include "services/content/bundles/AssetBundleSystem.h"
#include "services/content/bundles/ManagedAssetBundles.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <memory>
#include <string>
#include <vector>

namespace VantrelModules::Content {

// True while loading must wait (the boot's Boot::AreRequestsBlocked).
using PauseLoadingCheck = std::function<bool()>;

class ManagedAssetBundleManager final : public IManagedAssetBundleManager,
                                        public std::enable_shared_from_this<ManagedAssetBundleManager> {
public:
    // Subscribe() must follow construction (it needs the shared owner).
    ManagedAssetBundleManager(PauseLoadingCheck pauseLoadingCheck, std::shared_ptr<IAssetBundleDownloader> downloader,
                              std::shared_ptr<IAvailableAssetBundleHandler> availableAssetBundles);
    static std::shared_ptr<ManagedAssetBundleManager> Make(PauseLoadingCheck pauseLoadingCheck,
                                                          std::shared_ptr<IAssetBundleDownloader> downloader,
                                                          std::shared_ptr<IAvailableAssetBundleHandler> availableAssetBundles);

    engine::EventView<std::shared_ptr<ManagedAssetbundle>> ManagedAssetBundleIsUpdated() override {
        return engine::EventView<std::shared_ptr<ManagedAssetbundle>>(updated);
    }
    Fibers::Coroutine LoadManagedAssetBundles() override;
    std::shared_ptr<ManagedAssetbundle> RegisterManagedAssetBundleHandler(const std::string& assetBundleName,
                                                                         std::weak_ptr<IManagedAssetBundleHandler> handler) override;
    void UnregisterAssetBundleHandler(const std::string& assetBundleName, const IManagedAssetBundleHandler* handler) override;
    void FoceReloadAllManagedAssetBundles() override;
    void TryAndUnloadManagedAssetBundle(ManagedAssetbundle& managedAssetbundle, bool forceUnload) override;

    // For tests and diagnostics.
    const std::deque<std::string>& Queue() const { return queue; }
    bool IsLoadingBundlesInQueue() const { return isLoadingBundlesInQueue; }

private:
    using Registrations = std::vector<std::shared_ptr<ManagedAssetbundle>>;
    // A copy of the name's registrations: a handler told of a change may add or drop some.
    Registrations RegistrationsOf(const std::string& name) const;
    void SetState(const std::string& name, ManagedAssetbundle::State state);
    void StartLoadPass();
    Fibers::Coroutine ProcessAssetbundleQueue();
    Fibers::Coroutine LoadOne(std::string name);

    engine::Event<std::shared_ptr<ManagedAssetbundle>> updated;
    PauseLoadingCheck pauseLoadingCheck;
    std::shared_ptr<IAssetBundleDownloader> assetBundleDownloader;
    std::shared_ptr<IAvailableAssetBundleHandler> availableAssetBundleHandler;
    std::map<std::string, Registrations> managedAssetBundles;
    std::deque<std::string> queue;
    bool isLoadingBundlesInQueue = false;
    std::map<std::string, std::string> loadedManagedAssetBundles;
    // The name and URL being downloaded now, if any.
    std::optional<std::pair<std::string, std::string>> loading;
    engine::Subscription listUpdated;
};

class ManagedAssetBundleSystem final : public Foundation::ISystem {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Content.ManagedAssetBundleSystem";
    static void Describe(core::reflection::Registry& registry);
    std::shared_ptr<IManagedAssetBundleManager> managedAssetBundleManager;
};

class ManagedAssetBundleSystemBuilder final : public Foundation::SystemBuilderFor<ManagedAssetBundleSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Content.ManagedAssetBundleSystemBuilder";
    // The pause check is start-up's ready-made object; the other two come from the asset bundle system.
    static void Describe(core::reflection::Registry& registry);

    // Throws std::invalid_argument without the downloader or the list of offered bundles.
    ManagedAssetBundleSystemBuilder(PauseLoadingCheck pauseLoadingCheck, std::shared_ptr<IAssetBundleDownloader> downloader,
                                    std::shared_ptr<IAvailableAssetBundleHandler> availableAssetBundles);
    std::shared_ptr<Foundation::ISystem> Build() override { return BuildSystem(); }
    std::shared_ptr<ManagedAssetBundleSystem> BuildSystem();

private:
    PauseLoadingCheck pauseLoadingCheck;
    std::shared_ptr<IAssetBundleDownloader> downloader;
    std::shared_ptr<IAvailableAssetBundleHandler> availableAssetBundles;
};

}  // namespace VantrelModules::Content
