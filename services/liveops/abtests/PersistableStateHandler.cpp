/*
 * Holds the A/B test lists in memory and writes them out at every change. The constructor loads
 * the state once; from then on each method that changes a list edits it and ends in Save, which
 * stores the signed state and then rebuilds the list of active tests in the user settings. That
 * second list is derived from the first and is not read back here, so the signed state decides
 * what is active.
 */
#include "services/liveops/abtests/PersistableStateHandler.h"

#include <algorithm>
#include <stdexcept>

#include "core/reflection/ClassBuilder.h"
#include "runtime/json/JsonAttributes.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/prefs/SignedPrefString.h"

namespace VantrelModules::AbTesting {

namespace {

// Keeps the rule that no list holds null, since RemoveFirst and Save dereference entries without a
// check.
template <class P>
void NullsOut(std::vector<P>& list) {
    std::erase(list, nullptr);
}

// Takes out the first entry whose member equals `id`, or nothing when none matches. The add
// methods do not look for duplicates, so a second entry with the same id stays: removing a from a,
// b, a leaves b, a.
template <class P, class R, class M>
void RemoveFirst(std::vector<P>& list, const M& id, M R::*member) {
    const auto found = std::find_if(list.begin(), list.end(), [&](const P& entry) { return (*entry).*member == id; });
    if (found != list.end()) list.erase(found);
}

}  // namespace

// The key strings are the stored format: lists saved under one key are not found again under a
// renamed one.
void PersistableState::Describe(core::reflection::Registry& registry) {
    registry.Class<PersistableState>()
        .Constructor<>()
        .Property("ReceivedTests", &PersistableState::ReceivedTests, JsonSerializable("ReceivedTests"))
        .Property("ActivatedTests", &PersistableState::ActivatedTests, JsonSerializable("ActivatedTests"))
        .Property("ReceivedServerTests", &PersistableState::ReceivedServerTests, JsonSerializable("ReceivedServerTests"));
}

void ActiveTestsPersistableState::PersistedActiveAbTest::Describe(core::reflection::Registry& registry) {
    registry.Class<PersistedActiveAbTest>()
        .Constructor<>()
        .Property("InstanceId", &PersistedActiveAbTest::InstanceId, JsonSerializable("InstanceId"))
        .Property("GroupId", &PersistedActiveAbTest::GroupId, JsonSerializable("GroupId"));
}

void ActiveTestsPersistableState::Describe(core::reflection::Registry& registry) {
    registry.Class<ActiveTestsPersistableState>()
        .Constructor<>()
        .Property("ActiveTests", &ActiveTestsPersistableState::ActiveTests, JsonSerializable("ActiveTests"));
}

std::shared_ptr<PersistableStateHandler::StateStore> PersistableStateHandler::MakeStateStore() {
    return std::make_shared<VantrelPrefs::LocalStorageJSONObject<std::shared_ptr<PersistableState>>>(
        std::make_shared<VantrelPrefs::SignedPrefString>(PERSISTED_STATE_DOMAIN, PERSISTED_STATE_KEY));
}

PersistableStateHandler::PersistableStateHandler(std::shared_ptr<StateStore> localStorageObject_,
                                                 std::shared_ptr<ActiveTestsGetter> userSettingsGetter_)
    : localStorageObject(std::move(localStorageObject_)), userSettingsGetter(std::move(userSettingsGetter_)) {
    // The checks read the members, because the parameters have already been moved from.
    if (!localStorageObject) throw std::invalid_argument("PersistableStateHandler needs the store of its state");
    if (!userSettingsGetter) throw std::invalid_argument("PersistableStateHandler needs the getter of \"atps\"");
    state = localStorageObject->Load();
    // An empty state made here stays in memory until the first change saves it.
    if (!state) state = std::make_shared<PersistableState>();
    // A stored list may hold null where a test was: such an entry is no test.
    NullsOut(state->ReceivedTests);
    NullsOut(state->ActivatedTests);
    NullsOut(state->ReceivedServerTests);
}

// A null test leaves the list as it is but still saves, as in the other methods that change a
// list.
void PersistableStateHandler::AddActivatedAbTest(const AbTestPtr& test) {
    if (test) state->ActivatedTests.push_back(test);
    Save();
}

void PersistableStateHandler::RemoveActiveAbTest(const AbTestPtr& test) {
    if (test) RemoveFirst(state->ActivatedTests, test->Id, &AbTest::Id);
    Save();
}

void PersistableStateHandler::AddReceivedAbTest(const AbTestPtr& test) {
    if (test) state->ReceivedTests.push_back(test);
    Save();
}

void PersistableStateHandler::RemoveReceivedAbTest(const AbTestPtr& test) {
    if (test) RemoveFirst(state->ReceivedTests, test->Id, &AbTest::Id);
    Save();
}

void PersistableStateHandler::UpdateActivatedAbTest(const AbTestPtr& test) {
    if (test) {
        // Replaces by id, not by object: with t1, t2, t3 stored, an update of t1 leaves t2, t3,
        // t1.
        RemoveFirst(state->ActivatedTests, test->Id, &AbTest::Id);
        state->ActivatedTests.push_back(test);
    }
    Save();
}

void PersistableStateHandler::AddReceivedAbServerTest(const AbServerTestPtr& test) {
    if (test) state->ReceivedServerTests.push_back(test);
    Save();
}

void PersistableStateHandler::RemoveReceivedAbServerTest(const AbServerTestPtr& test) {
    // Matched by test id alone; the endpoint the test came with plays no part.
    if (test) RemoveFirst(state->ReceivedServerTests, test->AbTestId, &AbServerTest::AbTestId);
    Save();
}

void PersistableStateHandler::UpdateAbServerTest(const AbServerTestPtr& test) {
    if (test) {
        RemoveFirst(state->ReceivedServerTests, test->AbTestId, &AbServerTest::AbTestId);
        state->ReceivedServerTests.push_back(test);
    }
    Save();
}

// Runs after the list has been changed, so that both stores see the new state. The signed state
// goes first and does not depend on the settings object being there.
void PersistableStateHandler::Save() {
    localStorageObject->Save(state);
    const std::shared_ptr<ActiveTestsPersistableState> activeTests = userSettingsGetter->Get();
    // Without a store object there is nothing to rewrite; the signed state is saved all the same.
    if (!activeTests) return;
    // Rebuilt from nothing each time, otherwise every save would repeat the earlier entries.
    // Activated a1 and server test s1 give a1, s1; tests in ReceivedTests are not listed, being
    // not yet active.
    activeTests->ActiveTests.clear();
    for (const AbTestPtr& test : state->ActivatedTests) activeTests->ActiveTests.push_back({test->Id, test->GroupId()});
    for (const AbServerTestPtr& test : state->ReceivedServerTests) activeTests->ActiveTests.push_back({test->AbTestId, test->AbTestGroupId});
}

}  // namespace VantrelModules::AbTesting
