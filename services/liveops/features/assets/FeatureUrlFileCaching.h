// The files behind URLs that feature instances need (pictures named in their metadata): one
// caching per feature type over the device's URL file cache, each fetching its queue on a fiber
// of its own, one file at a time.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "engine/scene/Event.h"
#include "services/content/urlcache/UrlCaching.h"
#include "services/liveops/features/data/FeatureData.h"
#include "services/liveops/features/handlers/IFeatureTypeHandler.h"
#include "services/liveops/features/handlers/OptionalHandlerInterfaces.h"

namespace engine {
class Texture2D;
}

namespace VantrelModules::FeatureManager {

// The URL files of one feature type.
class IFeatureTypeUrlFileCaching {
public:
    virtual ~IFeatureTypeUrlFileCaching() = default;
    // Raised after each attempt to fetch one file, whether it was fetched or not.
    virtual engine::EventView<> OnUrlFileCached() = 0;
    // Queues the feature's files that are neither cached nor queued, and starts the fetching
    // unless it runs.
    virtual void CacheUrlFilesForFeatureInstance(const std::shared_ptr<FeatureData>& featureInstance) = 0;
    // Every URL the feature needs is cached (true for none).
    virtual bool AreUrlFilesForFeatureCached(const std::shared_ptr<FeatureData>& featureInstance) = 0;
    // Deletes the type's cached files that none of the features uses.
    virtual void DeleteUnusedUrlFiles(const std::vector<std::shared_ptr<FeatureData>>& featureInstances) = 0;
    virtual std::shared_ptr<engine::Texture2D> LoadTextureFromCache(const std::string& url) = 0;
    // Asks the cacher afresh from now on, for a caching that remembers its answers.
    virtual void ForgetKnownCachedFiles() {}
};

class FeatureTypeUrlFileCaching final : public IFeatureTypeUrlFileCaching {
public:
    // The handler must outlive this object: the feature manager keeps its handlers for the run.
    FeatureTypeUrlFileCaching(IFeatureUrlFileHandler& featureUrlFileHandler, std::shared_ptr<UrlCaching::IUrlCacher> urlCacher);

    engine::EventView<> OnUrlFileCached() override { return onUrlFileCached_; }
    void CacheUrlFilesForFeatureInstance(const std::shared_ptr<FeatureData>& featureInstance) override;
    bool AreUrlFilesForFeatureCached(const std::shared_ptr<FeatureData>& featureInstance) override;
    void DeleteUnusedUrlFiles(const std::vector<std::shared_ptr<FeatureData>>& featureInstances) override;
    std::shared_ptr<engine::Texture2D> LoadTextureFromCache(const std::string& url) override;
    void ForgetKnownCachedFiles() override { knownCached_.clear(); }

    // The URLs waiting, in the order they were asked for; the first is being fetched.
    const std::vector<std::string>& Pending() const { return pending_; }

private:
    std::vector<std::string> UrlsOf(const std::shared_ptr<FeatureData>& featureInstance);
    // The cacher's answer, remembered once it is yes: readiness asks for every running feature
    // on every analytics event, and the cacher's answer costs a digest and a look at the disk.
    // Forgotten at each deletion of unused files (every list update) and when the app returns
    // to the foreground, so a file the system removed from the temporary cache (most likely
    // while the app was away) is noticed then.
    bool IsCached(const std::string& url);
    // Runs on fiber_, a member, so it never outlives this object.
    Fibers::Coroutine FetchLoop();

    engine::Event<> onUrlFileCached_;
    std::shared_ptr<UrlCaching::IUrlCacher> urlCacher_;
    IFeatureUrlFileHandler& urlFileHandler_;
    std::vector<std::string> pending_;
    std::unordered_set<std::string> knownCached_;
    // Last, so that the loop ends before anything it touches goes.
    Fibers::Fiber fiber_;
};

class IFeatureTypeUrlFileCachingFactory {
public:
    virtual ~IFeatureTypeUrlFileCachingFactory() = default;
    virtual std::shared_ptr<IFeatureTypeUrlFileCaching> Create(IFeatureUrlFileHandler& featureUrlFileHandler,
                                                               std::shared_ptr<UrlCaching::IUrlCacher> urlCacher) = 0;
};

class FeatureTypeUrlFileCachingFactory final : public IFeatureTypeUrlFileCachingFactory {
public:
    std::shared_ptr<IFeatureTypeUrlFileCaching> Create(IFeatureUrlFileHandler& featureUrlFileHandler,
                                                       std::shared_ptr<UrlCaching::IUrlCacher> urlCacher) override {
        return std::make_shared<FeatureTypeUrlFileCaching>(featureUrlFileHandler, std::move(urlCacher));
    }
};

// The URL files of every feature type. A handler without IFeatureUrlFileHandler has all its files
// and gets no type caching.
class IFeatureUrlFileCaching {
public:
    virtual ~IFeatureUrlFileCaching() = default;
    // Raised after each attempt to fetch a file of any type.
    virtual engine::EventView<> OnUrlFileCached() = 0;
    // For each feature, in order, the files of the first of the handlers with its type.
    virtual void CacheUrlFilesForFeatures(const std::vector<std::shared_ptr<FeatureData>>& featureInstances,
                                          const std::vector<std::shared_ptr<IFeatureTypeHandler>>& featureHandlers) = 0;
    virtual bool AreUrlFilesForFeatureInstanceCached(const std::shared_ptr<FeatureData>& featureInstance, IFeatureTypeHandler& featureHandler) = 0;
    virtual void DeleteUnusedUrlFiles(const std::vector<std::shared_ptr<FeatureData>>& featureInstances,
                                      IFeatureTypeHandler& featureHandler) = 0;
    // Null when the handler has no URL files.
    virtual std::shared_ptr<engine::Texture2D> LoadTextureFromCache(IFeatureTypeHandler& handler, const std::string& url) = 0;
    // Every type's caching asks its cacher afresh from now on.
    virtual void ForgetKnownCachedFiles() {}
};

class FeatureUrlFileCaching final : public IFeatureUrlFileCaching {
public:
    FeatureUrlFileCaching(std::shared_ptr<IFeatureTypeUrlFileCachingFactory> typeCachingFactory,
                          std::shared_ptr<UrlCaching::IUrlCacherFactory> urlCacherFactory);

    engine::EventView<> OnUrlFileCached() override { return onUrlFileCached_; }
    void CacheUrlFilesForFeatures(const std::vector<std::shared_ptr<FeatureData>>& featureInstances,
                                  const std::vector<std::shared_ptr<IFeatureTypeHandler>>& featureHandlers) override;
    bool AreUrlFilesForFeatureInstanceCached(const std::shared_ptr<FeatureData>& featureInstance, IFeatureTypeHandler& featureHandler) override;
    void DeleteUnusedUrlFiles(const std::vector<std::shared_ptr<FeatureData>>& featureInstances,
                              IFeatureTypeHandler& featureHandler) override;
    std::shared_ptr<engine::Texture2D> LoadTextureFromCache(IFeatureTypeHandler& handler, const std::string& url) override;
    void ForgetKnownCachedFiles() override {
        for (auto& [type, kept] : typeCachings_) kept.caching->ForgetKnownCachedFiles();
    }

    // The handler's type caching, made on first use of its feature type (its cacher's domain is
    // the type id) and kept; null without IFeatureUrlFileHandler.
    std::shared_ptr<IFeatureTypeUrlFileCaching> GetUrlFileCachingForFeatureType(IFeatureTypeHandler& handler);

private:
    struct TypeCaching {
        std::shared_ptr<IFeatureTypeUrlFileCaching> caching;
        engine::Subscription cached;
    };

    engine::Event<> onUrlFileCached_;
    std::shared_ptr<IFeatureTypeUrlFileCachingFactory> typeCachingFactory_;
    std::shared_ptr<UrlCaching::IUrlCacherFactory> urlCacherFactory_;
    std::map<std::string, TypeCaching, std::less<>> typeCachings_;
};

}  // namespace VantrelModules::FeatureManager
