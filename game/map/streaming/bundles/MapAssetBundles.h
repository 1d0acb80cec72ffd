// The map's bundle service: full-resolution segment images and map-element bundles, fetched one
// request at a time per kind, handed over through a callback, element bundles shared by count.
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/storage/AssetBundle.h"
#include "game/map/streaming/bundles/AutomaticAssetBundles.h"
#include "game/map/streaming/bundles/MapStreamingAnalytics.h"
#include "services/content/bundles/AssetBundleSystem.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace VantrelModules::PuzzleGame::MapStreaming {

// Either (none, bundle) or (error text, null); the other manager passes on what its downloader gave.
using BundleCallback = std::function<void(std::optional<std::string> error, std::shared_ptr<engine::AssetBundle> bundle)>;

class IMapAssetBundles {
public:
    virtual ~IMapAssetBundles() = default;
    // One more user of the element bundle of that full name.
    virtual void AcquireAssetBundle(const std::string& prefabName) = 0;
    // One user fewer; the last one unloads the bundle with everything loaded from it.
    virtual void ReleaseAssetBundle(const std::string& prefabName) = 0;
    virtual bool IsAssetBundleElementCached(const std::string& assetBundleName) = 0;
    // Run on the requester's own fiber; terminating that fiber stops every delivery to `callback`
    // and a bundle that arrives later is unloaded. The coroutine keeps the manager alive.
    [[nodiscard]] virtual Fibers::Coroutine DownloadAssetBundleElement(std::string assetBundleName, BundleCallback callback) = 0;
    // As above, without sharing: the requester owns (and unloads) the delivered bundle.
    [[nodiscard]] virtual Fibers::Coroutine DownloadBigMapSegment(std::string imageName, BundleCallback callback) = 0;
};

class MapAssetBundles : public IMapAssetBundles, public std::enable_shared_from_this<MapAssetBundles> {
public:
    static constexpr std::string_view ASSET_BUNDLE_ELEMENT_PREFIX = "assetBundleElement_";
    static constexpr std::string_view kLogCategory = "MapStreaming";

    struct AssetBundleInfo {
        std::shared_ptr<engine::AssetBundle> assetBundle;
        std::int32_t refCount = 0;
    };

    explicit MapAssetBundles(std::shared_ptr<IMapStreamingAnalytics> analytics) : analytics(std::move(analytics)) {}

    void AcquireAssetBundle(const std::string& prefabName) override { ChangeUsers(prefabName, +1); }
    void ReleaseAssetBundle(const std::string& prefabName) override { ChangeUsers(prefabName, -1); }

    // 2 for "L1", 1 for "L0", 4 for "R1", 3 for "R0" (first match in that order), else 0.
    static int GetMapImageQuadrant(std::string_view imageName);

    // Full element-bundle name to bundle and users. An element bundle enters on its first
    // delivery and leaves when its users return to 0.
    std::map<std::string, AssetBundleInfo, std::less<>> uniqueAssetBundleElementPrefabs;

protected:
    // What one requester is waiting for; the requester's terminate handler clears the callback.
    struct PendingRequest {
        BundleCallback callback;
        bool loadComplete = false;
    };
    enum class Kind { Element, BigSegment };

    void ChangeUsers(const std::string& prefabName, int delta);
    // The flow shared by both managers and both kinds: existence, the terminate handler, the wait
    // for the kind's flag, the shared table (elements), the download on the fiber pool.
    static Fibers::Coroutine RequestDownload(std::shared_ptr<MapAssetBundles> self, Kind kind, std::string name, BundleCallback callback);
    static Fibers::Coroutine RunDownload(std::shared_ptr<MapAssetBundles> self, Kind kind, std::string name, std::string location,
                                         std::shared_ptr<PendingRequest> request);

    // Where the bundle is (the name itself, or its URL); none when it does not exist.
    virtual std::optional<std::string> Locate(const std::string& name) = 0;
    virtual std::string MissingText(Kind kind) const = 0;
    [[nodiscard]] virtual Fibers::Coroutine Download(std::string location, Fibers::EnumeratorResult<Content::DownloadResult> result) = 0;
    // The completion of one download: delivery, the table, the unload of a late bundle.
    virtual void Complete(Kind kind, const std::string& name, PendingRequest& request, const Content::DownloadResult& result) = 0;
    bool& InProgress(Kind kind) { return kind == Kind::Element ? mapViewElementRequestInProgress : bigMapSegmentRequestInProgress; }
    static void UnloadLate(const std::shared_ptr<engine::AssetBundle>& bundle) {
        if (bundle) bundle->Unload(true);
    }

    std::shared_ptr<IMapStreamingAnalytics> analytics;

public:
    bool bigMapSegmentRequestInProgress = false;
    bool mapViewElementRequestInProgress = false;
};

// Over the automatic asset-bundle service; the one the game makes at start-up.
class MapAutomaticAssetBundleManager final : public MapAssetBundles {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.MapStreaming.MapAutomaticAssetBundleManager";
    MapAutomaticAssetBundleManager(std::shared_ptr<Content::Automatic::IExistenceQuerier> existenceQuerier,
                                   std::shared_ptr<Content::Automatic::IDownloadRequestFactory> requestFactory,
                                   std::shared_ptr<IMapStreamingAnalytics> analytics);
    // Makes the manager and makes it the Instance.
    static std::shared_ptr<MapAutomaticAssetBundleManager> Make(std::shared_ptr<Content::Automatic::IExistenceQuerier> existenceQuerier,
                                                                std::shared_ptr<Content::Automatic::IDownloadRequestFactory> requestFactory,
                                                                std::shared_ptr<IMapStreamingAnalytics> analytics);
    // The last one made and still alive; none otherwise.
    static std::shared_ptr<MapAutomaticAssetBundleManager> Instance() { return instance.lock(); }

    bool IsAssetBundleElementCached(const std::string& assetBundleName) override;
    Fibers::Coroutine DownloadAssetBundleElement(std::string assetBundleName, BundleCallback callback) override;
    Fibers::Coroutine DownloadBigMapSegment(std::string imageName, BundleCallback callback) override;

private:
    std::optional<std::string> Locate(const std::string& name) override;
    std::string MissingText(Kind kind) const override;
    Fibers::Coroutine Download(std::string location, Fibers::EnumeratorResult<Content::DownloadResult> result) override;
    void Complete(Kind kind, const std::string& name, PendingRequest& request, const Content::DownloadResult& result) override;

    static inline std::weak_ptr<MapAutomaticAssetBundleManager> instance;
    std::shared_ptr<Content::Automatic::IExistenceQuerier> existenceQuerier;
    std::shared_ptr<Content::Automatic::IDownloadRequestFactory> requestFactory;
};

// Over the offered bundle list and the plain downloader; the game does not make it, but when one
// exists users take it before the automatic one.
class MapAssetBundleManager final : public MapAssetBundles {
public:
    MapAssetBundleManager(std::shared_ptr<Content::IAvailableAssetBundleHandler> assetBundleManager,
                          std::shared_ptr<Content::IAssetBundleDownloader> assetBundleDownloader,
                          std::shared_ptr<IMapStreamingAnalytics> analytics);
    static std::shared_ptr<MapAssetBundleManager> Make(std::shared_ptr<Content::IAvailableAssetBundleHandler> assetBundleManager,
                                                       std::shared_ptr<Content::IAssetBundleDownloader> assetBundleDownloader,
                                                       std::shared_ptr<IMapStreamingAnalytics> analytics);
    static std::shared_ptr<MapAssetBundleManager> Instance() { return instance.lock(); }

    bool IsAssetBundleElementCached(const std::string& assetBundleName) override;
    Fibers::Coroutine DownloadAssetBundleElement(std::string assetBundleName, BundleCallback callback) override;
    Fibers::Coroutine DownloadBigMapSegment(std::string imageName, BundleCallback callback) override;
    void UpdateData() {}

    bool smallMapRequestInProgress = false;

private:
    std::optional<std::string> Locate(const std::string& name) override;
    std::string MissingText(Kind kind) const override;
    Fibers::Coroutine Download(std::string location, Fibers::EnumeratorResult<Content::DownloadResult> result) override;
    void Complete(Kind kind, const std::string& name, PendingRequest& request, const Content::DownloadResult& result) override;

    static inline std::weak_ptr<MapAssetBundleManager> instance;
    std::shared_ptr<Content::IAvailableAssetBundleHandler> assetBundleManager;
    std::shared_ptr<Content::IAssetBundleDownloader> assetBundleDownloader;
};

// The map's bundle service as every user picks it: the MapAssetBundleManager when one exists,
// else the automatic one; none when neither does.
std::shared_ptr<IMapAssetBundles> CurrentMapAssetBundles();

}  // namespace VantrelModules::PuzzleGame::MapStreaming
