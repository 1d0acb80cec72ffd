// The user-settings store: loading, saving, friends' objects, restores and the caches. The merge
// and the change lists are in UserSettingsMerge.cpp.
#include "services/sync/settings/UserSettingsManager.h"

#include <cstdint>
#include <exception>
#include <stdexcept>

#include "core/fibers/FiberCtrl.h"
#include "core/logging/Log.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/json/JsonWriter.h"
#include "runtime/json/MiniJSON.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "services/sync/settings/UserSettingsLogCategory.h"

namespace Vantrel {

namespace JSON = VantrelModules::JSON;
using VantrelModules::VantrelLogging::Log;

namespace {

// Keeps one object per registered settings class in objects_, at the index its descriptor has in
// the registry; the class and key maps lead to that index. The constructor fills the objects from
// the two stored tables, the cached cloud copy or new objects. Getters hand out the live shared
// objects, so callers change them in place and SaveLocalSettings writes them out. Restore and
// SetSide build a new object list aside and swap it in once complete. The instance slot points at
// the current store without owning it.
UserSettingsManager*& InstanceSlot() {
    static UserSettingsManager* instance = nullptr;
    return instance;
}

// A stored or handed-in JSON object; null for empty, damaged or non-object text. Strict: a table
// read in part would lose the rest at the next save.
JSON::HashtablePtr ParseTable(std::string_view text) {
    if (text.empty()) return nullptr;
    std::optional<JSON::JsonValue> document = JSON::MiniJSON::jsonDecodeStrict(text);
    if (!document) return nullptr;
    return document->tryHashtable();
}

const char* SideName(bool isPublic) { return isPublic ? "public" : "private"; }

Fibers::Coroutine NoRun() { co_return; }

}  // namespace

UserSettingsManager::UserSettingsManager(SettingsRegistry registry, int dataVersion,
                                         std::shared_ptr<IFriendsCache> friendsCache,
                                         std::shared_ptr<IUserSettingsCloudSynchronizer> userSettingsCloudSynchronizer,
                                         UserSettingsInitializationData initializationData)
    : registry_(std::move(registry)),
      currentDataVersion_(dataVersion),
      friendsCache_(std::move(friendsCache)),
      userSettingsCloudSynchronizer_(std::move(userSettingsCloudSynchronizer)),
      defaultSettingsHandler_(std::move(initializationData.defaultSettingsHandler)),
      versionConverter_(std::move(initializationData.versionConverter)) {
    // The instance is this store while it loads, since the default handler and the converter may
    // ask for it; a load that throws puts the last one back rather than leave a dead store there.
    UserSettingsManager* const previous = InstanceSlot();
    InstanceSlot() = this;
    try {
        const std::vector<SettingsDescriptor>& descriptors = registry_.Descriptors();
        // The slots start out null and are filled in LoadLocalTables. The version converter runs
        // there before any object is built, so a getter it calls on this store finds null.
        objects_.resize(descriptors.size());
        for (std::size_t i = 0; i < descriptors.size(); ++i) {
            // A class under several keys (the raw holder) is reached by key only.
            auto [slot, added] = indexByClass_.emplace(descriptors[i].classId.Type(), i);
            // With one class under "gs" at index 0 and "pr" at index 1, the second emplace finds
            // the class taken and its entry becomes npos; a third key leaves it so. Asking by that
            // class then gives null rather than whichever object came first.
            if (!added) slot->second = npos;
            auto [same, first] = indexByTypeInfo_.emplace(&descriptors[i].classId.TypeInfo(), i);
            if (!first) same->second = npos;
            indexByKey_.emplace(descriptors[i].Key(), i);
        }
        // Must come before LoadLocalTables, which falls back on the cached copy for a missing
        // table and for a single damaged member.
        LoadCachedCloudCopy();
        LoadLocalTables();
    } catch (...) {
        // The slot is put back only while it still holds this store; if something called during
        // the load changed it, that change stays.
        if (InstanceSlot() == this) InstanceSlot() = previous;
        throw;
    }
    // The converted copy serves CachedMemberAtLoading alone, so it is dropped as soon as the
    // objects are loaded.
    convertedCache_.reset();
    if (userSettingsCloudSynchronizer_) {
        // The lambda holds a bare this, so the subscription kept in synchronizerSynced_ must not
        // outlive the store. Subscribing after the load means a load that throws has subscribed to
        // nothing.
        synchronizerSynced_ = userSettingsCloudSynchronizer_->SettingsSynced().Subscribe([this] { settingsSynced_.Invoke(); });
    }
}

UserSettingsManager::~UserSettingsManager() {
    // If store B is made while A still lives, the slot holds B, and destroying A afterwards must
    // leave it alone.
    if (InstanceSlot() == this) InstanceSlot() = nullptr;
}

UserSettingsManager* UserSettingsManager::Instance() { return InstanceSlot(); }
// Clears the slot without destroying the store; its owner still holds it.
void UserSettingsManager::ResetInstance() { InstanceSlot() = nullptr; }

// ---- Loading ---------------------------------------------------------------------------------

void UserSettingsManager::LoadCachedCloudCopy() {
    const std::string text = VantrelPrefStore::GetSecuredString(PREFS_CACHED_CLOUD_USER_SETTINGS, "");
    if (text.empty()) return;
    JSON::HashtablePtr table = ParseTable(text);
    if (table) {
        try {
            // Text that is no JSON object and an object that does not fit the Dto end the same
            // way: cloudSettings_ stays null and one warning is logged.
            cloudSettings_ = JsonSerializer::HashtableToObject<std::shared_ptr<Dto>>(JSON::JsonValue(table));
        } catch (const std::exception&) {
            cloudSettings_ = nullptr;
        }
    }
    if (!cloudSettings_) {
        Log::Warning(UserSettingsLogCategory::Instance,
                     [] { return std::string("The cached cloud settings could not be read; there is no cached copy"); });
    }
}

void UserSettingsManager::LoadLocalTables() {
    JSON::HashtablePtr privateTable = ParseTable(VantrelPrefStore::GetSecuredString(PREFS_LOCAL_PRIVATE_USER_SETTINGS, ""));
    JSON::HashtablePtr publicTable = ParseTable(VantrelPrefStore::GetSecuredString(PREFS_LOCAL_PUBLIC_USER_SETTINGS, ""));
    // A table lost on this device while the cloud copy survives starts from that copy: from a new
    // player's state the next patch would unset everything the cloud holds.
    for (const bool isPublic : {false, true}) {
        JSON::HashtablePtr& table = isPublic ? publicTable : privateTable;
        if (table) continue;
        if (JSON::HashtablePtr cached = CachedTable(isPublic)) {
            // The converter edits its tables in place, so it gets a deep copy; otherwise
            // cloudSettings_ would no longer be what was cached.
            table = JSON::JsonValue(cached).DeepCopy().asHashtable();
            Log::Warning(UserSettingsLogCategory::Instance, [isPublic] {
                return std::string("The local ") + SideName(isPublic) +
                       " settings were missing or damaged; they start from the cached cloud copy";
            });
        }
    }
    // Both are null here only when neither side had a usable local table or a cached one: a new
    // player. The objects are made first because the default handler changes them. If just one
    // side is missing, the handler does not run and BuildSideAtLoading makes that side's objects
    // new.
    if (!privateTable && !publicTable) {
        const std::vector<SettingsDescriptor>& descriptors = registry_.Descriptors();
        for (std::size_t i = 0; i < descriptors.size(); ++i) objects_[i] = descriptors[i].make();
        if (defaultSettingsHandler_) defaultSettingsHandler_(*this);
        return;
    }
    // Conversion comes before decoding, so the decoders meet the upgraded data. One of the two
    // tables may still be null here.
    RunVersionConverter(privateTable, publicTable);
    BuildSideAtLoading(privateTable, false);
    BuildSideAtLoading(publicTable, true);
}

void UserSettingsManager::RunVersionConverter(const JSON::HashtablePtr& privateSettings,
                                              const JSON::HashtablePtr& publicSettings) const {
    if (!versionConverter_) return;
    try {
        versionConverter_(privateSettings, publicSettings);
    } catch (const std::exception& e) {
        // At loading: the tables are used as the converter left them rather than stopping every start.
        std::string what = e.what();
        Log::Error(UserSettingsLogCategory::Instance,
                   [what] { return "The settings version converter failed on the local settings: " + what; });
    }
}

// Handles the side's classes one at a time, so a damaged member costs that one object and not the
// table. A good member is decoded; a bad one is replaced from the cached cloud copy or, failing
// that, by a new object.
void UserSettingsManager::BuildSideAtLoading(const JSON::HashtablePtr& table, bool isPublic) {
    const std::vector<SettingsDescriptor>& descriptors = registry_.Descriptors();
    for (std::size_t i = 0; i < descriptors.size(); ++i) {
        const SettingsDescriptor& descriptor = descriptors[i];
        if (descriptor.IsPublic() != isPublic) continue;
        const JSON::JsonValue* member = table ? table->find(descriptor.Key()) : nullptr;
        // A key absent from the table is no error: the class gets a new object, with no log line
        // and no look at the cached copy. A null table sends the whole side through here.
        if (!member) {
            objects_[i] = descriptor.make();
            continue;
        }
        std::string problem;
        if (member->isHashtable()) {
            try {
                objects_[i] = Decode(i, *member);
                // Leaves the loop body on success; what follows the if is reached only with a
                // problem to report.
                continue;
            } catch (const std::exception& e) {
                problem = e.what();
            }
        } else {
            problem = "the member is not a JSON object";
        }
        // Stopping here would stop every start; the object takes the cloud's last state instead.
        PersistableStatePtr cached = CachedMemberAtLoading(i);
        // Noted before the next line moves cached away; testing the pointer afterwards would
        // report the wrong source in the log.
        const bool fromCache = cached != nullptr;
        objects_[i] = fromCache ? std::move(cached) : descriptor.make();
        Log::Error(UserSettingsLogCategory::Instance, [&descriptor, problem, fromCache] {
            return "Could not load the settings of class " + descriptor.classId.Name() + " under key \"" +
                   descriptor.Key() + "\" (" + problem + "); " +
                   (fromCache ? "using the cached cloud copy's" : "using a new player's");
        });
    }
}

PersistableStatePtr UserSettingsManager::CachedMemberAtLoading(std::size_t index) {
    if (!cloudSettings_) return nullptr;
    // Built on the first damaged member and reused for later ones, so the deep copies and the
    // converter run once per load. Both sides are prepared together because the converter takes
    // them as a pair.
    if (!convertedCache_) {
        auto copyOf = [](const JSON::HashtablePtr& table) {
            return table ? JSON::JsonValue(table).DeepCopy().asHashtable() : nullptr;
        };
        convertedCache_.emplace(copyOf(cloudSettings_->PrivateSettings), copyOf(cloudSettings_->PublicSettings));
        RunVersionConverter(convertedCache_->first, convertedCache_->second);
    }
    const SettingsDescriptor& descriptor = registry_.Descriptors()[index];
    const JSON::HashtablePtr& table = descriptor.IsPublic() ? convertedCache_->second : convertedCache_->first;
    const JSON::JsonValue* member = table ? table->find(descriptor.Key()) : nullptr;
    if (!member || !member->isHashtable()) return nullptr;
    try {
        return Decode(index, *member);
    } catch (const std::exception&) {
        // The caller has already noted the first problem, so a cached member that fails too just
        // means a new object.
        return nullptr;
    }
}

// Gives callers a single way to fail: a decoder's null becomes an exception, and the handler puts
// class and key in front of the reason, as in: class X under key "gs": it decodes to nothing. Log
// lines built from what() rely on that prefix. The result is not null.
PersistableStatePtr UserSettingsManager::Decode(std::size_t index, const JSON::JsonValue& member) const {
    const SettingsDescriptor& descriptor = registry_.Descriptors()[index];
    try {
        PersistableStatePtr object = descriptor.decode(member);
        if (!object) throw std::runtime_error("it decodes to nothing");
        return object;
    } catch (const std::exception& e) {
        throw std::runtime_error("class " + descriptor.classId.Name() + " under key \"" + descriptor.Key() +
                                 "\": " + e.what());
    }
}

// ---- Reading and writing objects ---------------------------------------------------------------

UserSettingsManager::RecentIndex& UserSettingsManager::RecentSlot(const std::type_info* typeInfo) const {
    // Type objects are at least 8 bytes apart.
    return recentIndexes_[(reinterpret_cast<std::uintptr_t>(typeInfo) >> 3) % recentIndexes_.size()];
}

std::size_t UserSettingsManager::IndexOfClass(const SettingsClassId& settingsClass) const {
    const RecentIndex& recent = RecentSlot(&settingsClass.TypeInfo());
    // Different types can share a slot, so the whole pointer is compared before the index is used.
    // On a mismatch the lookup may overwrite the slot, and the most recent type keeps it.
    return recent.typeInfo == &settingsClass.TypeInfo() ? recent.index : LookUpIndexOfClass(settingsClass);
}

std::size_t UserSettingsManager::LookUpIndexOfClass(const SettingsClassId& settingsClass) const {
    // By the class's type object first: hashing the type's name costs more than the rest of a read.
    // A type can have several type objects (across shared objects), so a miss asks by name.
    const std::type_info* const typeInfo = &settingsClass.TypeInfo();
    if (auto same = indexByTypeInfo_.find(typeInfo); same != indexByTypeInfo_.end()) {
        // An npos is remembered too, so a class under several keys gets its answer just as fast.
        // Finds by name further down are not remembered and take the longer way again.
        RecentSlot(typeInfo) = {typeInfo, same->second};
        return same->second;
    }
    auto found = indexByClass_.find(settingsClass.Type());
    // Here npos can mean an unregistered class or one registered under several keys; callers treat
    // both as not found.
    return found == indexByClass_.end() ? npos : found->second;
}

std::size_t UserSettingsManager::IndexOfKey(std::string_view key) const {
    auto found = indexByKey_.find(std::string(key));
    return found == indexByKey_.end() ? npos : found->second;
}

std::vector<std::pair<std::string, PersistableStatePtr>> UserSettingsManager::GetAllSettings() {
    std::vector<std::pair<std::string, PersistableStatePtr>> all;
    const std::vector<SettingsDescriptor>& descriptors = registry_.Descriptors();
    all.reserve(descriptors.size());
    for (std::size_t i = 0; i < descriptors.size(); ++i) all.emplace_back(descriptors[i].Key(), objects_[i]);
    return all;
}

PersistableStatePtr UserSettingsManager::GetSettingsOfClass(const SettingsClassId& settingsClass) {
    const std::size_t index = IndexOfClass(settingsClass);
    // Hands out the live object, not a copy: changes to it show up in the next save.
    return index == npos ? nullptr : objects_[index];
}

PersistableStatePtr UserSettingsManager::GetSettingsForKey(std::string_view key) {
    const std::size_t index = IndexOfKey(key);
    return index == npos ? nullptr : objects_[index];
}

void UserSettingsManager::ResetSettingsOfClass(const SettingsClassId& settingsClass) {
    const std::size_t index = IndexOfClass(settingsClass);
    // Swaps in a new object without saving. Whoever took the old object earlier keeps it, and
    // changes made to that one no longer reach the store.
    if (index != npos) objects_[index] = registry_.Descriptors()[index].make();
}

namespace {
// Objects may keep tables of what they were decoded from (free JSON members pass through the
// decoder); a caller's table, which may be a cloud record about to become the cached copy, must
// not be what they keep.
JSON::HashtablePtr OwnCopy(const JSON::HashtablePtr& table) {
    return table ? JSON::JsonValue(table).DeepCopy().asHashtable() : nullptr;
}
}  // namespace

// Replaces the objects of one side and leaves saving to the caller. The list starts as a copy of
// objects_, so the other side keeps its very same objects. Unlike Restore, a bad member does not
// stop the call; its class starts new.
void UserSettingsManager::SetSide(const JSON::HashtablePtr& given, bool isPublic) {
    const JSON::HashtablePtr table = OwnCopy(given);
    Objects objects = objects_;
    const std::vector<SettingsDescriptor>& descriptors = registry_.Descriptors();
    for (std::size_t i = 0; i < descriptors.size(); ++i) {
        const SettingsDescriptor& descriptor = descriptors[i];
        if (descriptor.IsPublic() != isPublic) continue;
        const JSON::JsonValue* member = table ? table->find(descriptor.Key()) : nullptr;
        // Null marks the class as not decoded yet. A missing member, a non-object and a failed
        // decode all leave it null, and the make() below covers the three together.
        objects[i] = nullptr;
        if (member && member->isHashtable()) {
            try {
                objects[i] = Decode(i, *member);
            } catch (const std::exception& e) {
                std::string what = e.what();
                Log::Error(UserSettingsLogCategory::Instance,
                           [what] { return "Could not decode the settings of " + what + "; using a new player's"; });
            }
        }
        if (!objects[i]) objects[i] = descriptor.make();
    }
    // Assigned at the end, so an exception from make() on the way leaves the store as it was.
    objects_ = std::move(objects);
}

// ---- Table forms and saving ----------------------------------------------------------------------

JSON::HashtablePtr UserSettingsManager::TableForm(const Objects& objects, bool isPublic) const {
    auto table = JSON::Hashtable::Make();
    const std::vector<SettingsDescriptor>& descriptors = registry_.Descriptors();
    table->reserve(descriptors.size() + 1);
    // Set before the classes, so that a class registered under this same key overwrites it. The
    // extra place in the reserve above is for this entry.
    table->set(DATA_VERSION_KEY, currentDataVersion_);
    for (std::size_t i = 0; i < descriptors.size(); ++i) {
        if (descriptors[i].IsPublic() == isPublic) table->set(descriptors[i].Key(), descriptors[i].encode(*objects[i]));
    }
    return table;
}

JSON::HashtablePtr UserSettingsManager::GetLocalSettingsAsTable(bool isPublic) const { return TableForm(objects_, isPublic); }

void UserSettingsManager::UserSettingsToHashTable(JSON::HashtablePtr& privateSettings, JSON::HashtablePtr& publicSettings) {
    privateSettings = TableForm(objects_, false);
    publicSettings = TableForm(objects_, true);
}

bool UserSettingsManager::ClassUnderVersionKey(bool isPublic) const {
    for (const SettingsDescriptor& descriptor : registry_.Descriptors())
        if (descriptor.IsPublic() == isPublic && descriptor.Key() == DATA_VERSION_KEY) return true;
    return false;
}

// Produces the text for one side by one of two routes, through TableForm or straight through a
// writer. Both must keep the same layout, the version first and then the side's classes in
// registry order, so a change to one route belongs in the other too.
std::string UserSettingsManager::StoredText(const Objects& objects, bool isPublic) const {
    const std::vector<SettingsDescriptor>& descriptors = registry_.Descriptors();
    // A class under the version's own key takes the version's place in the table.
    if (ClassUnderVersionKey(isPublic)) return JSON::MiniJSON::jsonEncode(JSON::JsonValue(TableForm(objects, isPublic)));
    // Otherwise the text of that table is written straight from the objects: the table of a
    // large object would cost more to build and free than its text takes to write.
    std::string text;
    text.reserve(JSON::MiniJSON::BUILDER_CAPACITY);
    {
        JSON::JsonWriter out(text);
        out.BeginObject();
        out.Key(DATA_VERSION_KEY);
        out.Int(currentDataVersion_);
        for (std::size_t i = 0; i < descriptors.size(); ++i) {
            if (descriptors[i].IsPublic() != isPublic) continue;
            out.Key(descriptors[i].Key());
            // Dereferences the object, so each slot of this side must be filled before a save;
            // loading, SetSide and Restore see to that by using make() where there is no data.
            descriptors[i].write(*objects[i], out);
        }
        out.EndObject();
    }
    return text;
}

std::pair<std::string, std::string> UserSettingsManager::StoredTexts(const Objects& objects) const {
    // Both made before either is written, so a class that fails to encode leaves both as they were.
    return {StoredText(objects, false), StoredText(objects, true)};
}

// Expects the pair as StoredTexts builds it, private first and public second.
void UserSettingsManager::WriteLocalTables(const std::pair<std::string, std::string>& texts) {
    VantrelPrefStore::SetSecuredString(PREFS_LOCAL_PRIVATE_USER_SETTINGS, texts.first);
    VantrelPrefStore::SetSecuredString(PREFS_LOCAL_PUBLIC_USER_SETTINGS, texts.second);
    VantrelPrefStore::Save();
    // Raised after the store's Save, so listeners run when both texts have been handed over.
    settingsSaved_.Invoke();
}

void UserSettingsManager::SaveLocalSettings() { WriteLocalTables(StoredTexts(objects_)); }

// ---- The cached cloud copy ---------------------------------------------------------------------------

std::string UserSettingsManager::CachedCopyText(const std::shared_ptr<Dto>& cloudSettings) {
    // With no copy the text is empty, which LoadCachedCloudCopy takes as having none, without its
    // warning.
    return cloudSettings ? JsonSerializer::Encode(cloudSettings) : std::string();
}

void UserSettingsManager::SetCloudSettings(std::shared_ptr<Dto> cloudSettings) {
    // Encoded before anything changes: if it throws, the copy in memory and the stored one still
    // agree. This method does not call VantrelPrefStore::Save itself.
    const std::string text = CachedCopyText(cloudSettings);
    cloudSettings_ = std::move(cloudSettings);
    VantrelPrefStore::SetSecuredString(PREFS_CACHED_CLOUD_USER_SETTINGS, text);
}

JSON::HashtablePtr UserSettingsManager::CachedTable(bool isPublic) const {
    if (!cloudSettings_) return nullptr;
    // Returns the cached table itself and not a copy; a caller that wants to edit it must copy it
    // first, as LoadLocalTables does.
    return isPublic ? cloudSettings_->PublicSettings : cloudSettings_->PrivateSettings;
}

// ---- Friends ------------------------------------------------------------------------------------------

PersistableStatePtr UserSettingsManager::GetFriendSettingsOfClass(const SettingsClassId& settingsClass,
                                                                  const CloudUser& user) {
    const std::size_t index = IndexOfClass(settingsClass);
    // Friends' entries are read for their public table only, so a class of the private side gives
    // null, as does an unknown class or a store without a friends cache.
    if (index == npos || !registry_.Descriptors()[index].IsPublic() || !friendsCache_) return nullptr;
    // A user without an id is nobody's friend: it must not match an entry that lacks one too.
    if (!user.CloudId) return nullptr;
    std::shared_ptr<const std::vector<UserSettingsForCloudUser>> friends = friendsCache_->GetFriendsSettings();
    if (!friends) return nullptr;
    for (const UserSettingsForCloudUser& entry : *friends) {
        if (entry.CloudId != user.CloudId) continue;
        const JSON::JsonValue* member =
            entry.PublicSettings ? entry.PublicSettings->find(registry_.Descriptors()[index].Key()) : nullptr;
        // The first entry with a matching id decides: if it lacks the member, the search ends here
        // and later entries are not tried.
        if (!member || !member->isHashtable()) return nullptr;
        try {
            // Decoded afresh on each call, so the caller gets an object apart from objects_, and
            // changing it does not touch the local player's settings.
            return Decode(index, *member);
        } catch (const std::exception& e) {
            std::string what = e.what();
            Log::Warning(UserSettingsLogCategory::Instance, [what] { return "A friend's settings do not decode: " + what; });
            return nullptr;
        }
    }
    return nullptr;
}

// ---- Restoring and foreign data ------------------------------------------------------------------------

namespace {
struct Sides {
    JSON::HashtablePtr publicSettings;
    JSON::HashtablePtr privateSettings;
};
// Text that does not parse leaves both sides null, and the callers read that differently: Restore
// refuses it, while GetSettingsFromRawDataOfClass answers with a new object.
Sides SidesOf(std::string_view userSettingsJson) {
    Sides sides;
    if (JSON::HashtablePtr document = ParseTable(userSettingsJson)) {
        sides.publicSettings = document->getHashtable("publicSettings");
        sides.privateSettings = document->getHashtable("privateSettings");
    }
    return sides;
}
}  // namespace

bool UserSettingsManager::Restore(std::string_view userSettingsJson) {
    Sides sides = SidesOf(userSettingsJson);
    return Restore(sides.publicSettings, sides.privateSettings);
}

bool UserSettingsManager::Restore(const JSON::HashtablePtr& givenPublic, const JSON::HashtablePtr& givenPrivate) {
    // Copied for the reason given at OwnCopy: the restored objects may keep parts of the tables
    // they are decoded from.
    const JSON::HashtablePtr publicSettings = OwnCopy(givenPublic), privateSettings = OwnCopy(givenPrivate);
    if (!publicSettings || !privateSettings) {
        Log::Warning(UserSettingsLogCategory::Instance, [pub = publicSettings != nullptr] {
            return std::string("Restore needs both settings tables; the ") + (pub ? "private" : "public") +
                   " one is missing, nothing was restored";
        });
        return false;
    }
    // Both tables are built and written out before either replaces anything: a half-restored
    // store would save a mix of two players' data.
    Objects objects(objects_.size());
    std::pair<std::string, std::string> texts;
    try {
        const std::vector<SettingsDescriptor>& descriptors = registry_.Descriptors();
        for (std::size_t i = 0; i < descriptors.size(); ++i) {
            const JSON::HashtablePtr& table = descriptors[i].IsPublic() ? publicSettings : privateSettings;
            const JSON::JsonValue* member = table->find(descriptors[i].Key());
            if (!member) {
                // A missing member counts as a class the data knows nothing of and starts new. A
                // member that is present but unusable fails the whole restore: with "gs" absent
                // and "pr" a number, "gs" gets a new object, then "pr" throws and nothing is
                // replaced.
                objects[i] = descriptors[i].make();
            } else if (member->isHashtable()) {
                objects[i] = Decode(i, *member);
            } else {
                throw std::runtime_error("class " + descriptors[i].classId.Name() + " under key \"" + descriptors[i].Key() +
                                         "\": the member is not a JSON object");
            }
        }
        // Inside the try on purpose: an object that decodes but cannot be encoded also refuses the
        // restore while the old objects are still in place.
        texts = StoredTexts(objects);
    } catch (const std::exception& e) {
        std::string what = e.what();
        Log::Warning(UserSettingsLogCategory::Instance,
                     [what] { return "Restore failed, nothing was restored: " + what; });
        return false;
    }
    // Swapped in before writing, because WriteLocalTables raises settingsSaved_ and its listeners
    // should find the restored objects. Pointers taken before the restore still lead to the old
    // ones.
    objects_ = std::move(objects);
    WriteLocalTables(texts);
    return true;
}

PersistableStatePtr UserSettingsManager::GetSettingsFromRawDataOfClass(const SettingsClassId& settingsClass,
                                                                       std::string_view userSettingsJson) {
    Sides sides = SidesOf(userSettingsJson);
    return GetSettingsFromRawDataOfClass(settingsClass, sides.publicSettings, sides.privateSettings);
}

PersistableStatePtr UserSettingsManager::GetSettingsFromRawDataOfClass(const SettingsClassId& settingsClass,
                                                                       const JSON::HashtablePtr& publicSettings,
                                                                       const JSON::HashtablePtr& privateSettings) {
    const std::size_t index = IndexOfClass(settingsClass);
    if (index == npos) return nullptr;
    const SettingsDescriptor& descriptor = registry_.Descriptors()[index];
    const JSON::HashtablePtr& table = descriptor.IsPublic() ? publicSettings : privateSettings;
    const JSON::JsonValue* member = table ? table->find(descriptor.Key()) : nullptr;
    // No member gives a new object, while a member that does not decode gives null, so callers can
    // tell absent data from damaged data. Neither result enters objects_.
    if (!member) return descriptor.make();
    try {
        // Thrown just to reach the handler below, so a non-object and a failed decode share one
        // warning and one null answer.
        if (!member->isHashtable()) throw std::runtime_error("the member under \"" + descriptor.Key() + "\" is not a JSON object");
        return Decode(index, *member);
    } catch (const std::exception& e) {
        std::string what = e.what();
        Log::Warning(UserSettingsLogCategory::Instance, [what] { return "Foreign settings do not decode: " + what; });
        return nullptr;
    }
}

// ---- Synchronisation -----------------------------------------------------------------------------------

void UserSettingsManager::SyncUserSettings() {
    if (!userSettingsCloudSynchronizer_) return;
    // Starts the sync without waiting. The result holder is a temporary that is not read here;
    // listeners hear of a sync through settingsSynced_, which passes on the synchronizer's own
    // event.
    Fibers::FiberCtrl::Pool().Run(userSettingsCloudSynchronizer_->Synchronize(Fibers::EnumeratorResult<bool>()), false);
}

Fibers::Coroutine UserSettingsManager::SyncUserSettingsAndWaitForFinish() {
    // NoRun returns at once, so a caller can wait on the coroutine in the same way whether or not
    // there is a synchronizer.
    if (!userSettingsCloudSynchronizer_) return NoRun();
    return userSettingsCloudSynchronizer_->Synchronize(Fibers::EnumeratorResult<bool>());
}

}  // namespace Vantrel
