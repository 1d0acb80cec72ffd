// The offered asset bundles and the one downloader: the list the game web service offers (fetched
// once per session, kept in a signed stored preference) and the downloads into the engine's bundle
// cache, each reported to analytics.
#pragma once

#include "core/bootstrap/ISystemBuilder.h"
#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "engine/scene/Event.h"
#include "engine/storage/BundleCache.h"
#include "runtime/prefs/ILocalStorageObject.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "services/analytics/events/BasicEvent.h"
#include "services/analytics/events/IAnalytics.h"
#include "services/content/bundles/ManagedAssetBundles.h"
#include "services/sync/cloud/synchronizer/CloudSynchronizer.h"
#include "services/web/api/RequestFactory.h"
#include "services/web/request/setup/TargetingParameters.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace VantrelModules::Content {

namespace Api = VantrelCloud::Api;
using AssetBundleList = std::map<std::string, AssetBundleInfo>;

// Keeps the offered list in a PersistableState and builds two services around it: a handler that
// takes in new lists, and a downloader that fills and reads the engine's bundle cache.
// AvailableAssetBundleHandler and AnalyticsReporter each hold an IPersistableStateHandler, so with
// a common one the reporter resolves ids against the list currently offered. The downloader knows
// only IAnalyticsReporter, behind which the local file interceptor can wrap the reporter that
// sends events. A new list is stored first and announced second, so subscribers read the new
// entries. AssetBundleSystemBuilder joins the injected services into an AssetBundleSystem.
inline constexpr std::string_view kAssetBundlesLogCategory = "AssetBundles";

// Stored as {"AvailableAssetBundles": {name: {"URL", "Filename", "UpdatedAt", "ExternalId"}},
// "AvailableAssetBundlesVersion", "LastSeenBundleVersion"}.
struct PersistableState {
    // Keyed by bundle name, so a name is offered in one version at a time. The URL is part of the
    // value: finding an entry by URL means going through the map.
    AssetBundleList AvailableAssetBundles;
    // Belongs to the list beside it: a fresh state has version 0 and no entries, and the two have
    // to be reset together, or the version would speak for entries that are gone.
    std::int32_t AvailableAssetBundlesVersion = 0;
    std::int32_t LastSeenBundleVersion = 0;
};

// Get hands out a mutable reference, so a change is visible at once to everyone who shares the
// handler, but it reaches storage only with Save. Code that changes the state and skips Save loses
// the change when the process ends.
class IPersistableStateHandler {
public:
    virtual ~IPersistableStateHandler() = default;
    virtual PersistableState& Get() = 0;
    virtual void Save() = 0;
};

// Loads once when made (a missing or tampered entry reads as an empty state) and hands out that one
// object; Save writes it back at once.
class PersistableStateCache final : public IPersistableStateHandler {
public:
    // Domain and key together address the stored entry. Changing either makes the existing entry
    // count as missing, so the next start begins with an empty state.
    static constexpr const char* STORAGE_DOMAIN = "AssetBundleManager";
    static constexpr const char* STORAGE_KEY = "PersistedState";
    // The parameter has been moved from by the time the state is loaded, hence this->storage: a
    // plain "storage" would name the emptied parameter. Load runs unconditionally, so the pointer
    // must not be null.
    explicit PersistableStateCache(std::shared_ptr<VantrelPrefs::ILocalStorageObject<PersistableState>> storage)
        : storage(std::move(storage)), state(this->storage->Load()) {}
    // Over the signed preference "AssetBundleManager" + "PersistedState".
    static std::shared_ptr<PersistableStateCache> OverStoredPreference();
    // The reference is to a member, so it stays valid for as long as this cache lives, and it
    // shows later changes. Copy what has to stay fixed.
    PersistableState& Get() override { return state; }
    void Save() override { storage->Save(state); }

private:
    // Declared before state on purpose: members are initialised in declaration order, and the
    // initialiser of state already calls Load on this one.
    std::shared_ptr<VantrelPrefs::ILocalStorageObject<PersistableState>> storage;
    PersistableState state;
};

// ---- analytics --------------------------------------------------------------------------------

class AssetBundleEventBase : public Analytics::BasicEvent {
public:
    // Takes both strings by value and moves them in, so an event owns its text and does not depend
    // on the caller's strings after it is made.
    AssetBundleEventBase(std::string url, std::string id) : AssetBundleUrl(std::move(url)), AssetBundleId(std::move(id)) {}
    std::string_view Category() const override { return "AssetBundles"; }
    // A subclass with a further parameter overrides this as well: the completed event does so for
    // BytesDownloaded and the error events for DownloadError, while the started event adds nothing
    // and inherits this version.
    std::vector<Analytics::EventParam> Params() const override;

    Analytics::VantrelAnalytics::RequiredParam<std::string> AssetBundleUrl;
    Analytics::VantrelAnalytics::RequiredParam<std::string> AssetBundleId;
};

class AssetBundleDownloadStartedEvent final : public AssetBundleEventBase {
public:
    // The concrete events each have a QualifiedName of their own; the two base classes have none,
    // since they only share fields and are not events in their own right.
    static constexpr std::string_view QualifiedName = "VantrelModules.Content.AssetBundleDownloadStartedEvent";
    using AssetBundleEventBase::AssetBundleEventBase;
    Analytics::VantrelAnalytics::EventAttribute Attribute() const override { return {"assetBundleDownloadStarted", true}; }
};

class AssetBundleDownloadCompletedEvent final : public AssetBundleEventBase {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Content.AssetBundleDownloadCompletedEvent";
    AssetBundleDownloadCompletedEvent(std::string url, std::string id, int bytes)
        : AssetBundleEventBase(std::move(url), std::move(id)), BytesDownloaded(bytes) {}
    Analytics::VantrelAnalytics::EventAttribute Attribute() const override { return {"assetBundleDownloadCompleted", true}; }
    std::vector<Analytics::EventParam> Params() const override;
    // A plain int, so a byte count has to fit its range: where int has 32 bits that is
    // 2,147,483,647, just under 2 GiB.
    Analytics::VantrelAnalytics::RequiredParam<int> BytesDownloaded;
};

// The failed download and the failed cache load carry an error text.
class AssetBundleErrorEvent : public AssetBundleEventBase {
public:
    AssetBundleErrorEvent(std::string url, std::string id, std::string error)
        : AssetBundleEventBase(std::move(url), std::move(id)), DownloadError(std::move(error)) {}
    std::vector<Analytics::EventParam> Params() const override;
    Analytics::VantrelAnalytics::RequiredParam<std::string> DownloadError;
};

// Has the same fields as the cache failure below. They are separate types so that a failed
// download and a failed load from the cache arrive under different event names.
class AssetBundleDownloadFailedEvent final : public AssetBundleErrorEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Content.AssetBundleDownloadFailedEvent";
    using AssetBundleErrorEvent::AssetBundleErrorEvent;
    Analytics::VantrelAnalytics::EventAttribute Attribute() const override { return {"assetBundleDownloadFailed", true}; }
};

class AssetBundleLoadFromCacheFailedEvent final : public AssetBundleErrorEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Content.AssetBundleLoadFromCacheFailedEvent";
    using AssetBundleErrorEvent::AssetBundleErrorEvent;
    Analytics::VantrelAnalytics::EventAttribute Attribute() const override { return {"assetBundleLoadFromCacheFailed", true}; }
};

// The four events with their parameters, so that the analytics' definitions know them.
void DescribeAssetBundleEvents(core::reflection::Registry& registry);

// The downloader reports through this interface and cannot tell whether a filter sits in between.
// A new method needs a decision in both implementations: how AnalyticsReporter sends it, and
// whether the interceptor holds it back for local files.
class IAnalyticsReporter {
public:
    virtual ~IAnalyticsReporter() = default;
    virtual void ReportAssetBundleDownloadCompleted(const std::string& url, const std::string& id, int bytes) = 0;
    virtual void ReportAssetBundleDownloadStarted(const std::string& url, const std::string& id) = 0;
    virtual void ReportAssetBundleDownloadFailed(const std::string& url, const std::string& id, const std::string& error) = 0;
    virtual void ReportAssetBundleLoadFromCacheFailed(const std::string& url, const std::string& id, const std::string& message) = 0;
    // For a bundle that came out null without an error text, which is why it takes no message,
    // unlike the two failure reports above.
    virtual void ReportNullAssetBundle(const std::string& url, const std::string& id) = 0;
};

// The event's bundle id: the given one, else the listed bundle's ExternalId, else "UnavailableId".
class AnalyticsReporter final : public IAnalyticsReporter {
public:
    AnalyticsReporter(std::shared_ptr<Analytics::IAnalytics> analytics, std::shared_ptr<IPersistableStateHandler> state)
        : analytics(std::move(analytics)), state(std::move(state)) {}
    void ReportAssetBundleDownloadCompleted(const std::string& url, const std::string& id, int bytes) override;
    void ReportAssetBundleDownloadStarted(const std::string& url, const std::string& id) override;
    void ReportAssetBundleDownloadFailed(const std::string& url, const std::string& id, const std::string& error) override;
    void ReportAssetBundleLoadFromCacheFailed(const std::string& url, const std::string& id, const std::string& message) override;
    void ReportNullAssetBundle(const std::string& url, const std::string& id) override;
    // For example, with no id given, a URL listed with ExternalId "42" yields "42", and a URL that
    // is not listed yields "UnavailableId". An id that is given wins over the list.
    std::string AssetBundleId(const std::string& url, const std::string& id) const;

private:
    std::shared_ptr<Analytics::IAnalytics> analytics;
    std::shared_ptr<IPersistableStateHandler> state;
};

// A remote scheme ("http", "https", "ftp"), or a scheme in neither list whose host is not a
// loopback address. A URL without a scheme is not known to be local and counts as remote.
bool IsNotLocalFile(std::string_view url);

// Keeps the download events of local files (shipped bundles) out of analytics.
class AnalyticsReporterLocalFileInterceptor final : public IAnalyticsReporter {
public:
    // The wrapped reporter is called without a null check, so it has to be a real one.
    explicit AnalyticsReporterLocalFileInterceptor(std::shared_ptr<IAnalyticsReporter> inner) : inner(std::move(inner)) {}
    // The three download reports depend on IsNotLocalFile(url). The scheme is decided first: an
    // http URL with a loopback host still counts as remote, because the host matters only for a
    // scheme in neither list.
    void ReportAssetBundleDownloadCompleted(const std::string& url, const std::string& id, int bytes) override;
    void ReportAssetBundleDownloadStarted(const std::string& url, const std::string& id) override;
    void ReportAssetBundleDownloadFailed(const std::string& url, const std::string& id, const std::string& error) override;
    // Passed on whatever the URL is, as is the null bundle report below: a shipped bundle that
    // cannot be loaded is still reported, although its downloads are not.
    void ReportAssetBundleLoadFromCacheFailed(const std::string& url, const std::string& id, const std::string& message) override {
        inner->ReportAssetBundleLoadFromCacheFailed(url, id, message);
    }
    void ReportNullAssetBundle(const std::string& url, const std::string& id) override { inner->ReportNullAssetBundle(url, id); }

private:
    std::shared_ptr<IAnalyticsReporter> inner;
};

// ---- the downloader ---------------------------------------------------------------------------

struct DownloadResult {
    // Being non-null does not mean usable: a bundle can have been unloaded while somebody still
    // holds the pointer. Code that waits between receiving and using it checks IsUnloaded, as
    // ManagedAssetBundleManager does.
    std::shared_ptr<engine::AssetBundle> assetBundle;
    std::optional<std::string> error;
    // Both halves count. An empty error text with a bundle is a success; no error but a null
    // bundle is a failure, so error can be unset on failure and has to be read with a fallback. A
    // default-made result is a failure too.
    bool Success() const { return (!error || error->empty()) && assetBundle != nullptr; }
};

using ProgressCallback = std::function<void(float)>;

// The download methods only return a coroutine, and the outcome arrives in the EnumeratorResult
// passed in. A caller therefore yields or runs the coroutine to its end before it reads that
// result.
class IAssetBundleDownloader {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Content.IAssetBundleDownloader";
    virtual ~IAssetBundleDownloader() = default;
    // Asks by URL alone, without an id. ManagedAssetBundleManager uses the answer to put cached
    // bundles ahead of those that need the network.
    virtual bool IsAssetBundleCached(const std::string& url) = 0;
    // Downloads, or loads from the cache. The downloader outlives the coroutine.
    [[nodiscard]] virtual Fibers::Coroutine DownloadAssetBundle(std::string url, std::string id,
                                                                Fibers::EnumeratorResult<DownloadResult> result,
                                                                ProgressCallback onProgress) = 0;
    // Not a coroutine itself: it moves its arguments into the overload with an id and returns that
    // coroutine. The strings go by value because a coroutine keeps running after the caller's own
    // strings may be gone.
    [[nodiscard]] Fibers::Coroutine DownloadAssetBundle(std::string url, Fibers::EnumeratorResult<DownloadResult> result,
                                                        ProgressCallback onProgress) {
        // The empty id means "none given"; the analytics reporter then falls back to the
        // ExternalId of the listed bundle.
        return DownloadAssetBundle(std::move(url), std::string(), std::move(result), std::move(onProgress));
    }
    // From the cache only, at once; never touches the network.
    virtual DownloadResult LoadAssetBundle(const std::string& url, const std::string& id) = 0;
    DownloadResult LoadAssetBundle(const std::string& url) { return LoadAssetBundle(url, std::string()); }
    // Throws std::runtime_error "Error loading asset bundle from cache. " + error.
    virtual std::shared_ptr<engine::AssetBundle> LoadAssetBundleFromCache(const std::string& url, const std::string& id) = 0;
    // Fills the cache without handing out the bundle. The downloader outlives the coroutine.
    [[nodiscard]] virtual Fibers::Coroutine DownloadAssetBundleIntoCache(std::string url, std::string id,
                                                                         Fibers::EnumeratorResult<bool> success) = 0;
};

// The two using declarations bring back the overloads without an id. Overriding a name hides the
// base class's other overloads of it, so without them those calls would not compile on this type,
// though they would still work through the interface.
class AssetBundleDownloader final : public IAssetBundleDownloader {
public:
    AssetBundleDownloader(std::shared_ptr<IAnalyticsReporter> reporter, std::shared_ptr<engine::BundleCache> cache)
        : reporter(std::move(reporter)), cache(std::move(cache)) {}
    using IAssetBundleDownloader::DownloadAssetBundle;
    using IAssetBundleDownloader::LoadAssetBundle;
    bool IsAssetBundleCached(const std::string& url) override;
    Fibers::Coroutine DownloadAssetBundle(std::string url, std::string id, Fibers::EnumeratorResult<DownloadResult> result,
                                          ProgressCallback onProgress) override;
    // Returns the result itself and no coroutine, so the calling thread is held until the load is
    // over. Prefer DownloadAssetBundle where a pause would be noticed.
    DownloadResult LoadAssetBundle(const std::string& url, const std::string& id) override;
    std::shared_ptr<engine::AssetBundle> LoadAssetBundleFromCache(const std::string& url, const std::string& id) override;
    Fibers::Coroutine DownloadAssetBundleIntoCache(std::string url, std::string id, Fibers::EnumeratorResult<bool> success) override;

private:
    // The counterpart of LoadAssetBundle that can be spread over several steps. It fills the same
    // kind of result as DownloadAssetBundle, so callers judge both outcomes with Success.
    Fibers::Coroutine LoadFromCacheAsync(std::string url, std::string id, Fibers::EnumeratorResult<DownloadResult> result);
    // Polls the request to its end, on the calling thread.
    static void Finish(engine::BundleRequest& request);

    std::shared_ptr<IAnalyticsReporter> reporter;
    std::shared_ptr<engine::BundleCache> cache;
};

// ---- the offered list -------------------------------------------------------------------------

class IAvailableAssetBundleHandler {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Content.IAvailableAssetBundleHandler";
    virtual ~IAvailableAssetBundleHandler() = default;
    // Raised after a new list has been stored.
    virtual engine::EventView<const AssetBundleList&> AvailableAssetBundlesUpdated() = 0;
    // A reference into the live state, whose content changes when a new list comes in. A coroutine
    // copies the entry it needs before it yields, because an iterator or reference into the map
    // may not survive the wait.
    virtual const AssetBundleList& AvailableAssetBundles() = 0;
};

// Two roles in one object: towards the cloud synchronizer it is a source of AssetBundlesGetResult
// data, towards the rest of the module it is the provider of the list. Both meet in the shared
// state, which OnNewData changes and AvailableAssetBundles reads.
class AvailableAssetBundleHandler final
    : public CloudSynchronization::CloudSynchronizable<std::shared_ptr<Api::AssetBundlesGetResult>>,
      public IAvailableAssetBundleHandler {
public:
    using VersionCodeSource = std::function<std::string()>;
    // Opens the state: after an app update (another version code) the list starts empty at version 0.
    AvailableAssetBundleHandler(std::shared_ptr<IPersistableStateHandler> state, std::shared_ptr<Api::IRequestFactory> requestFactory,
                                std::shared_ptr<VantrelCloud::TargetingParameters::ITargetingParametersHandler> targeting,
                                VersionCodeSource versionCode = nullptr);

    using CloudSynchronizable::OnNewData;
    using CloudSynchronizable::Synchronize;
    CloudSynchronization::AuthenticationMode GetAuthenticationMode() override { return CloudSynchronization::AuthenticationMode::Device; }
    Fibers::Coroutine Synchronize(Fibers::EnumeratorResult<std::shared_ptr<Api::AssetBundlesGetResult>> result) override;
    void OnNewData(std::shared_ptr<Api::AssetBundlesGetResult> result) override;

    // The event stays private and others get only this view of it, through which
    // ManagedAssetBundleManager subscribes to start a load pass.
    engine::EventView<const AssetBundleList&> AvailableAssetBundlesUpdated() override {
        return engine::EventView<const AssetBundleList&>(updated);
    }
    const AssetBundleList& AvailableAssetBundles() override { return state->Get().AvailableAssetBundles; }

private:
    engine::Event<const AssetBundleList&> updated;
    std::shared_ptr<IPersistableStateHandler> state;
    std::shared_ptr<Api::IRequestFactory> requestFactory;
    std::shared_ptr<VantrelCloud::TargetingParameters::ITargetingParametersHandler> targeting;
};

// A plain holder without logic of its own. Its two members have the interface types that
// ManagedAssetBundleSystemBuilder asks for, so the managed bundles can be built on top of it.
class AssetBundleSystem final : public Foundation::ISystem {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Content.AssetBundleSystem";
    static void Describe(core::reflection::Registry& registry);
    std::shared_ptr<IAssetBundleDownloader> assetBundleDownloader;
    std::shared_ptr<IAvailableAssetBundleHandler> availableAssetBundleHandler;
};

class AssetBundleSystemBuilder final : public Foundation::SystemBuilderFor<AssetBundleSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Content.AssetBundleSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    AssetBundleSystemBuilder(std::shared_ptr<Analytics::IAnalytics> analytics,
                             std::shared_ptr<CloudSynchronization::ICloudSynchronizer> cloudSynchronizer,
                             std::shared_ptr<Api::IRequestFactory> requestFactory,
                             std::shared_ptr<VantrelCloud::TargetingParameters::ITargetingParametersHandler> targeting)
        : analytics(std::move(analytics)), cloudSynchronizer(std::move(cloudSynchronizer)),
          requestFactory(std::move(requestFactory)), targeting(std::move(targeting)) {}

    // For tests: the cache (the application's by default) and the version code source (the
    // device's by default).
    AssetBundleSystemBuilder& WithCache(std::shared_ptr<engine::BundleCache> bundleCache) {
        // Takes effect only if called before BuildSystem. Returning the builder itself allows
        // calls to be chained.
        cache = std::move(bundleCache);
        return *this;
    }
    AssetBundleSystemBuilder& WithVersionCode(AvailableAssetBundleHandler::VersionCodeSource source) {
        versionCode = std::move(source);
        return *this;
    }

    // Returns the general system type for the bootstrap; BuildSystem gives the concrete type, so
    // code that needs the two members can reach them without a cast.
    std::shared_ptr<Foundation::ISystem> Build() override { return BuildSystem(); }
    std::shared_ptr<AssetBundleSystem> BuildSystem();

private:
    std::shared_ptr<Analytics::IAnalytics> analytics;
    std::shared_ptr<CloudSynchronization::ICloudSynchronizer> cloudSynchronizer;
    std::shared_ptr<Api::IRequestFactory> requestFactory;
    std::shared_ptr<VantrelCloud::TargetingParameters::ITargetingParametersHandler> targeting;
    // Left null unless WithCache was called, which selects the application's cache. The empty
    // versionCode below likewise selects the device's version code.
    std::shared_ptr<engine::BundleCache> cache;
    AvailableAssetBundleHandler::VersionCodeSource versionCode;
};

}  // namespace VantrelModules::Content

// Stands outside the Content namespace because a specialisation has to be declared in a namespace
// that encloses its template. It also has to be declared before anything uses the codec for
// PersistableState, or the program is ill-formed.
template <>
struct VantrelModules::VantrelPrefs::JsonObjectCodec<VantrelModules::Content::PersistableState> {
    // Encode and Decode have to agree on the key names given at PersistableState. A key renamed in
    // one alone makes entries that are already stored lose that value.
    static std::string Encode(const VantrelModules::Content::PersistableState& data);
    // Returns nullopt for text that is no valid state, which keeps a failed read apart from a
    // state that was stored empty.
    static std::optional<VantrelModules::Content::PersistableState> Decode(const std::string& text);
};
