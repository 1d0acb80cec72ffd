// The URL file cache: files behind HTTPS URLs downloaded once into a folder of the device's
// temporary cache, one folder per user of the cache (its domain), each download and write reported
// to analytics; and the resolver that makes URL prerequisites present through it.
#pragma once

#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/bootstrap/ISystemBuilder.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Fiber.h"
#include "engine/math/Math.h"
#include "engine/rendering/ImageConversion.h"
#include "services/analytics/events/BasicEvent.h"
#include "services/analytics/events/EventClass.h"
#include "services/analytics/events/IAnalytics.h"
#include "services/content/prerequisites/Prerequisites.h"

namespace engine {
class Texture2D;
}
namespace VantrelModules::RuntimeTools {
class IFileSystem;
}
namespace VantrelModules::VantrelRequest {
class IWebRequestFactory;
}

namespace VantrelModules::UrlCaching {

namespace Analytics = VantrelModules::Analytics;

// ---- analytics --------------------------------------------------------------------------------

// What every URL caching event carries: the URL and the cache's domain.
class EventBase : public Analytics::BasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.UrlCaching.EventBase";
    static auto ParamMembers() {
        return std::make_tuple(Analytics::EventParamField("Url", &EventBase::Url), Analytics::EventParamField("Domain", &EventBase::Domain));
    }
    EventBase(std::string url, std::string domain) : Url(std::move(url)), Domain(std::move(domain)) {}
    std::string_view Category() const override { return "UrlCaching"; }
    std::vector<Analytics::EventParam> Params() const override;
    Analytics::VantrelAnalytics::RequiredParam<std::string> Url;
    Analytics::VantrelAnalytics::RequiredParam<std::string> Domain;
};

class UrlCachingStartedEvent final : public EventBase {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.UrlCaching.UrlCachingStartedEvent";
    static constexpr Analytics::VantrelAnalytics::EventAttribute kEvent{"urlCachingStarted", true};
    static auto ParamMembers() { return std::tuple<>(); }
    using EventBase::EventBase;
    Analytics::VantrelAnalytics::EventAttribute Attribute() const override { return kEvent; }
};

class UrlCachingCompletedEvent final : public EventBase {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.UrlCaching.UrlCachingCompletedEvent";
    static constexpr Analytics::VantrelAnalytics::EventAttribute kEvent{"urlCachingCompleted", true};
    static auto ParamMembers() { return std::make_tuple(Analytics::EventParamField("CachedFileSize", &UrlCachingCompletedEvent::CachedFileSize)); }
    UrlCachingCompletedEvent(std::string url, std::string domain, int cachedFileSize)
        : EventBase(std::move(url), std::move(domain)), CachedFileSize(cachedFileSize) {}
    Analytics::VantrelAnalytics::EventAttribute Attribute() const override { return kEvent; }
    std::vector<Analytics::EventParam> Params() const override;
    Analytics::VantrelAnalytics::RequiredParam<int> CachedFileSize;
};

class UrlCachingWriteAllBytesStartedEvent final : public EventBase {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.UrlCaching.UrlCachingWriteAllBytesStartedEvent";
    static constexpr Analytics::VantrelAnalytics::EventAttribute kEvent{"urlCachingWriteAllBytesStarted", true};
    static auto ParamMembers() { return std::tuple<>(); }
    using EventBase::EventBase;
    Analytics::VantrelAnalytics::EventAttribute Attribute() const override { return kEvent; }
};

class UrlCachingWriteAllBytesCompletedEvent final : public EventBase {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.UrlCaching.UrlCachingWriteAllBytesCompletedEvent";
    static constexpr Analytics::VantrelAnalytics::EventAttribute kEvent{"urlCachingWriteAllBytesCompleted", true};
    static auto ParamMembers() { return std::tuple<>(); }
    using EventBase::EventBase;
    Analytics::VantrelAnalytics::EventAttribute Attribute() const override { return kEvent; }
};

class UrlCachingErrorEvent final : public EventBase {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.UrlCaching.UrlCachingErrorEvent";
    static constexpr Analytics::VantrelAnalytics::EventAttribute kEvent{"urlCachingError", true};
    static auto ParamMembers() {
        using E = UrlCachingErrorEvent;
        return std::make_tuple(Analytics::EventParamField("errorName", &E::errorName), Analytics::EventParamField("errorMessage", &E::errorMessage),
                               Analytics::EventParamField("exception", &E::exception));
    }
    UrlCachingErrorEvent(std::string url, std::string domain, std::string errorName, std::string errorMessage,
                         std::optional<std::string> exception)
        : EventBase(std::move(url), std::move(domain)), errorName(std::move(errorName)), errorMessage(std::move(errorMessage)) {
        if (exception) this->exception = std::move(*exception);
    }
    Analytics::VantrelAnalytics::EventAttribute Attribute() const override { return kEvent; }
    std::vector<Analytics::EventParam> Params() const override;
    Analytics::VantrelAnalytics::RequiredParam<std::string> errorName;
    Analytics::VantrelAnalytics::RequiredParam<std::string> errorMessage;
    Analytics::VantrelAnalytics::OptionalParam<std::string> exception;  // the caught exception's full text
};

// The events above, for the event definitions that the analytics module builds from the type
// registry: an event logged without its description stops the fiber that logs it.
void DescribeUrlCachingEvents(core::reflection::Registry& registry);

class IAnalyticsReporter {
public:
    virtual ~IAnalyticsReporter() = default;
    virtual void ReportUrlCachingStarted(const std::string& url) = 0;
    virtual void ReportUrlCachingCompleted(const std::string& url, int cachedFileSize) = 0;
    virtual void ReportUrlCachingWriteAllBytesStarted(const std::string& url) = 0;
    virtual void ReportUrlCachingWriteAllBytesCompleted(const std::string& url) = 0;
    virtual void ReportUrlCachingError(const std::string& url, const std::string& errorName, const std::string& errorMessage,
                                       std::optional<std::string> exception) = 0;
};

// Every event carries the URL and this reporter's domain.
class AnalyticsReporter final : public IAnalyticsReporter {
public:
    AnalyticsReporter(std::shared_ptr<Analytics::IAnalytics> analytics, std::string domain)
        : analytics(std::move(analytics)), domain(std::move(domain)) {}
    void ReportUrlCachingStarted(const std::string& url) override;
    void ReportUrlCachingCompleted(const std::string& url, int cachedFileSize) override;
    void ReportUrlCachingWriteAllBytesStarted(const std::string& url) override;
    void ReportUrlCachingWriteAllBytesCompleted(const std::string& url) override;
    void ReportUrlCachingError(const std::string& url, const std::string& errorName, const std::string& errorMessage,
                               std::optional<std::string> exception) override;

private:
    std::shared_ptr<Analytics::IAnalytics> analytics;
    std::string domain;
};

// ---- the cache --------------------------------------------------------------------------------

// From the last "." of the last "/"-segment to the end, query included; empty without a dot or
// when the segment ends with it.
std::string GetFileExtension(const std::string& url);
// The upper-case MD5 of the URL's ASCII text followed by its extension.
std::string CacheFileName(const std::string& url);
// Only an https scheme (any case) is accepted.
bool IsValidUrl(const std::string& url);

class IUrlCacher {
public:
    virtual ~IUrlCacher() = default;
    // Sets success when the file is present; failures are reported, never raised. The cacher must
    // outlive the coroutine.
    [[nodiscard]] virtual Fibers::Coroutine Cache(std::string url, Fibers::EnumeratorResult<bool> success) = 0;
    // Creates the domain folder when it is missing.
    virtual std::string GetCachePath(const std::string& url) = 0;
    virtual bool IsCached(const std::string& url) = 0;
    virtual void Delete(const std::string& path) = 0;
    // Full paths of the files directly in the domain folder; never a half-written one.
    virtual std::vector<std::string> GetAllCached() = 0;
    // A new texture: the cached image when there is one that decodes, else 1 x 1.
    virtual std::shared_ptr<engine::Texture2D> LoadTextureFromCache(const std::string& url) = 0;
};

class UrlCacher final : public IUrlCacher {
public:
    // Throws std::invalid_argument when the domain contains the temporary cache path. Removes the
    // temporary files that a write killed before its rename left in the domain folder.
    UrlCacher(std::shared_ptr<IAnalyticsReporter> analyticsReporter, std::shared_ptr<RuntimeTools::IFileSystem> fileSystem,
              std::shared_ptr<VantrelRequest::IWebRequestFactory> webRequestFactory, const std::string& domain,
              const std::string& temporaryCachePath);
    // Over the engine's temporary cache folder.
    UrlCacher(std::shared_ptr<IAnalyticsReporter> analyticsReporter, std::shared_ptr<RuntimeTools::IFileSystem> fileSystem,
              std::shared_ptr<VantrelRequest::IWebRequestFactory> webRequestFactory, const std::string& domain);

    [[nodiscard]] Fibers::Coroutine Cache(std::string url, Fibers::EnumeratorResult<bool> success) override;
    std::string GetCachePath(const std::string& url) override;
    bool IsCached(const std::string& url) override;
    void Delete(const std::string& path) override;
    std::vector<std::string> GetAllCached() override;
    std::shared_ptr<engine::Texture2D> LoadTextureFromCache(const std::string& url) override;

    const std::string& CachePath() const { return cachePath; }

private:
    [[nodiscard]] Fibers::Coroutine DownloadAndCacheAsset(std::string url, Fibers::EnumeratorResult<bool> success);
    bool TryCacheFile(const std::string& url, const std::vector<std::uint8_t>& bytes);
    bool TryMoveFile(const std::string& url, const std::string& partPath);
    void EnsureFolder();
    void RemoveLeftoverTemporaries();

    // Images kept decoded; past this many the next decode starts the store afresh.
    static constexpr std::size_t kDecodedFilesKept = 8;

    std::string cachePath;
    std::shared_ptr<IAnalyticsReporter> analyticsReporter;
    std::shared_ptr<RuntimeTools::IFileSystem> fileSystem;
    std::shared_ptr<VantrelRequest::IWebRequestFactory> webRequestFactory;
    // By cache path: an offer's artwork is loaded at each showing, and its decode costs some
    // hundred times the read and the comparison that find it unchanged.
    std::map<std::string, engine::DecodedImage> decodedFiles;
};

class IUrlCacherFactory {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.UrlCaching.IUrlCacherFactory";
    virtual ~IUrlCacherFactory() = default;
    // Nothing, with a "UrlCacherFactoryNoDomain" client error, when the factory has no domain.
    virtual std::shared_ptr<IUrlCacher> Create() = 0;
    virtual std::shared_ptr<IUrlCacher> Create(const std::string& domain) = 0;
};

class UrlCacherFactory final : public IUrlCacherFactory {
public:
    explicit UrlCacherFactory(std::shared_ptr<Analytics::IAnalytics> analytics);
    UrlCacherFactory(std::shared_ptr<Analytics::IAnalytics> analytics, std::string domain);
    // With other file system and requests, for tools and tests.
    UrlCacherFactory(std::shared_ptr<Analytics::IAnalytics> analytics, std::string domain,
                     std::shared_ptr<RuntimeTools::IFileSystem> fileSystem,
                     std::shared_ptr<VantrelRequest::IWebRequestFactory> webRequestFactory);
    std::shared_ptr<IUrlCacher> Create() override;
    std::shared_ptr<IUrlCacher> Create(const std::string& domain) override;

private:
    void Initialize();

    std::shared_ptr<Analytics::IAnalytics> analytics;
    std::string domain;
    std::shared_ptr<RuntimeTools::IFileSystem> fileSystem;
    std::shared_ptr<VantrelRequest::IWebRequestFactory> webRequestFactory;
};

// ---- prerequisites ----------------------------------------------------------------------------

// A file behind a URL (the identifier) that must be in the cache.
class UrlCacherPrerequisite final : public Prerequisites::Prerequisite {
public:
    using Prerequisite::Prerequisite;
};

class UrlCachingPrerequisiteResolver final : public Prerequisites::IPrerequisiteResolver {
public:
    explicit UrlCachingPrerequisiteResolver(std::shared_ptr<IUrlCacher> urlCacher) : urlCacher(std::move(urlCacher)) {}
    bool IsResolved(const Prerequisites::PrerequisitePtr& prerequisite) override;
    // Reports 0, caches, then reports 1 whether or not it cached; an empty identifier ends at once.
    [[nodiscard]] Fibers::Coroutine Resolve(Prerequisites::PrerequisitePtr prerequisite, Prerequisites::ProgressCallback onProgress,
                                            Fibers::EnumeratorResult<bool> result) override;

private:
    std::shared_ptr<IUrlCacher> urlCacher;
};

inline constexpr const char* kPrerequisitesDomain = "prerequisites";

class UrlCachingSystem final : public Foundation::ISystem {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.UrlCaching.UrlCachingSystem";
    static void Describe(core::reflection::Registry& registry);
    std::shared_ptr<IUrlCacherFactory> urlCacherFactory;  // without a domain: users call Create(domain)
};

class UrlCachingSystemBuilder final : public Foundation::SystemBuilderFor<UrlCachingSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.UrlCaching.UrlCachingSystemBuilder";
    static void Describe(core::reflection::Registry& registry);
    UrlCachingSystemBuilder(std::shared_ptr<Analytics::IAnalytics> analytics, std::shared_ptr<Prerequisites::IPrerequisites> prerequisites)
        : analytics(std::move(analytics)), prerequisites(std::move(prerequisites)) {}
    // Registers the URL prerequisite resolver (domain "prerequisites") with the prerequisites.
    std::shared_ptr<Foundation::ISystem> Build() override { return BuildSystem(); }
    std::shared_ptr<UrlCachingSystem> BuildSystem() const;
    // The same, over another factory, for tests.
    std::shared_ptr<UrlCachingSystem> BuildSystem(std::shared_ptr<IUrlCacherFactory> factory) const;

private:
    std::shared_ptr<Analytics::IAnalytics> analytics;
    std::shared_ptr<Prerequisites::IPrerequisites> prerequisites;
};

}  // namespace VantrelModules::UrlCaching
