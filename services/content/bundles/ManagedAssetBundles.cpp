#include "services/content/bundles/ManagedAssetBundles.h"

namespace VantrelModules::Content {

void ManagedAssetbundle::ConsumeChanges(bool unload) {
    if (currentState != State::AWAITING_CONSUMPTION) return;
    currentState = State::CONSUMED;
    if (unload && assetBundle) assetBundle->Unload(false);
}

}  // namespace VantrelModules::Content
