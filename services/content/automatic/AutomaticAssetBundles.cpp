/*
 * Finds the bundle file behind an asset identifier and loads or downloads it. The URL database
 * gives the identifier's entry, and the local bundle list then decides between the packaged copy
 * and the cloud URL. BuildSystem puts one registry and one local list into the URL getter, the
 * existence querier and the synchronous loader, so they agree on where a bundle lives. A download
 * runs as a coroutine that first waits for the bundle cache to be ready.
 */
#include "services/content/automatic/AutomaticAssetBundles.h"

#include "core/reflection/ClassBuilder.h"
#include "engine/device/Application.h"

namespace VantrelModules::AutomaticAssetBundles {

std::string CloudUrlGetter::GetUrl(const std::string& filename) {
    // Works on a copy, so the stored host stays as given. Host "h//", game "g" and file "f" give
    // "h/g/f".
    std::string base = host;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/" + gameName + "/" + filename;
}

std::string LocalUrlGetter::GetUrl(const std::string& filename) {
    return "jar:file://" + engine::Application::dataPath() + "!/assets/" + filename;
}

std::string StreamingAssetsUrlGetter::GetUrl(const std::string& filename) {
    // Without a folder of its own the engine's raw files are the package's "assets" entries.
    std::string folder = engine::Application::streamingAssetsPath();
    if (folder.empty()) folder = engine::Application::dataPath() + "/Package/assets";
    // The package fallback has no final slash and gets one here; a folder that already ends in one
    // is left alone, so "a" and "a/" both give "a/f" for file "f".
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder + filename;
}

std::string AssetIdentifierUrlGetter::GetUrl(const IAssetIdentifier& id) {
    // One entry both decides the place and supplies the file name, so the two cannot come from
    // different databases.
    const AssetBundleDatabaseEntry& entry = urlDatabase->GetEntry(id);
    return localBundles->IsBundleLocal(entry) ? localUrlGetter->GetUrl(entry.Filename) : cloudUrlGetter->GetUrl(entry.Filename);
}

Fibers::Coroutine DownloadRequest::Download(Fibers::EnumeratorResult<DownloadResult> result, ProgressCallback onProgress) {
    // Held by the coroutine: the request may go before its download ends.
    const std::shared_ptr<IAssetBundleDownloader> held = downloader;
    const std::shared_ptr<engine::BundleCache> waitedFor = cache ? cache : engine::BundleCache::Shared();
    // The URL and the file name id are also taken into locals before the first co_yield, since
    // members must not be read after it if the request is gone.
    const std::string heldUrl = url;
    const std::string filenameId = assetId->GetFilenameId();
    // Zero is reported before the wait, so the caller has a value while the cache is still getting
    // ready.
    if (onProgress) onProgress(0.0f);
    while (!waitedFor->ready()) co_yield nullptr;
    Fibers::Coroutine download = held->DownloadAssetBundle(heldUrl, filenameId, result, onProgress);
    // Nothing follows this yield: the outcome reaches the caller through the result handed to the
    // downloader.
    co_yield std::move(download);
}

std::shared_ptr<IDownloadRequest> DownloadRequestFactory::CreateRequest(const IAssetIdentifier& id) {
    // The identifier is cloned, so a later SetId on the caller's object changes neither the
    // request's URL nor its file name id.
    return std::make_shared<DownloadRequest>(downloader, id.Clone(), urlGetter->GetUrl(id), cache);
}

bool ExistenceQuerier::IsAssetBundleCached(const IAssetIdentifier& id) {
    const AssetBundleDatabaseEntry& entry = urlDatabase->GetEntry(id);
    if (localBundles->IsBundleLocal(entry)) return true;
    // The cache is picked at each call and not in the constructor, so the shared one is touched
    // only when a cloud bundle is asked about.
    const std::shared_ptr<engine::BundleCache> lookedUp = cache ? cache : engine::BundleCache::Shared();
    return lookedUp->IsCached(entry.Filename, 0);
}

bool SynchronousAssetBundleLoader::IsReadyToLoad(const IAssetIdentifier& id) {
    const AssetBundleDatabaseEntry& entry = bundleUrlDatabase->GetEntry(id);
    // The downloader is asked by full cloud URL, the same string that Load passes to it, while
    // ExistenceQuerier asks the cache by bare file name.
    return localBundles->IsBundleLocal(entry) || downloader->IsAssetBundleCached(cloudUrlGetter->GetUrl(entry.Filename));
}

std::shared_ptr<engine::AssetBundle> SynchronousAssetBundleLoader::Load(const IAssetIdentifier& id) {
    const AssetBundleDatabaseEntry& entry = bundleUrlDatabase->GetEntry(id);
    if (localBundles->IsBundleLocal(entry)) return fileLoader->LoadFromFile(localUrlGetter->GetUrl(entry.Filename));
    // Only the bundle is taken from the result, so an error text in it does not reach the caller.
    return downloader->LoadAssetBundle(cloudUrlGetter->GetUrl(entry.Filename), id.GetFilenameId()).assetBundle;
}

std::shared_ptr<AutomaticAssetBundlesSystem> AutomaticAssetBundlesSystemBuilder::BuildSystem() {
    if (!assetBundleDownloader) throw std::invalid_argument("AutomaticAssetBundlesSystemBuilder needs the asset bundle downloader");
    // Null parameters are accepted and stand for an empty host and game name; a null downloader is
    // refused above.
    const AutomaticAssetBundlesParameters given = parameters ? *parameters : AutomaticAssetBundlesParameters{};
    auto cloudUrlGetter = std::make_shared<CloudUrlGetter>(given.Host, given.GameName);
    auto localUrlGetter = std::make_shared<LocalUrlGetter>();
    std::shared_ptr<AssetBundleUrlDatabase> embedded = AssetBundleUrlDatabase::LoadEmbedded();
    if (!embedded) throw std::runtime_error("AssetBundleUrlDatabase could not be created");
    embedded->Initialize();
    auto registry = std::make_shared<UrlDatabaseRegistry>(embedded);
    auto localBundles = std::make_shared<LocalBundles>();
    auto urlGetter = std::make_shared<AssetIdentifierUrlGetter>(registry, cloudUrlGetter, localUrlGetter, localBundles);
    auto system = std::make_shared<AutomaticAssetBundlesSystem>();
    system->RequestFactory = std::make_shared<DownloadRequestFactory>(assetBundleDownloader, urlGetter, cache);
    system->ExistenceQuerier = std::make_shared<ExistenceQuerier>(registry, localBundles, cache);
    system->SynchronousAssetBundleLoader =
        std::make_shared<SynchronousAssetBundleLoader>(std::make_shared<StreamingAssetsUrlGetter>(), cloudUrlGetter, assetBundleDownloader,
                                                       registry, std::make_shared<AssetBundleFileLoader>(), localBundles);
    system->UrlDatabaseRegistry = registry;
    system->AssetIdentifierUrlGetter = urlGetter;
    return system;
}

void AutomaticAssetBundlesSystem::Describe(core::reflection::Registry& registry) {
    // The strings are the names under which the registry knows the fields, so renaming a C++
    // member does not change them.
    registry.Class<AutomaticAssetBundlesSystem>()
        .Implements<Foundation::ISystem>()
        .Field("RequestFactory", &AutomaticAssetBundlesSystem::RequestFactory)
        .Field("ExistenceQuerier", &AutomaticAssetBundlesSystem::ExistenceQuerier)
        .Field("SynchronousAssetBundleLoader", &AutomaticAssetBundlesSystem::SynchronousAssetBundleLoader)
        .Field("UrlDatabaseRegistry", &AutomaticAssetBundlesSystem::UrlDatabaseRegistry)
        .Field("AssetIdentifierUrlGetter", &AutomaticAssetBundlesSystem::AssetIdentifierUrlGetter);
}

void AutomaticAssetBundlesSystemBuilder::Describe(core::reflection::Registry& registry) {
    // The type list must match the C++ constructor's parameters in order. The cache is not among
    // them and is set through WithCache.
    Foundation::RegisterSystemBuilder<AutomaticAssetBundlesSystemBuilder>(registry)
        .Constructor<std::shared_ptr<IAssetBundleDownloader>, std::shared_ptr<AutomaticAssetBundlesParameters>>();
}

// Implementing classes such as DownloadRequestFactory are not registered here; they are reached
// through the system's interface-typed fields.
void RegisterAutomaticAssetBundlesTypes(core::reflection::Registry& registry) {
    registry.Class<AutomaticAssetBundlesParameters>();
    registry.Interface<IDownloadRequestFactory>();
    registry.Interface<IExistenceQuerier>();
    registry.Interface<ISynchronousAssetBundleLoader>();
    registry.Interface<IUrlDatabaseRegistry>();
    registry.Interface<IAssetIdentifierUrlGetter>();
    AutomaticAssetBundlesSystem::Describe(registry);
    AutomaticAssetBundlesSystemBuilder::Describe(registry);
}

}  // namespace VantrelModules::AutomaticAssetBundles
