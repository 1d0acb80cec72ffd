// The signed and the plain stored texts under the name domain + key.
#include "runtime/prefs/SignedPrefString.h"

#include "runtime/prefs/UnsignedPrefString.h"
#include "runtime/prefs/VantrelPrefStore.h"

namespace VantrelModules::VantrelPrefs {

bool PrefStringBase::Exists() { return VantrelPrefStore::HasKey(key); }

void PrefStringBase::Delete() {
    VantrelPrefStore::DeleteKey(key);
    RequestFlush();
}

void SignedPrefString::Save(const std::string& data) {
    VantrelPrefStore::SetSecuredString(key, data);
    RequestFlush();
}

std::string SignedPrefString::Load() { return VantrelPrefStore::GetSecuredString(key, ""); }

void UnsignedPrefString::Save(const std::string& data) {
    VantrelPrefStore::SetString(key, data);
    RequestFlush();
}

std::string UnsignedPrefString::Load() { return VantrelPrefStore::GetString(key, ""); }

}  // namespace VantrelModules::VantrelPrefs
