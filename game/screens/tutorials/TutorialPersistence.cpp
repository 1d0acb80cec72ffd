/*
 * Keeps the list of completed tutorials in the user's settings. TutorialPersistence is the entry
 * point: for each call it picks a persist logic for the id, and the default logic reads or changes
 * the TutorialPersistableState that the getter returns. Saving happens only in
 * TutorialPersistence, so a change made directly on a logic or a state is not written by this
 * code.
 */
#include "game/screens/tutorials/TutorialPersistence.h"

#include "core/reflection/ClassBuilder.h"
#include "game/screens/tutorials/TutorialDefinition.h"
#include "game/screens/tutorials/TutorialRegistries.h"
#include "runtime/json/JsonAttributes.h"

#include <algorithm>

namespace VantrelModules::ViewTutorials {

// The JSON name is part of the saved data; under another name, lists saved earlier would no longer
// be found.
void TutorialPersistableState::Describe(core::reflection::Registry& registry) {
    registry.Class<TutorialPersistableState>()
        .Constructor<>()
        .Property("CompletedTutorials", &TutorialPersistableState::CompletedTutorials, JsonSerializable("completedTutorials"));
}

// Refuses empty ids and duplicates, and returns true only if the list grew.
bool TutorialPersistableState::AddCompletedTutorial(const std::string& tutorialPersistId) {
    if (tutorialPersistId.empty() || HasCompletedTutorial(tutorialPersistId)) return false;
    CompletedTutorials.push_back(tutorialPersistId);
    return true;
}

bool TutorialPersistableState::HasCompletedTutorial(const std::string& tutorialPersistId) const {
    return std::find(CompletedTutorials.begin(), CompletedTutorials.end(), tutorialPersistId) != CompletedTutorials.end();
}

// Erasing one entry is enough because AddCompletedTutorial keeps ids unique. An unknown id changes
// nothing.
void TutorialPersistableState::RemoveCompletedTutorial(const std::string& tutorialPersistId) {
    auto found = std::find(CompletedTutorials.begin(), CompletedTutorials.end(), tutorialPersistId);
    if (found != CompletedTutorials.end()) CompletedTutorials.erase(found);
}

// The merge is a union: a, b here and b, c in newest give a, b, c. It never removes, so an id
// missing from newest stays completed here.
void TutorialPersistableState::MergeFromOther(const TutorialPersistableState& newest, const TutorialPersistableState*) {
    for (const std::string& id : newest.CompletedTutorials) AddCompletedTutorial(id);
}

// The state is fetched anew on each call, and without one the tutorial counts as not completed.
bool DefaultTutorialPersistLogic::HasCompletedTutorial() {
    std::shared_ptr<TutorialPersistableState> state = getter->Get();
    return state && state->HasCompletedTutorial(tutorialDefinitionPersistId);
}

// Without a state the completion is dropped silently; callers learn of it by asking
// HasCompletedTutorial afterwards.
void DefaultTutorialPersistLogic::AddCompletedTutorial() {
    if (std::shared_ptr<TutorialPersistableState> state = getter->Get()) state->AddCompletedTutorial(tutorialDefinitionPersistId);
}

void DefaultTutorialPersistLogic::RemoveCompletedTutorial() {
    if (std::shared_ptr<TutorialPersistableState> state = getter->Get()) state->RemoveCompletedTutorial(tutorialDefinitionPersistId);
}

TutorialPersistence::TutorialPersistence(std::shared_ptr<TutorialSettingsGetter> getter, std::shared_ptr<Vantrel::IUserSettings> userSettings,
                                         std::shared_ptr<ITutorialDatabase> database, std::shared_ptr<ITutorialModelRegistry> modelRegistry)
    : getter(std::move(getter)), userSettings(std::move(userSettings)), database(std::move(database)), modelRegistry(std::move(modelRegistry)) {}

// The first definition with this id decides, and later duplicates are not looked at. If its model
// is registered, the model creates the logic; if not, the result is a NullPersistLogic. An id that
// no definition carries still gets the default logic, so it can be stored and queried too.
std::shared_ptr<ITutorialPersistLogic> TutorialPersistence::LogicFor(const std::string& persistId) {
    for (const std::shared_ptr<TutorialDefinition>& definition : database->RegisteredTutorials()) {
        if (!definition || definition->persistId != persistId) continue;
        if (std::shared_ptr<ITutorialModel> model = modelRegistry->GetModelById(definition->tutorialModelId))
            return model->CreatePersistLogic(getter, persistId);
        return std::make_shared<NullPersistLogic>();
    }
    return DefaultTutorialModel().CreatePersistLogic(getter, persistId);
}

bool TutorialPersistence::HasCompletedTutorial(const std::string& tutorialDefinitionPersistId) {
    return LogicFor(tutorialDefinitionPersistId)->HasCompletedTutorial();
}

void TutorialPersistence::AddCompletedTutorial(const std::string& tutorialDefinitionPersistId) {
    std::shared_ptr<ITutorialPersistLogic> logic = LogicFor(tutorialDefinitionPersistId);
    logic->AddCompletedTutorial();
    // Asks the logic again instead of assuming success, so a dropped completion causes no save. An
    // id that was already completed is saved again.
    if (logic->HasCompletedTutorial()) userSettings->SaveLocalSettings();
}

void TutorialPersistence::RemoveCompletedTutorial(const std::string& tutorialDefinitionPersistId) {
    std::shared_ptr<ITutorialPersistLogic> logic = LogicFor(tutorialDefinitionPersistId);
    logic->RemoveCompletedTutorial();
    // Saves whenever the id is absent afterwards, also if it was never in the list.
    if (!logic->HasCompletedTutorial()) userSettings->SaveLocalSettings();
}

}  // namespace VantrelModules::ViewTutorials
