/*
 * Keeps a record of when each URL was last used beside a plain file cache, and picks from it the
 * file to delete once the limit is reached. EnsureAssetIsCached either refreshes the time of a
 * cached URL or starts Download on the single fiber. Download makes room first, then fetches, and
 * records the URL only if the fetch succeeded.
 */
#include "services/ads/crosspromotion/LimitedUrlCacher.h"

#include <stdexcept>

#include "core/fibers/EnumeratorResult.h"
#include "runtime/util/tools/RuntimeTools.h"
#include "services/content/urlcache/UrlCaching.h"

namespace VantrelModules::CrossPromotion::General::LimitedUrlCaching {

LimitedUrlCacher::LimitedUrlCacher(std::shared_ptr<UrlCaching::IUrlCacher> urlCacher, int cacheLimit, std::shared_ptr<Storage> storage,
                                   std::shared_ptr<RuntimeTools::IVantrelDateTime> dateTimeGetter, Fibers::FiberBucket bucket)
    : urlCacher(std::move(urlCacher)),
      cacheLimit(cacheLimit),
      storage(std::move(storage)),
      dateTimeGetter(std::move(dateTimeGetter)),
      cacheFiber(bucket) {
    // Tested through this-> because the parameters of the same names have already been moved from.
    if (!this->urlCacher || !this->storage || !this->dateTimeGetter) throw std::invalid_argument("LimitedUrlCacher needs its cache, record and clock");
    if (cacheLimit < 1) throw std::invalid_argument("cacheLimit has to be 1 or higher");
}

// Loads the record on first use and afterwards returns the copy in memory, so methods that
// dereference cachedStorageData have to call this first.
const Data::LimitedUrlCacherData& LimitedUrlCacher::Record() {
    if (!cachedStorageData) cachedStorageData = storage->Load();
    return *cachedStorageData;
}

void LimitedUrlCacher::MarkUsed(const std::string& url) {
    Record();
    cachedStorageData->Set(url, dateTimeGetter->UtcNow());
    storage->Save(*cachedStorageData);
}

void LimitedUrlCacher::EvictOldest() {
    const auto& stamps = Record().CacheTimeStamps;
    if (stamps.empty()) return;
    auto oldest = stamps.begin();
    for (auto it = stamps.begin(); it != stamps.end(); ++it) {
        if (it->second < oldest->second) oldest = it;  // strictly earlier: the first found wins a tie
    }
    // Copied because Remove changes the vector that `oldest` points into.
    const std::string url = oldest->first;
    urlCacher->Delete(urlCacher->GetCachePath(url));
    cachedStorageData->Remove(url);
    storage->Save(*cachedStorageData);
}

void LimitedUrlCacher::EnsureAssetIsCached(const std::string& url) {
    if (urlCacher->IsCached(url)) {
        MarkUsed(url);
        return;
    }
    if (cacheFiber.IsTerminated()) cacheFiber.Start(Download(url));
}

// The URL is taken by value so that it lives in the coroutine while the download is suspended.
Fibers::Coroutine LimitedUrlCacher::Download(std::string url) {
    // With a limit of 5 and five recorded URLs, 5 >= 5 evicts one; a successful download then
    // brings the record from four back to five.
    if (static_cast<int>(Record().CacheTimeStamps.size()) >= cacheLimit) EvictOldest();
    Fibers::EnumeratorResult<bool> success(false);
    Fibers::Coroutine cache = urlCacher->Cache(url, success);
    co_yield std::move(cache);
    if (success.value()) MarkUsed(url);
}

bool LimitedUrlCacher::IsCached(const std::string& url) { return urlCacher->IsCached(url); }

std::string LimitedUrlCacher::GetCachePath(const std::string& url) { return urlCacher->GetCachePath(url); }

LimitedUrlCacherRetriever::LimitedUrlCacherRetriever(std::shared_ptr<ILimitedUrlCacher> textureCacher,
                                                     std::shared_ptr<ILimitedUrlCacher> videoCacher)
    : textureCacher(std::move(textureCacher)), videoCacher(std::move(videoCacher)) {
    if (!this->textureCacher || !this->videoCacher) throw std::invalid_argument("LimitedUrlCacherRetriever needs both caches");
}

std::shared_ptr<ILimitedUrlCacher> LimitedUrlCacherRetriever::GetLimitedUrlCacher(const std::string& url) {
    return url.ends_with(".mp4") ? videoCacher : textureCacher;
}

}  // namespace VantrelModules::CrossPromotion::General::LimitedUrlCaching
