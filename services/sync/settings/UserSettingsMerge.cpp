// The store meets the cloud: new cloud data merged into the local objects (local, new cloud, last
// cloud), and the local tables compared with the cached cloud copy as dotted set and unset paths.
#include <exception>
#include <optional>
#include <stdexcept>

#include "core/logging/Log.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "services/sync/settings/CloudUserSettings.h"
#include "services/sync/settings/SettingsChangePaths.h"
#include "services/sync/settings/UserSettingsLogCategory.h"
#include "services/sync/settings/UserSettingsManager.h"

namespace Vantrel {

namespace JSON = VantrelModules::JSON;
using VantrelModules::VantrelLogging::Log;

namespace {
const JSON::Hashtable& OrEmpty(const JSON::HashtablePtr& table) {
    static const JSON::Hashtable empty;
    return table ? *table : empty;
}
}  // namespace

bool UserSettingsManager::DependenciesMerged(std::size_t index, const std::vector<bool>& merged) const {
    const std::vector<SettingsDescriptor>& descriptors = registry_.Descriptors();
    for (const SettingsClassId& dependency : descriptors[index].attribute.MergeDependencies) {
        bool registered = false;
        for (std::size_t i = 0; i < descriptors.size(); ++i) {
            if (!(descriptors[i].classId == dependency)) continue;
            registered = true;
            if (!merged[i]) return false;
        }
        if (!registered) return false;
    }
    return true;
}

// All or nothing: every newest and last is decoded first; each class then merges in place after a
// copy of its object is kept, so a class that depends on another sees that one's merged state; a
// failure anywhere puts every kept copy back (the objects modules hold stay the same objects), and
// the cached copy and the preferences are untouched.
bool UserSettingsManager::MergeNewCloudSettings(const std::shared_ptr<Dto>& settingsFromCloud) {
    if (!settingsFromCloud) {
        Log::Warning(UserSettingsLogCategory::Instance, [] { return std::string("No cloud settings to merge"); });
        return false;
    }
    const std::vector<SettingsDescriptor>& descriptors = registry_.Descriptors();
    const std::size_t count = descriptors.size();
    Objects newest(count);
    Objects last(count);
    std::size_t at = npos;
    auto logFailure = [this, &at](const char* step, const std::exception& e) {
        std::string what = e.what();
        std::string where = at == npos ? std::string("the cloud record")
                                       : "class " + registry_.Descriptors()[at].classId.Name() + " under key \"" +
                                             registry_.Descriptors()[at].Key() + "\"";
        Log::Error(UserSettingsLogCategory::Instance, [step, where, what] {
            return std::string("Merging the cloud settings failed while ") + step + " " + where + ": " + what +
                   "; nothing was changed";
        });
    };

    try {
        // What is decoded must share nothing with the record, which becomes the cached copy: an
        // object may keep tables of what it was decoded from (free JSON members pass through the
        // decoder), and later local changes would change the cached copy too. The version
        // converter changes a working copy of the whole record; without one, only the members
        // of classes that may keep tables are copied, each on its own.
        std::optional<CloudUserSettings> working;
        if (versionConverter_) {
            working = CloudUserSettings::FromRecord(*settingsFromCloud);
            versionConverter_(working->Private, working->Public);
        }
        auto newestSide = [&](bool isPublic) -> const JSON::Hashtable& {
            // A record may come without one of its sides: nothing of that side is in the cloud.
            if (working) return OrEmpty(isPublic ? working->Public : working->Private);
            return OrEmpty(isPublic ? settingsFromCloud->PublicSettings : settingsFromCloud->PrivateSettings);
        };
        for (std::size_t i = 0; i < count; ++i) {
            at = i;
            const bool isPublic = descriptors[i].IsPublic();
            const JSON::JsonValue* member = newestSide(isPublic).find(descriptors[i].Key());
            // No object in the cloud: the local object stays as it is.
            if (!member || !member->isHashtable()) continue;
            if (!working && descriptors[i].sharesDecodedTree()) newest[i] = Decode(i, member->DeepCopy());
            else newest[i] = Decode(i, *member);
            // The cached copy as stored, without the version converter.
            const JSON::JsonValue* lastMember = OrEmpty(CachedTable(isPublic)).find(descriptors[i].Key());
            if (lastMember && lastMember->isHashtable()) {
                // The cached copy is only what this device last received: when its object no
                // longer decodes, the class merges as it would without a cached copy, rather than
                // every later merge failing on the same copy, which only a merge replaces.
                try {
                    last[i] = Decode(i, *lastMember);
                } catch (const std::exception& e) {
                    std::string what = e.what();
                    Log::Warning(UserSettingsLogCategory::Instance, [what] {
                        return "The cached cloud copy of " + what + "; merging without it";
                    });
                }
            }
        }
        at = npos;
    } catch (const std::exception& e) {
        logFailure("decoding", e);
        return false;
    }

    Objects kept(count);
    auto putBack = [&] {
        for (std::size_t i = 0; i < count; ++i)
            if (kept[i]) descriptors[i].assign(*objects_[i], std::move(*kept[i]));
    };
    std::pair<std::string, std::string> texts;
    std::string cachedText;
    try {
        std::vector<bool> merged(count, false);
        std::size_t mergedCount = 0;
        bool handledAny = true;
        while (handledAny && mergedCount < count) {
            handledAny = false;
            for (std::size_t i = 0; i < count; ++i) {
                if (merged[i] || !DependenciesMerged(i, merged)) continue;
                if (newest[i]) {
                    at = i;
                    kept[i] = descriptors[i].copy(*objects_[i]);
                    descriptors[i].merge(*objects_[i], *newest[i], last[i].get());
                }
                merged[i] = true;
                ++mergedCount;
                handledAny = true;
            }
        }
        at = npos;
        for (std::size_t i = 0; i < count; ++i) {
            if (merged[i]) continue;
            Log::Warning(UserSettingsLogCategory::Instance, [&descriptors, i] {
                return "The settings of class " + descriptors[i].classId.Name() + " under key \"" + descriptors[i].Key() +
                       "\" were not merged: a merge dependency is not registered or depends on it in turn";
            });
        }
        texts = StoredTexts(objects_);
        cachedText = CachedCopyText(settingsFromCloud);
    } catch (const std::exception& e) {
        putBack();
        logFailure("merging", e);
        return false;
    }

    cloudSettings_ = settingsFromCloud;
    VantrelPrefStore::SetSecuredString(PREFS_CACHED_CLOUD_USER_SETTINGS, cachedText);
    WriteLocalTables(texts);
    return true;
}

bool UserSettingsManager::LocalSettingsModified() const {
    if (!cloudSettings_) return false;
    return SideModified(OrEmpty(cloudSettings_->PublicSettings), true) || SideModified(OrEmpty(cloudSettings_->PrivateSettings), false);
}

// The table form's members in its order, each class encoded only once those before it showed no
// change: a changed side, the usual case when asked, is told at its first changed class without
// encoding the others (the feature manager's among them, the largest).
bool UserSettingsManager::SideModified(const JSON::Hashtable& cached, bool isPublic) const {
    if (ClassUnderVersionKey(isPublic)) return SettingsChangePaths::AnyDifference(cached, *TableForm(objects_, isPublic));
    if (SettingsChangePaths::MemberDifference(cached, DATA_VERSION_KEY, JSON::JsonValue(currentDataVersion_))) return true;
    const std::vector<SettingsDescriptor>& descriptors = registry_.Descriptors();
    std::size_t members = 1;
    for (std::size_t i = 0; i < descriptors.size(); ++i) {
        if (descriptors[i].IsPublic() != isPublic) continue;
        ++members;
        if (SettingsChangePaths::MemberDifference(cached, descriptors[i].Key(), descriptors[i].encode(*objects_[i]))) return true;
    }
    // Keys are unique: the cached table has members of its own only when it has more.
    return cached.size() != members;
}

void UserSettingsManager::GetChanges(JSON::HashtablePtr& valuesToSet, JSON::HashtablePtr& valuesToUnset) {
    const JSON::HashtablePtr privateTable = TableForm(objects_, false);
    const JSON::HashtablePtr publicTable = TableForm(objects_, true);
    valuesToSet = JSON::Hashtable::Make();
    valuesToUnset = JSON::Hashtable::Make();
    SettingsChangePaths::Collect(OrEmpty(CachedTable(false)), *privateTable, "privateSettings", *valuesToSet, *valuesToUnset);
    SettingsChangePaths::Collect(OrEmpty(CachedTable(true)), *publicTable, "publicSettings", *valuesToSet, *valuesToUnset);
}

}  // namespace Vantrel
