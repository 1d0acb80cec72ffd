// The faces of the user-settings store: what modules read and write, and what the cloud
// synchronizer uses of it (local cache, cloud cache, change detector, merger).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "engine/scene/Event.h"
#include "engine/scene/ObjectCast.h"
#include "runtime/json/JsonValue.h"
#include "services/sync/settings/IPersistableState.h"
#include "services/web/records/CloudUser.h"
#include "services/web/records/UserSettingsDTO.h"

namespace Vantrel {

// The object as a T, sharing its ownership; null when it is none. Modules ask for theirs every
// frame and with every event, so the cast comes from the cast table.
template <class T>
std::shared_ptr<T> SettingsAs(const PersistableStatePtr& state) {
    T* cast = engine::ObjectCast<T>(state.get());
    return cast ? std::shared_ptr<T>(state, cast) : nullptr;
}
// The same from a pointer the caller gives up: its ownership moves over, with no count to raise.
template <class T>
std::shared_ptr<T> SettingsAs(PersistableStatePtr&& state) {
    T* cast = engine::ObjectCast<T>(state.get());
    return cast ? std::shared_ptr<T>(std::move(state), cast) : nullptr;
}

// Modules read their object, change it in place and call SaveLocalSettings(). Objects are never
// copied out: a merge changes them where they are; a restore or a reset puts new objects in, and
// modules that kept the old ones no longer see the stored state.
class IUserSettings {
public:
    virtual ~IUserSettings() = default;

    // Raised after every synchronisation run that ended with success.
    virtual engine::EventView<> SettingsSynced() = 0;
    // Raised at the end of every SaveLocalSettings().
    virtual engine::EventView<> SettingsSaved() = 0;

    // Every object under its key, in registry order.
    virtual std::vector<std::pair<std::string, PersistableStatePtr>> GetAllSettings() = 0;

    // The local object of class T; null when T is not registered, or registered under several keys
    // (the raw-JSON holder: read it by key).
    template <class T>
    std::shared_ptr<T> GetSettings() {
        return SettingsAs<T>(GetSettingsOfClass(SettingsClassId::Of<T>()));
    }
    virtual PersistableStatePtr GetSettingsOfClass(const SettingsClassId& settingsClass) = 0;
    // The local object under `key`; null for a key no class has.
    virtual PersistableStatePtr GetSettingsForKey(std::string_view key) = 0;

    // A friend's public object of class T, made anew on every call; null when T is not registered
    // or not public, or when the friend's settings lack it or hold no object there.
    template <class T>
    std::shared_ptr<T> GetFriendSettings(const VantrelModules::VantrelCloud::Api::CloudUser& user) {
        return SettingsAs<T>(GetFriendSettingsOfClass(SettingsClassId::Of<T>(), user));
    }
    virtual PersistableStatePtr GetFriendSettingsOfClass(const SettingsClassId& settingsClass,
                                                         const VantrelModules::VantrelCloud::Api::CloudUser& user) = 0;

    // Writes both local tables and asks for them to be flushed, then raises SettingsSaved.
    virtual void SaveLocalSettings() = 0;
    // Starts a synchronisation run on the fiber pool, at the pool's next pass, and returns at once.
    virtual void SyncUserSettings() = 0;
    // The two table forms (each with "_settingsVersion" first), private first.
    virtual void UserSettingsToHashTable(VantrelModules::JSON::HashtablePtr& privateSettings,
                                         VantrelModules::JSON::HashtablePtr& publicSettings) = 0;

    // Replaces the objects of both tables from a backup (its "publicSettings" and
    // "privateSettings"), saves and answers true; or changes nothing and answers false when either
    // table is missing or fails to decode. Never throws for bad data.
    virtual bool Restore(std::string_view userSettingsJson) = 0;
    virtual bool Restore(const VantrelModules::JSON::HashtablePtr& publicSettings,
                         const VantrelModules::JSON::HashtablePtr& privateSettings) = 0;

    // The object of class T made from foreign data, without touching the store: a default object
    // when its table lacks the key, null when T is not registered or the member fails to decode.
    template <class T>
    std::shared_ptr<T> GetSettingsFromRawData(std::string_view userSettingsJson) {
        return SettingsAs<T>(GetSettingsFromRawDataOfClass(SettingsClassId::Of<T>(), userSettingsJson));
    }
    template <class T>
    std::shared_ptr<T> GetSettingsFromRawData(const VantrelModules::JSON::HashtablePtr& publicSettings,
                                              const VantrelModules::JSON::HashtablePtr& privateSettings) {
        return SettingsAs<T>(GetSettingsFromRawDataOfClass(SettingsClassId::Of<T>(), publicSettings, privateSettings));
    }
    virtual PersistableStatePtr GetSettingsFromRawDataOfClass(const SettingsClassId& settingsClass,
                                                              std::string_view userSettingsJson) = 0;
    virtual PersistableStatePtr GetSettingsFromRawDataOfClass(const SettingsClassId& settingsClass,
                                                              const VantrelModules::JSON::HashtablePtr& publicSettings,
                                                              const VantrelModules::JSON::HashtablePtr& privateSettings) = 0;

    // One synchronisation run to its end. The store must outlive the coroutine.
    virtual Fibers::Coroutine SyncUserSettingsAndWaitForFinish() = 0;

    // Puts a new default object of class T in place of the current one; does not save.
    template <class T>
    void ResetSettings() {
        ResetSettingsOfClass(SettingsClassId::Of<T>());
    }
    virtual void ResetSettingsOfClass(const SettingsClassId& settingsClass) = 0;
    // From now on the class's cloud merge runs after `dependency`'s, so it may read that class's
    // merged state. std::invalid_argument when the class is not registered or `dependency` is no
    // settings class.
    virtual void AddMergeDependency(const SettingsClassId& settingsClass, const SettingsClassId& dependency) = 0;
};

// The local tables as the cloud synchronizer reads and replaces them.
class ILocalDataCache {
public:
    virtual ~ILocalDataCache() = default;
    virtual VantrelModules::JSON::HashtablePtr GetPrivateSettings() = 0;
    virtual VantrelModules::JSON::HashtablePtr GetPublicSettings() = 0;
    // Replace that table's objects with objects made from `table` (a member that fails to decode
    // gets a default object, logged); no version converter, no save.
    virtual void SetPrivateSettings(const VantrelModules::JSON::HashtablePtr& table) = 0;
    virtual void SetPublicSettings(const VantrelModules::JSON::HashtablePtr& table) = 0;
    virtual void Save() = 0;
};

// The last cloud record this device received.
class ICloudDataCache {
public:
    virtual ~ICloudDataCache() = default;
    virtual bool HasCachedData() = 0;
    // Null when there is no copy.
    virtual std::shared_ptr<VantrelModules::VantrelCloud::Api::UserSettingsDTO> Get() = 0;
    // Replaces the copy and writes its stored preference (null clears it); no flush is asked for.
    virtual void Set(std::shared_ptr<VantrelModules::VantrelCloud::Api::UserSettingsDTO> userSettings) = 0;
};

// The local tables against the cached cloud copy, for the patch.
class IChangeDetector {
public:
    virtual ~IChangeDetector() = default;
    // False without a cached copy.
    virtual bool AnyLocalChanges() = 0;
    // Dotted paths ("privateSettings.le.levels.0_11.stars") to the local values the cloud is to
    // hold, and to true for each member it is to drop. Without a cached copy everything is to set.
    virtual void GetChanges(VantrelModules::JSON::HashtablePtr& valuesToSet,
                            VantrelModules::JSON::HashtablePtr& valuesToUnset) = 0;
};

// New cloud data into the local objects.
class IDataMerger {
public:
    virtual ~IDataMerger() = default;
    // Merges every class by its own rule, makes the record the cached copy and saves everything;
    // true then. False when the record is null or a class's data fails to decode or merge: then
    // every object, the cached copy and the stored preferences stay as they were.
    virtual bool MergeLocalWithData(const std::shared_ptr<VantrelModules::VantrelCloud::Api::UserSettingsDTO>& userSettings) = 0;
};

}  // namespace Vantrel
