// The limited media caches of cross promotion: at most `cacheLimit` recorded files over a plain URL
// file cache, the one used longest ago deleted before another is downloaded, one download at a time
// on the cache's own fiber; and the choice between the image cache and the video cache by URL.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/fibers/Fiber.h"
#include "runtime/prefs/ILocalStorageObject.h"
#include "services/ads/crosspromotion/CrossPromotionData.h"

namespace VantrelModules::UrlCaching {
class IUrlCacher;
}
namespace VantrelModules::RuntimeTools {
class IVantrelDateTime;
}

namespace VantrelModules::CrossPromotion::General::LimitedUrlCaching {

class ILimitedUrlCacher {
public:
    virtual ~ILimitedUrlCacher() = default;
    // Marks a cached URL used, or starts its download when no other download runs (the URL is not
    // queued: a later call tries again).
    virtual void EnsureAssetIsCached(const std::string& url) = 0;
    virtual bool IsCached(const std::string& url) = 0;
    virtual std::string GetCachePath(const std::string& url) = 0;
};

class LimitedUrlCacher final : public ILimitedUrlCacher {
public:
    using Storage = VantrelPrefs::ILocalStorageObject<Data::LimitedUrlCacherData>;

    // Throws std::invalid_argument for a missing part or a limit below 1. The downloads run on a
    // fiber of `bucket` (the engine's update by default).
    LimitedUrlCacher(std::shared_ptr<UrlCaching::IUrlCacher> urlCacher, int cacheLimit, std::shared_ptr<Storage> storage,
                     std::shared_ptr<RuntimeTools::IVantrelDateTime> dateTimeGetter,
                     Fibers::FiberBucket bucket = Fibers::FiberBucket::Update);
    LimitedUrlCacher(const LimitedUrlCacher&) = delete;
    LimitedUrlCacher& operator=(const LimitedUrlCacher&) = delete;

    void EnsureAssetIsCached(const std::string& url) override;
    bool IsCached(const std::string& url) override;
    std::string GetCachePath(const std::string& url) override;

    bool IsDownloading() const { return !cacheFiber.IsTerminated(); }
    // The use record as it stands.
    const Data::LimitedUrlCacherData& Record();

private:
    Fibers::Coroutine Download(std::string url);
    void MarkUsed(const std::string& url);
    void EvictOldest();

    std::shared_ptr<UrlCaching::IUrlCacher> urlCacher;
    int cacheLimit;
    std::shared_ptr<Storage> storage;
    std::shared_ptr<RuntimeTools::IVantrelDateTime> dateTimeGetter;
    std::optional<Data::LimitedUrlCacherData> cachedStorageData;
    Fibers::Fiber cacheFiber;
};

class ILimitedUrlCacherRetriever {
public:
    virtual ~ILimitedUrlCacherRetriever() = default;
    virtual std::shared_ptr<ILimitedUrlCacher> GetLimitedUrlCacher(const std::string& url) = 0;
};

// Videos end in ".mp4" (case-sensitive); everything else, button images too, is an image.
class LimitedUrlCacherRetriever final : public ILimitedUrlCacherRetriever {
public:
    static constexpr int TEXTURE_LIMIT = 5;
    static constexpr int VIDEO_LIMIT = 2;
    LimitedUrlCacherRetriever(std::shared_ptr<ILimitedUrlCacher> textureCacher, std::shared_ptr<ILimitedUrlCacher> videoCacher);
    std::shared_ptr<ILimitedUrlCacher> GetLimitedUrlCacher(const std::string& url) override;

private:
    std::shared_ptr<ILimitedUrlCacher> textureCacher;
    std::shared_ptr<ILimitedUrlCacher> videoCacher;
};

}  // namespace VantrelModules::CrossPromotion::General::LimitedUrlCaching
