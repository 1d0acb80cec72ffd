/*
 * Turns bundle names into URLs through the offered list, and uses those URLs to download, check
 * and load bundles. Requests for features end up as names in one queue, which a single fiber works
 * through, one download after another. The URL is looked up afresh at each step instead of being
 * stored with the name, so a changed list takes effect on the next lookup. Failures to find a
 * bundle come back as failed results, while null required services throw at construction.
 */
#include "services/liveops/features/assets/FeatureAssetBundles.h"

#include <algorithm>
#include <string_view>
#include <stdexcept>

#include "core/fibers/StackTrace.h"
#include "services/analytics/events/ClientErrorEvent.h"
#include "services/liveops/features/handlers/OptionalHandlerInterfaces.h"

namespace VantrelModules::FeatureManager {

namespace {

// The bytes a URI may hold as they are: unreserved and reserved characters.
struct UriCharacters {
    // Fills the table at compile time. The array's initializer runs before this body, so any byte
    // not marked here stays false and will be escaped.
    constexpr UriCharacters() {
        for (char c = 'a'; c <= 'z'; ++c) kept[static_cast<unsigned char>(c)] = true;
        for (char c = 'A'; c <= 'Z'; ++c) kept[static_cast<unsigned char>(c)] = true;
        for (char c = '0'; c <= '9'; ++c) kept[static_cast<unsigned char>(c)] = true;
        // "%" is absent on purpose of the rule below: it gets escaped like a space does, so text
        // that already holds "%20" comes out with "%2520".
        for (const char c : std::string_view("-._~:/?#[]@!$&'()*+,;=")) kept[static_cast<unsigned char>(c)] = true;
    }
    bool kept[256] = {};
};
constexpr UriCharacters kUriCharacters;

}  // namespace

std::string EscapeUriString(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // The cast matters where char is signed: a byte such as 0xC3 would otherwise be a negative
    // index into the table.
    const auto kept = [](char c) { return kUriCharacters.kept[static_cast<unsigned char>(c)]; };
    // Most URLs need nothing: the readiness of every running feature asks for them.
    if (std::all_of(text.begin(), text.end(), kept)) return text;
    std::string escaped;
    // An escaped byte grows from one character to three, so the extra 8 leaves room for four of
    // them before the string has to grow.
    escaped.reserve(text.size() + 8);
    for (const char c : text) {
        if (kept(c)) {
            escaped.push_back(c);
        } else {
            const auto byte = static_cast<unsigned char>(c);
            escaped.push_back('%');
            // The high four bits give the first digit and the low four the second: a space, 0x20,
            // becomes "%20". Text in UTF-8 is escaped byte by byte, so 0xC3 0xA9 becomes "%C3%A9".
            escaped.push_back(kHex[byte >> 4]);
            escaped.push_back(kHex[byte & 0x0F]);
        }
    }
    return escaped;
}

namespace {

// A result with no bundle and an error text, used for failures found here before the downloader is
// asked.
Content::DownloadResult Failed(std::string error) { return Content::DownloadResult{nullptr, std::move(error)}; }

}  // namespace

FeatureAssetBundles::FeatureAssetBundles(std::shared_ptr<Content::IAssetBundleDownloader> assetBundleDownloader,
                                         std::shared_ptr<Content::IAvailableAssetBundleHandler> availableAssetBundleHandler,
                                         std::shared_ptr<Analytics::IAnalytics> analytics)
    : downloader_(std::move(assetBundleDownloader)), available_(std::move(availableAssetBundleHandler)), analytics_(std::move(analytics)) {
    // The two services are checked before the subscription below dereferences one of them.
    // Analytics is not checked, because it may be null and is tested where it is used.
    if (!downloader_) throw std::invalid_argument("assetBundleDownloader");
    if (!available_) throw std::invalid_argument("availableAssetBundleHandler");
    // Passes on only the fact that the list changed. Listeners have to ask again for whatever they
    // need, and nothing is queued in response.
    listChanged_ = available_->AvailableAssetBundlesUpdated().Subscribe([this](const Content::AssetBundleList&) { availableUpdated_.Invoke(); });
}

bool FeatureAssetBundles::IsAssetBundleAvailable(const std::string& assetBundleName) {
    return available_->AvailableAssetBundles().contains(assetBundleName);
}

std::optional<std::string> FeatureAssetBundles::GetAssetBundleUrl(const std::string& assetBundleName) {
    const Content::AssetBundleList& list = available_->AvailableAssetBundles();
    auto entry = list.find(assetBundleName);
    if (entry == list.end()) return std::nullopt;
    // An offered entry without a URL gives an empty string, not nullopt, so that GetAssetBundle
    // can tell it from a name that is not offered.
    return EscapeUriString(entry->second.Url.value_or(std::string()));
}

void FeatureAssetBundles::DownloadAssetBundle(const std::string& assetBundleName) {
    // The name must be in the queue before the fiber starts, since the loop ends at once on an
    // empty queue. A loop already running finds the new name by itself when it tests the queue
    // again.
    queue_.push_back(assetBundleName);
    if (fiber_.IsTerminated()) fiber_.Start(DownloadLoop());
}

bool FeatureAssetBundles::IsAssetBundleDownloaded(const std::string& assetBundleName) {
    std::optional<std::string> url = GetAssetBundleUrl(assetBundleName);
    // Depends on the current list as well as the cache: once a name is no longer offered this is
    // false, even if its file is still stored.
    return url && downloader_->IsAssetBundleCached(*url);
}

Fibers::Coroutine FeatureAssetBundles::DownloadLoop() {
    while (!queue_.empty()) {
        // Copied because the name is needed again after the yield, when the queue may have grown.
        const std::string name = queue_.front();
        Fibers::Coroutine one = DownloadOne(name);
        co_yield std::move(one);
        // Raised while the name is still in the queue, so a listener that reads Queue() sees it
        // there.
        downloaded_.Invoke();
        auto at = std::find(queue_.begin(), queue_.end(), name);
        // Removes one entry only. With a, b, a queued, the first pass leaves b, a, and the second
        // a gets a pass and an event of its own. A failed name is removed too, so it is not tried
        // again unless someone queues it.
        if (at != queue_.end()) queue_.erase(at);
    }
}

Fibers::Coroutine FeatureAssetBundles::DownloadOne(std::string assetBundleName) {
    // Makes a repeated name cheap: if an earlier pass stored the file, this one ends without a
    // download.
    if (IsAssetBundleDownloaded(assetBundleName)) co_return;
    Fibers::EnumeratorResult<Content::DownloadResult> result;
    // `result` is passed by value and read here afterwards, so this relies on its copies sharing
    // one stored value.
    Fibers::Coroutine get = GetAssetBundle(assetBundleName, result);
    co_yield std::move(get);
    // Only the file is wanted now; the feature loads the bundle from the cache when it needs it.
    const Content::DownloadResult& downloaded = result.value();
    if (downloaded.Success()) downloaded.assetBundle->Unload(true);
}

// The name is taken by value so that it lives in the coroutine's frame; a reference could dangle
// once the caller's string is gone.
Fibers::Coroutine FeatureAssetBundles::GetAssetBundle(std::string assetBundleName,
                                                      Fibers::EnumeratorResult<Content::DownloadResult> result) {
    std::optional<std::string> url = GetAssetBundleUrl(assetBundleName);
    if (!url) {
        result.Set(Failed("AssetBundle : '" + assetBundleName + "' is not available."));
        co_return;
    }
    if (url->empty()) {
        result.Set(Failed("Url for AssetBundle : '" + assetBundleName + "' is Null or Empty."));
        co_return;
    }
    // From here the downloader fills `result`, with success or failure. `url` is a local of this
    // coroutine, so it stays alive while the download is awaited.
    Fibers::Coroutine download = downloader_->DownloadAssetBundle(*url, result, nullptr);
    co_yield std::move(download);
}

void FeatureAssetBundles::DownloadAssetBundlesForFeatures(const std::vector<std::shared_ptr<FeatureData>>& features,
                                                          const HandlerList& featureHandlers) {
    for (const std::shared_ptr<FeatureData>& feature : features) {
        if (!feature) continue;
        // Null handlers in the list are passed over, and the first match wins.
        auto handler = std::find_if(featureHandlers.begin(), featureHandlers.end(),
                                    [&feature](const auto& h) { return h && h->FeatureType() == feature->Type; });
        if (handler == featureHandlers.end()) {
            // One feature of a type this build does not know must not stop the others' downloads.
            if (analytics_)
                analytics_->LogEvent(Analytics::ClientErrorEvent(UnknownFeatureTypeError, Fibers::StackTrace::Capture().ToString(),
                                                                 std::nullopt, "No feature handler for the feature type " + feature->Type,
                                                                 feature->Id));
            continue;
        }
        // Naming bundles is an optional ability of a handler. One without it needs no downloads,
        // and that is not an error.
        auto* bundleHandler = dynamic_cast<IFeatureAssetBundleHandler*>(handler->get());
        if (!bundleHandler) continue;
        // Compares with the cache, not with the queue, so a bundle named by two features before it
        // is downloaded is queued twice.
        for (const std::string& name : bundleHandler->GetAssetBundles(feature))
            if (!IsAssetBundleDownloaded(name)) DownloadAssetBundle(name);
    }
}

bool FeatureAssetBundles::AreAssetBundlesForFeatureDownloaded(const std::shared_ptr<FeatureData>& featureData,
                                                              IFeatureTypeHandler& featureHandler) {
    auto* bundleHandler = dynamic_cast<IFeatureAssetBundleHandler*>(&featureHandler);
    // Nothing is needed, so the feature counts as ready. A handler that names no bundles gets the
    // same answer, as the loop below then finds nothing lacking.
    if (!bundleHandler) return true;
    for (const std::string& name : bundleHandler->GetAssetBundles(featureData))
        if (!IsAssetBundleDownloaded(name)) return false;
    return true;
}

Content::DownloadResult FeatureAssetBundles::LoadAssetBundleFromCache(const std::string& assetBundleName) {
    // A name that is not offered also ends here, with the same error as one that is offered but
    // not yet stored.
    if (!IsAssetBundleDownloaded(assetBundleName)) return Failed("AssetBundle '" + assetBundleName + "' was not downloaded.");
    std::optional<std::string> url = GetAssetBundleUrl(assetBundleName);
    // The URL is looked up a second time, so it is tested again before being dereferenced; an
    // empty one is refused here even if the downloader reported it as cached.
    if (!url || url->empty()) return Failed("Url for AssetBundle : '" + assetBundleName + "' is Null or Empty.");
    return downloader_->LoadAssetBundle(*url);
}

}  // namespace VantrelModules::FeatureManager
