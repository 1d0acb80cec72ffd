/*
 * Moves one registration through its states and tells its handler, inside the same call, of each
 * change. The order in which a method writes the fields and sets the state therefore decides what
 * the handler sees.
 */
#include "services/content/bundles/ManagedAssetBundles.h"

namespace VantrelModules::Content {

void ManagedAssetbundle::SetCurrentState(State state) {
    if (currentState == state) return;
    currentState = state;
    // Held for the call: a handler that drops its last reference while told is not destroyed mid-call.
    if (const auto told = handler.lock()) told->OnStateChanged(*this, state);
}

void ManagedAssetbundle::ConsumeChanges(bool unload) {
    if (currentState != State::AWAITING_CONSUMPTION) return;
    SetCurrentState(State::CONSUMED);
    if (unload) UnloadBundle();
}

void ManagedAssetbundle::UnloadBundle() {
    const auto owner = manager.lock();
    if (!owner) {
        if (assetBundle) assetBundle->Unload(false);
        return;
    }
    // Set before asking, because the manager counts the name's registrations that are in UNLOAD.
    SetCurrentState(State::UNLOAD);
    owner->TryAndUnloadManagedAssetBundle(*this, false);
}

std::optional<engine::TextAsset> ManagedAssetbundle::GetAssetFromBundle(std::string_view assetName) const {
    if (!assetBundle) return std::nullopt;
    return assetBundle->LoadAsset(assetName);
}

void ManagedAssetbundle::MarkUnavailable() {
    // Told before the fields are cleared, so the handler can still read the old bundle.
    SetCurrentState(State::UNAVAILABLE);
    assetBundle.reset();
    assetBundleInfo = {};
}

void ManagedAssetbundle::UpdateAssetBundle(std::shared_ptr<engine::AssetBundle> bundle, AssetBundleInfo info) {
    assetBundle = std::move(bundle);
    assetBundleInfo = std::move(info);
    // Set last, so the handler finds the new bundle and entry in place.
    SetCurrentState(State::AWAITING_CONSUMPTION);
}

void ManagedAssetbundle::CleanupAfterUnload() {
    assetBundle.reset();
    assetBundleInfo = {};
    SetCurrentState(State::UNLOADED);
}

}  // namespace VantrelModules::Content
