// The asset bundles that feature instances need: downloaded by name from the list of bundles the
// game web service offers, one at a time on a fiber of their own, and loaded from the download
// cache when a feature asks for one.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Fiber.h"
#include "engine/scene/Event.h"
#include "services/analytics/events/IAnalytics.h"
#include "services/content/bundles/AssetBundleSystem.h"
#include "services/liveops/features/data/FeatureData.h"
#include "services/liveops/features/handlers/IFeatureTypeHandler.h"

namespace VantrelModules::FeatureManager {

class IFeatureAssetBundles {
public:
    using HandlerList = std::vector<std::shared_ptr<IFeatureTypeHandler>>;
    virtual ~IFeatureAssetBundles() = default;

    // Raised when the list of offered bundles changed.
    virtual engine::EventView<> AvailableAssetBundlesUpdated() = 0;
    // Raised after each pass of the download queue over one name, downloaded or not.
    virtual engine::EventView<> OnAssetBundleDownloaded() = 0;
    // Queues the name (again, if it is queued) and starts the downloading unless it runs.
    virtual void DownloadAssetBundle(const std::string& assetBundleName) = 0;
    // The downloader has the offered bundle's file; false for a name that is not offered.
    virtual bool IsAssetBundleDownloaded(const std::string& assetBundleName) = 0;
    // Downloads (or takes from the cache) and fills `result`; a name that is not offered, or whose
    // URL is empty, gives a failed result. This object must outlive the coroutine.
    [[nodiscard]] virtual Fibers::Coroutine GetAssetBundle(std::string assetBundleName,
                                                           Fibers::EnumeratorResult<Content::DownloadResult> result) = 0;
    // Queues every bundle, not yet downloaded, that the handler of each feature's type names
    // (the first of `featureHandlers` with the type). A feature whose type has no handler is
    // skipped with a client error naming the type.
    virtual void DownloadAssetBundlesForFeatures(const std::vector<std::shared_ptr<FeatureData>>& features,
                                                 const HandlerList& featureHandlers) = 0;
    // True for a handler without IFeatureAssetBundleHandler; else whether every bundle it names
    // for the feature is downloaded.
    virtual bool AreAssetBundlesForFeatureDownloaded(const std::shared_ptr<FeatureData>& featureData,
                                                     IFeatureTypeHandler& featureHandler) = 0;
    // A downloaded bundle from the cache; a failed result when it is not downloaded.
    virtual Content::DownloadResult LoadAssetBundleFromCache(const std::string& assetBundleName) = 0;
};

class FeatureAssetBundles final : public IFeatureAssetBundles {
public:
    static constexpr const char* UnknownFeatureTypeError = "AssetBundlesForUnknownFeatureType";

    // `analytics` takes the client error of a feature type without a handler; it may be null.
    FeatureAssetBundles(std::shared_ptr<Content::IAssetBundleDownloader> assetBundleDownloader,
                        std::shared_ptr<Content::IAvailableAssetBundleHandler> availableAssetBundleHandler,
                        std::shared_ptr<Analytics::IAnalytics> analytics = nullptr);

    engine::EventView<> AvailableAssetBundlesUpdated() override { return availableUpdated_; }
    engine::EventView<> OnAssetBundleDownloaded() override { return downloaded_; }
    void DownloadAssetBundle(const std::string& assetBundleName) override;
    bool IsAssetBundleDownloaded(const std::string& assetBundleName) override;
    [[nodiscard]] Fibers::Coroutine GetAssetBundle(std::string assetBundleName,
                                                   Fibers::EnumeratorResult<Content::DownloadResult> result) override;
    void DownloadAssetBundlesForFeatures(const std::vector<std::shared_ptr<FeatureData>>& features,
                                         const HandlerList& featureHandlers) override;
    bool AreAssetBundlesForFeatureDownloaded(const std::shared_ptr<FeatureData>& featureData, IFeatureTypeHandler& featureHandler) override;
    Content::DownloadResult LoadAssetBundleFromCache(const std::string& assetBundleName) override;

    // The offered list names the bundle.
    bool IsAssetBundleAvailable(const std::string& assetBundleName);
    // The offered bundle's URL, percent-encoded where a URI may not hold a character; nothing for
    // a name that is not offered.
    std::optional<std::string> GetAssetBundleUrl(const std::string& assetBundleName);

    const std::deque<std::string>& Queue() const { return queue_; }

private:
    // Runs on fiber_, a member, so it never outlives this object.
    Fibers::Coroutine DownloadLoop();
    [[nodiscard]] Fibers::Coroutine DownloadOne(std::string assetBundleName);

    std::shared_ptr<Content::IAssetBundleDownloader> downloader_;
    std::shared_ptr<Content::IAvailableAssetBundleHandler> available_;
    std::shared_ptr<Analytics::IAnalytics> analytics_;
    std::deque<std::string> queue_;
    engine::Event<> availableUpdated_;
    engine::Event<> downloaded_;
    engine::Subscription listChanged_;
    // Last, so that the loop ends before anything it touches goes.
    Fibers::Fiber fiber_;
};

// Percent-encodes every byte that is neither unreserved nor reserved in a URI ("%" included).
std::string EscapeUriString(const std::string& text);

}  // namespace VantrelModules::FeatureManager
