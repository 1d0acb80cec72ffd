#include "services/content/bundles/RegisterContentBundlesTypes.h"

#include "core/reflection/ClassBuilder.h"
#include "services/content/bundles/ManagedAssetBundles.h"

namespace VantrelModules::Content {

void RegisterContentBundlesTypes(core::reflection::Registry& registry) { registry.Interface<IManagedAssetBundleManager>(); }

}  // namespace VantrelModules::Content
