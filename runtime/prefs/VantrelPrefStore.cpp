// Stored preferences under MD5-hashed names, with signed string values that detect outside edits.
#include "runtime/prefs/VantrelPrefStore.h"

#include <limits>
#include <unordered_map>

#include "runtime/prefs/EnginePrefs.h"
#include "runtime/prefs/ILocalStorageString.h"
#include "runtime/prefs/VantrelPrefsExtensions.h"

namespace EnginePrefs = VantrelModules::VantrelPrefs::EnginePrefs;

namespace {

// Per-run state; ResetForNewRun starts it afresh.
struct StoreState {
    bool savePending = false;
    // Unscaled engine seconds of the last deferred flush; far in the past so the first may run at once.
    double lastLateUpdateSave = -std::numeric_limits<double>::infinity();
    int minimumSecondsBetweenSaves = VantrelPrefStore::DefaultMinimumSecondsBetweenSaves;
    VantrelPrefStore::PauseSave pauseSave;
    // Name -> stored key; names are few and fixed, so the memo is never trimmed.
    std::unordered_map<std::string, std::string> hashLookup;
};

StoreState& State() {
    static StoreState state;
    return state;
}

// Constant-time comparison, so the check leaks nothing about where a forged signature differs.
bool SameSignature(const std::string& a, std::size_t offset, const std::string& b) {
    if (a.size() - offset != b.size()) return false;
    unsigned char difference = 0;
    for (std::size_t i = 0; i < b.size(); ++i)
        difference |= static_cast<unsigned char>(a[offset + i]) ^ static_cast<unsigned char>(b[i]);
    return difference == 0;
}

}  // namespace

void VantrelPrefStore::Configure(PauseSave pauseSave, int minimumSecondsBetweenSaves) {
    StoreState& state = State();
    state.pauseSave = std::move(pauseSave);
    state.minimumSecondsBetweenSaves = minimumSecondsBetweenSaves;
    // A new engine's clock starts at zero again; an interval measured on the old one would hold flushes back.
    if (EnginePrefs::EnsureLifecycleObject()) state.lastLateUpdateSave = -std::numeric_limits<double>::infinity();
}

void VantrelPrefStore::EnsureConfigured() {
    if (!IsConfigured()) Configure(nullptr, DefaultMinimumSecondsBetweenSaves);
}

bool VantrelPrefStore::IsConfigured() { return EnginePrefs::HasLifecycleObject(); }

void VantrelPrefStore::Save() { State().savePending = true; }

void VantrelPrefStore::SaveNow() {
    EnginePrefs::WriteAll();
    State().savePending = false;  // everything requested so far is on disk
}

bool VantrelPrefStore::SavePending() { return State().savePending; }

const std::string& VantrelPrefStore::HashName(const std::string& name) {
    auto& lookup = State().hashLookup;
    auto found = lookup.find(name);
    if (found != lookup.end()) return found->second;
    return lookup.emplace(name, EnginePrefs::Md5LowerHex(name)).first->second;
}

void VantrelPrefStore::SetBool(const std::string& name, bool value) { SetInt(name, value ? 1 : 0); }
bool VantrelPrefStore::GetBool(const std::string& name) { return GetInt(name) == 1; }
bool VantrelPrefStore::GetBool(const std::string& name, bool defaultValue) {
    return GetInt(name, defaultValue ? 1 : 0) == 1;
}

void VantrelPrefStore::SetInt(const std::string& name, int value) { EnginePrefs::SetInt(HashName(name), value); }
int VantrelPrefStore::GetInt(const std::string& name) { return GetInt(name, 0); }
int VantrelPrefStore::GetInt(const std::string& name, int defaultValue) {
    return EnginePrefs::GetInt(HashName(name), defaultValue);
}

void VantrelPrefStore::SetFloat(const std::string& name, float value) { EnginePrefs::SetFloat(HashName(name), value); }
float VantrelPrefStore::GetFloat(const std::string& name) { return GetFloat(name, 0.0f); }
float VantrelPrefStore::GetFloat(const std::string& name, float defaultValue) {
    return EnginePrefs::GetFloat(HashName(name), defaultValue);
}

void VantrelPrefStore::SetString(const std::string& name, const std::string& value) {
    EnginePrefs::SetString(HashName(name), value);
}
std::string VantrelPrefStore::GetString(const std::string& name) { return GetString(name, std::string()); }
std::string VantrelPrefStore::GetString(const std::string& name, const std::string& defaultValue) {
    return EnginePrefs::GetString(HashName(name), defaultValue);
}

void VantrelPrefStore::SetSignedString(const std::string& name, const std::string& value) {
    const std::string signature = VantrelPrefsExtensions::SignedEntryHash(value, name);
    std::string stored;
    stored.reserve(value.size() + signature.size());
    stored.append(value).append(signature);
    SetString(name, stored);
}

std::string VantrelPrefStore::GetSignedString(const std::string& name, const std::string& defaultValue) {
    if (!HasKey(name)) return defaultValue;
    const std::string stored = GetString(name);
    if (stored.size() < SignatureLength) return defaultValue;
    const std::size_t valueLength = stored.size() - SignatureLength;
    std::string value = stored.substr(0, valueLength);
    if (SameSignature(stored, valueLength, VantrelPrefsExtensions::SignedEntryHash(value, name))) return value;
    // Written before signatures were bound to the name: stored files still hold such entries, so read it
    // and sign it afresh, so that one start moves a device to the current form.
    if (SameSignature(stored, valueLength, VantrelPrefsExtensions::VantrelPrefStoreHash(value, name))) {
        SetSignedString(name, value);
        Save();
        return value;
    }
    DeleteKey(name);
    // The name only: the value may be personal data, and the stored text would help a forger.
    EnginePrefs::LogWarningToConsole("Stored preference \"" + name +
                                     "\" failed its signature check and was discarded; reading the default");
    return defaultValue;
}

bool VantrelPrefStore::HasKey(const std::string& name) { return EnginePrefs::HasKey(HashName(name)); }

void VantrelPrefStore::DeleteKey(const std::string& name) { EnginePrefs::DeleteKey(HashName(name)); }

bool VantrelPrefStore::IsBase64(const std::string& s) {
    for (const char c : s) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '+' && c != '/' && c != '=') return false;
    }
    return true;
}

std::string VantrelPrefStore::BytesToHex(const std::vector<std::uint8_t>& bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const std::uint8_t byte : bytes) {
        hex.push_back(digits[byte >> 4]);
        hex.push_back(digits[byte & 0x0F]);
    }
    return hex;
}

std::optional<std::vector<std::uint8_t>> VantrelPrefStore::HexToBytes(const std::string& hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = GetHexVal(hex[i]);
        const int low = GetHexVal(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return bytes;
}

int VantrelPrefStore::GetHexVal(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void VantrelPrefStore::LateUpdateFlush() {
    StoreState& state = State();
    if (!state.savePending) return;
    if (state.pauseSave && state.pauseSave()) return;
    const double now = EnginePrefs::UnscaledNow();
    if (!(now - state.lastLateUpdateSave > state.minimumSecondsBetweenSaves)) return;
    state.lastLateUpdateSave = now;
    EnginePrefs::WriteAll();
    state.savePending = false;
}

// The application may be killed while in the background, so pending values go to disk now.
void VantrelPrefStore::WriteOnPause() {
    EnginePrefs::WriteAll();
    EnginePrefs::LogToConsole("VantrelPrefStoreLifecycle.OnApplicationPause saved the stored preferences to disk");
}

void VantrelPrefStore::WriteOnQuit() {
    EnginePrefs::WriteAll();
    State().savePending = false;
}

void VantrelPrefStore::ResetForNewRun() { State() = StoreState{}; }

namespace VantrelModules::VantrelPrefs {

void RequestFlush(FlushPolicy policy) {
    if (policy == FlushPolicy::Immediate)
        VantrelPrefStore::SaveNow();
    else
        VantrelPrefStore::Save();
}

}  // namespace VantrelModules::VantrelPrefs
