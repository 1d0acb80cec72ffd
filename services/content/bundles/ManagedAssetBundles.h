// Managed asset bundles: downloadable bundles that the content manager tracks by name, with the
// state each is in and the handlers it tells of every change.
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/scene/Event.h"
#include "engine/storage/AssetBundle.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VantrelModules::Content {

// The entry of a downloadable bundle; the four texts are none for an empty entry.
struct AssetBundleInfo {
    std::optional<std::string> Url;
    std::optional<std::string> Filename;
    std::optional<std::string> UpdatedAt;
    std::optional<std::string> ExternalId;
};

class IManagedAssetBundleHandler;
class IManagedAssetBundleManager;

// One registration of a handler for a bundle name.
class ManagedAssetbundle {
public:
    enum class State : int {
        NONE = 0,
        AVAILABLE = 1,
        UNAVAILABLE = 2,
        LOADING = 3,
        AWAITING_CONSUMPTION = 4,
        CONSUMED = 5,
        UNLOAD = 6,
        UNLOADED = 7,
        ERROR = 8,
    };

    explicit ManagedAssetbundle(std::string name, std::weak_ptr<IManagedAssetBundleHandler> handler = {},
                                std::weak_ptr<IManagedAssetBundleManager> manager = {})
        : assetBundleName(std::move(name)), handler(std::move(handler)), manager(std::move(manager)) {}

    const std::string& AssetBundleName() const { return assetBundleName; }
    State CurrentState() const { return currentState; }
    const std::shared_ptr<engine::AssetBundle>& AssetBundle() const { return assetBundle; }
    const AssetBundleInfo& GetAssetBundleInfo() const { return assetBundleInfo; }
    std::shared_ptr<IManagedAssetBundleHandler> Handler() const { return handler.lock(); }

    // Stores a different state, then tells the handler; the same state again tells nobody.
    void SetCurrentState(State state);

    // In AWAITING_CONSUMPTION: becomes CONSUMED and, when asked, unloads the bundle (keeping what
    // was loaded from it). Elsewhere: nothing.
    void ConsumeChanges(bool unload);
    // UNLOAD, then the manager unloads the bundle once every registration of the name asked. A
    // record without a manager (the stand-in's) unloads its bundle at once and keeps its state.
    void UnloadBundle();
    // The named asset of the held bundle; none without a bundle or asset.
    std::optional<engine::TextAsset> GetAssetFromBundle(std::string_view assetName) const;

    // The manager's state setters.
    void MarkAvailable() { SetCurrentState(State::AVAILABLE); }
    void MarkUnavailable();
    void MarkLoading() { SetCurrentState(State::LOADING); }
    void MarkDisposed() { SetCurrentState(State::NONE); }
    void UpdateAssetBundle(std::shared_ptr<engine::AssetBundle> bundle, AssetBundleInfo info);
    void CleanupAfterUnload();

    std::string assetBundleName;
    State currentState = State::NONE;
    std::shared_ptr<engine::AssetBundle> assetBundle;
    AssetBundleInfo assetBundleInfo;
    // Weak: a handler unregisters by going away, and the manager holds its registrations.
    std::weak_ptr<IManagedAssetBundleHandler> handler;
    std::weak_ptr<IManagedAssetBundleManager> manager;
};

class IManagedAssetBundleHandler {
public:
    virtual ~IManagedAssetBundleHandler() = default;
    // May consume, unload or unregister from inside the call.
    virtual void OnStateChanged(ManagedAssetbundle& bundle, ManagedAssetbundle::State newState) = 0;
};

class IManagedAssetBundleManager {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Content.IManagedAssetBundleManager";
    virtual ~IManagedAssetBundleManager() = default;
    // Raised for each registration handed a newly loaded bundle.
    virtual engine::EventView<std::shared_ptr<ManagedAssetbundle>> ManagedAssetBundleIsUpdated() = 0;
    // One load pass; the manager outlives the coroutine.
    [[nodiscard]] virtual Fibers::Coroutine LoadManagedAssetBundles() = 0;
    // The record that tracks the named bundle; `handler` hears each of its state changes. The
    // handler is held weakly: it unregisters by going away. Starts a load pass.
    virtual std::shared_ptr<ManagedAssetbundle> RegisterManagedAssetBundleHandler(const std::string& assetBundleName,
                                                                                 std::weak_ptr<IManagedAssetBundleHandler> handler) = 0;
    virtual void UnregisterAssetBundleHandler(const std::string& assetBundleName, const IManagedAssetBundleHandler* handler) = 0;
    // Forgets every loaded version and starts a load pass.
    virtual void FoceReloadAllManagedAssetBundles() = 0;
    // Unloads the name's bundle once all its registrations are in UNLOAD, or at once when forced.
    virtual void TryAndUnloadManagedAssetBundle(ManagedAssetbundle& managedAssetbundle, bool forceUnload) = 0;
};

}  // namespace VantrelModules::Content
