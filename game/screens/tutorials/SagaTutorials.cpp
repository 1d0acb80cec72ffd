/*
 * Looks tutorials up by their condition id and acts on the definition found: it goes to the
 * runner, or its persist id is used to ask for or record completion. The builder makes a database
 * of its own, puts it behind a SagaTutorials and hands that out inside the system. The play button
 * condition keeps its flag in one function-local static, which its static methods share.
 */
#include "game/screens/tutorials/SagaTutorials.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "game/screens/tutorials/TutorialPersistence.h"
#include "game/screens/tutorials/TutorialRunner.h"

#include <stdexcept>

namespace VantrelModules::ViewTutorials {

SagaTutorials::SagaTutorials(std::shared_ptr<ITutorialPersistence> persistence, std::shared_ptr<ITutorials> tutorials,
                             std::shared_ptr<ITutorialDatabase> database)
    : persistence(std::move(persistence)), tutorials(std::move(tutorials)), database(std::move(database)) {
    // The constructor parameters hide the members of the same name and have been moved from, so
    // the checks have to go through this. A weak pointer made from a null shared pointer counts as
    // expired, which is how missing tutorials are caught.
    if (!this->persistence || this->tutorials.expired() || !this->database)
        throw std::invalid_argument("SagaTutorials needs the persistence, the tutorials and a database");
}

std::shared_ptr<TutorialDefinition> SagaTutorials::GetTutorialDefinition(const std::string& tutorialConditionId) const {
    // Null entries are skipped. An empty id is compared like any other, so it finds the first
    // definition that has no condition.
    for (const std::shared_ptr<TutorialDefinition>& definition : database->RegisteredTutorials())
        if (definition && definition->tutorialConditionId == tutorialConditionId) return definition;
    return nullptr;
}

void SagaTutorials::TryToRunTutorial(const std::string& tutorialConditionId) {
    if (std::shared_ptr<TutorialDefinition> definition = GetTutorialDefinition(tutorialConditionId)) TryToRunTutorial(definition);
}

void SagaTutorials::TryToRunTutorial(const std::shared_ptr<TutorialDefinition>& tutorialDefinition) {
    // The lock keeps the tutorials alive for the length of the call. Once their owner has let them
    // go it gives null and the request is dropped without an error.
    const std::shared_ptr<ITutorials> running = tutorials.lock();
    if (tutorialDefinition && running) running->TryToRunTutorialDefinition(tutorialDefinition);
}

bool SagaTutorials::HasCompletedTutorial(const std::string& tutorialConditionId) const {
    std::shared_ptr<TutorialDefinition> definition = GetTutorialDefinition(tutorialConditionId);
    // Completion is stored under the persist id, not the condition id, so definitions that share a
    // persist id are completed together.
    return definition && persistence->HasCompletedTutorial(definition->persistId);
}

void SagaTutorials::MarkTutorialAsCompleted(const std::string& tutorialConditionId) {
    if (std::shared_ptr<TutorialDefinition> definition = GetTutorialDefinition(tutorialConditionId))
        persistence->AddCompletedTutorial(definition->persistId);
}

std::shared_ptr<Foundation::ISystem> TutorialForSagaSystemBuilder::Build() {
    if (!persistence || !tutorials) throw std::invalid_argument("TutorialForSagaSystemBuilder needs the persistence and the tutorials");
    auto database = std::make_shared<TutorialDatabase>();
    // SagaTutorials keeps a weak reference to the tutorials, so the system built here does not
    // keep them alive.
    return std::make_shared<TutorialForSagaSystem>(std::make_shared<SagaTutorials>(persistence, tutorials, database));
}

void TutorialForSagaSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Interface<ISagaTutorials>();
    registry.Class<TutorialForSagaSystem>().Implements<Foundation::ISystem>().Field("sagaTutorials", &TutorialForSagaSystem::sagaTutorials);
    Foundation::RegisterSystemBuilder<TutorialForSagaSystemBuilder>(registry)
        .Constructor<std::shared_ptr<ITutorialPersistence>, std::shared_ptr<ITutorials>>();
}

namespace {
// The run's one owner of the flag.
bool& AllowTutorialFlag() {
    static bool allow = false;
    return allow;
}
}  // namespace

bool PlayButtonTutorialCondition::AllowTutorial() { return AllowTutorialFlag(); }
void PlayButtonTutorialCondition::SetAllowTutorial(bool allow) { AllowTutorialFlag() = allow; }
void PlayButtonTutorialCondition::ResetForNewRun() { AllowTutorialFlag() = false; }

void PlayButtonTutorialCondition::Describe(core::reflection::Registry& registry) {
    registry.Class<PlayButtonTutorialCondition>().Attribute(TutorialConditionIdAttribute(std::string(ConditionId)));
}

}  // namespace VantrelModules::ViewTutorials
