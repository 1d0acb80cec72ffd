// Signatures of stored values and the shared game secret that keys them.
#include "runtime/prefs/VantrelPrefsExtensions.h"

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <unordered_map>

#include "runtime/prefs/EnginePrefs.h"

namespace EnginePrefs = VantrelModules::VantrelPrefs::EnginePrefs;

namespace {

VantrelPrefsExtensions::GameSecretSource& Source() {
    static VantrelPrefsExtensions::GameSecretSource source;
    return source;
}

// Stores write the same few texts over and over (a table emptied again, a state saved unchanged),
// and a signature costs a SHA-256 pass over its value, while comparing the value costs little: the
// last signatures made under the current key are kept with the value they sign, a few for each
// name. Kept by name, a value saved again after dozens of other stores' saves (a count table back
// to one event, an unchanged stamp) is still there, and a look-up compares only that name's values.
class RecentSignatures {
public:
    const std::string* Find(const std::string& name, const std::string& value) {
        const auto found = byName_.find(name);
        if (found == byName_.end()) return nullptr;
        for (Entry& e : found->second) {
            if (e.lastUse != 0 && e.value == value) {
                e.lastUse = ++clock_;
                return &e.signature;
            }
        }
        return nullptr;
    }

    void Add(const std::string& name, const std::string& value, const std::string& signature) {
        // Large texts are rarely written twice unchanged; they would only hold memory.
        if (value.size() > MaxValueSize) return;
        // Stores use a few fixed names and small values; should names or long values keep coming,
        // the memory stays bounded all the same.
        if ((byName_.size() >= MaxNames && !byName_.contains(name)) || keptBytes_ + value.size() + signature.size() > MaxKeptBytes) Clear();
        Entries& entries = byName_[name];
        Entry* oldest = &entries[0];
        for (Entry& e : entries)
            if (e.lastUse < oldest->lastUse) oldest = &e;
        keptBytes_ -= oldest->value.size() + oldest->signature.size();
        oldest->value.assign(value);
        oldest->signature.assign(signature);
        oldest->lastUse = ++clock_;
        keptBytes_ += value.size() + signature.size();
    }

    void Clear() {
        byName_.clear();
        keptBytes_ = 0;
    }

private:
    static constexpr std::size_t MaxValueSize = 64 * 1024;
    static constexpr std::size_t MaxNames = 256;
    static constexpr std::size_t MaxKeptBytes = 1024 * 1024;
    struct Entry {
        std::string value;
        std::string signature;
        std::uint64_t lastUse = 0;  // 0: empty
    };
    using Entries = std::array<Entry, 8>;
    std::unordered_map<std::string, Entries> byName_;
    // The values' and signatures' bytes kept in all.
    std::size_t keptBytes_ = 0;
    std::uint64_t clock_ = 0;
};

}  // namespace

std::string VantrelPrefsExtensions::SignedEntryHash(const std::string& value, const std::string& name) {
    // The key changes only with the secret; deriving it again would double every signature's cost.
    thread_local std::string keyedSecret;
    thread_local std::optional<std::string> key;
    thread_local RecentSignatures recent;
    std::string secret = GetGameSecret();
    if (!key || secret != keyedSecret) {
        key = EntryKey(secret);
        keyedSecret = std::move(secret);
        recent.Clear();
    }
    if (const std::string* known = recent.Find(name, value)) return *known;
    std::string message = std::to_string(name.size());
    message.reserve(message.size() + 1 + name.size() + value.size());
    message += ':';
    message += name;
    message += value;
    std::string signature = EnginePrefs::HmacSha256LowerHex(*key, message);
    recent.Add(name, value, signature);
    return signature;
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
