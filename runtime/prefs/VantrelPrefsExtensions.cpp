// Signatures of stored values and the shared game secret that keys them.
#include "runtime/prefs/VantrelPrefsExtensions.h"

#include <stdexcept>

#include "runtime/prefs/EnginePrefs.h"

namespace EnginePrefs = VantrelModules::VantrelPrefs::EnginePrefs;

namespace {

VantrelPrefsExtensions::GameSecretSource& Source() {
    static VantrelPrefsExtensions::GameSecretSource source;
    return source;
}

}  // namespace

std::string VantrelPrefsExtensions::VantrelPrefStoreHash(const std::string& value, const std::string& salt) {
    return EnginePrefs::HmacSha256LowerHex(GetGameSecret(), value + salt);
}

std::string VantrelPrefsExtensions::GetGameSecret() {
    if (Source()) return Source()();
    return EnginePrefs::BuildConstantsGameSecret();
}

void VantrelPrefsExtensions::SetGameSecretSource(GameSecretSource source) { Source() = std::move(source); }
