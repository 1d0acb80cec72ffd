// Signatures of stored values and the shared game secret that keys them.
#include "runtime/prefs/VantrelPrefsExtensions.h"

#include <optional>
#include <stdexcept>

#include "runtime/prefs/EnginePrefs.h"

namespace EnginePrefs = VantrelModules::VantrelPrefs::EnginePrefs;

namespace {

VantrelPrefsExtensions::GameSecretSource& Source() {
    static VantrelPrefsExtensions::GameSecretSource source;
    return source;
}

}  // namespace

std::string VantrelPrefsExtensions::SignedEntryHash(const std::string& value, const std::string& name) {
    std::string message = std::to_string(name.size());
    message.reserve(message.size() + 1 + name.size() + value.size());
    message += ':';
    message += name;
    message += value;
    // The key changes only with the secret; deriving it again would double every signature's cost.
    thread_local std::string keyedSecret;
    thread_local std::optional<std::string> key;
    std::string secret = GetGameSecret();
    if (!key || secret != keyedSecret) {
        key = EntryKey(secret);
        keyedSecret = std::move(secret);
    }
    return EnginePrefs::HmacSha256LowerHex(*key, message);
}

std::string VantrelPrefsExtensions::EntryKey(const std::string& secret) {
    return EnginePrefs::HmacSha256LowerHex(secret, EntryKeyLabel);
}

std::string VantrelPrefsExtensions::VantrelPrefStoreHash(const std::string& value, const std::string& salt) {
    return EnginePrefs::HmacSha256LowerHex(GetGameSecret(), value + salt);
}

std::string VantrelPrefsExtensions::GetGameSecret() {
    if (Source()) return Source()();
    return EnginePrefs::BuildConstantsGameSecret();
}

void VantrelPrefsExtensions::SetGameSecretSource(GameSecretSource source) { Source() = std::move(source); }
