/*
 * Turns the player's group in two client tests into one flag each. A listener tells the model to
 * activate or deactivate a test, then derives its flag from the active test's metadata, with no
 * test or the control group giving false. The endless challenge listener writes to a group object
 * shared with the game, while the beehive listener keeps the flag itself and can also be reached
 * through a class-wide slot. The system builders create each definition and listener and hold on
 * to the result.
 */
#include "services/liveops/abtests/GameAbTests.h"

#include <stdexcept>

#include "core/reflection/ClassBuilder.h"
#include "runtime/json/JsonAttributes.h"

namespace VantrelModules::AbTesting {

namespace {

// The slot is weak, so it never keeps a listener alive past its owners; once they are gone, lock()
// gives null. As a function-local static it is created on first use.
std::weak_ptr<BeehiveAbTestListener>& BeehiveSlot() {
    static std::weak_ptr<BeehiveAbTestListener> slot;
    return slot;
}

// Lets the builders check the model inside their initialiser lists and store it in the same step.
std::shared_ptr<IAbTestModel> RequiredModel(std::shared_ptr<IAbTestModel> model) {
    if (!model) throw std::invalid_argument("A game A/B test builder needs the A/B model");
    return model;
}

// The group's metadata when the listener has an active test outside the control group.
template <class T>
std::shared_ptr<T> NonControlMetaData(AbTestListener<T>& listener, const AbTestPtr& active) {
    // Null stands for both "no active test" and "control group", so callers need one test to fall
    // back to false.
    if (!active || active->Group->IsControlGroup) return nullptr;
    return listener.GetMetaData();
}

}  // namespace

// ---- endless challenge ---------------------------------------------------------------------------

void EndlessChallengeAbTestMetaData::Describe(core::reflection::Registry& registry) {
    // The JSON key "AlternativeLevel" differs from the property name, so renaming the member must
    // leave the key as it is.
    registry.Class<EndlessChallengeAbTestMetaData>()
        .Base<AbTestMetaData>()
        .Constructor<>()
        .Property("ShouldUseAlternativeLevel", &EndlessChallengeAbTestMetaData::ShouldUseAlternativeLevel, JsonSerializable("AlternativeLevel"));
}

EndlessChallengeAbTestListener::EndlessChallengeAbTestListener(std::shared_ptr<IAbTestModel> model, std::shared_ptr<IAbTestDefinition> definition,
                                                               std::shared_ptr<EndlessChallengeAbTestGroup> group)
    : AbTestListener(std::move(model), std::move(definition)), group(std::move(group)) {
    if (!this->group) throw std::invalid_argument("EndlessChallengeAbTestListener needs its group");
}

void EndlessChallengeAbTestListener::SetupGroupBehaviour() {
    const auto metaData = NonControlMetaData(*this, ActiveTest());
    // Written on every call, also with false, so a value left from an earlier group cannot stay
    // on.
    group->SetShouldUseAlternativeLevel(metaData && metaData->ShouldUseAlternativeLevel);
}

void EndlessChallengeAbTestListener::TestReceived(const AbTestPtr& test) {
    // Activation must come before the setup, which reads ActiveTest() and not the `test` argument;
    // in the other order the flag would be worked out without the new test.
    abTestModel->ActivateTest(test);
    SetupGroupBehaviour();
}

void EndlessChallengeAbTestListener::TestEnded(const AbTestPtr& test) {
    // Deactivated first for the same reason: the setup then finds no active test and clears the
    // flag.
    abTestModel->DeactivateTest(test);
    SetupGroupBehaviour();
}

// The model has stored the new group already.
void EndlessChallengeAbTestListener::TestChanged(const AbTestChange&) { SetupGroupBehaviour(); }

void EndlessChallengeAbTestSystem::Describe(core::reflection::Registry& registry) {
    registry.Class<EndlessChallengeAbTestSystem>()
        .Implements<Foundation::ISystem>()
        .Field("endlessChallengeAbTestGroup", &EndlessChallengeAbTestSystem::endlessChallengeAbTestGroup);
}

void EndlessChallengeAbTestSystemBuilder::Describe(core::reflection::Registry& registry) {
    Foundation::RegisterSystemBuilder<EndlessChallengeAbTestSystemBuilder>(registry).Constructor<std::shared_ptr<IAbTestModel>>();
}

EndlessChallengeAbTestSystemBuilder::EndlessChallengeAbTestSystemBuilder(std::shared_ptr<IAbTestModel> abTestModel)
    : abTestModel(RequiredModel(std::move(abTestModel))) {}

std::shared_ptr<EndlessChallengeAbTestSystem> EndlessChallengeAbTestSystemBuilder::BuildSystem() {
    auto definition = std::make_shared<EndlessChallengeAbTestDefinition>(std::make_shared<MetaDataDefinitionGenerator>());
    auto group = std::make_shared<EndlessChallengeAbTestGroup>();
    auto system = std::make_shared<EndlessChallengeAbTestSystem>();
    // The listener and the system share this group object: the listener writes the flag and the
    // game reads it through the interface. It has to exist before the listener, which sets it on
    // registration.
    system->listener = MakeAbTestListener<EndlessChallengeAbTestListener>(abTestModel, definition, group);
    system->endlessChallengeAbTestGroup = group;
    return system;
}

// ---- beehive -------------------------------------------------------------------------------------

void BeehiveAbTestMetaData::Describe(core::reflection::Registry& registry) {
    registry.Class<BeehiveAbTestMetaData>().Base<AbTestMetaData>().Constructor<>().Property("Enabled", &BeehiveAbTestMetaData::Enabled,
                                                                                           JsonSerializable("Enabled"));
}

void BeehiveAbTestListener::SetupGroupBehaviour() {
    const auto metaData = NonControlMetaData(*this, ActiveTest());
    // For a player outside the control group with Enabled true this gives true; with Enabled
    // false, or no metadata, it gives false.
    isBeehiveEnabled = metaData && metaData->Enabled;
}

void BeehiveAbTestListener::TestReceived(const AbTestPtr& test) {
    abTestModel->ActivateTest(test);
    SetupGroupBehaviour();
}

void BeehiveAbTestListener::TestEnded(const AbTestPtr& test) {
    abTestModel->DeactivateTest(test);
    // Cleared directly instead of being worked out again, so the result does not depend on what
    // the model holds after deactivation.
    isBeehiveEnabled = false;
}

BeehiveAbTest::BeehiveAbTest(std::shared_ptr<BeehiveAbTestListener> listener_) : listener(std::move(listener_)) {
    if (!listener) throw std::invalid_argument("BeehiveAbTest needs its listener");
    // The latest object built takes over the slot. The null check comes first, so a failed
    // construction leaves the previous listener in place.
    BeehiveSlot() = listener;
}

bool BeehiveAbTest::BeehiveEnabled() {
    // Locking holds the listener for the length of the call, and an empty or expired slot answers
    // false.
    const auto listener = BeehiveSlot().lock();
    return listener && listener->IsBeehiveEnabled();
}

// Affects only the static query; an existing BeehiveAbTest still answers through the listener it
// owns.
void BeehiveAbTest::ResetForNewRun() { BeehiveSlot().reset(); }

void BeehiveAbTestSystem::Describe(core::reflection::Registry& registry) {
    registry.Class<BeehiveAbTestSystem>().Implements<Foundation::ISystem>().Field("beehiveAbTest", &BeehiveAbTestSystem::beehiveAbTest);
}

void BeehiveAbTestSystemBuilder::Describe(core::reflection::Registry& registry) {
    Foundation::RegisterSystemBuilder<BeehiveAbTestSystemBuilder>(registry).Constructor<std::shared_ptr<IAbTestModel>>();
}

BeehiveAbTestSystemBuilder::BeehiveAbTestSystemBuilder(std::shared_ptr<IAbTestModel> abTestModel) : abTestModel(RequiredModel(std::move(abTestModel))) {}

std::shared_ptr<BeehiveAbTestSystem> BeehiveAbTestSystemBuilder::BuildSystem() {
    auto definition = std::make_shared<BeehiveAbTestDefinition>(std::make_shared<MetaDataDefinitionGenerator>());
    auto system = std::make_shared<BeehiveAbTestSystem>();
    // BeehiveAbTest owns the listener, so keeping this object in the system is enough to keep both
    // the registration and the class-wide slot alive.
    system->beehiveAbTest = std::make_shared<BeehiveAbTest>(MakeAbTestListener<BeehiveAbTestListener>(abTestModel, definition));
    return system;
}

}  // namespace VantrelModules::AbTesting
