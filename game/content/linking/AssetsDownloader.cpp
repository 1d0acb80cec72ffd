/*
 * Runs one bundle download as a coroutine on the downloader's fiber and publishes the outcome in
 * its fields, its event and the log. The coroutine holds the downloader weakly while it waits, so
 * a download in progress doesn't keep its owner alive. The builder hands the request factory to
 * the downloader factory, and the registration function describes these types together with the
 * linker's.
 */
#include "game/content/linking/AssetsDownloader.h"

#include "core/logging/ILogCategory.h"
#include "core/logging/Log.h"
#include "core/reflection/ClassBuilder.h"
#include "game/content/linking/ViewAssetLinking.h"

namespace VantrelModules::ViewAssetBundles {

namespace {
const VantrelLogging::NamedLogCategory kLog{kViewAssetBundlesLogCategory};
}  // namespace

// The downloader must be owned by a shared_ptr: otherwise weak_from_this is empty and the
// coroutine ends before it creates a request.
void AssetsDownloader::StartDownload() {
    if (areAllAssetsDownloaded || !downloadFiber->IsTerminated()) return;
    downloadFiber->Start(DownloadAndWait(weak_from_this()));
}

Fibers::Coroutine AssetsDownloader::DownloadAndWait(std::weak_ptr<AssetsDownloader> weak) {
    // Request and result live in the coroutine frame, because the nested download uses them across
    // the wait.
    std::shared_ptr<Automatic::IDownloadRequest> request;
    Fibers::EnumeratorResult<Automatic::DownloadResult> result;
    {
        // The strong reference ends with this block, before the wait; kept longer, it would tie
        // the downloader's life to the download.
        const std::shared_ptr<AssetsDownloader> self = weak.lock();
        if (!self) co_return;
        request = self->downloadRequestFactory->CreateRequest(*self->assetIdentifier);
    }
    Automatic::ProgressCallback onProgress = [weak](float progress) {
        if (const auto self = weak.lock()) self->downloadProgress = progress;
    };
    Fibers::Coroutine download = request->Download(result, onProgress);
    co_yield std::move(download);
    // The downloader may have been released during the wait; then the outcome is dropped with no
    // event and no log line.
    const std::shared_ptr<AssetsDownloader> self = weak.lock();
    if (!self) co_return;
    const Automatic::DownloadResult outcome = result.value();
    if (outcome.Success()) {
        self->downloadProgress = 1.0f;
        self->areAllAssetsDownloaded = true;
        self->assetBundle = outcome.assetBundle;
        // Raised after the fields are set, so a handler already finds the bundle, the flag and a
        // progress of 1.
        self->assetsDownloaded.Invoke();
        VantrelLogging::Log::Info(kLog, [&] { return "Completed downloading " + self->ToString(); });
    } else {
        // Clears what the progress callback left, for example 0.6, so a retry starts from 0. No
        // event is raised on failure.
        self->downloadProgress = 0.0f;
        self->areAllAssetsDownloaded = false;
        VantrelLogging::Log::Info(kLog, [&] {
            return "Failed downloading " + self->ToString() + "! Error: " + outcome.error.value_or(std::string("no bundle"));
        });
    }
}

std::shared_ptr<Foundation::ISystem> ViewAssetBundlesSystemBuilder::Build() {
    if (!downloadRequestFactory) throw std::invalid_argument("ViewAssetBundlesSystemBuilder needs the download request factory");
    auto system = std::make_shared<ViewAssetBundlesSystem>();
    system->assetsDownloaderFactory = std::make_shared<AssetsDownloaderFactory>(downloadRequestFactory);
    return system;
}

void ViewAssetBundlesSystem::Describe(core::reflection::Registry& registry) {
    registry.Class<ViewAssetBundlesSystem>()
        .Implements<Foundation::ISystem>()
        .Field("assetsDownloaderFactory", &ViewAssetBundlesSystem::assetsDownloaderFactory);
}

void ViewAssetBundlesSystemBuilder::Describe(core::reflection::Registry& registry) {
    Foundation::RegisterSystemBuilder<ViewAssetBundlesSystemBuilder>(registry)
        .Constructor<std::shared_ptr<Automatic::IDownloadRequestFactory>>();
}

void RegisterViewAssetLinkingTypes(core::reflection::Registry& registry) {
    registry.Interface<IAssetsDownloaderFactory>();
    ViewAssetBundlesSystem::Describe(registry);
    ViewAssetBundlesSystemBuilder::Describe(registry);
    ViewAssetLinkerClientSystem::Describe(registry);
    ViewAssetLinkerClientSystemBuilder::Describe(registry);
}

}  // namespace VantrelModules::ViewAssetBundles
