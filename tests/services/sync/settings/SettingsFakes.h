// Test doubles of the user-settings store: a device whose stored preferences survive restarts,
// recording stand-ins of the friends cache and the cloud synchronizer, and small settings classes
// shaped like the game's ("le", "in", "gm", "fmps").
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "core/logging/ITransport.h"
#include "core/logging/Log.h"
#include "core/reflection/Registry.h"
#include "engine/scene/Engine.h"
#include "runtime/json/JsonAttributes.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/json/MiniJSON.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "runtime/prefs/VantrelPrefsExtensions.h"
#include "services/sync/settings/IFriendsCache.h"
#include "services/sync/settings/IUserSettingsCloudSynchronizer.h"
#include "services/sync/settings/RegisterSyncSettingsTypes.h"
#include "services/sync/settings/SettingsRegistry.h"
#include "services/sync/settings/UserSettingsManager.h"
#include "services/web/records/RegisterWebRecordsTypes.h"
#include "tests/core/logging/RecordingTransport.h"

namespace settings_test {

namespace JSON = VantrelModules::JSON;
using VantrelModules::VantrelCloud::Api::CloudUser;
using VantrelModules::VantrelCloud::Api::UserSettingsDTO;

// What the merges of the test classes saw, in order: "le", "in(last)", ...
inline std::vector<std::string>& MergeLog() {
    static std::vector<std::string> log;
    return log;
}
inline void RecordMerge(const std::string& key, bool hadLast) { MergeLog().push_back(hadLast ? key + "(last)" : key); }

struct LevelResult {
    static constexpr std::string_view QualifiedName = "SettingsTest.LevelResult";
    static void Describe(core::reflection::Registry& registry) {
        registry.Class<LevelResult>()
            .Constructor<>()
            .Property("Stars", &LevelResult::Stars, JsonSerializable("stars"))
            .Property("Points", &LevelResult::Points, JsonSerializable("points"));
    }
    int Stars = 0;
    int Points = 0;
};

// "le": the best result per level; a merge keeps the better of local and cloud.
class TestLevels : public Vantrel::IPersistableState<TestLevels> {
public:
    static constexpr std::string_view QualifiedName = "SettingsTest.TestLevels";
    static Vantrel::SettingsProviderAttribute SettingsProvider() { return {"le", false}; }
    static void Describe(core::reflection::Registry& registry) {
        registry.Class<TestLevels>()
            .Constructor<>()
            .Property("Levels", &TestLevels::Levels, JsonSerializable("levels"))
            .Property("Farthest", &TestLevels::Farthest, JsonSerializable("map"));
    }
    void MergeFromOther(const TestLevels& newest, const TestLevels* last) override {
        RecordMerge("le", last != nullptr);
        for (const auto& [key, result] : newest.Levels) {
            LevelResult& mine = Levels[key];
            mine.Stars = std::max(mine.Stars, result.Stars);
            mine.Points = std::max(mine.Points, result.Points);
        }
        Farthest = std::max(Farthest, newest.Farthest);
    }
    std::map<std::string, LevelResult> Levels;
    int Farthest = -1;
};

// "in": item counts; the cloud's counts win, and a merge whose newest holds "Bomb" = -1 fails.
class TestInventory : public Vantrel::IPersistableState<TestInventory> {
public:
    static constexpr std::string_view QualifiedName = "SettingsTest.TestInventory";
    static Vantrel::SettingsProviderAttribute SettingsProvider() { return {"in", false}; }
    static void Describe(core::reflection::Registry& registry) {
        registry.Class<TestInventory>().Constructor<>().Property("Items", &TestInventory::Items, JsonSerializable("items"));
    }
    void MergeFromOther(const TestInventory& newest, const TestInventory* last) override {
        RecordMerge("in", last != nullptr);
        auto bomb = newest.Items.find("Bomb");
        if (bomb != newest.Items.end() && bomb->second < 0) throw std::runtime_error("negative item count");
        Items = newest.Items;
    }
    std::map<std::string, int> Items;
};

// "gm": the keys of the current gate, and a nested record, so that a member can fail to decode.
struct GateTimer {
    static constexpr std::string_view QualifiedName = "SettingsTest.GateTimer";
    static void Describe(core::reflection::Registry& registry) {
        registry.Class<GateTimer>().Constructor<>().Property("Seconds", &GateTimer::Seconds, JsonSerializable("s"));
    }
    int Seconds = 0;
};
class TestGates : public Vantrel::IPersistableState<TestGates> {
public:
    static constexpr std::string_view QualifiedName = "SettingsTest.TestGates";
    static Vantrel::SettingsProviderAttribute SettingsProvider() { return {"gm", false}; }
    static void Describe(core::reflection::Registry& registry) {
        registry.Class<TestGates>()
            .Constructor<>()
            .Property("Keys", &TestGates::Keys, JsonSerializable("keys"))
            .Property("Timer", &TestGates::Timer, JsonSerializable("timer"));
    }
    void MergeFromOther(const TestGates& newest, const TestGates* last) override {
        RecordMerge("gm", last != nullptr);
        Keys = std::max(Keys, newest.Keys);
        Timer = newest.Timer;
    }
    int Keys = 0;
    GateTimer Timer;
};

// "fmps": a free JSON member, which the decoder passes through as the table it was given; a merge
// takes the cloud's table. Copies are deep, as the merge requires.
class TestFeatures : public Vantrel::IPersistableState<TestFeatures> {
public:
    static constexpr std::string_view QualifiedName = "SettingsTest.TestFeatures";
    static Vantrel::SettingsProviderAttribute SettingsProvider() { return {"fmps", false}; }
    static void Describe(core::reflection::Registry& registry) {
        registry.Class<TestFeatures>().Constructor<>().Property("Data", &TestFeatures::Data, JsonSerializable("data"));
    }
    TestFeatures() = default;
    TestFeatures(const TestFeatures& other) : Data(JSON::JsonValue(other.Data).DeepCopy().asHashtable()) {}
    TestFeatures& operator=(TestFeatures&&) = default;
    void MergeFromOther(const TestFeatures& newest, const TestFeatures*) override { Data = newest.Data; }
    JSON::HashtablePtr Data = JSON::Hashtable::Make();
};

// Friends' public settings, as the friends module would keep them.
class FakeFriendsCache : public Vantrel::IFriendsCache {
public:
    std::shared_ptr<const std::vector<CloudUser>> GetFriendsCloudUser() override { return users; }
    std::shared_ptr<const std::vector<Vantrel::UserSettingsForCloudUser>> GetFriendsSettings() override { return settings; }

    void Add(const std::string& userId, const char* publicSettingsJson) {
        if (!settings) settings = std::make_shared<std::vector<Vantrel::UserSettingsForCloudUser>>();
        Vantrel::UserSettingsForCloudUser entry;
        entry.CloudId = userId;
        entry.PublicSettings = JSON::MiniJsonExtensions::hashtableFromJson(publicSettingsJson);
        settings->push_back(entry);
    }

    std::shared_ptr<std::vector<CloudUser>> users;
    std::shared_ptr<std::vector<Vantrel::UserSettingsForCloudUser>> settings;
};

// Records each run; a run yields once and then reports `succeed`.
class RecordingSynchronizer : public Vantrel::IUserSettingsCloudSynchronizer {
public:
    engine::EventView<> SettingsSynced() override { return synced; }
    Fibers::Coroutine Synchronize(Fibers::EnumeratorResult<bool> result) override { return Run(this, result); }

    static Fibers::Coroutine Run(RecordingSynchronizer* self, Fibers::EnumeratorResult<bool> result) {
        ++self->started;
        co_yield nullptr;
        result.Set(self->succeed);
        ++self->finished;
        if (self->succeed) self->synced.Invoke();
    }

    engine::Event<> synced;
    bool succeed = true;
    int started = 0;
    int finished = 0;
};

using logging_test::LogLine;
using logging_test::RecordingTransport;

// One device: its preferences stay while "processes" (engines and stores) come and go.
class Device {
public:
    Device() : prefs(std::make_shared<engine::PlayerPrefsStore>()) {}
    ~Device() {
        store.reset();
        running.reset();
        VantrelModules::VantrelLogging::Log::Reset();
        VantrelPrefsExtensions::SetGameSecretSource({});
        VantrelPrefStore::ResetForNewRun();
    }

    // A new process: a new engine over the same preferences, no store yet.
    engine::Engine& Start() {
        store.reset();
        running.reset();
        VantrelPrefStore::ResetForNewRun();
        VantrelPrefsExtensions::SetGameSecretSource([] { return std::string("01234567-89ab-cdef-0123-456789abcdef"); });
        running = std::make_unique<engine::Engine>();
        running->SetPlayerPrefs(prefs);
        return *running;
    }
    // A new process with the store built as the game builds it.
    Vantrel::UserSettingsManager& Boot(Vantrel::SettingsRegistry registry,
                                       Vantrel::UserSettingsInitializationData initialization = {}) {
        Start();
        store = std::make_shared<Vantrel::UserSettingsManager>(std::move(registry), 0, friends, synchronizer,
                                                                std::move(initialization));
        return *store;
    }
    std::shared_ptr<RecordingTransport> RecordLog() {
        auto transport = std::make_shared<RecordingTransport>();
        VantrelModules::VantrelLogging::Log::AddTransport(transport);
        return transport;
    }

    // A stored preference's value as the store reads it ("" when missing or tampered).
    std::string Stored(const std::string& name) const { return VantrelPrefStore::GetSecuredString(name, ""); }
    void StoreSigned(const std::string& name, const std::string& value) { VantrelPrefStore::SetSecuredString(name, value); }
    // Writes a raw stored text under a name, as an outside edit of the preference file would.
    void Tamper(const std::string& name, const std::string& storedText) {
        prefs->SetString(VantrelPrefStore::HashName(name), storedText);
    }
    void Delete(const std::string& name) { prefs->DeleteKey(VantrelPrefStore::HashName(name)); }

    std::shared_ptr<engine::PlayerPrefsStore> prefs;
    std::shared_ptr<FakeFriendsCache> friends = std::make_shared<FakeFriendsCache>();
    std::shared_ptr<RecordingSynchronizer> synchronizer = std::make_shared<RecordingSynchronizer>();
    std::unique_ptr<engine::Engine> running;
    std::shared_ptr<Vantrel::UserSettingsManager> store;
};

// The game's registry with the three test classes in place of their keys' raw holders.
inline Vantrel::SettingsRegistry TestRegistry() {
    Vantrel::SettingsRegistry registry = Vantrel::SettingsRegistry::Game();
    registry.Replace(Vantrel::SettingsDescriptor::For<TestGates>());
    registry.Replace(Vantrel::SettingsDescriptor::For<TestInventory>());
    registry.Replace(Vantrel::SettingsDescriptor::For<TestFeatures>());
    registry.Replace(Vantrel::SettingsDescriptor::For<TestLevels>());
    return registry;
}

inline void RegisterTestTypes(core::reflection::Registry& registry) {
    VantrelModules::VantrelCloud::Api::RegisterWebRecordsTypes(registry);
    Vantrel::RegisterSyncSettingsTypes(registry);
    LevelResult::Describe(registry);
    TestLevels::Describe(registry);
    TestInventory::Describe(registry);
    GateTimer::Describe(registry);
    TestGates::Describe(registry);
    TestFeatures::Describe(registry);
}

inline JSON::HashtablePtr Table(const char* json) { return JSON::MiniJsonExtensions::hashtableFromJson(json); }
inline std::string Text(const JSON::HashtablePtr& table) { return JSON::MiniJsonExtensions::toJson(JSON::JsonValue(table)); }

// A cloud record with the two tables given as JSON text.
inline std::shared_ptr<UserSettingsDTO> Record(const char* privateJson, const char* publicJson, int version = 3) {
    auto record = std::make_shared<UserSettingsDTO>();
    record->Id = "record-1";
    record->UserId = "user-1";
    record->Version = version;
    record->PrivateSettings = privateJson ? Table(privateJson) : nullptr;
    record->PublicSettings = publicJson ? Table(publicJson) : nullptr;
    return record;
}

}  // namespace settings_test
