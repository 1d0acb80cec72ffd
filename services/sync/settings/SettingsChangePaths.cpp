// Dotted change paths with members that a path cannot name set through their parent.
#include "services/sync/settings/SettingsChangePaths.h"

#include "runtime/json/HashtableDifference.h"

namespace Vantrel {

namespace JSON = VantrelModules::JSON;

namespace {

bool SameValue(const JSON::JsonValue& a, const JSON::JsonValue& b) {
    return Vantrel::HashtableDifference::DeepValueCompare(a, b);
}

// True when a member that no path can name differs between the two levels.
bool UnaddressableMemberDiffers(const JSON::Hashtable& current, const JSON::Hashtable& next) {
    for (const auto& [key, value] : next) {
        if (SettingsChangePaths::IsAddressable(key)) continue;
        const JSON::JsonValue* old = current.find(key);
        if (!old || !SameValue(*old, value)) return true;
    }
    for (const auto& [key, value] : current) {
        if (!SettingsChangePaths::IsAddressable(key) && !next.ContainsKey(key)) return true;
    }
    return false;
}

// Collects one level at `path` (the level's own path, without a trailing "."). False, with
// nothing collected, when the level has to be set whole.
bool CollectLevel(const JSON::Hashtable& current, const JSON::Hashtable& next, const std::string& path,
                  JSON::Hashtable& valuesToSet, JSON::Hashtable& valuesToUnset) {
    if (UnaddressableMemberDiffers(current, next)) return false;
    std::string childPath = path;
    childPath += '.';
    const std::size_t prefixLength = childPath.size();
    for (const auto& [key, value] : next) {
        childPath.resize(prefixLength);
        childPath += key;
        const JSON::JsonValue* old = current.find(key);
        bool changed = false;
        if (!old) {
            changed = true;
        } else if (value.isNull()) {
            changed = !old->isNull();
        } else if (value.isHashtable()) {
            if (old->isHashtable()) {
                if (!CollectLevel(*old->asHashtable(), *value.asHashtable(), childPath, valuesToSet, valuesToUnset))
                    changed = true;
            } else {
                changed = true;
            }
        } else if (value.isArrayList()) {
            changed = !Vantrel::HashtableDifference::AreArrayListsEqual(value.asArrayList(), old->tryArrayList());
        } else {
            changed = !Vantrel::HashtableDifference::AreValuesEqual(value, *old);
        }
        if (changed) valuesToSet.set(childPath, value);
    }
    for (const auto& [key, value] : current) {
        if (next.ContainsKey(key)) continue;
        childPath.resize(prefixLength);
        childPath += key;
        valuesToUnset.set(childPath, true);
    }
    return true;
}

}  // namespace

bool SettingsChangePaths::IsAddressable(std::string_view key) {
    return !key.empty() && key.front() != '$' && key.find('.') == std::string_view::npos;
}

void SettingsChangePaths::Collect(const JSON::Hashtable& currentTable, const JSON::Hashtable& newTable,
                                  const std::string& rootPath, JSON::Hashtable& valuesToSet,
                                  JSON::Hashtable& valuesToUnset) {
    if (!CollectLevel(currentTable, newTable, rootPath, valuesToSet, valuesToUnset)) {
        valuesToSet.set(rootPath, JSON::JsonValue(std::make_shared<JSON::Hashtable>(newTable)));
    }
}

}  // namespace Vantrel
