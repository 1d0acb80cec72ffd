/*
 * Makes the module's types known to the reflection registry and its "atps" object known to the
 * settings registry. The two functions belong together: the "atps" codec serializes over the
 * registration made by the first, so the types must be registered by the time it runs.
 */
#include "services/liveops/abtests/RegisterLiveOpsAbTestsTypes.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "services/liveops/abtests/AbTestAnalytics.h"
#include "services/liveops/abtests/AbTestRecords.h"
#include "services/liveops/abtests/AbTestSystemBuilder.h"
#include "services/liveops/abtests/GameAbTests.h"
#include "services/liveops/abtests/PersistableStateHandler.h"
#include "services/sync/settings/SettingsRegistry.h"

namespace VantrelModules::AbTesting {

void RegisterLiveOpsAbTestsTypes(core::reflection::Registry& registry) {
    // Nested types come before the types that enclose them, and the test records before
    // PersistableState, whose lists hold them.
    AbTest::GroupData::Describe(registry);
    AbTest::Describe(registry);
    AbServerTest::Describe(registry);
    AbTestMetaData::Describe(registry);
    PersistableState::Describe(registry);
    ActiveTestsPersistableState::PersistedActiveAbTest::Describe(registry);
    ActiveTestsPersistableState::Describe(registry);
    EventBase::Describe(registry);
    AbTestReceivedEvent::Describe(registry);
    AbTestActivatedEvent::Describe(registry);
    AbTestDeactivatedEvent::Describe(registry);
    AbTestConversionEvent::Describe(registry);
    AbTestGroupChangedEvent::Describe(registry);
    // Interfaces have no Describe of their own here, so their qualified names are given in place.
    registry.Interface<IAbTestModel>("VantrelModules.AbTesting.IAbTestModel");
    registry.Interface<IEndlessChallengeAbTestGroup>("VantrelModules.AbTesting.IEndlessChallengeAbTestGroup");
    registry.Interface<IBeehiveAbTest>("VantrelModules.AbTesting.IBeehiveAbTest");
    AbTestSystem::Describe(registry);
    AbTestSystemBuilder::Describe(registry);
    // Definition texts are made from registered properties, so a metadata record has to be
    // registered before its text is asked for.
    EndlessChallengeAbTestMetaData::Describe(registry);
    EndlessChallengeAbTestSystem::Describe(registry);
    EndlessChallengeAbTestSystemBuilder::Describe(registry);
    BeehiveAbTestMetaData::Describe(registry);
    BeehiveAbTestSystem::Describe(registry);
    BeehiveAbTestSystemBuilder::Describe(registry);
}

void RegisterLiveOpsAbTestsSettings(Vantrel::SettingsRegistry& settings) { settings.Replace(ActiveTestsPersistableState::Descriptor()); }

}  // namespace VantrelModules::AbTesting
