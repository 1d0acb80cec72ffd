// Bundles addressed by asset identifier: their URLs (inside the app package when the local list
// names them, else on the automatic-bundle content host under the game's folder), download
// requests through the one downloader, whether a bundle exists or is on the device already, and
// synchronous loads of bundles that are.
#pragma once

#include "core/bootstrap/ISystemBuilder.h"
#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "engine/storage/AssetBundle.h"
#include "engine/storage/BundleCache.h"
#include "services/content/automatic/AssetIdentifier.h"
#include "services/content/automatic/UrlDatabases.h"
#include "services/content/bundles/AssetBundleSystem.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace core::reflection {
// A declaration is enough, since this header takes the registry by reference.
class Registry;
}

namespace VantrelModules::AutomaticAssetBundles {

using Content::DownloadResult;
using Content::IAssetBundleDownloader;
using Content::ProgressCallback;

// Both values go into cloud URLs as they are, without escaping; only trailing slashes of the host
// are dropped.
struct AutomaticAssetBundlesParameters {
    static constexpr std::string_view QualifiedName = "VantrelModules.AutomaticAssetBundles.AutomaticAssetBundlesParameters";
    std::string Host;
    std::string GameName;
};

class AssetBundleNotLocalException : public std::runtime_error {
public:
    AssetBundleNotLocalException(const std::string& message, std::shared_ptr<IAssetIdentifier> assetId)
        : std::runtime_error(message), AssetId(std::move(assetId)) {}
    // Shared ownership lets a handler read the identifier after the scope that threw has ended.
    std::shared_ptr<IAssetIdentifier> AssetId;
};

// Turns a bundle's file name into the place to read it from. The form depends on the
// implementation, a URL or a plain file path, and the type does not tell them apart, so the getter
// must suit whoever consumes its result.
class IUrlGetter {
public:
    virtual ~IUrlGetter() = default;
    virtual std::string GetUrl(const std::string& filename) = 0;
};

// host + "/" + game + "/" + file name; a trailing "/" of the host is not doubled.
class CloudUrlGetter final : public IUrlGetter {
public:
    // The host is stored untouched; its trailing slashes are removed in GetUrl.
    CloudUrlGetter(std::string host, std::string gameName) : host(std::move(host)), gameName(std::move(gameName)) {}
    std::string GetUrl(const std::string& filename) override;

private:
    std::string host;
    std::string gameName;
};

// "jar:file://" + the package's data path + "!/assets/" + file name.
class LocalUrlGetter final : public IUrlGetter {
public:
    // The part after "!" names an entry inside the package archive, so the result is a URL and not
    // a path that can be opened as a file.
    std::string GetUrl(const std::string& filename) override;
};

// The file path of the raw files shipped in the package: the engine's streaming-assets folder,
// or the package's "assets" folder when the engine names none.
class StreamingAssetsUrlGetter final : public IUrlGetter {
public:
    // The result has no scheme, as AssetBundleFileLoader passes it on as a file path.
    std::string GetUrl(const std::string& filename) override;
};

// Works from an identifier, where IUrlGetter works from a file name that is already known.
class IAssetIdentifierUrlGetter {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.AutomaticAssetBundles.IAssetIdentifierUrlGetter";
    virtual ~IAssetIdentifierUrlGetter() = default;
    virtual std::string GetUrl(const IAssetIdentifier& id) = 0;
};

// Joins the database, the local list and the two getters. Nothing is kept between calls, so each
// call looks the identifier up again. The four collaborators are used without a null check and
// must be set.
class AssetIdentifierUrlGetter final : public IAssetIdentifierUrlGetter {
public:
    AssetIdentifierUrlGetter(std::shared_ptr<IAssetBundleUrlDatabase> urlDatabase, std::shared_ptr<IUrlGetter> cloudUrlGetter,
                             std::shared_ptr<IUrlGetter> localUrlGetter, std::shared_ptr<ILocalBundles> localBundles)
        : urlDatabase(std::move(urlDatabase)), cloudUrlGetter(std::move(cloudUrlGetter)), localUrlGetter(std::move(localUrlGetter)),
          localBundles(std::move(localBundles)) {}
    std::string GetUrl(const IAssetIdentifier& id) override;

private:
    // BuildSystem passes the registry here, so lookups go through it and not straight to the
    // embedded database.
    std::shared_ptr<IAssetBundleUrlDatabase> urlDatabase;
    std::shared_ptr<IUrlGetter> cloudUrlGetter;
    std::shared_ptr<IUrlGetter> localUrlGetter;
    std::shared_ptr<ILocalBundles> localBundles;
};

class IDownloadRequest {
public:
    virtual ~IDownloadRequest() = default;
    // Fills `result` with the bundle or an error text. The coroutine holds what it needs.
    [[nodiscard]] virtual Fibers::Coroutine Download(Fibers::EnumeratorResult<DownloadResult> result, ProgressCallback onProgress) = 0;
};

// One download of one bundle, with the URL settled at construction. Download leaves the members
// unchanged; progress and outcome travel through its arguments.
class DownloadRequest final : public IDownloadRequest {
public:
    // The cache whose ready flag the download waits for; the shared one by default.
    DownloadRequest(std::shared_ptr<IAssetBundleDownloader> downloader, std::shared_ptr<IAssetIdentifier> assetId, std::string url,
                    std::shared_ptr<engine::BundleCache> cache = nullptr)
        : downloader(std::move(downloader)), assetId(std::move(assetId)), url(std::move(url)), cache(std::move(cache)) {}
    // The arguments come by value because a coroutine keeps its own copies of them across
    // suspensions. An empty callback is allowed for the report made here and is passed on to the
    // downloader as it is.
    Fibers::Coroutine Download(Fibers::EnumeratorResult<DownloadResult> result, ProgressCallback onProgress) override;
    // The reference is valid only while the request lives.
    const std::string& Url() const { return url; }

private:
    std::shared_ptr<IAssetBundleDownloader> downloader;
    // Must not be null: Download takes the file name id from it.
    std::shared_ptr<IAssetIdentifier> assetId;
    std::string url;
    // Null stands for the shared cache, which is looked up when Download runs and not when the
    // request is made.
    std::shared_ptr<engine::BundleCache> cache;
};

class IDownloadRequestFactory {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.AutomaticAssetBundles.IDownloadRequestFactory";
    virtual ~IDownloadRequestFactory() = default;
    // The URL is fixed here; an identifier no database holds throws.
    virtual std::shared_ptr<IDownloadRequest> CreateRequest(const IAssetIdentifier& id) = 0;
};

// Requests from one factory share its downloader and cache; the identifier copy and the URL are
// their own.
class DownloadRequestFactory final : public IDownloadRequestFactory {
public:
    DownloadRequestFactory(std::shared_ptr<IAssetBundleDownloader> downloader, std::shared_ptr<IAssetIdentifierUrlGetter> urlGetter,
                           std::shared_ptr<engine::BundleCache> cache = nullptr)
        : downloader(std::move(downloader)), urlGetter(std::move(urlGetter)), cache(std::move(cache)) {}
    std::shared_ptr<IDownloadRequest> CreateRequest(const IAssetIdentifier& id) override;

private:
    std::shared_ptr<IAssetBundleDownloader> downloader;
    std::shared_ptr<IAssetIdentifierUrlGetter> urlGetter;
    // Handed to the requests unchanged, null included, so the choice of the shared cache is left
    // to them.
    std::shared_ptr<engine::BundleCache> cache;
};

// Separates two questions: whether a database knows the bundle, and whether its file is already on
// the device.
class IExistenceQuerier {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.AutomaticAssetBundles.IExistenceQuerier";
    virtual ~IExistenceQuerier() = default;
    // Ask this first about an identifier that may be unknown, because IsAssetBundleCached fetches
    // the entry, and that throws when no database holds it.
    virtual bool DoesAssetBundleExist(const IAssetIdentifier& id) = 0;
    virtual bool IsAssetBundleCached(const IAssetIdentifier& id) = 0;
};

class ExistenceQuerier final : public IExistenceQuerier {
public:
    ExistenceQuerier(std::shared_ptr<IAssetBundleUrlDatabase> urlDatabase, std::shared_ptr<ILocalBundles> localBundles,
                     std::shared_ptr<engine::BundleCache> cache = nullptr)
        : urlDatabase(std::move(urlDatabase)), localBundles(std::move(localBundles)), cache(std::move(cache)) {}
    // A database lookup only: true does not mean that the file is on the device or that the host
    // can be reached.
    bool DoesAssetBundleExist(const IAssetIdentifier& id) override { return urlDatabase->IdExists(id); }
    // Local bundles always are; a cloud one when the cache holds its bare file name (version 0).
    bool IsAssetBundleCached(const IAssetIdentifier& id) override;

private:
    std::shared_ptr<IAssetBundleUrlDatabase> urlDatabase;
    std::shared_ptr<ILocalBundles> localBundles;
    // Null stands for the shared cache, chosen at each query.
    std::shared_ptr<engine::BundleCache> cache;
};

// Stands between the synchronous loader and the engine's file loading, so another source of files
// can be given to the loader's constructor.
class IAssetBundleFileLoader {
public:
    virtual ~IAssetBundleFileLoader() = default;
    // None for a missing or malformed file.
    virtual std::shared_ptr<engine::AssetBundle> LoadFromFile(const std::string& path) = 0;
};

class AssetBundleFileLoader final : public IAssetBundleFileLoader {
public:
    std::shared_ptr<engine::AssetBundle> LoadFromFile(const std::string& path) override { return engine::AssetBundle::LoadFromFile(path); }
};

// Gives a bundle within the call, with no coroutine to drive. Check IsReadyToLoad before Load.
class ISynchronousAssetBundleLoader {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.AutomaticAssetBundles.ISynchronousAssetBundleLoader";
    virtual ~ISynchronousAssetBundleLoader() = default;
    // None when the bundle could not be loaded.
    virtual std::shared_ptr<engine::AssetBundle> Load(const IAssetIdentifier& id) = 0;
    // Tells that the bundle is on the device, not that it can be read: Load may still return none,
    // for example for a malformed local file.
    virtual bool IsReadyToLoad(const IAssetIdentifier& id) = 0;
};

// Has two routes that take different inputs: a local bundle is opened by the file loader from a
// path, a cloud bundle by the downloader from its URL. Both methods test the local list first, so
// they choose the same route for the same entry.
class SynchronousAssetBundleLoader final : public ISynchronousAssetBundleLoader {
public:
    // The first two parameters have the same type, so swapping them compiles. The local getter
    // must give paths that the file loader can open, which is why BuildSystem passes a
    // StreamingAssetsUrlGetter and not a LocalUrlGetter.
    SynchronousAssetBundleLoader(std::shared_ptr<IUrlGetter> localUrlGetter, std::shared_ptr<IUrlGetter> cloudUrlGetter,
                                 std::shared_ptr<IAssetBundleDownloader> downloader, std::shared_ptr<IAssetBundleUrlDatabase> bundleUrlDatabase,
                                 std::shared_ptr<IAssetBundleFileLoader> fileLoader, std::shared_ptr<ILocalBundles> localBundles)
        : localUrlGetter(std::move(localUrlGetter)), cloudUrlGetter(std::move(cloudUrlGetter)), downloader(std::move(downloader)),
          bundleUrlDatabase(std::move(bundleUrlDatabase)), fileLoader(std::move(fileLoader)), localBundles(std::move(localBundles)) {}
    std::shared_ptr<engine::AssetBundle> Load(const IAssetIdentifier& id) override;
    bool IsReadyToLoad(const IAssetIdentifier& id) override;

private:
    std::shared_ptr<IUrlGetter> localUrlGetter;
    std::shared_ptr<IUrlGetter> cloudUrlGetter;
    std::shared_ptr<IAssetBundleDownloader> downloader;
    std::shared_ptr<IAssetBundleUrlDatabase> bundleUrlDatabase;
    std::shared_ptr<IAssetBundleFileLoader> fileLoader;
    std::shared_ptr<ILocalBundles> localBundles;
};

// Holds the finished parts and has no logic of its own. The fields are null until BuildSystem
// fills them.
class AutomaticAssetBundlesSystem final : public Foundation::ISystem {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.AutomaticAssetBundles.AutomaticAssetBundlesSystem";
    static void Describe(core::reflection::Registry& registry);
    std::shared_ptr<IDownloadRequestFactory> RequestFactory;
    // Within this class the member's name hides the class ExistenceQuerier, so naming that class
    // here needs its namespace; the same goes for the fields below that share a class's name.
    std::shared_ptr<IExistenceQuerier> ExistenceQuerier;
    std::shared_ptr<ISynchronousAssetBundleLoader> SynchronousAssetBundleLoader;
    // The very object the other parts look entries up in, so a change made to it through this
    // field shows in their next lookup.
    std::shared_ptr<IUrlDatabaseRegistry> UrlDatabaseRegistry;
    std::shared_ptr<IAssetIdentifierUrlGetter> AssetIdentifierUrlGetter;
};

// Collects the inputs and builds the system from them. The finished parts hold shared pointers and
// not the builder, so the builder may go once the system exists.
class AutomaticAssetBundlesSystemBuilder final : public Foundation::SystemBuilderFor<AutomaticAssetBundlesSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.AutomaticAssetBundles.AutomaticAssetBundlesSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    // Nothing is checked here: a missing downloader is reported by BuildSystem, and null
    // parameters are accepted there.
    AutomaticAssetBundlesSystemBuilder(std::shared_ptr<IAssetBundleDownloader> assetBundleDownloader,
                                       std::shared_ptr<AutomaticAssetBundlesParameters> parameters)
        : assetBundleDownloader(std::move(assetBundleDownloader)), parameters(std::move(parameters)) {}
    // For tests: the cache that cloud bundles are looked up in (the application's by default).
    AutomaticAssetBundlesSystemBuilder& WithCache(std::shared_ptr<engine::BundleCache> bundleCache) {
        // Call this before building, because BuildSystem copies the pointer into the parts and a
        // later change does not reach them. Null brings the default back.
        cache = std::move(bundleCache);
        return *this;
    }

    // Gives the system as the general ISystem; BuildSystem returns the same thing with its fields
    // accessible. Each call makes a new system with its own registry and local list.
    std::shared_ptr<Foundation::ISystem> Build() override { return BuildSystem(); }
    // Throws std::runtime_error "AssetBundleUrlDatabase could not be created" without the shipped
    // database.
    std::shared_ptr<AutomaticAssetBundlesSystem> BuildSystem();

private:
    std::shared_ptr<IAssetBundleDownloader> assetBundleDownloader;
    std::shared_ptr<AutomaticAssetBundlesParameters> parameters;
    std::shared_ptr<engine::BundleCache> cache;
};

// Registers the parameters, the public interfaces, the system and its builder in one call.
void RegisterAutomaticAssetBundlesTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::AutomaticAssetBundles
