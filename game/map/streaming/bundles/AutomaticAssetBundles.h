// The automatic asset-bundle service as the map reads it: whether a bundle exists or is cached,
// and a download request for it.
// Port: filled by the device services' automatic asset bundles through the boot's adapters
// (game/boot/AutomaticAssetBundlesAdapters.h); stand-in for tests: tests/game/map/streaming/MapStreamingFakes.h
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "services/content/bundles/AssetBundleSystem.h"

#include <memory>
#include <string>
#include <vector>

namespace VantrelModules::Content::Automatic {

// A bundle named by its id; the map never tags its requests.
struct AssetIdentifier {
    AssetIdentifier() = default;
    explicit AssetIdentifier(std::string id, std::vector<std::string> tags = {}) : id(std::move(id)), tags(std::move(tags)) {}
    std::string id;
    std::vector<std::string> tags;
};

class IExistenceQuerier {
public:
    virtual ~IExistenceQuerier() = default;
    virtual bool DoesAssetBundleExist(const AssetIdentifier& identifier) = 0;
    virtual bool IsAssetBundleCached(const AssetIdentifier& identifier) = 0;
};

class IDownloadRequest {
public:
    virtual ~IDownloadRequest() = default;
    // Fills `result` with the bundle or an error text. The request outlives the coroutine: the
    // coroutine holds what it needs of the request by shared ownership.
    [[nodiscard]] virtual Fibers::Coroutine Download(Fibers::EnumeratorResult<DownloadResult> result, ProgressCallback onProgress) = 0;
};

class IDownloadRequestFactory {
public:
    virtual ~IDownloadRequestFactory() = default;
    virtual std::shared_ptr<IDownloadRequest> CreateRequest(const AssetIdentifier& identifier) = 0;
};

}  // namespace VantrelModules::Content::Automatic
