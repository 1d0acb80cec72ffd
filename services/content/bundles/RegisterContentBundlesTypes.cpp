/*
 * Enters the bundle interfaces, events, systems and builders in the reflection registry: the three
 * interfaces directly, the rest through their own describe functions. A type added to this library
 * needs a line here to be registered with the others.
 */
#include "services/content/bundles/RegisterContentBundlesTypes.h"

#include "core/reflection/ClassBuilder.h"
#include "services/content/bundles/AssetBundleSystem.h"
#include "services/content/bundles/ManagedAssetBundleManager.h"
#include "services/content/bundles/ManagedAssetBundles.h"

namespace VantrelModules::Content {

void RegisterContentBundlesTypes(core::reflection::Registry& registry) {
    registry.Interface<IManagedAssetBundleManager>();
    registry.Interface<IAssetBundleDownloader>();
    registry.Interface<IAvailableAssetBundleHandler>();
    DescribeAssetBundleEvents(registry);
    AssetBundleSystem::Describe(registry);
    AssetBundleSystemBuilder::Describe(registry);
    ManagedAssetBundleSystem::Describe(registry);
    ManagedAssetBundleSystemBuilder::Describe(registry);
}

}  // namespace VantrelModules::Content
