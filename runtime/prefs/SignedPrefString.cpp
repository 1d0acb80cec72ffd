// A stored text under the name domain + key, signed against outside edits.
#include "runtime/prefs/SignedPrefString.h"

#include "runtime/prefs/VantrelPrefStore.h"

namespace VantrelModules::VantrelPrefs {

SignedPrefString::SignedPrefString(const std::string& domainNamespace, const std::string& key, FlushPolicy flushPolicy)
    : key(domainNamespace + key), flushPolicy(flushPolicy) {}

void SignedPrefString::Save(const std::string& data) {
    VantrelPrefStore::SetSecuredString(key, data);
    RequestFlush(flushPolicy);
}

std::string SignedPrefString::Load() { return VantrelPrefStore::GetSecuredString(key, ""); }

bool SignedPrefString::Exists() { return VantrelPrefStore::HasKey(key); }

void SignedPrefString::Delete() {
    VantrelPrefStore::DeleteKey(key);
    RequestFlush(flushPolicy);
}

}  // namespace VantrelModules::VantrelPrefs
