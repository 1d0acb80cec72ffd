// The persistent behaviour that writes the stored preferences.
#include "runtime/prefs/VantrelPrefStoreLifecycle.h"

#include "runtime/prefs/VantrelPrefStore.h"

void VantrelPrefStoreLifecycle::LateUpdate() { VantrelPrefStore::LateUpdateFlush(); }

void VantrelPrefStoreLifecycle::OnApplicationPause(bool paused) {
    if (paused) VantrelPrefStore::WriteOnPause();
}

void VantrelPrefStoreLifecycle::OnApplicationQuit() { VantrelPrefStore::WriteOnQuit(); }
