// The A/B tests kept across runs: received, active and server tests in one signed stored
// preference, and the active ones listed again in the user-settings object "atps" at every change.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/reflection/fwd.h"
#include "runtime/prefs/ILocalStorageObject.h"
#include "services/liveops/abtests/AbTestRecords.h"
#include "services/sync/settings/IPersistableState.h"
#include "services/sync/settings/SettingsDescriptor.h"
#include "services/sync/settings/SettingsProviderAttribute.h"
#include "services/sync/settings/UserSettingsGetter.h"

namespace VantrelModules::AbTesting {

inline constexpr const char* PERSISTED_STATE_DOMAIN = "abTest";
inline constexpr const char* PERSISTED_STATE_KEY = "PersistedStateKey";

// Stored as {"ReceivedTests": [...], "ActivatedTests": [...], "ReceivedServerTests": [...]}, each
// test under its own keys. A new state holds three empty lists.
struct PersistableState {
    static constexpr std::string_view QualifiedName = "VantrelModules.AbTesting.PersistableState";
    static void Describe(core::reflection::Registry& registry);

    // Received and reported, not yet activated.
    std::vector<AbTestPtr> ReceivedTests;
    std::vector<AbTestPtr> ActivatedTests;
    // In force, each with the endpoint it came with.
    std::vector<AbServerTestPtr> ReceivedServerTests;
};

// "atps" (private, no merge dependencies): the active client tests, then the server tests, with
// the player's groups. The device rewrites it from its own state at every change, so a merge
// keeps the local list.
class ActiveTestsPersistableState final : public Vantrel::IPersistableState<ActiveTestsPersistableState> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.AbTesting.ActiveTestsPersistableState";
    static Vantrel::SettingsProviderAttribute SettingsProvider() { return {"atps", false}; }
    static void Describe(core::reflection::Registry& registry);
    // The store's codec, by the JSON serializer over the registration above.
    static Vantrel::SettingsDescriptor Descriptor() { return Vantrel::SettingsDescriptor::For<ActiveTestsPersistableState>(); }

    // Keys "InstanceId" (client or server test id) and "GroupId".
    struct PersistedActiveAbTest {
        static constexpr std::string_view QualifiedName = "VantrelModules.AbTesting.ActiveTestsPersistableState+PersistedActiveAbTest";
        static void Describe(core::reflection::Registry& registry);
        Text InstanceId;
        Text GroupId;
        friend bool operator==(const PersistedActiveAbTest&, const PersistedActiveAbTest&) = default;
    };

    void MergeFromOther(const ActiveTestsPersistableState&, const ActiveTestsPersistableState*) override {}

    std::vector<PersistedActiveAbTest> ActiveTests;
};

class IPersistableStateHandler {
public:
    virtual ~IPersistableStateHandler() = default;
    // Each list is a new one, in stored order; the tests in it are the state's own objects.
    virtual std::vector<AbTestPtr> GetActiveTests() = 0;
    virtual std::vector<AbTestPtr> GetReceivedTests() = 0;
    virtual std::vector<AbServerTestPtr> GetReceivedAbServerTests() = 0;
    // Every change saves both stores. Removal and update match the id exactly; an update of an id
    // that is not stored appends, and an updated test moves to the end.
    virtual void AddActivatedAbTest(const AbTestPtr& test) = 0;
    virtual void RemoveActiveAbTest(const AbTestPtr& test) = 0;
    virtual void AddReceivedAbTest(const AbTestPtr& test) = 0;
    virtual void RemoveReceivedAbTest(const AbTestPtr& test) = 0;
    virtual void UpdateActivatedAbTest(const AbTestPtr& test) = 0;
    virtual void AddReceivedAbServerTest(const AbServerTestPtr& test) = 0;
    virtual void RemoveReceivedAbServerTest(const AbServerTestPtr& test) = 0;
    virtual void UpdateAbServerTest(const AbServerTestPtr& test) = 0;
};

// The one reader and writer of both stores. The state is loaded at construction; "atps" is first
// read at the first change.
class PersistableStateHandler final : public IPersistableStateHandler {
public:
    using StateStore = VantrelPrefs::ILocalStorageObject<std::shared_ptr<PersistableState>>;
    using ActiveTestsGetter = Vantrel::IUserSettingsGetter<ActiveTestsPersistableState>;

    // The store over the signed preference ("abTest", "PersistedStateKey").
    static std::shared_ptr<StateStore> MakeStateStore();

    // What cannot be read (nothing stored, a failed signature, text that does not decode) is an
    // empty state, which the next save writes back. Throws std::invalid_argument for a none store
    // or getter.
    PersistableStateHandler(std::shared_ptr<StateStore> localStorageObject, std::shared_ptr<ActiveTestsGetter> userSettingsGetter);

    std::vector<AbTestPtr> GetActiveTests() override { return state->ActivatedTests; }
    std::vector<AbTestPtr> GetReceivedTests() override { return state->ReceivedTests; }
    std::vector<AbServerTestPtr> GetReceivedAbServerTests() override { return state->ReceivedServerTests; }
    void AddActivatedAbTest(const AbTestPtr& test) override;
    void RemoveActiveAbTest(const AbTestPtr& test) override;
    void AddReceivedAbTest(const AbTestPtr& test) override;
    void RemoveReceivedAbTest(const AbTestPtr& test) override;
    void UpdateActivatedAbTest(const AbTestPtr& test) override;
    void AddReceivedAbServerTest(const AbServerTestPtr& test) override;
    void RemoveReceivedAbServerTest(const AbServerTestPtr& test) override;
    void UpdateAbServerTest(const AbServerTestPtr& test) override;

private:
    void Save();

    std::shared_ptr<StateStore> localStorageObject;
    std::shared_ptr<ActiveTestsGetter> userSettingsGetter;
    std::shared_ptr<PersistableState> state;
};

}  // namespace VantrelModules::AbTesting
