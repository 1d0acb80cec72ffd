/*
 * Downloads HTTPS files once into one folder per domain and answers later requests from that
 * folder. Cache looks for the file first and on a miss runs DownloadAndCacheAsset, which writes
 * under a temporary sibling name or takes the bytes in memory, then puts the result under the name
 * that CacheFileName derives from the URL. That name is the only index: presence on disk means
 * cached, so temporary names must stay recognisable and out of listings. The reporter logs an
 * event at the stages of a download. The factory builds one cacher per domain, and the system
 * builder hands one of them to the prerequisite resolver.
 */
#include "services/content/urlcache/UrlCaching.h"

#include <unistd.h>

#include <filesystem>

#include <atomic>

#include <algorithm>
#include <cctype>
#include <limits>
#include <regex>
#include <stdexcept>

#include "core/reflection/ClassBuilder.h"
#include "engine/console/StackTrace.h"
#include "engine/device/Application.h"
#include "engine/rendering/ImageConversion.h"
#include "engine/rendering/Material.h"
#include "runtime/prefs/FileSystem.h"
#include "runtime/util/assets/AssetPathUtility.h"
#include "services/analytics/events/ClientErrorEvent.h"
#include "services/web/request/queue/VantrelRequest.h"

namespace VantrelModules::UrlCaching {

namespace {

// The sibling that the file system writes before its rename ("<name>.tmp<pid>-<n>"); one that is
// still there was left by a write that never finished.
bool IsTemporaryWrite(const std::string& path) {
    // Anchored at the end: "AB.png.tmp42-7" matches, "AB.tmp42-7.png" does not. Being static, the
    // pattern is compiled once.
    static const std::regex pattern(R"(\.tmp[0-9]+-[0-9]+$)");
    return std::regex_search(path, pattern);
}

// A name the start-up sweep above recognises, so a download cut off by a kill is removed.
std::string PartialDownloadPath(const std::string& cachePath) {
    // The process id separates processes and the atomic counter separates downloads within one, so
    // two simultaneous downloads of the same URL write to different files. In process 42 the first
    // suffix is ".tmp42-900000000", the next ".tmp42-900000001". Changing this shape means
    // changing the pattern in IsTemporaryWrite too.
    static std::atomic<std::uint64_t> counter{900000000};
    return cachePath + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

std::string FileNameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// ---- analytics --------------------------------------------------------------------------------

std::vector<Analytics::EventParam> EventBase::Params() const { return Analytics::ListParams(*this, ParamMembers()); }

// ParamMembers is static, so the base version lists only Url and Domain. An event with fields of
// its own has to append them here, or they would be missing from what is logged.
std::vector<Analytics::EventParam> UrlCachingCompletedEvent::Params() const {
    auto params = EventBase::Params();
    for (auto& param : Analytics::ListParams(*this, ParamMembers())) params.push_back(std::move(param));
    return params;
}

// Gives Url, Domain, errorName, errorMessage, exception, in that order.
std::vector<Analytics::EventParam> UrlCachingErrorEvent::Params() const {
    auto params = EventBase::Params();
    for (auto& param : Analytics::ListParams(*this, ParamMembers())) params.push_back(std::move(param));
    return params;
}

namespace {
// E must supply kEvent and a static ParamMembers. Only E's own fields are described here, since
// Url and Domain are described once on EventBase.
template <class E>
void DescribeUrlCachingEvent(core::reflection::Registry& registry) {
    auto builder = registry.Class<E>();
    builder.template Base<EventBase>().Attribute(E::kEvent);
    Analytics::DescribeEventParams(builder, E::ParamMembers());
}
}  // namespace

// A new event class needs its own line here before it is first logged.
void DescribeUrlCachingEvents(core::reflection::Registry& registry) {
    {
        auto base = registry.Class<EventBase>();
        base.Base<Analytics::BasicEvent>();
        Analytics::DescribeEventParams(base, EventBase::ParamMembers());
    }
    DescribeUrlCachingEvent<UrlCachingStartedEvent>(registry);
    DescribeUrlCachingEvent<UrlCachingCompletedEvent>(registry);
    DescribeUrlCachingEvent<UrlCachingWriteAllBytesStartedEvent>(registry);
    DescribeUrlCachingEvent<UrlCachingWriteAllBytesCompletedEvent>(registry);
    DescribeUrlCachingEvent<UrlCachingErrorEvent>(registry);
}

void AnalyticsReporter::ReportUrlCachingStarted(const std::string& url) { analytics->LogEvent(UrlCachingStartedEvent(url, domain)); }
void AnalyticsReporter::ReportUrlCachingCompleted(const std::string& url, int cachedFileSize) {
    analytics->LogEvent(UrlCachingCompletedEvent(url, domain, cachedFileSize));
}
void AnalyticsReporter::ReportUrlCachingWriteAllBytesStarted(const std::string& url) {
    analytics->LogEvent(UrlCachingWriteAllBytesStartedEvent(url, domain));
}
void AnalyticsReporter::ReportUrlCachingWriteAllBytesCompleted(const std::string& url) {
    analytics->LogEvent(UrlCachingWriteAllBytesCompletedEvent(url, domain));
}
// Without an exception text the event's optional parameter is left unset rather than set to an
// empty string.
void AnalyticsReporter::ReportUrlCachingError(const std::string& url, const std::string& errorName, const std::string& errorMessage,
                                              std::optional<std::string> exception) {
    analytics->LogEvent(UrlCachingErrorEvent(url, domain, errorName, errorMessage, std::move(exception)));
}

// ---- names ------------------------------------------------------------------------------------

std::string GetFileExtension(const std::string& url) {
    // The split at the last slash keeps dots in earlier parts out: "host/a.b/pic" gives nothing,
    // while "host/a.b/pic.png?v=2" gives ".png?v=2". The search does not know about queries, so a
    // slash inside one moves the segment: "host/pic.png?p=x/y" gives nothing.
    const auto slash = url.find_last_of('/');
    const std::string segment = slash == std::string::npos ? url : url.substr(slash + 1);
    const auto dot = segment.find_last_of('.');
    if (dot == std::string::npos || dot + 1 == segment.size()) return {};
    return segment.substr(dot);
}

// The extension is cut after the last slash, so the name never contains one and the file lies
// directly in the domain folder, where the top-level listings find it. URLs that differ only in
// their query hash differently and are cached apart.
std::string CacheFileName(const std::string& url) { return RuntimeTools::Md5Utilities::CreateMd5(url) + GetFileExtension(url); }

bool IsValidUrl(const std::string& url) {
    // The scheme itself, not "https" anywhere in the text: http://host/https.png is plain HTTP.
    static constexpr std::string_view scheme = "https://";
    // Keeps the loop below inside the text when the URL is shorter than the scheme.
    if (url.size() < scheme.size()) return false;
    // Only the URL's characters are lowered, so the scheme constant must stay lower-case. The cast
    // matters because tolower is undefined for negative char values.
    for (std::size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
}

// ---- the cache --------------------------------------------------------------------------------

UrlCacher::UrlCacher(std::shared_ptr<IAnalyticsReporter> analyticsReporter, std::shared_ptr<RuntimeTools::IFileSystem> fileSystem,
                     std::shared_ptr<VantrelRequest::IWebRequestFactory> webRequestFactory, const std::string& domain,
                     const std::string& temporaryCachePath)
    : analyticsReporter(std::move(analyticsReporter)), fileSystem(std::move(fileSystem)), webRequestFactory(std::move(webRequestFactory)) {
    // An empty path is found in any string, so without the first test it would reject every
    // domain.
    if (!temporaryCachePath.empty() && domain.find(temporaryCachePath) != std::string::npos)
        throw std::invalid_argument("The temporary cache path must not be part of the domain: " + domain);
    cachePath = temporaryCachePath.empty() ? domain : temporaryCachePath + "/" + domain;
    // Needs cachePath, so it comes after the assignment. The constructor's parameters hide the
    // members of the same name and have been moved from by now; the sweep is a separate method and
    // sees the members.
    RemoveLeftoverTemporaries();
}

UrlCacher::UrlCacher(std::shared_ptr<IAnalyticsReporter> analyticsReporter, std::shared_ptr<RuntimeTools::IFileSystem> fileSystem,
                     std::shared_ptr<VantrelRequest::IWebRequestFactory> webRequestFactory, const std::string& domain)
    : UrlCacher(std::move(analyticsReporter), std::move(fileSystem), std::move(webRequestFactory), domain,
                engine::Application::temporaryCachePath()) {}

void UrlCacher::RemoveLeftoverTemporaries() {
    try {
        // No folder means nothing to sweep. It is not created here but by the first miss or the
        // first GetCachePath.
        if (!fileSystem->DirectoryExists(cachePath)) return;
        for (const std::string& path :
             fileSystem->EnumerateFiles(cachePath, "*", RuntimeTools::PathMode::FullPath, RuntimeTools::SearchOption::TopDirectoryOnly))
            if (IsTemporaryWrite(path)) fileSystem->DeleteFileNoThrow(path);
    } catch (const std::exception&) {
        // A folder that cannot be listed now keeps its leftovers for the next start; they are never listed.
    }
}

void UrlCacher::EnsureFolder() {
    if (!fileSystem->DirectoryExists(cachePath)) fileSystem->CreateDirectory(cachePath);
}

// Has a side effect: the folder exists once this returns, which the download and both write paths
// rely on. Lookups join the same path themselves to spare a hit the folder check.
std::string UrlCacher::GetCachePath(const std::string& url) {
    EnsureFolder();
    return cachePath + "/" + CacheFileName(url);
}

bool UrlCacher::IsCached(const std::string& url) {
    // A cached file means its folder is there: only a miss needs the folder made.
    if (fileSystem->FileExists(cachePath + "/" + CacheFileName(url))) return true;
    EnsureFolder();
    return false;
}

// Takes a path as returned by GetCachePath or GetAllCached, not a URL. A decoded image of the file
// may stay in decodedFiles, but is not served, because LoadTextureFromCache reads the file first.
void UrlCacher::Delete(const std::string& path) {
    if (fileSystem->FileExists(path)) fileSystem->DeleteFile(path);
}

std::vector<std::string> UrlCacher::GetAllCached() {
    std::vector<std::string> paths;
    if (!fileSystem->DirectoryExists(cachePath)) return paths;
    for (const std::string& path :
         fileSystem->EnumerateFiles(cachePath, "*", RuntimeTools::PathMode::FullPath, RuntimeTools::SearchOption::TopDirectoryOnly)) {
        // Skips downloads still running as well as leftovers the sweep could not remove.
        if (IsTemporaryWrite(path)) continue;
        // Rebuilt from cachePath so that the strings equal those of GetCachePath, whatever form
        // the file system returns.
        paths.push_back(cachePath + "/" + FileNameOf(path));
    }
    // Makes the result independent of the order in which the file system lists files.
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::shared_ptr<engine::Texture2D> UrlCacher::LoadTextureFromCache(const std::string& url) {
    auto texture = std::make_shared<engine::Texture2D>(1, 1);
    // The read itself tells whether the file is there, and a file there means its folder is: only
    // a miss asks for the folder, as IsCached would.
    const std::string path = cachePath + "/" + CacheFileName(url);
    auto bytes = fileSystem->ReadAllBytesNoThrow(path);
    if (!bytes) {
        EnsureFolder();
        return texture;
    }
    // The same bytes as last time give the same pixels, however the file came to be written.
    if (const auto kept = decodedFiles.find(path); kept != decodedFiles.end() && kept->second.bytes == *bytes) {
        // The match is on content, not on path alone, so a file rewritten with other bytes is
        // decoded again and no write has to invalidate the store.
        kept->second.ApplyTo(*texture);
        return texture;
    }
    // A file that does not decode (a JPEG too: the engine decodes PNG only) leaves the 1 x 1 texture.
    if (!engine::ImageConversion::LoadImage(*texture, *bytes)) return texture;
    // Clearing before the insert bounds the store at eight images. With eight held, the next
    // decode empties it and leaves one, even when it replaces an entry already there.
    if (decodedFiles.size() >= kDecodedFilesKept) decodedFiles.clear();
    // The bytes are moved only now, after the comparison and the decode have used them. Files that
    // fail to decode never get here, so they are tried again at each load.
    decodedFiles.insert_or_assign(path, engine::DecodedImage(std::move(*bytes), *texture));
    return texture;
}

// The URL is taken by value because the coroutine can outlive the caller's string.
Fibers::Coroutine UrlCacher::Cache(std::string url, Fibers::EnumeratorResult<bool> success) {
    if (IsCached(url)) {
        success.Set(true);
        co_return;
    }
    auto download = DownloadAndCacheAsset(std::move(url), success);
    co_yield std::move(download);
}

Fibers::Coroutine UrlCacher::DownloadAndCacheAsset(std::string url, Fibers::EnumeratorResult<bool> success) {
    // Refused before the started event, so a rejected URL logs an error alone. Here and at the
    // failed requests below, success is not set at all, so a caller has to treat an unset result
    // as failure.
    if (!IsValidUrl(url)) {
        analyticsReporter->ReportUrlCachingError(url, "IsValidUrl error", "URL not using HTTPS!", std::nullopt);
        co_return;
    }
    analyticsReporter->ReportUrlCachingStarted(url);
    // Straight to a sibling of the cached file where the factory can, so that a large video is
    // never held in memory whole; renamed over the name once complete.
    const std::string partPath = PartialDownloadPath(GetCachePath(url));
    // A null request means the factory cannot download to a file, and the in-memory path further
    // down takes over.
    std::shared_ptr<VantrelRequest::IWebRequest> request = webRequestFactory->CreateDownloadRequest(url, partPath);
    if (request) {
        auto download = request->WaitForCompletion();
        co_yield std::move(download);
        // The error and the byte count are read only after the yield, once the request has
        // finished.
        const std::string error = request->Error();
        const std::uint64_t downloaded = request->DownloadedBytes();
        if (!error.empty() || downloaded == 0) {
            // The non-throwing overload is used because the request may have failed before
            // creating the file.
            std::error_code ignored;
            std::filesystem::remove(partPath, ignored);
            analyticsReporter->ReportUrlCachingError(url, "WWW Request error", error.empty() ? std::string("File is null") : error, std::nullopt);
            co_return;
        }
        // The event carries an int, so larger sizes are capped: 3,000,000,000 bytes are reported
        // as 2,147,483,647.
        const auto size = std::min<std::uint64_t>(downloaded, static_cast<std::uint64_t>(std::numeric_limits<int>::max()));
        // Completed refers to the download, not the file: it precedes the rename, so a failed
        // rename logs completed and then an error.
        analyticsReporter->ReportUrlCachingCompleted(url, static_cast<int>(size));
        success.Set(TryMoveFile(url, partPath));
        co_return;
    }
    request = webRequestFactory->CreateRequest(url);
    auto wait = request->WaitForCompletion();
    co_yield std::move(wait);
    const std::string error = request->Error();
    if (!error.empty()) {
        analyticsReporter->ReportUrlCachingError(url, "WWW Request error", error, std::nullopt);
        co_return;
    }
    const std::vector<std::uint8_t> bytes = request->Bytes();
    // An empty body counts as a failure, as on the file path; otherwise an empty file would pass
    // as cached from then on.
    if (bytes.empty()) {
        analyticsReporter->ReportUrlCachingError(url, "WWW Request error", "File is null", std::nullopt);
        co_return;
    }
    const auto size = std::min<std::size_t>(bytes.size(), static_cast<std::size_t>(std::numeric_limits<int>::max()));
    analyticsReporter->ReportUrlCachingCompleted(url, static_cast<int>(size));
    success.Set(TryCacheFile(url, bytes));
}

// Logs the same write events as TryCacheFile, so both download paths look alike in analytics.
bool UrlCacher::TryMoveFile(const std::string& url, const std::string& partPath) {
    analyticsReporter->ReportUrlCachingWriteAllBytesStarted(url);
    std::error_code error;
    // Both names are in one folder and so on one file system, where a POSIX rename replaces the
    // target in a single step. A reader finds the finished file or what was there before, never a
    // part.
    std::filesystem::rename(partPath, GetCachePath(url), error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(partPath, ignored);
        analyticsReporter->ReportUrlCachingError(url, "WriteAllBytes error", "Failed to write file to disk", error.message());
        return false;
    }
    analyticsReporter->ReportUrlCachingWriteAllBytesCompleted(url);
    return true;
}

bool UrlCacher::TryCacheFile(const std::string& url, const std::vector<std::uint8_t>& bytes) {
    // GetCachePath is inside the try as well, so a folder that cannot be created is reported like
    // a failed write and does not escape into the coroutine.
    try {
        analyticsReporter->ReportUrlCachingWriteAllBytesStarted(url);
        // Written to a sibling and renamed, so a killed write never leaves a half file under the name.
        fileSystem->WriteAllBytes(GetCachePath(url), bytes);
        analyticsReporter->ReportUrlCachingWriteAllBytesCompleted(url);
        return true;
    } catch (...) {
        analyticsReporter->ReportUrlCachingError(url, "WriteAllBytes error", "Failed to write file to disk",
                                                 engine::DescribeException(std::current_exception()));
        return false;
    }
}

// ---- the factory ------------------------------------------------------------------------------

UrlCacherFactory::UrlCacherFactory(std::shared_ptr<Analytics::IAnalytics> analytics) : analytics(std::move(analytics)) { Initialize(); }

UrlCacherFactory::UrlCacherFactory(std::shared_ptr<Analytics::IAnalytics> analytics, std::string domain)
    : analytics(std::move(analytics)), domain(std::move(domain)) {
    Initialize();
}

UrlCacherFactory::UrlCacherFactory(std::shared_ptr<Analytics::IAnalytics> analytics, std::string domain,
                                   std::shared_ptr<RuntimeTools::IFileSystem> fileSystem,
                                   std::shared_ptr<VantrelRequest::IWebRequestFactory> webRequestFactory)
    : analytics(std::move(analytics)), domain(std::move(domain)), fileSystem(std::move(fileSystem)),
      webRequestFactory(std::move(webRequestFactory)) {
    Initialize();
}

// Fills in only what the constructor left null, so a caller may pass null for either one to get
// the default.
void UrlCacherFactory::Initialize() {
    if (!fileSystem) fileSystem = std::make_shared<RuntimeTools::FileSystem>();
    if (!webRequestFactory) webRequestFactory = std::make_shared<VantrelRequest::WWWFactory>();
}

std::shared_ptr<IUrlCacher> UrlCacherFactory::Create() {
    if (domain.empty()) {
        analytics->LogEvent(Analytics::ClientErrorEvent("UrlCacherFactoryNoDomain", engine::CaptureStackTrace(1)));
        return nullptr;
    }
    return Create(domain);
}

// One string names both the folder and the domain in the events. Each call builds a new cacher
// with its own decoded images and its own start-up sweep, while the file system and request
// factory are shared.
std::shared_ptr<IUrlCacher> UrlCacherFactory::Create(const std::string& cacheDomain) {
    return std::make_shared<UrlCacher>(std::make_shared<AnalyticsReporter>(analytics, cacheDomain), fileSystem, webRequestFactory,
                                       cacheDomain);
}

// ---- prerequisites ----------------------------------------------------------------------------

bool UrlCachingPrerequisiteResolver::IsResolved(const Prerequisites::PrerequisitePtr& prerequisite) {
    // A null prerequisite is treated like an empty identifier: not resolved, and the cacher is not
    // asked.
    const std::string url = prerequisite ? prerequisite->GetIdentifier() : std::string();
    return !url.empty() && urlCacher->IsCached(url);
}

Fibers::Coroutine UrlCachingPrerequisiteResolver::Resolve(Prerequisites::PrerequisitePtr prerequisite,
                                                          Prerequisites::ProgressCallback onProgress, Fibers::EnumeratorResult<bool> result) {
    const std::string url = prerequisite ? prerequisite->GetIdentifier() : std::string();
    // Ends without a progress call and leaves result unset.
    if (url.empty()) co_return;
    if (onProgress) onProgress(0.0f);
    // The cacher is kept alive through this resolver's pointer, so the resolver has to stay alive
    // until the coroutine ends. The result is passed on and set by the cacher.
    auto cache = urlCacher->Cache(url, result);
    co_yield std::move(cache);
    if (onProgress) onProgress(1.0f);
}

std::shared_ptr<UrlCachingSystem> UrlCachingSystemBuilder::BuildSystem() const {
    return BuildSystem(std::make_shared<UrlCacherFactory>(analytics));
}

std::shared_ptr<UrlCachingSystem> UrlCachingSystemBuilder::BuildSystem(std::shared_ptr<IUrlCacherFactory> factory) const {
    // The factory is used here and moved into the system only at the end; moving it earlier would
    // leave a null pointer to call.
    auto resolver = std::make_shared<UrlCachingPrerequisiteResolver>(factory->Create(kPrerequisitesDomain));
    prerequisites->RegisterResolver<UrlCacherPrerequisite>(resolver);
    auto system = std::make_shared<UrlCachingSystem>();
    system->urlCacherFactory = std::move(factory);
    return system;
}

void UrlCachingSystem::Describe(core::reflection::Registry& registry) {
    registry.Class<UrlCachingSystem>().Implements<Foundation::ISystem>().Field("urlCacherFactory", &UrlCachingSystem::urlCacherFactory);
}

void UrlCachingSystemBuilder::Describe(core::reflection::Registry& registry) {
    // The types listed here must match the builder's constructor parameters, in their order.
    Foundation::RegisterSystemBuilder<UrlCachingSystemBuilder>(registry)
        .Constructor<std::shared_ptr<Analytics::IAnalytics>, std::shared_ptr<Prerequisites::IPrerequisites>>();
}

}  // namespace VantrelModules::UrlCaching
