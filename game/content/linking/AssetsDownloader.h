// One bundle fetched by its asset identifier on a fiber of its own, with its progress and one
// event once it is there.
#pragma once

#include "core/bootstrap/ISystemBuilder.h"
#include "core/fibers/Fiber.h"
#include "engine/scene/Event.h"
#include "services/content/automatic/AutomaticAssetBundles.h"

#include <memory>
#include <string>
#include <string_view>

namespace core::reflection {
class Registry;
}

namespace VantrelModules::ViewAssetBundles {

namespace Automatic = VantrelModules::AutomaticAssetBundles;

inline constexpr std::string_view kViewAssetBundlesLogCategory = "ViewAssetBundles";

// What the owner of a download sees: start it, poll the progress or wait for the event, then take
// the bundle. A failure raises no event; it shows as a progress back at 0 with
// AreAllAssetsDownloaded still false.
class IAssetsDownloader {
public:
    virtual ~IAssetsDownloader() = default;
    // Invoked once, on success. An owner that subscribes late should look at
    // AreAllAssetsDownloaded first.
    virtual engine::EventView<> AssetsDownloaded() = 0;
    // 0 before the start and after a failure, 1 after a success, and in between the last value the
    // request reported.
    virtual float DownloadProgress() const = 0;
    virtual bool AreAllAssetsDownloaded() const = 0;
    // Null until a download has succeeded.
    virtual std::shared_ptr<engine::AssetBundle> AssetBundle() const = 0;
    // Does nothing while a download runs or once one succeeded; after a failure it tries again.
    virtual void StartDownload() = 0;
};

// Create it through make_shared or another shared_ptr, since StartDownload takes a weak pointer to
// itself. The identifier and the request factory are dereferenced without a test, so both must be
// set.
class AssetsDownloader final : public IAssetsDownloader, public std::enable_shared_from_this<AssetsDownloader> {
public:
    // The fiber runs in the given bucket (the engine's update pass by default).
    AssetsDownloader(std::shared_ptr<Automatic::IAssetIdentifier> assetIdentifier,
                     std::shared_ptr<Automatic::IDownloadRequestFactory> downloadRequestFactory,
                     Fibers::FiberBucket bucket = Fibers::FiberBucket::Update)
        : assetIdentifier(std::move(assetIdentifier)), downloadRequestFactory(std::move(downloadRequestFactory)),
          downloadFiber(std::make_unique<Fibers::Fiber>(bucket)) {}

    engine::EventView<> AssetsDownloaded() override { return assetsDownloaded.View(); }
    float DownloadProgress() const override { return downloadProgress; }
    bool AreAllAssetsDownloaded() const override { return areAllAssetsDownloaded; }
    std::shared_ptr<engine::AssetBundle> AssetBundle() const override { return assetBundle; }
    void StartDownload() override;
    // For a fiber in the manual bucket: one step.
    bool Step() { return downloadFiber->Step(); }
    std::string ToString() const { return "Assets Downloader for '" + assetIdentifier->Id() + "'"; }

private:
    // Static, with a weak pointer as its parameter: a member coroutine would keep a bare this in
    // its frame across the wait.
    static Fibers::Coroutine DownloadAndWait(std::weak_ptr<AssetsDownloader> self);

    std::shared_ptr<Automatic::IAssetIdentifier> assetIdentifier;
    std::shared_ptr<Automatic::IDownloadRequestFactory> downloadRequestFactory;
    // Also the guard against a second download: StartDownload returns while this fiber has not
    // terminated.
    std::unique_ptr<Fibers::Fiber> downloadFiber;
    float downloadProgress = 0.0f;
    // Once true it stays true, because StartDownload then returns at once.
    bool areAllAssetsDownloaded = false;
    // This reference holds the bundle for as long as the downloader lives.
    std::shared_ptr<engine::AssetBundle> assetBundle;
    engine::Event<> assetsDownloaded;
};

class IAssetsDownloaderFactory {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.ViewAssetBundles.IAssetsDownloaderFactory";
    virtual ~IAssetsDownloaderFactory() = default;
    virtual std::shared_ptr<IAssetsDownloader> CreateAssetsDownloader(const Automatic::IAssetIdentifier& id) = 0;
};

class AssetsDownloaderFactory final : public IAssetsDownloaderFactory {
public:
    explicit AssetsDownloaderFactory(std::shared_ptr<Automatic::IDownloadRequestFactory> downloadRequestFactory)
        : downloadRequestFactory(std::move(downloadRequestFactory)) {}
    // The identifier is cloned, so the caller's object may go away after the call. Each call makes
    // a new downloader in the default update bucket; two calls with the same identifier share
    // neither progress nor bundle.
    std::shared_ptr<IAssetsDownloader> CreateAssetsDownloader(const Automatic::IAssetIdentifier& id) override {
        return std::make_shared<AssetsDownloader>(id.Clone(), downloadRequestFactory);
    }

private:
    std::shared_ptr<Automatic::IDownloadRequestFactory> downloadRequestFactory;
};

// Carries the downloader factory from the builder to the composition. The field is empty until
// Build fills it.
class ViewAssetBundlesSystem final : public Foundation::ISystem {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.ViewAssetBundles.ViewAssetBundlesSystem";
    static void Describe(core::reflection::Registry& registry);
    std::shared_ptr<IAssetsDownloaderFactory> assetsDownloaderFactory;
};

// The constructor's parameter must match the type list given to Constructor in Describe; change
// both together.
class ViewAssetBundlesSystemBuilder final : public Foundation::SystemBuilderFor<ViewAssetBundlesSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.ViewAssetBundles.ViewAssetBundlesSystemBuilder";
    static void Describe(core::reflection::Registry& registry);
    explicit ViewAssetBundlesSystemBuilder(std::shared_ptr<Automatic::IDownloadRequestFactory> downloadRequestFactory)
        : downloadRequestFactory(std::move(downloadRequestFactory)) {}
    // Throws std::invalid_argument when the request factory is null, so the error shows at build
    // time and not at the first download.
    std::shared_ptr<Foundation::ISystem> Build() override;

private:
    std::shared_ptr<Automatic::IDownloadRequestFactory> downloadRequestFactory;
};

// The linker's and the downloader's types, for the composition.
void RegisterViewAssetLinkingTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::ViewAssetBundles
