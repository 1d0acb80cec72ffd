// A plain stored text under the name domain + key.
#include "runtime/prefs/UnsignedPrefString.h"

#include "runtime/prefs/VantrelPrefStore.h"

namespace VantrelModules::VantrelPrefs {

UnsignedPrefString::UnsignedPrefString(const std::string& domainNamespace, const std::string& key,
                                       FlushPolicy flushPolicy)
    : key(domainNamespace + key), flushPolicy(flushPolicy) {}

void UnsignedPrefString::Save(const std::string& data) {
    VantrelPrefStore::SetString(key, data);
    RequestFlush(flushPolicy);
}

std::string UnsignedPrefString::Load() { return VantrelPrefStore::GetString(key, ""); }

bool UnsignedPrefString::Exists() { return VantrelPrefStore::HasKey(key); }

void UnsignedPrefString::Delete() {
    VantrelPrefStore::DeleteKey(key);
    RequestFlush(flushPolicy);
}

}  // namespace VantrelModules::VantrelPrefs
