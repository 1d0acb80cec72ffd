/*
 * Downloads asset bundles through a bundle cache, keeps the list of bundles the server offers, and
 * reports download events to analytics. The builder at the end wires the parts around one
 * persisted state object: the list handler writes the offered bundles into it, and the reporter
 * reads it to find a bundle's id from its URL. The handler asks the server in Synchronize and
 * stores the answer in OnNewData. The downloader has coroutine methods that yield while a request
 * runs and blocking ones that hold the calling thread. The JSON codec for the persisted state
 * closes the code.
 */
#include "services/content/bundles/AssetBundleSystem.h"

#include "core/fibers/Fiber.h"
#include "core/logging/ILogCategory.h"
#include "core/logging/Log.h"
#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "engine/console/StackTrace.h"
#include "runtime/json/MiniJSON.h"
#include "services/analytics/events/EventClass.h"
#include "runtime/json/OptionalText.h"
#include "runtime/prefs/SignedPrefString.h"
#include "services/analytics/events/ClientErrorEvent.h"
#include "services/device/info/SystemInfoHelper.h"
#include "services/web/request/response/ReturnCode.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace VantrelModules::Content {

namespace {

const VantrelLogging::NamedLogCategory kLog{kAssetBundlesLogCategory};
namespace RM = VantrelCloud::RequestManagement;
namespace JSON = VantrelModules::JSON;

// Accepts text only if the whole of it is a number: "41" gives 41, while "4.1", "41b", empty text
// and a value too large for 32 bits give 0.
std::int32_t ParseVersionCode(const std::string& text) {
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

// Stacks three layers: a signed preference string, a JSON store that turns it into a
// PersistableState through the codec at the end, and the cache that callers share.
std::shared_ptr<PersistableStateCache> PersistableStateCache::OverStoredPreference() {
    auto text = std::make_shared<VantrelPrefs::SignedPrefString>(STORAGE_DOMAIN, STORAGE_KEY);
    return std::make_shared<PersistableStateCache>(std::make_shared<VantrelPrefs::LocalStorageJSONObject<PersistableState>>(text));
}

// ---- analytics --------------------------------------------------------------------------------

std::vector<Analytics::EventParam> AssetBundleEventBase::Params() const {
    std::vector<Analytics::EventParam> params;
    Add(params, "AssetBundleUrl", AssetBundleUrl);
    Add(params, "AssetBundleId", AssetBundleId);
    return params;
}

std::vector<Analytics::EventParam> AssetBundleDownloadCompletedEvent::Params() const {
    auto params = AssetBundleEventBase::Params();
    Add(params, "BytesDownloaded", BytesDownloaded);
    return params;
}

std::vector<Analytics::EventParam> AssetBundleErrorEvent::Params() const {
    auto params = AssetBundleEventBase::Params();
    Add(params, "DownloadError", DownloadError);
    return params;
}

namespace {

// Registers one event type with the URL and id fields that these events have in common, plus the
// extra fields passed in. The names repeat those written by the Params methods, so a parameter
// renamed or added in one place needs the same change in the other.
template <class E, class... F>
void DescribeAssetBundleEvent(core::reflection::Registry& registry, Analytics::VantrelAnalytics::EventAttribute attribute, F... extra) {
    auto builder = registry.Class<E>().template Base<Analytics::BasicEvent>().Attribute(attribute);
    Analytics::DescribeEventParams(builder, std::make_tuple(Analytics::EventParamField("AssetBundleUrl", &AssetBundleEventBase::AssetBundleUrl),
                                                            Analytics::EventParamField("AssetBundleId", &AssetBundleEventBase::AssetBundleId), extra...));
}

}  // namespace

void DescribeAssetBundleEvents(core::reflection::Registry& registry) {
    DescribeAssetBundleEvent<AssetBundleDownloadStartedEvent>(registry, {"assetBundleDownloadStarted", true});
    DescribeAssetBundleEvent<AssetBundleDownloadCompletedEvent>(
        registry, {"assetBundleDownloadCompleted", true}, Analytics::EventParamField("BytesDownloaded", &AssetBundleDownloadCompletedEvent::BytesDownloaded));
    DescribeAssetBundleEvent<AssetBundleDownloadFailedEvent>(registry, {"assetBundleDownloadFailed", true},
                                                             Analytics::EventParamField("DownloadError", &AssetBundleErrorEvent::DownloadError));
    DescribeAssetBundleEvent<AssetBundleLoadFromCacheFailedEvent>(registry, {"assetBundleLoadFromCacheFailed", true},
                                                                  Analytics::EventParamField("DownloadError", &AssetBundleErrorEvent::DownloadError));
}

// A given id wins. Otherwise the offered list is searched by exact URL, one entry after another,
// so the answer depends on the list stored at that moment. A listed bundle without an ExternalId
// gives empty text, while an unlisted URL gives "UnavailableId", which keeps the two cases apart
// in the reports.
std::string AnalyticsReporter::AssetBundleId(const std::string& url, const std::string& id) const {
    if (!id.empty()) return id;
    for (const auto& [name, info] : state->Get().AvailableAssetBundles) {
        if (info.Url && *info.Url == url) return info.ExternalId.value_or(std::string());
    }
    return "UnavailableId";
}

void AnalyticsReporter::ReportAssetBundleDownloadCompleted(const std::string& url, const std::string& id, int bytes) {
    AssetBundleDownloadCompletedEvent event(url, AssetBundleId(url, id), bytes);
    analytics->LogEvent(event);
}
void AnalyticsReporter::ReportAssetBundleDownloadStarted(const std::string& url, const std::string& id) {
    AssetBundleDownloadStartedEvent event(url, AssetBundleId(url, id));
    analytics->LogEvent(event);
}
void AnalyticsReporter::ReportAssetBundleDownloadFailed(const std::string& url, const std::string& id, const std::string& error) {
    AssetBundleDownloadFailedEvent event(url, AssetBundleId(url, id), error);
    analytics->LogEvent(event);
}
void AnalyticsReporter::ReportAssetBundleLoadFromCacheFailed(const std::string& url, const std::string& id, const std::string& message) {
    AssetBundleLoadFromCacheFailedEvent event(url, AssetBundleId(url, id), message);
    analytics->LogEvent(event);
}
void AnalyticsReporter::ReportNullAssetBundle(const std::string& url, const std::string& id) {
    Analytics::ClientErrorEvent event("NullAssetBundleDownloaded", engine::CaptureStackTrace(1), std::nullopt, url, AssetBundleId(url, id));
    analytics->LogEvent(event);
}

// Decides by scheme first and looks at the host only when the scheme is in neither list. The
// interceptor below uses the answer to drop events for bundles that don't come over the network.
bool IsNotLocalFile(std::string_view url) {
    static constexpr std::string_view remote[] = {"http", "https", "ftp"};
    static constexpr std::string_view local[] = {"content", "assets-library", "file", "jar", "data"};
    const auto colon = url.find(':');
    // Text without a scheme, or with nothing before the colon, counts as not local, so its events
    // are still reported.
    if (colon == std::string_view::npos || colon == 0) return true;
    const std::string scheme = Lower(url.substr(0, colon));
    if (std::find(std::begin(remote), std::end(remote), scheme) != std::end(remote)) return true;
    if (std::find(std::begin(local), std::end(local), scheme) != std::end(local)) return false;
    std::string_view rest = url.substr(colon + 1);
    if (!rest.starts_with("//")) return true;
    rest.remove_prefix(2);
    std::string host(rest.substr(0, rest.find_first_of("/?#")));
    if (const auto at = host.rfind('@'); at != std::string::npos) host.erase(0, at + 1);
    if (!host.empty() && host.front() == '[') {
        // An IPv6 host is full of colons, so it is taken from between its brackets before the port
        // rule can cut it: "[::1]:80" gives "::1".
        host = host.substr(1, host.find(']') - 1);
    } else if (const auto port = host.rfind(':'); port != std::string::npos) {
        host.erase(port);
    }
    host = Lower(host);
    const bool loopback = host == "localhost" || host == "::1" || host.starts_with("127.");
    return !loopback;
}

void AnalyticsReporterLocalFileInterceptor::ReportAssetBundleDownloadCompleted(const std::string& url, const std::string& id, int bytes) {
    // The three methods of this wrapper pass a call on unchanged or drop it, so the reporter
    // behind it needs no check of its own.
    if (IsNotLocalFile(url)) inner->ReportAssetBundleDownloadCompleted(url, id, bytes);
}
void AnalyticsReporterLocalFileInterceptor::ReportAssetBundleDownloadStarted(const std::string& url, const std::string& id) {
    if (IsNotLocalFile(url)) inner->ReportAssetBundleDownloadStarted(url, id);
}
void AnalyticsReporterLocalFileInterceptor::ReportAssetBundleDownloadFailed(const std::string& url, const std::string& id,
                                                                            const std::string& error) {
    if (IsNotLocalFile(url)) inner->ReportAssetBundleDownloadFailed(url, id, error);
}

// ---- the downloader ---------------------------------------------------------------------------

bool AssetBundleDownloader::IsAssetBundleCached(const std::string& url) { return !url.empty() && cache->IsCached(url, 0); }

// The text parameters are taken by value because the coroutine runs on after the call returns,
// when references to a caller's strings could dangle. The downloader itself must also outlive the
// coroutine. Each way to the end sets the result once.
Fibers::Coroutine AssetBundleDownloader::DownloadAssetBundle(std::string url, std::string id, Fibers::EnumeratorResult<DownloadResult> result,
                                                             ProgressCallback onProgress) {
    // Read before the request starts, since the request itself can put the bundle into the cache
    // and a later check would then hide a real download.
    const bool wasCached = IsAssetBundleCached(url);
    if (!wasCached) reporter->ReportAssetBundleDownloadStarted(url, id);
    const std::shared_ptr<engine::BundleRequest> request = cache->Request(url, 0);
    // Each resume checks the request once and passes on its progress, then gives control back
    // until the next step.
    while (!request->isDone()) {
        if (onProgress) onProgress(request->progress());
        co_yield nullptr;
    }
    // Sent for every finished request, failed ones included, so a listener must take success from
    // the result and not from a progress of 1.
    if (onProgress) onProgress(1.0f);
    if (!request->error().empty()) {
        reporter->ReportAssetBundleDownloadFailed(url, id, request->error());
        result.Set(DownloadResult{nullptr, "Failed to download asset bundle. Url: " + url + ". Error: " + request->error()});
    } else if (!request->assetBundle()) {
        // A request can end without an error and still have no bundle. That counts as a failed
        // download and also gets a report of its own, which carries a stack trace.
        reporter->ReportAssetBundleDownloadFailed(url, id, "No asset bundle in result");
        result.Set(DownloadResult{nullptr, "Failed to download asset bundle. Url: " + url + ". AssetBundle is null!"});
        reporter->ReportNullAssetBundle(url, id);
    } else {
        // A cached bundle sent no started event, so it sends no completed event either. Failures
        // are reported in both cases.
        if (!wasCached) {
            // The event holds an int, so larger counts are capped: 3000000000 bytes are reported
            // as 2147483647, where a plain cast would give a wrong number.
            const auto bytes = std::min<std::int64_t>(request->bytesDownloaded(), std::numeric_limits<int>::max());
            reporter->ReportAssetBundleDownloadCompleted(url, id, static_cast<int>(bytes));
        }
        result.Set(DownloadResult{request->assetBundle(), std::nullopt});
    }
}

// Blocks the calling thread and looks again about every millisecond. There is no time limit, so it
// returns only once the request says it is done.
void AssetBundleDownloader::Finish(engine::BundleRequest& request) {
    while (!request.isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Waits for the cache to be ready before it asks for the bundle. LoadAssetBundle drives this
// coroutine to its end and reads the result afterwards, so each branch has to set one.
Fibers::Coroutine AssetBundleDownloader::LoadFromCacheAsync(std::string url, std::string id, Fibers::EnumeratorResult<DownloadResult> result) {
    while (!cache->ready()) co_yield nullptr;
    const std::shared_ptr<engine::BundleRequest> request = cache->Request(url, 0);
    while (!request->isDone()) co_yield nullptr;
    if (!request->error().empty()) {
        result.Set(DownloadResult{nullptr, "Failed to download asset bundle. Url: " + url + ". Error: " + request->error()});
    } else if (!request->assetBundle()) {
        result.Set(DownloadResult{nullptr, std::string("Failed to download asset bundle. AssetBundle was null.")});
        reporter->ReportAssetBundleLoadFromCacheFailed(url, id, "The request's asset bundle is null. Url: " + url + ".");
    } else {
        result.Set(DownloadResult{request->assetBundle(), std::string()});
    }
    // Comes last because the branches above still read the error and the bundle from the request.
    request->Dispose();
}

// The blocking counterpart of the coroutine above. It refuses a URL that is not cached, so the
// caller's thread is not held up by a download, and it returns failures as a result instead of
// throwing.
DownloadResult AssetBundleDownloader::LoadAssetBundle(const std::string& url, const std::string& id) {
    if (!IsAssetBundleCached(url)) {
        const std::string message = "AssetBundle '" + url + "' failed to load, because it was not cached.";
        reporter->ReportAssetBundleLoadFromCacheFailed(url, id, message);
        return DownloadResult{nullptr, message};
    }
    Fibers::EnumeratorResult<DownloadResult> result;
    // The fiber is stepped by hand in the loop below, on the calling thread, with a pause of about
    // a millisecond between steps.
    Fibers::Fiber fiber(LoadFromCacheAsync(url, id, result), Fibers::FiberBucket::Manual);
    while (fiber.Step()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    DownloadResult loaded = result.value();
    if (!loaded.Success()) reporter->ReportAssetBundleLoadFromCacheFailed(url, id, loaded.error.value_or(std::string()));
    return loaded;
}

// Blocks until the request ends and throws std::runtime_error when it has an error, unlike
// LoadAssetBundle, which returns the error. It makes no check of its own that the URL is cached. A
// request without error but without a bundle returns null, so callers have to test the pointer.
std::shared_ptr<engine::AssetBundle> AssetBundleDownloader::LoadAssetBundleFromCache(const std::string& url, const std::string& id) {
    const std::shared_ptr<engine::BundleRequest> request = cache->Request(url, 0);
    Finish(*request);
    if (!request->error().empty()) {
        reporter->ReportAssetBundleLoadFromCacheFailed(url, id, request->error());
        throw std::runtime_error("Error loading asset bundle from cache. " + request->error());
    }
    return request->assetBundle();
}

// Judges success by the request's error alone and never looks at the bundle, since the aim is only
// to fill the cache. It doesn't ask whether the URL is cached already, so started and completed
// events go out for a cached bundle too.
Fibers::Coroutine AssetBundleDownloader::DownloadAssetBundleIntoCache(std::string url, std::string id, Fibers::EnumeratorResult<bool> success) {
    reporter->ReportAssetBundleDownloadStarted(url, id);
    const std::shared_ptr<engine::BundleRequest> request = cache->Request(url, 0);
    while (!request->isDone()) co_yield nullptr;
    // Set on both outcomes, so a waiting caller always finds an answer once the coroutine has
    // ended.
    success.Set(request->error().empty());
    if (request->error().empty()) {
        const auto bytes = std::min<std::int64_t>(request->bytesDownloaded(), std::numeric_limits<int>::max());
        reporter->ReportAssetBundleDownloadCompleted(url, id, static_cast<int>(bytes));
    } else {
        reporter->ReportAssetBundleDownloadFailed(url, id, request->error());
    }
}

// ---- the offered list -------------------------------------------------------------------------

AvailableAssetBundleHandler::AvailableAssetBundleHandler(std::shared_ptr<IPersistableStateHandler> stateHandler,
                                                         std::shared_ptr<Api::IRequestFactory> factory,
                                                         std::shared_ptr<VantrelCloud::TargetingParameters::ITargetingParametersHandler> targetingHandler,
                                                         VersionCodeSource versionCode)
    : state(std::move(stateHandler)), requestFactory(std::move(factory)), targeting(std::move(targetingHandler)) {
    // An injected source takes precedence over the device's own bundle version, which allows a
    // fixed version to be supplied.
    const std::int32_t current = ParseVersionCode(versionCode ? versionCode() : SystemInfoHelperModule::SystemInfoHelper::BundleVersion());
    PersistableState& opened = state->Get();
    // A list stored under another app version is thrown away. Its version goes back to 0 along
    // with it: if the old number stayed, the next Synchronize could be told that it is up to date
    // while the list is empty.
    if (current != opened.LastSeenBundleVersion) {
        opened.AvailableAssetBundlesVersion = 0;
        opened.AvailableAssetBundles.clear();
    }
    opened.LastSeenBundleVersion = current;
    // Saved even when nothing was cleared, so the version seen now is what the next start compares
    // with.
    state->Save();
}

// Asks for the offered list and sends along the version already held. The result stays unset when
// the request fails, when the held version is the latest and when the answer is empty, so an unset
// result means there is nothing to store, not necessarily an error.
Fibers::Coroutine AvailableAssetBundleHandler::Synchronize(Fibers::EnumeratorResult<std::shared_ptr<Api::AssetBundlesGetResult>> result) {
    auto body = std::make_shared<Api::AssetBundlesGetParameters>();
    body->Version = state->Get().AvailableAssetBundlesVersion;
    // Without a targeting handler an empty table is sent, so the parameter object is never left
    // without one on that path.
    body->TargetingParameters = targeting ? targeting->GetTargetingParameters() : JSON::Hashtable::Make();
    Api::CloudRequestFor<Api::AssetBundlesGetResult> request =
        requestFactory->CreateAssetBundlesGetRequest(body, RM::RequestPriority::Default);
    co_yield request->Execute();
    auto response = request->GetResponse();
    if (!response || !response->WasSuccessful()) co_return;
    // This code arrives with a successful response, so it is tested after the success check. The
    // version is read only for the log and falls back to 0 when the answer has no body.
    if (response->GetReturnCode() == RM::ReturnCode::NoErrorAlreadyLatestVersion) {
        std::int32_t version = 0;
        if (response->GetResult() && *response->GetResult()) version = (*response->GetResult())->Version;
        VantrelLogging::Log::Info(kLog, [&] { return "Available asset bundle list already up to date. Version: " + std::to_string(version); });
        co_return;
    }
    if (!response->GetResult() || !*response->GetResult()) co_return;
    result.Set(*response->GetResult());
}

// Replaces the stored list as a whole: bundles absent from the answer are gone afterwards. The
// order is store, save, then notify, so listeners find the new state already in place.
void AvailableAssetBundleHandler::OnNewData(std::shared_ptr<Api::AssetBundlesGetResult> result) {
    if (!result) return;
    PersistableState& current = state->Get();
    const std::size_t count = result->AssetBundles ? result->AssetBundles->size() : 0;
    // Logged before the state changes below, so the message shows the old version next to the new
    // one.
    VantrelLogging::Log::Info(kLog, [&] {
        return "[AssetBundleManager](LoadAvailableAssetBundlesInternalCr) PersistedAvailableAssetBundlesVersion=" +
               std::to_string(current.AvailableAssetBundlesVersion) + ", latestVersion=" + std::to_string(result->Version) +
               ", latestAvailableAssetBundles.count=" + std::to_string(count);
    });
    // No list at all keeps the stored list and its version. An empty list is different: it passes
    // here and clears what was stored.
    if (!result->AssetBundles) return;
    AssetBundleList list;
    for (const auto& [name, entry] : *result->AssetBundles) {
        AssetBundleInfo info;
        // A name whose entry is null stays in the list with all its fields unset.
        if (entry) info = AssetBundleInfo{entry->URL, entry->Filename, entry->UpdatedAt, entry->ExternalId};
        list.emplace(name, std::move(info));
    }
    // List and version change together. The version is what Synchronize sends, so it has to
    // describe the list that is really held.
    current.AvailableAssetBundles = std::move(list);
    current.AvailableAssetBundlesVersion = result->Version;
    state->Save();
    // A copy: a listener that starts a load pass reads the stored list, which a later answer may replace.
    const AssetBundleList raised = current.AvailableAssetBundles;
    updated.Invoke(raised);
}

// ---- composition ------------------------------------------------------------------------------

void AssetBundleSystem::Describe(core::reflection::Registry& registry) {
    registry.Class<AssetBundleSystem>()
        .Implements<Foundation::ISystem>()
        .Field("assetBundleDownloader", &AssetBundleSystem::assetBundleDownloader)
        .Field("availableAssetBundleHandler", &AssetBundleSystem::availableAssetBundleHandler);
}

void AssetBundleSystemBuilder::Describe(core::reflection::Registry& registry) {
    Foundation::RegisterSystemBuilder<AssetBundleSystemBuilder>(registry)
        .Constructor<std::shared_ptr<Analytics::IAnalytics>, std::shared_ptr<CloudSynchronization::ICloudSynchronizer>,
                     std::shared_ptr<Api::IRequestFactory>,
                     std::shared_ptr<VantrelCloud::TargetingParameters::ITargetingParametersHandler>>();
}

std::shared_ptr<AssetBundleSystem> AssetBundleSystemBuilder::BuildSystem() {
    // One cache object goes to both the reporter and the handler. With two, the reporter would
    // look up ids in a list that the handler's updates don't reach.
    auto stateCache = PersistableStateCache::OverStoredPreference();
    // The local-file filter wraps the real reporter, and the downloader gets only the wrapper, so
    // its start, completion and failure events for local URLs stop there.
    auto reporter = std::make_shared<AnalyticsReporterLocalFileInterceptor>(std::make_shared<AnalyticsReporter>(analytics, stateCache));
    // The shared bundle cache is used only when the builder was given none.
    auto downloader = std::make_shared<AssetBundleDownloader>(reporter, cache ? cache : engine::BundleCache::Shared());
    auto handler = std::make_shared<AvailableAssetBundleHandler>(stateCache, requestFactory, targeting, versionCode);
    // The same handler object goes to the synchronizer and into the system, so whoever listens
    // through the system sees the updates that synchronization brings.
    cloudSynchronizer->RegisterCloudSynchronizable(handler, 0);
    auto system = std::make_shared<AssetBundleSystem>();
    system->assetBundleDownloader = downloader;
    system->availableAssetBundleHandler = handler;
    return system;
}

}  // namespace VantrelModules::Content

using VantrelModules::Content::AssetBundleInfo;
using VantrelModules::Content::PersistableState;

namespace {

namespace JSON = VantrelModules::JSON;

}  // namespace

// Writes the list as a table keyed by bundle name, with the two version numbers beside it. Decode
// reads the same key texts, so changing one here alone would make values saved earlier or later
// unreadable.
std::string VantrelModules::VantrelPrefs::JsonObjectCodec<PersistableState>::Encode(const PersistableState& data) {
    auto list = JSON::Hashtable::Make();
    for (const auto& [name, info] : data.AvailableAssetBundles) {
        auto entry = JSON::Hashtable::Make();
        JSON::SetOptionalText(*entry, "URL", info.Url);
        JSON::SetOptionalText(*entry, "Filename", info.Filename);
        JSON::SetOptionalText(*entry, "UpdatedAt", info.UpdatedAt);
        JSON::SetOptionalText(*entry, "ExternalId", info.ExternalId);
        list->set(name, entry);
    }
    return JSON::MiniJSON::jsonEncode(JSON::JsonValue(JSON::Hashtable::Make({{"AvailableAssetBundles", list},
                                                                              {"AvailableAssetBundlesVersion", data.AvailableAssetBundlesVersion},
                                                                              {"LastSeenBundleVersion", data.LastSeenBundleVersion}})));
}

// Empty text, text that fails the strict parse and JSON whose top level is not an object all give
// no state, which is distinct from a state with an empty list.
std::optional<PersistableState> VantrelModules::VantrelPrefs::JsonObjectCodec<PersistableState>::Decode(const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::optional<JSON::JsonValue> parsed = JSON::MiniJSON::jsonDecodeStrict(text);
    const JSON::HashtablePtr table = parsed ? parsed->tryHashtable() : nullptr;
    if (!table) return std::nullopt;
    PersistableState state;
    // A missing list is accepted and leaves the state's list empty, while the version numbers are
    // still read.
    if (const JSON::HashtablePtr list = table->getHashtable("AvailableAssetBundles")) {
        for (const auto& [name, value] : *list) {
            const JSON::HashtablePtr entry = value.tryHashtable();
            // An entry that is not a table is skipped, so one damaged bundle doesn't cost the rest
            // of the stored list.
            if (!entry) continue;
            state.AvailableAssetBundles.emplace(name, AssetBundleInfo{JSON::OptionalText(*entry, "URL"), JSON::OptionalText(*entry, "Filename"),
                                                                      JSON::OptionalText(*entry, "UpdatedAt"), JSON::OptionalText(*entry, "ExternalId")});
        }
    }
    state.AvailableAssetBundlesVersion = table->getInt("AvailableAssetBundlesVersion");
    state.LastSeenBundleVersion = table->getInt("LastSeenBundleVersion");
    return state;
}
