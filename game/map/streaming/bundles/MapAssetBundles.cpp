/*
 * Runs the map's bundle downloads as coroutines and counts the users of shared element bundles. A
 * request is located first, waits until its kind has no download running, then starts RunDownload
 * on the fiber pool, which calls the concrete manager's Download and Complete. Complete hands the
 * bundle to the requester's callback, or unloads it when the requester has gone. Element bundles
 * also enter a shared table with no users, and ChangeUsers then counts them up and down until the
 * bundle is unloaded.
 */
#include "game/map/streaming/bundles/MapAssetBundles.h"

#include "core/fibers/FiberCtrl.h"
#include "core/logging/ILogCategory.h"
#include "core/logging/Log.h"
#include "engine/console/StackTrace.h"

namespace VantrelModules::PuzzleGame::MapStreaming {

namespace {
const VantrelLogging::NamedLogCategory kLog{std::string(MapAssetBundles::kLogCategory)};

// Clears the kind's flag and wakes the requester however the download ends, even when the pool's
// fiber is torn down before it finishes: a flag left set would block every later request.
struct DownloadEnd {
    // Both references point into objects that RunDownload's parameters own by shared pointer.
    // Locals of a coroutine are destroyed before its parameters, so the targets still exist when
    // the destructor writes to them.
    bool& inProgress;
    bool& loadComplete;
    ~DownloadEnd() {
        loadComplete = true;
        inProgress = false;
    }
};
}  // namespace

// The order of the tests decides for a name with several marks: "R0_L1" gives 2, because "L1" is
// looked for before "R0".
int MapAssetBundles::GetMapImageQuadrant(std::string_view imageName) {
    if (imageName.find("L1") != std::string_view::npos) return 2;
    if (imageName.find("L0") != std::string_view::npos) return 1;
    if (imageName.find("R1") != std::string_view::npos) return 4;
    if (imageName.find("R0") != std::string_view::npos) return 3;
    return 0;
}

// A name without an entry is logged and changes nothing, so an element must have been delivered
// before it is acquired.
void MapAssetBundles::ChangeUsers(const std::string& prefabName, int delta) {
    const auto entry = uniqueAssetBundleElementPrefabs.find(prefabName);
    if (entry == uniqueAssetBundleElementPrefabs.end()) {
        VantrelLogging::Log::Warning(kLog, [&] {
            return "This was not supposed to happen. please investigate. (assetbundle should exist at this point) prefabName = " + prefabName;
        });
        return;
    }
    // Delivery leaves the count at 0 without unloading, since the check runs just after a change.
    // Two acquires and two releases go 0, 1, 2, 1, 0, and the last step unloads the bundle.
    entry->second.refCount += delta;
    if (entry->second.refCount != 0) return;
    if (!entry->second.assetBundle) {
        if (analytics) analytics->LogClientError("attemptingToUnloadNullAssetBundle", engine::CaptureStackTrace(), prefabName);
    } else {
        entry->second.assetBundle->Unload(true);
    }
    // Dropping the entry makes the next request download again; a kept one would hand out a bundle
    // that is already unloaded.
    uniqueAssetBundleElementPrefabs.erase(entry);
}

// Static, with the manager and the strings taken by value, so that the suspended frame owns
// everything it reads after the caller has returned.
Fibers::Coroutine MapAssetBundles::RequestDownload(std::shared_ptr<MapAssetBundles> self, Kind kind, std::string name,
                                                   BundleCallback callback) {
    // A name that cannot be located is answered before the wait, without touching the kind's flag.
    const std::optional<std::string> location = self->Locate(name);
    if (!location) {
        if (callback) callback(self->MissingText(kind), nullptr);
        co_return;
    }
    // Shared by this frame, the terminate handler and RunDownload, because the download can
    // outlast the requester's fiber.
    auto request = std::make_shared<PendingRequest>();
    request->callback = std::move(callback);
    // A requester whose fiber is terminated never hears of the download again.
    Fibers::OnTerminate forget([request] { request->callback = nullptr; });
    co_yield forget;

    bool& inProgress = self->InProgress(kind);
    while (inProgress) co_yield nullptr;
    // This lookup has to come after the wait. If two fibers ask for the same element, the second
    // waits while the first downloads, then finds the entry here and receives the same bundle. A
    // lookup before the wait would miss it and download twice.
    if (kind == Kind::Element) {
        const auto shared = self->uniqueAssetBundleElementPrefabs.find(name);
        if (shared != self->uniqueAssetBundleElementPrefabs.end() && request->callback) {
            request->callback(std::nullopt, shared->second.assetBundle);
            co_return;
        }
    }
    // Nothing suspends between the end of the wait and this line, so two waiting fibers cannot
    // both pass the loop and start a download of the same kind.
    inProgress = true;
    // Running on the pool lets the download finish after the requester's fiber is terminated, so
    // that Complete can still unload what arrives.
    Fibers::FiberCtrl::Pool().Run(RunDownload(self, kind, name, *location, request), true);
    while (!request->loadComplete) co_yield nullptr;
}

Fibers::Coroutine MapAssetBundles::RunDownload(std::shared_ptr<MapAssetBundles> self, Kind kind, std::string name, std::string location,
                                               std::shared_ptr<PendingRequest> request) {
    // Lives until the coroutine ends, so the flag is still set while Complete runs the callback. A
    // request of the same kind made from inside that callback waits until this frame is finished.
    DownloadEnd end{self->InProgress(kind), request->loadComplete};
    // Download receives a copy of this handle, and what it writes there is read back below once
    // the yielded coroutine is done.
    Fibers::EnumeratorResult<Content::DownloadResult> result;
    Fibers::Coroutine download = self->Download(location, result);
    co_yield std::move(download);
    self->Complete(kind, name, *request, result.value());
}

std::shared_ptr<IMapAssetBundles> CurrentMapAssetBundles() {
    if (auto listed = MapAssetBundleManager::Instance()) return listed;
    return MapAutomaticAssetBundleManager::Instance();
}

// ---- the automatic manager ----------------------------------------------------------------------

MapAutomaticAssetBundleManager::MapAutomaticAssetBundleManager(std::shared_ptr<Content::Automatic::IExistenceQuerier> existenceQuerier,
                                                               std::shared_ptr<Content::Automatic::IDownloadRequestFactory> requestFactory,
                                                               std::shared_ptr<IMapStreamingAnalytics> analytics)
    : MapAssetBundles(std::move(analytics)), existenceQuerier(std::move(existenceQuerier)), requestFactory(std::move(requestFactory)) {}

std::shared_ptr<MapAutomaticAssetBundleManager> MapAutomaticAssetBundleManager::Make(
    std::shared_ptr<Content::Automatic::IExistenceQuerier> existenceQuerier,
    std::shared_ptr<Content::Automatic::IDownloadRequestFactory> requestFactory, std::shared_ptr<IMapStreamingAnalytics> analytics) {
    auto manager = std::make_shared<MapAutomaticAssetBundleManager>(std::move(existenceQuerier), std::move(requestFactory), std::move(analytics));
    // The static pointer is weak: the caller must keep the returned manager, or Instance() soon
    // finds nothing. A second Make replaces the first as the instance.
    instance = manager;
    return manager;
}

bool MapAutomaticAssetBundleManager::IsAssetBundleElementCached(const std::string& assetBundleName) {
    return existenceQuerier->IsAssetBundleCached(Content::Automatic::AssetIdentifier(assetBundleName));
}

Fibers::Coroutine MapAutomaticAssetBundleManager::DownloadAssetBundleElement(std::string assetBundleName, BundleCallback callback) {
    // shared_from_this needs a manager already owned by a shared pointer, as Make provides; one
    // built on the stack would throw here.
    return RequestDownload(shared_from_this(), Kind::Element, std::move(assetBundleName), std::move(callback));
}

Fibers::Coroutine MapAutomaticAssetBundleManager::DownloadBigMapSegment(std::string imageName, BundleCallback callback) {
    return RequestDownload(shared_from_this(), Kind::BigSegment, std::move(imageName), std::move(callback));
}

std::optional<std::string> MapAutomaticAssetBundleManager::Locate(const std::string& name) {
    if (!existenceQuerier->DoesAssetBundleExist(Content::Automatic::AssetIdentifier(name))) return std::nullopt;
    // The service finds bundles by id, so the name itself serves as the location that Download
    // later turns into an identifier.
    return name;
}

std::string MapAutomaticAssetBundleManager::MissingText(Kind kind) const {
    return kind == Kind::Element ? "Map Element not present in available asset bundles." : "Big map segment not present in available asset bundles.";
}

Fibers::Coroutine MapAutomaticAssetBundleManager::Download(std::string location, Fibers::EnumeratorResult<Content::DownloadResult> result) {
    // The request stays alive in this frame while its download runs.
    std::shared_ptr<Content::Automatic::IDownloadRequest> request = requestFactory->CreateRequest(Content::Automatic::AssetIdentifier(location));
    // A null request becomes an error text in the result, so it reaches Complete the same way as
    // other endings.
    if (!request) {
        result.value().error = "No download request for " + location;
        co_return;
    }
    Fibers::Coroutine download = request->Download(result, nullptr);
    co_yield std::move(download);
}

void MapAutomaticAssetBundleManager::Complete(Kind kind, const std::string& name, PendingRequest& request,
                                              const Content::DownloadResult& result) {
    if (result.Success()) {
        // With the callback cleared nobody would own the bundle, so it is unloaded and stays out
        // of the table.
        if (!request.callback) {
            UnloadLate(result.assetBundle);
            return;
        }
        // Stored before the callback runs, so that the callback can already acquire the bundle by
        // name; otherwise ChangeUsers would find no entry. An entry that is already there is kept.
        if (kind == Kind::Element) uniqueAssetBundleElementPrefabs.try_emplace(name, AssetBundleInfo{result.assetBundle, 0});
        request.callback(std::nullopt, result.assetBundle);
        return;
    }
    // The error is set even when the result carries no text, so the callback can tell failure by
    // the optional alone.
    if (request.callback) request.callback(result.error.value_or(std::string()), nullptr);
}

// ---- the manager over the offered list ----------------------------------------------------------

MapAssetBundleManager::MapAssetBundleManager(std::shared_ptr<Content::IAvailableAssetBundleHandler> assetBundleManager,
                                             std::shared_ptr<Content::IAssetBundleDownloader> assetBundleDownloader,
                                             std::shared_ptr<IMapStreamingAnalytics> analytics)
    : MapAssetBundles(std::move(analytics)), assetBundleManager(std::move(assetBundleManager)),
      assetBundleDownloader(std::move(assetBundleDownloader)) {}

std::shared_ptr<MapAssetBundleManager> MapAssetBundleManager::Make(std::shared_ptr<Content::IAvailableAssetBundleHandler> assetBundleManager,
                                                                   std::shared_ptr<Content::IAssetBundleDownloader> assetBundleDownloader,
                                                                   std::shared_ptr<IMapStreamingAnalytics> analytics) {
    auto manager = std::make_shared<MapAssetBundleManager>(std::move(assetBundleManager), std::move(assetBundleDownloader), std::move(analytics));
    instance = manager;
    return manager;
}

bool MapAssetBundleManager::IsAssetBundleElementCached(const std::string& assetBundleName) {
    const std::optional<std::string> url = Locate(assetBundleName);
    // A bundle that is not on the offered list counts as not cached, and the downloader is not
    // asked.
    return url && assetBundleDownloader->IsAssetBundleCached(*url);
}

Fibers::Coroutine MapAssetBundleManager::DownloadAssetBundleElement(std::string assetBundleName, BundleCallback callback) {
    return RequestDownload(shared_from_this(), Kind::Element, std::move(assetBundleName), std::move(callback));
}

Fibers::Coroutine MapAssetBundleManager::DownloadBigMapSegment(std::string imageName, BundleCallback callback) {
    return RequestDownload(shared_from_this(), Kind::BigSegment, std::move(imageName), std::move(callback));
}

std::optional<std::string> MapAssetBundleManager::Locate(const std::string& name) {
    const Content::AssetBundleList& offered = assetBundleManager->AvailableAssetBundles();
    const auto entry = offered.find(name);
    if (entry == offered.end()) return std::nullopt;
    // An offered entry without a URL still counts as existing and yields an empty location;
    // absence from the list is what gives none.
    return entry->second.Url.value_or(std::string());
}

std::string MapAssetBundleManager::MissingText(Kind kind) const {
    return kind == Kind::Element ? "MapViewElement Assetbundle not present in available asset bundles"
                                 : "Big map segment not present in available asset bundles";
}

Fibers::Coroutine MapAssetBundleManager::Download(std::string location, Fibers::EnumeratorResult<Content::DownloadResult> result) {
    Fibers::Coroutine download = assetBundleDownloader->DownloadAssetBundle(std::move(location), result, nullptr);
    co_yield std::move(download);
}

void MapAssetBundleManager::Complete(Kind kind, const std::string& name, PendingRequest& request, const Content::DownloadResult& result) {
    if (!request.callback) {
        // Also reached after a failed download, where the bundle may be null; UnloadLate ignores
        // that.
        UnloadLate(result.assetBundle);
        return;
    }
    // A null bundle gets no entry, so a later request for the element starts a new download
    // instead of sharing nothing.
    if (kind == Kind::Element && result.assetBundle) uniqueAssetBundleElementPrefabs.try_emplace(name, AssetBundleInfo{result.assetBundle, 0});
    request.callback(result.error, result.assetBundle);
}

}  // namespace VantrelModules::PuzzleGame::MapStreaming
