// UserSettingsManager: the user-settings store. It holds the player's settings objects, keeps both
// tables in signed stored preferences and the last cloud record this device received, merges new
// cloud data into the objects and lists the local changes for the patch.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/scene/Event.h"
#include "services/sync/settings/IFriendsCache.h"
#include "services/sync/settings/IUserSettings.h"
#include "services/sync/settings/IUserSettingsCloudSynchronizer.h"
#include "services/sync/settings/SettingsRegistry.h"
#include "services/sync/settings/UserSettingsInitializationData.h"

namespace Vantrel {

// Stored form, three signed preferences: the private and the public table as compact JSON, each
// an object with "_settingsVersion" first and then every class's key in registry order; and the
// cached cloud record as compact JSON ("" for none). A preference that is missing, fails its
// signature or does not parse reads as absent.
//
// Main thread only; synchronisation runs call in between frames. The store never loses what it
// holds to bad input: a lost local table is rebuilt from the cached cloud copy, a member that
// fails to decode takes the cached copy's member or a new player's state (logged), and a restore
// or merge that fails part-way changes nothing.
class UserSettingsManager final : public IUserSettings,
                                  public IChangeDetector,
                                  public ICloudDataCache,
                                  public IDataMerger,
                                  public ILocalDataCache {
public:
    static constexpr const char* PREFS_CACHED_CLOUD_USER_SETTINGS = "UserSettingsManagerCachedCloudUserSettings";
    static constexpr const char* PREFS_LOCAL_PUBLIC_USER_SETTINGS = "UserSettingsManagerLocalPublicUserSettings";
    static constexpr const char* PREFS_LOCAL_PRIVATE_USER_SETTINGS = "UserSettingsManagerLocalPrivateUserSettings";
    static constexpr const char* DATA_VERSION_KEY = "_settingsVersion";

    using Dto = VantrelModules::VantrelCloud::Api::UserSettingsDTO;
    using CloudUser = VantrelModules::VantrelCloud::Api::CloudUser;

    // Loads the cached cloud copy, then the local tables. When neither local table is stored and
    // the cached copy has neither, every object is new and the default-settings handler runs;
    // nothing is written until the first save. Becomes Instance(). Either port may be null (no
    // friends' data; no synchronisation: runs do nothing).
    UserSettingsManager(SettingsRegistry registry, int dataVersion, std::shared_ptr<IFriendsCache> friendsCache,
                        std::shared_ptr<IUserSettingsCloudSynchronizer> userSettingsCloudSynchronizer,
                        UserSettingsInitializationData initializationData = {});
    ~UserSettingsManager() override;
    UserSettingsManager(const UserSettingsManager&) = delete;
    UserSettingsManager& operator=(const UserSettingsManager&) = delete;

    // The store made last in this run; null before, after ResetInstance() and once it is gone.
    static UserSettingsManager* Instance();
    static void ResetInstance();
    // Instance()'s object of class T; null without a store.
    template <class T>
    static std::shared_ptr<T> Get() {
        UserSettingsManager* store = Instance();
        return store ? store->GetSettings<T>() : nullptr;
    }
    template <class T>
    static std::shared_ptr<T> GetFriend(const CloudUser& user) {
        UserSettingsManager* store = Instance();
        return store ? store->GetFriendSettings<T>(user) : nullptr;
    }

    const SettingsRegistry& Registry() const { return registry_; }
    int CurrentDataVersion() const { return currentDataVersion_; }

    // IUserSettings.
    engine::EventView<> SettingsSynced() override { return settingsSynced_; }
    engine::EventView<> SettingsSaved() override { return settingsSaved_; }
    std::vector<std::pair<std::string, PersistableStatePtr>> GetAllSettings() override;
    PersistableStatePtr GetSettingsOfClass(const SettingsClassId& settingsClass) override;
    PersistableStatePtr GetSettingsForKey(std::string_view key) override;
    PersistableStatePtr GetFriendSettingsOfClass(const SettingsClassId& settingsClass, const CloudUser& user) override;
    void SaveLocalSettings() override;
    void SyncUserSettings() override;
    void UserSettingsToHashTable(VantrelModules::JSON::HashtablePtr& privateSettings,
                                 VantrelModules::JSON::HashtablePtr& publicSettings) override;
    bool Restore(std::string_view userSettingsJson) override;
    bool Restore(const VantrelModules::JSON::HashtablePtr& publicSettings,
                 const VantrelModules::JSON::HashtablePtr& privateSettings) override;
    PersistableStatePtr GetSettingsFromRawDataOfClass(const SettingsClassId& settingsClass,
                                                      std::string_view userSettingsJson) override;
    PersistableStatePtr GetSettingsFromRawDataOfClass(const SettingsClassId& settingsClass,
                                                      const VantrelModules::JSON::HashtablePtr& publicSettings,
                                                      const VantrelModules::JSON::HashtablePtr& privateSettings) override;
    Fibers::Coroutine SyncUserSettingsAndWaitForFinish() override;
    void ResetSettingsOfClass(const SettingsClassId& settingsClass) override;
    void AddMergeDependency(const SettingsClassId& settingsClass, const SettingsClassId& dependency) override {
        registry_.AddMergeDependency(settingsClass, dependency);
    }

    // The table form of one side: a new object, "_settingsVersion" first, then each object's tree.
    VantrelModules::JSON::HashtablePtr GetLocalSettingsAsTable(bool isPublic) const;

    // The cached cloud copy; the setter also writes its preference (no flush asked for).
    std::shared_ptr<Dto> CloudSettings() const { return cloudSettings_; }
    void SetCloudSettings(std::shared_ptr<Dto> cloudSettings);

    // IChangeDetector: AnyLocalChanges() is LocalSettingsModified().
    bool LocalSettingsModified() const;
    bool AnyLocalChanges() override { return LocalSettingsModified(); }
    void GetChanges(VantrelModules::JSON::HashtablePtr& valuesToSet, VantrelModules::JSON::HashtablePtr& valuesToUnset) override;

    // ICloudDataCache.
    bool HasCachedData() override { return cloudSettings_ != nullptr; }
    std::shared_ptr<Dto> Get() override { return cloudSettings_; }
    void Set(std::shared_ptr<Dto> userSettings) override { SetCloudSettings(std::move(userSettings)); }

    // IDataMerger: MergeLocalWithData() is MergeNewCloudSettings().
    bool MergeNewCloudSettings(const std::shared_ptr<Dto>& settingsFromCloud);
    bool MergeLocalWithData(const std::shared_ptr<Dto>& userSettings) override { return MergeNewCloudSettings(userSettings); }

    // ILocalDataCache.
    VantrelModules::JSON::HashtablePtr GetPrivateSettings() override { return GetLocalSettingsAsTable(false); }
    VantrelModules::JSON::HashtablePtr GetPublicSettings() override { return GetLocalSettingsAsTable(true); }
    void SetPrivateSettings(const VantrelModules::JSON::HashtablePtr& table) override { SetSide(table, false); }
    void SetPublicSettings(const VantrelModules::JSON::HashtablePtr& table) override { SetSide(table, true); }
    void Save() override { SaveLocalSettings(); }

private:
    using Objects = std::vector<PersistableStatePtr>;
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    void LoadCachedCloudCopy();
    void LoadLocalTables();
    // One side's objects at loading, from `table` (null counts as empty); a member that fails to
    // decode takes the cached copy's member or a new object.
    void BuildSideAtLoading(const VantrelModules::JSON::HashtablePtr& table, bool isPublic);
    // The cached copy's member for descriptor `index`, through the version converter; null when
    // there is none or it does not decode.
    PersistableStatePtr CachedMemberAtLoading(std::size_t index);
    void SetSide(const VantrelModules::JSON::HashtablePtr& table, bool isPublic);
    void RunVersionConverter(const VantrelModules::JSON::HashtablePtr& privateSettings,
                             const VantrelModules::JSON::HashtablePtr& publicSettings) const;

    // Throws, naming the class and key, when the member does not decode.
    PersistableStatePtr Decode(std::size_t index, const VantrelModules::JSON::JsonValue& member) const;
    VantrelModules::JSON::HashtablePtr TableForm(const Objects& objects, bool isPublic) const;
    // Whether a class of that side is registered under DATA_VERSION_KEY, taking the version's place.
    bool ClassUnderVersionKey(bool isPublic) const;
    // Whether one side's table form differs from `cached` (SettingsChangePaths::AnyDifference).
    bool SideModified(const VantrelModules::JSON::Hashtable& cached, bool isPublic) const;
    // The text of one side's table form.
    std::string StoredText(const Objects& objects, bool isPublic) const;
    // Both tables' stored texts, private first.
    std::pair<std::string, std::string> StoredTexts(const Objects& objects) const;
    void WriteLocalTables(const std::pair<std::string, std::string>& texts);
    static std::string CachedCopyText(const std::shared_ptr<Dto>& cloudSettings);
    // The cached copy's table of one side; null without a copy or without that table.
    VantrelModules::JSON::HashtablePtr CachedTable(bool isPublic) const;

    // Index of the one descriptor of a class; npos when none or several.
    std::size_t IndexOfClass(const SettingsClassId& settingsClass) const;
    std::size_t LookUpIndexOfClass(const SettingsClassId& settingsClass) const;
    std::size_t IndexOfKey(std::string_view key) const;
    bool DependenciesMerged(std::size_t index, const std::vector<bool>& merged) const;

    SettingsRegistry registry_;
    int currentDataVersion_;
    std::shared_ptr<IFriendsCache> friendsCache_;
    std::shared_ptr<IUserSettingsCloudSynchronizer> userSettingsCloudSynchronizer_;
    UserSettingsInitializationData::DefaultSettingsHandler defaultSettingsHandler_;
    UserSettingsInitializationData::VersionConverter versionConverter_;

    // One object per descriptor, in registry order; both tables side by side.
    Objects objects_;
    std::shared_ptr<Dto> cloudSettings_;
    // At loading only: the cached tables after the version converter, made on first need.
    std::optional<std::pair<VantrelModules::JSON::HashtablePtr, VantrelModules::JSON::HashtablePtr>> convertedCache_;

    std::unordered_map<std::type_index, std::size_t> indexByClass_;
    std::unordered_map<const std::type_info*, std::size_t> indexByTypeInfo_;
    // indexByTypeInfo_'s recent answers, a slot per type object by its address: the few modules
    // that read their objects every frame take no hashing. The maps are made once, at
    // construction, so an answer never goes stale.
    struct RecentIndex {
        const std::type_info* typeInfo = nullptr;
        std::size_t index = npos;
    };
    mutable std::array<RecentIndex, 16> recentIndexes_{};
    RecentIndex& RecentSlot(const std::type_info* typeInfo) const;
    std::unordered_map<std::string, std::size_t> indexByKey_;

    engine::Event<> settingsSynced_;
    engine::Event<> settingsSaved_;
    engine::Subscription synchronizerSynced_;
};

}  // namespace Vantrel
