// The map streaming's ports for automatic bundles over the real module: the map names a bundle by
// a plain id, the module by its own identifier type.
#pragma once

#include "game/map/streaming/bundles/AutomaticAssetBundles.h"
#include "services/content/automatic/AutomaticAssetBundles.h"

#include <memory>

namespace Fablewick::Content {

namespace MapPorts = VantrelModules::Content::Automatic;
namespace Automatic = VantrelModules::AutomaticAssetBundles;

Automatic::AssetIdentifier IdentifierOf(const MapPorts::AssetIdentifier& identifier);

class MapExistenceQuerier final : public MapPorts::IExistenceQuerier {
public:
    explicit MapExistenceQuerier(std::shared_ptr<Automatic::IExistenceQuerier> querier) : querier(std::move(querier)) {}
    bool DoesAssetBundleExist(const MapPorts::AssetIdentifier& identifier) override { return querier->DoesAssetBundleExist(IdentifierOf(identifier)); }
    // An identifier that no database holds is not cached.
    bool IsAssetBundleCached(const MapPorts::AssetIdentifier& identifier) override;

private:
    std::shared_ptr<Automatic::IExistenceQuerier> querier;
};

class MapDownloadRequestFactory final : public MapPorts::IDownloadRequestFactory {
public:
    explicit MapDownloadRequestFactory(std::shared_ptr<Automatic::IDownloadRequestFactory> factory) : factory(std::move(factory)) {}
    // None for an identifier that no database holds; the map reports that as a failed download.
    std::shared_ptr<MapPorts::IDownloadRequest> CreateRequest(const MapPorts::AssetIdentifier& identifier) override;

private:
    std::shared_ptr<Automatic::IDownloadRequestFactory> factory;
};

}  // namespace Fablewick::Content
