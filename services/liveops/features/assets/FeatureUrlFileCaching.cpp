/*
 * Fetches the files behind features' URLs into one cache per feature type and answers whether a
 * feature has all of its files. A request goes from the all-types object to the caching of the
 * feature's type, which queues the missing URLs and works through them on one fiber. Each attempt
 * raises that type's event, which the all-types object passes on as its own. Requests and the
 * fiber share the queue, while the set of URLs known to be cached spares repeated questions to the
 * cacher. Asking for readiness queues nothing, so the files must be requested separately.
 */
#include "services/liveops/features/assets/FeatureUrlFileCaching.h"

#include <algorithm>
#include <unordered_set>

namespace VantrelModules::FeatureManager {

// ---- one type ----------------------------------------------------------------------------------

FeatureTypeUrlFileCaching::FeatureTypeUrlFileCaching(IFeatureUrlFileHandler& featureUrlFileHandler,
                                                     std::shared_ptr<UrlCaching::IUrlCacher> urlCacher)
    : urlCacher_(std::move(urlCacher)), urlFileHandler_(featureUrlFileHandler) {
    // Tests the member because the parameter has already been moved from.
    if (!urlCacher_) throw std::invalid_argument("urlCacher");
}

// A null feature has no URLs, so it queues nothing, protects no file from deletion and counts as
// fully cached.
std::vector<std::string> FeatureTypeUrlFileCaching::UrlsOf(const std::shared_ptr<FeatureData>& featureInstance) {
    if (!featureInstance) return {};
    return urlFileHandler_.GetUrlsToCache(featureInstance);
}

bool FeatureTypeUrlFileCaching::IsCached(const std::string& url) {
    if (knownCached_.contains(url)) return true;
    // A no is not remembered, so a file fetched later is noticed the next time someone asks.
    if (!urlCacher_->IsCached(url)) return false;
    knownCached_.insert(url);
    return true;
}

void FeatureTypeUrlFileCaching::CacheUrlFilesForFeatureInstance(const std::shared_ptr<FeatureData>& featureInstance) {
    for (std::string& url : UrlsOf(featureInstance)) {
        // Checking the queue as well as the cache keeps a URL from being fetched twice. With a
        // queued and nothing cached, a feature that needs a, b and b leaves the queue as a, b: the
        // second b finds the first.
        if (IsCached(url) || std::find(pending_.begin(), pending_.end(), url) != pending_.end()) continue;
        pending_.push_back(std::move(url));
    }
    // A running loop picks up what was just queued.
    if (!pending_.empty() && fiber_.IsTerminated()) fiber_.Start(FetchLoop());
}

Fibers::Coroutine FeatureTypeUrlFileCaching::FetchLoop() {
    while (!pending_.empty()) {
        // A copy, not a reference: requests made while the loop is suspended append to the vector
        // and may move its elements.
        const std::string url = pending_.front();
        Fibers::EnumeratorResult<bool> success;
        // The result is not read: a failed URL leaves the queue and is queued again by the next
        // feature that asks for it.
        Fibers::Coroutine cache = urlCacher_->Cache(url, success);
        co_yield std::move(cache);
        // The URL is still queued while listeners run, so a listener that asks for the same file
        // again does not add it a second time. Other URLs it asks for go to the end of the queue,
        // and this loop fetches them.
        onUrlFileCached_.Invoke();
        // Searches again by value, since an iterator taken before the yield could have been
        // invalidated by a request that grew the queue.
        auto at = std::find(pending_.begin(), pending_.end(), url);
        if (at != pending_.end()) pending_.erase(at);
    }
}

bool FeatureTypeUrlFileCaching::AreUrlFilesForFeatureCached(const std::shared_ptr<FeatureData>& featureInstance) {
    for (const std::string& url : UrlsOf(featureInstance))
        if (!IsCached(url)) return false;
    return true;
}

// The list must hold every feature of this type whose files are to stay: files of a feature left
// out are deleted, and an empty list deletes all that the cacher lists.
void FeatureTypeUrlFileCaching::DeleteUnusedUrlFiles(const std::vector<std::shared_ptr<FeatureData>>& featureInstances) {
    std::unordered_set<std::string> inUse;
    // Compares cache paths rather than URLs, because the cacher lists its files by path.
    for (const std::shared_ptr<FeatureData>& feature : featureInstances)
        for (const std::string& url : UrlsOf(feature)) inUse.insert(urlCacher_->GetCachePath(url));
    // Without this, a URL whose file is deleted below would still be reported as cached and would
    // not be fetched again.
    knownCached_.clear();
    for (const std::string& path : urlCacher_->GetAllCached())
        if (!inUse.contains(path)) urlCacher_->Delete(path);
}

std::shared_ptr<engine::Texture2D> FeatureTypeUrlFileCaching::LoadTextureFromCache(const std::string& url) {
    return urlCacher_->LoadTextureFromCache(url);
}

// ---- every type --------------------------------------------------------------------------------

FeatureUrlFileCaching::FeatureUrlFileCaching(std::shared_ptr<IFeatureTypeUrlFileCachingFactory> typeCachingFactory,
                                             std::shared_ptr<UrlCaching::IUrlCacherFactory> urlCacherFactory)
    : typeCachingFactory_(std::move(typeCachingFactory)), urlCacherFactory_(std::move(urlCacherFactory)) {
    if (!typeCachingFactory_) throw std::invalid_argument("typeCachingFactory");
    if (!urlCacherFactory_) throw std::invalid_argument("urlCacherFactory");
}

std::shared_ptr<IFeatureTypeUrlFileCaching> FeatureUrlFileCaching::GetUrlFileCachingForFeatureType(IFeatureTypeHandler& handler) {
    const std::string type = handler.FeatureType();
    // The type id alone decides, so a second handler of the same type gets the caching built with
    // the first handler, which goes on supplying the URLs.
    if (auto kept = typeCachings_.find(type); kept != typeCachings_.end()) return kept->second.caching;
    auto* urlFileHandler = dynamic_cast<IFeatureUrlFileHandler*>(&handler);
    if (!urlFileHandler) return nullptr;
    TypeCaching made;
    made.caching = typeCachingFactory_->Create(*urlFileHandler, urlCacherFactory_->Create(type));
    // A failed creation is not kept, so the next call for this type tries again.
    if (!made.caching) return nullptr;
    // The subscription is stored beside the caching it listens to. The map is declared after the
    // event, so on destruction the subscriptions go before the event that the lambda raises.
    made.cached = made.caching->OnUrlFileCached().Subscribe([this] { onUrlFileCached_.Invoke(); });
    return typeCachings_.emplace(type, std::move(made)).first->second.caching;
}

void FeatureUrlFileCaching::CacheUrlFilesForFeatures(const std::vector<std::shared_ptr<FeatureData>>& featureInstances,
                                                     const std::vector<std::shared_ptr<IFeatureTypeHandler>>& featureHandlers) {
    for (const std::shared_ptr<FeatureData>& feature : featureInstances) {
        if (!feature) continue;
        // Null handlers are passed over, and a feature whose type has no handler is skipped
        // without an error.
        auto handler = std::find_if(featureHandlers.begin(), featureHandlers.end(),
                                    [&feature](const auto& h) { return h && h->FeatureType() == feature->Type; });
        if (handler == featureHandlers.end()) continue;
        if (std::shared_ptr<IFeatureTypeUrlFileCaching> caching = GetUrlFileCachingForFeatureType(**handler))
            caching->CacheUrlFilesForFeatureInstance(feature);
    }
}

bool FeatureUrlFileCaching::AreUrlFilesForFeatureInstanceCached(const std::shared_ptr<FeatureData>& featureInstance,
                                                                IFeatureTypeHandler& featureHandler) {
    std::shared_ptr<IFeatureTypeUrlFileCaching> caching = GetUrlFileCachingForFeatureType(featureHandler);
    // A type without a caching has nothing to wait for, so it counts as ready.
    return !caching || caching->AreUrlFilesForFeatureCached(featureInstance);
}

void FeatureUrlFileCaching::DeleteUnusedUrlFiles(const std::vector<std::shared_ptr<FeatureData>>& featureInstances,
                                                 IFeatureTypeHandler& featureHandler) {
    if (std::shared_ptr<IFeatureTypeUrlFileCaching> caching = GetUrlFileCachingForFeatureType(featureHandler))
        caching->DeleteUnusedUrlFiles(featureInstances);
}

std::shared_ptr<engine::Texture2D> FeatureUrlFileCaching::LoadTextureFromCache(IFeatureTypeHandler& handler, const std::string& url) {
    std::shared_ptr<IFeatureTypeUrlFileCaching> caching = GetUrlFileCachingForFeatureType(handler);
    return caching ? caching->LoadTextureFromCache(url) : nullptr;
}

}  // namespace VantrelModules::FeatureManager
