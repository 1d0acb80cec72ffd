// Test doubles of the A/B framework: metadata records shaped like the game's, definitions over
// them, a model over the real registry and a list of active tests, a listener that records what
// it is told, and an in-memory "atps" getter that counts its reads.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "runtime/json/JsonSerializer.h"
#include "services/analytics/events/RegisterAnalyticsEventsTypes.h"
#include "services/liveops/abtests/AbTestDefinition.h"
#include "services/liveops/abtests/AbTestListener.h"
#include "services/liveops/abtests/AbTestListenerRegistry.h"
#include "services/liveops/abtests/PersistableStateHandler.h"
#include "services/liveops/abtests/RegisterLiveOpsAbTestsTypes.h"
#include "services/web/records/RegisterWebRecordsTypes.h"

namespace abtests_test {

namespace AB = VantrelModules::AbTesting;

// A config with "Enabled" set to true yields Enabled true; without that key the member keeps its
// default, false.
struct BeehiveAbTestMetaData : AB::AbTestMetaData {
    static constexpr std::string_view QualifiedName = "AbTestsTest.BeehiveAbTestMetaData";
    static void Describe(core::reflection::Registry& registry) {
        // Registers the base, a default constructor and one JSON property. Listeners get their
        // metadata by decoding a group's config into this type, so a member left out here would
        // stay at its default whatever the config says.
        registry.Class<BeehiveAbTestMetaData>().Base<AB::AbTestMetaData>().Constructor<>().Property(
            "Enabled", &BeehiveAbTestMetaData::Enabled, JsonSerializable("Enabled"));
    }
    bool Enabled = false;
};

struct EndlessChallengeAbTestMetaData : AB::AbTestMetaData {
    static constexpr std::string_view QualifiedName = "AbTestsTest.EndlessChallengeAbTestMetaData";
    static void Describe(core::reflection::Registry& registry) {
        // The JSON key is shorter than the member's name. A config has to say "AlternativeLevel";
        // a key spelled like the member is not the one mapped here.
        registry.Class<EndlessChallengeAbTestMetaData>().Base<AB::AbTestMetaData>().Constructor<>().Property(
            "ShouldUseAlternativeLevel", &EndlessChallengeAbTestMetaData::ShouldUseAlternativeLevel, JsonSerializable("AlternativeLevel"));
    }
    bool ShouldUseAlternativeLevel = false;
};

// The registry as the tests need it: the service's records, the analytics events, this library,
// the two records above.
class AbTestsRegistry {
public:
    // Fills the scoped registry before any test decodes a record or makes a listener. The
    // serializer is reset first, so a test does not start with what it kept from an earlier
    // registry.
    AbTestsRegistry() {
        JsonSerializer::Reset();
        scope->UseAssembly("com.vantrel.abtests");
        VantrelModules::VantrelCloud::Api::RegisterWebRecordsTypes(scope.Get());
        VantrelModules::Analytics::RegisterAnalyticsEventsTypes(scope.Get());
        AB::RegisterLiveOpsAbTestsTypes(scope.Get());
        // The metadata records follow the library's own types, because both name
        // AB::AbTestMetaData as their base.
        BeehiveAbTestMetaData::Describe(scope.Get());
        EndlessChallengeAbTestMetaData::Describe(scope.Get());
    }
    // The destructor's body runs before the scope member is destroyed, so the serializer is reset
    // while the registered types still exist.
    ~AbTestsRegistry() { JsonSerializer::Reset(); }
    core::reflection::Registry& Get() { return scope.Get(); }

private:
    core::reflection::ScopedRegistry scope;
};

// A definition whose constants the test gives.
template <class T>
class TestDefinition final : public AB::AbTestDefinition<T> {
public:
    // The parameters carry the members' names: in the initializer list the outer name is the
    // member and the inner one the parameter. Each definition gets a metadata generator of its
    // own, so two definitions share no object.
    TestDefinition(std::int32_t version, std::string displayName, std::string conversionDescription = "converted")
        : AB::AbTestDefinition<T>(std::make_shared<AB::MetaDataDefinitionGenerator>()),
          version(version),
          displayName(std::move(displayName)),
          conversionDescription(std::move(conversionDescription)) {}
    // The version takes part in the type id, so definitions of the same T with versions 1 and 2
    // count as different tests.
    std::int32_t GetVersion() override { return version; }
    std::string GetDisplayName() override { return displayName; }
    std::string GetConversionDescription() override { return conversionDescription; }

private:
    std::int32_t version;
    std::string displayName;
    std::string conversionDescription;
};

// The model's listener side over the real registry; the active tests are set by the test.
class FakeAbTestModel final : public AB::IAbTestModel {
public:
    // Forwards to the real registry, so null and duplicate listeners are refused by the code under
    // test and not by this fake.
    void RegisterAbTestResponder(std::shared_ptr<AB::IAbTestListener> listener) override { registry.RegisterAbTestResponder(std::move(listener)); }
    // Completes at once without a request; tests of listeners put their data straight into
    // activeTests.
    Fibers::Coroutine RefreshAbTests() override { co_return; }
    // Only notes the call. The test stays in activeTests until the test body removes it, and
    // ActivateTest likewise adds nothing there.
    void DeactivateTest(const AB::AbTestPtr& test) override { deactivated.push_back(test); }
    void ActivateTest(const AB::AbTestPtr& test) override { activated.push_back(test); }
    // The list is handed over on each call, so replacing activeTests takes effect at a listener's
    // next question.
    AB::AbTestPtr GetTestForResponder(AB::IAbTestListener& listener) override { return registry.GetTestForHandler(listener, activeTests); }
    void ReportTestConversionEvent(const AB::AbTestPtr& test, AB::IAbTestListener& listener) override {
        // Keeps the description as it was at the moment of the report, next to the test it was
        // reported for.
        conversions.emplace_back(test, listener.GetAbTestDefinition()->GetConversionDescription());
    }

    AB::AbTestListenerRegistry registry;
    std::vector<AB::AbTestPtr> activeTests;
    std::vector<AB::AbTestPtr> activated, deactivated;
    std::vector<std::pair<AB::AbTestPtr, std::string>> conversions;
};

// Records its reactions; OnRegistered notes whether it had an active test then.
template <class T>
class RecordingListener : public AB::AbTestListener<T> {
public:
    // Takes the model and the definition in the order in which the tests pass them to
    // MakeAbTestListener.
    RecordingListener(std::shared_ptr<AB::IAbTestModel> model, std::shared_ptr<AB::IAbTestDefinition> definition)
        : AB::AbTestListener<T>(std::move(model), std::move(definition)) {}
    // A missing id is written as an empty string, so a test "t1" gives "received t1" and one
    // without an id gives "received " with nothing after it.
    void TestReceived(const AB::AbTestPtr& test) override { heard.push_back("received " + test->Id.value_or("")); }
    void TestEnded(const AB::AbTestPtr& test) override { heard.push_back("ended " + test->Id.value_or("")); }
    // Notes the id of the new side of the change only; the old side is not recorded.
    void TestChanged(const AB::AbTestChange& change) override { heard.push_back("changed " + change.NewTest->Id.value_or("")); }

    std::vector<std::string> heard;
    bool activeWhenRegistered = false;

protected:
    // Asks at the moment of registration, so a test has to fill the model's activeTests before it
    // makes the listener to see true here. The this-> is needed because the base class depends on
    // T.
    void OnRegistered() override { activeWhenRegistered = this->IsTestActive(); }
};

// Fixes the metadata type and adds the name under which the class is registered. The constructor
// is inherited unchanged.
class BeehiveListener final : public RecordingListener<BeehiveAbTestMetaData> {
public:
    static constexpr std::string_view QualifiedName = "AbTestsTest.BeehiveListener";
    using RecordingListener::RecordingListener;
};

// The registry's refusal message quotes this qualified name, so changing it breaks the expected
// text in the listener tests.
class EndlessListener final : public RecordingListener<EndlessChallengeAbTestMetaData> {
public:
    static constexpr std::string_view QualifiedName = "AbTestsTest.EndlessListener";
    using RecordingListener::RecordingListener;
};

// "atps" as the store holds it, counting the getter's reads.
class MemoryActiveTestsGetter final : public Vantrel::IUserSettingsGetter<AB::ActiveTestsPersistableState> {
public:
    // Returns the same shared object each time, not a copy, so a change made through one handler
    // is seen by the next one built over this getter.
    std::shared_ptr<AB::ActiveTestsPersistableState> Get() override {
        ++reads;
        return object;
    }
    // There is no friend's state here, and the call is not counted as a read.
    std::shared_ptr<AB::ActiveTestsPersistableState> GetFriend(const VantrelModules::VantrelCloud::Api::CloudUser&) override {
        return nullptr;
    }

    // Starts as an empty record and not as null, like a store in which no test is active yet.
    std::shared_ptr<AB::ActiveTestsPersistableState> object = std::make_shared<AB::ActiveTestsPersistableState>();
    int reads = 0;
};

// A client test of the given type id and group.
inline AB::AbTestPtr MakeTest(std::string id, std::string typeId, std::string groupId, bool control = false, std::int32_t version = 1) {
    auto test = std::make_shared<AB::AbTest>();
    test->Id = std::move(id);
    // Reads the id back from the record because the parameter was moved from on the line before.
    // The id "b1" gives "publish-b1".
    test->PublishId = "publish-" + *test->Id;
    test->DefinitionVersion = version;
    // The type id is stored as the definition's hash, which is the field a listener is matched by.
    test->DefinitionHash = std::move(typeId);
    // A new AbTest already owns a group, so it can be filled in without a null check.
    test->Group->Id = std::move(groupId);
    test->Group->IsControlGroup = control;
    return test;
}

// A server test carries plain ids and no definition hash or group object, so no listener can be
// matched to it by type.
inline AB::AbServerTestPtr MakeServerTest(std::string id, std::string groupId) {
    auto test = std::make_shared<AB::AbServerTest>();
    test->AbTestId = std::move(id);
    test->AbTestGroupId = std::move(groupId);
    test->PublishId = "publish-" + *test->AbTestId;
    test->EndPointUrl = "/game/v3/configuration/get";
    return test;
}

}  // namespace abtests_test
