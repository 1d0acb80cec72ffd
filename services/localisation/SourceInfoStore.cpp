// The authoring tools' source and manual records.
#include "services/localisation/SourceInfoStore.h"

#include <algorithm>

#include "services/localisation/TranslationStore.h"

namespace VantrelModules::Localization {

// Keeps the authoring records in a plain list and finds them by comparing keys one after another,
// which preserves the order of adding at the cost of a full search. AddSourceInfo derives the key
// from text and context, so equal pairs always meet in one entry.
std::string SourceInfoStore::AddSourceInfo(const SourceInfo& info) {
    std::string key = SourceInfoKeyGenerator::GenerateKey(info.Text, info.Context);
    auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& entry) { return entry.first == key; });
    if (it == entries.end()) {
        entries.emplace_back(key, info);
        return key;
    }
    SourceInfo& held = it->second;
    // Places are appended without a check for ones already held.
    held.Sources.insert(held.Sources.end(), info.Sources.begin(), info.Sources.end());
    for (const auto& [name, value] : info.Tags) held.Tags.insert_or_assign(name, value);
    return key;
}

// The pointer leads into the list, so adding or removing an entry can invalidate it.
const SourceInfo* SourceInfoStore::GetSourceInfo(const std::string& key) const {
    for (const auto& [held, info] : entries)
        if (held == key) return &info;
    return nullptr;
}

void SourceInfoStore::RemoveEntry(const std::string& key) {
    // An unknown key removes nothing.
    std::erase_if(entries, [&](const auto& entry) { return entry.first == key; });
}

std::vector<std::string> SourceInfoStore::GetAllKeys() const {
    std::vector<std::string> keys;
    for (const auto& entry : entries) keys.push_back(entry.first);
    return keys;
}

ManualInfo ManualInfoStore::GetManualInfo(const std::string& key) const {
    const auto it = infos.find(key);
    return it == infos.end() ? ManualInfo{} : it->second;
}

}  // namespace VantrelModules::Localization
