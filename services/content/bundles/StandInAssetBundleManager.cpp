/*
 * Keeps one record per bundle name and passes the states a caller sets straight to the handlers
 * registered for that name. Registering stores the handler here and not in the record, so SetState
 * does the telling itself.
 */
#include "services/content/bundles/StandInAssetBundleManager.h"

#include <vector>

namespace VantrelModules::Content {

Fibers::Coroutine StandInAssetBundleManager::LoadManagedAssetBundles() { co_return; }

std::shared_ptr<ManagedAssetbundle> StandInAssetBundleManager::Bundle(const std::string& assetBundleName) {
    auto& bundle = bundles_[assetBundleName];
    // Made without a handler or manager, so the record's own UnloadBundle unloads directly.
    if (!bundle) bundle = std::make_shared<ManagedAssetbundle>(assetBundleName);
    return bundle;
}

std::shared_ptr<ManagedAssetbundle> StandInAssetBundleManager::RegisterManagedAssetBundleHandler(
    const std::string& assetBundleName, std::weak_ptr<IManagedAssetBundleHandler> handler) {
    ++registrations;
    handlers_.emplace(assetBundleName, std::move(handler));
    return Bundle(assetBundleName);
}

void StandInAssetBundleManager::SetState(const std::string& assetBundleName, ManagedAssetbundle::State state,
                                         std::shared_ptr<engine::AssetBundle> bundle, std::optional<AssetBundleInfo> info) {
    const auto record = Bundle(assetBundleName);
    // Written directly, not through SetCurrentState: setting the same state again still tells
    // every live handler. A null bundle or missing entry leaves the old one in place.
    record->currentState = state;
    if (bundle) record->assetBundle = std::move(bundle);
    if (info) record->assetBundleInfo = std::move(*info);
    // Copied first: a handler may register another while it is told.
    std::vector<std::shared_ptr<IManagedAssetBundleHandler>> live;
    const auto [first, last] = handlers_.equal_range(assetBundleName);
    for (auto it = first; it != last; ++it)
        if (auto handler = it->second.lock()) live.push_back(std::move(handler));
    for (const auto& handler : live) handler->OnStateChanged(*record, state);
}

}  // namespace VantrelModules::Content
