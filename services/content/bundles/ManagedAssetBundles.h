// Managed asset bundles: downloadable bundles that the content manager tracks by name, with the
// state each is in and the handlers it tells of every change.
#pragma once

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

    explicit ManagedAssetbundle(std::string name) : assetBundleName(std::move(name)) {}

    const std::string& AssetBundleName() const { return assetBundleName; }
    State CurrentState() const { return currentState; }
    const std::shared_ptr<engine::AssetBundle>& AssetBundle() const { return assetBundle; }
    const AssetBundleInfo& GetAssetBundleInfo() const { return assetBundleInfo; }

    // In AWAITING_CONSUMPTION: becomes CONSUMED and, when asked, unloads the bundle (keeping what
    // was loaded from it). Elsewhere: nothing.
    void ConsumeChanges(bool unload);

    std::string assetBundleName;
    State currentState = State::NONE;
    std::shared_ptr<engine::AssetBundle> assetBundle;
    AssetBundleInfo assetBundleInfo;
};

class IManagedAssetBundleHandler {
public:
    virtual ~IManagedAssetBundleHandler() = default;
    virtual void OnStateChanged(ManagedAssetbundle& bundle, ManagedAssetbundle::State newState) = 0;
};

// Port: filled by services/content (the bundle manager, not built yet); stand-in:
// services/content/bundles/StandInAssetBundleManager.h.
class IManagedAssetBundleManager {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Content.IManagedAssetBundleManager";
    virtual ~IManagedAssetBundleManager() = default;
    // The record that tracks the named bundle; `handler` hears each of its state changes. The
    // handler is held weakly: it unregisters by going away.
    virtual std::shared_ptr<ManagedAssetbundle> RegisterManagedAssetBundleHandler(const std::string& assetBundleName,
                                                                                 std::weak_ptr<IManagedAssetBundleHandler> handler) = 0;
};

}  // namespace VantrelModules::Content
