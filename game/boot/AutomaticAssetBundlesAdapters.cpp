#include "game/boot/AutomaticAssetBundlesAdapters.h"

#include <stdexcept>

namespace Fablewick::Content {

namespace {

class MapDownloadRequest final : public MapPorts::IDownloadRequest {
public:
    explicit MapDownloadRequest(std::shared_ptr<Automatic::IDownloadRequest> request) : request(std::move(request)) {}
    Fibers::Coroutine Download(Fibers::EnumeratorResult<VantrelModules::Content::DownloadResult> result,
                               VantrelModules::Content::ProgressCallback onProgress) override {
        return request->Download(std::move(result), std::move(onProgress));
    }

private:
    std::shared_ptr<Automatic::IDownloadRequest> request;
};

}  // namespace

Automatic::AssetIdentifier IdentifierOf(const MapPorts::AssetIdentifier& identifier) {
    return Automatic::AssetIdentifier(identifier.id, identifier.tags);
}

bool MapExistenceQuerier::IsAssetBundleCached(const MapPorts::AssetIdentifier& identifier) {
    const Automatic::AssetIdentifier id = IdentifierOf(identifier);
    return querier->DoesAssetBundleExist(id) && querier->IsAssetBundleCached(id);
}

std::shared_ptr<MapPorts::IDownloadRequest> MapDownloadRequestFactory::CreateRequest(const MapPorts::AssetIdentifier& identifier) {
    const Automatic::AssetIdentifier id = IdentifierOf(identifier);
    if (!factory) return nullptr;
    std::shared_ptr<Automatic::IDownloadRequest> request;
    try {
        request = factory->CreateRequest(id);
    } catch (const std::out_of_range&) {
        return nullptr;
    }
    return request ? std::make_shared<MapDownloadRequest>(std::move(request)) : nullptr;
}

}  // namespace Fablewick::Content
