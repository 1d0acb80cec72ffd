/*
 * Decides which tutorials may start. Blockers can switch all of them off, the blacklist follows
 * the configuration, and the candidate walk skips definitions that are empty or completed. The
 * can-run check then tests one definition against the blacklist, its completion, the view on top
 * and its condition, and it repeats the completion test, so it also holds for definitions that did
 * not come from the walk.
 */
#include "game/screens/tutorials/TutorialChecks.h"

#include "engine/console/Debug.h"
#include "game/screens/tutorials/TutorialPersistence.h"
#include "game/screens/tutorials/TutorialViewQuery.h"

#include <algorithm>

namespace VantrelModules::ViewTutorials {

bool TutorialsEnabledState::IsEnabled() {
    for (const std::shared_ptr<ITutorialBlocker>& blocker : blockers)
        if (blocker->ShouldBlockTutorials()) return false;
    return true;
}

void TutorialsEnabledState::RegisterTutorialBlocker(std::shared_ptr<ITutorialBlocker> tutorialBlocker) {
    // Null blockers are dropped here because IsEnabled calls the stored ones without a check.
    if (tutorialBlocker) blockers.push_back(std::move(tutorialBlocker));
}

TutorialBlacklistedChecker::TutorialBlacklistedChecker(std::shared_ptr<ConfigurationGetter> configurationGetter,
                                                       Configuration::IConfigurationRepository& configurationRepository)
    : configurationGetter(std::move(configurationGetter)) {
    ReadList();
    // The callback captures this, so the object must stay where it is; copying is deleted. The
    // subscription is the last member and so is destroyed before the list that the callback
    // writes.
    configurationUpdated = configurationRepository.ConfigurationUpdated().Subscribe([this] { ReadList(); });
}

void TutorialBlacklistedChecker::ReadList() {
    std::shared_ptr<ViewTutorialsConfiguration> section = configurationGetter ? configurationGetter->Get() : nullptr;
    // The list is replaced, not merged, so names from an earlier configuration are gone once the
    // section is missing.
    blacklistedTutorials = section ? section->BlacklistedTutorials : std::vector<std::string>{};
}

bool TutorialBlacklistedChecker::IsTutorialBlacklisted(const std::string& tutorialName) const {
    if (tutorialName.empty()) return false;
    return std::find(blacklistedTutorials.begin(), blacklistedTutorials.end(), tutorialName) != blacklistedTutorials.end();
}

std::shared_ptr<TutorialDefinition> TutorialCandidates::Next() {
    if (!database) return nullptr;
    const TutorialDefinitions& definitions = database->RegisteredTutorials();
    while (position < definitions.size()) {
        // The position advances before the tests, so a skipped entry is not looked at again. With
        // a null entry, a completed one and a startable one, the first call returns the third and
        // leaves position at 3; the next call returns none.
        const std::shared_ptr<TutorialDefinition>& definition = definitions[position++];
        if (!definition || definition->steps.empty()) continue;
        if (persistence && persistence->HasCompletedTutorial(definition->persistId)) continue;
        return definition;
    }
    return nullptr;
}

bool TutorialCanRunChecker::CanRunTutorialDefinition(const TutorialDefinition& tutorialDefinition) {
    if (blacklistChecker && blacklistChecker->IsTutorialBlacklisted(tutorialDefinition.name)) return false;
    if (persistence && persistence->HasCompletedTutorial(tutorialDefinition.persistId)) return false;
    // The walk checks just that there are steps, so a null first step is caught here, before its
    // view name is read.
    if (tutorialDefinition.steps.empty() || !tutorialDefinition.steps.front()) return false;
    if (!viewQuery.IsViewNameOnTop(tutorialDefinition.steps.front()->ViewName())) return false;
    if (tutorialDefinition.tutorialConditionId.empty()) return true;
    std::shared_ptr<ITutorialCondition> condition =
        conditionRegistry ? conditionRegistry->GetConditionById(tutorialDefinition.tutorialConditionId) : nullptr;
    if (!condition) {
        // insert reports true when the address is new to the set, so later checks of the same
        // definition still fail but do not log.
        if (reportedMissingConditions.insert(&tutorialDefinition).second)
            engine::Debug::LogError(std::string(kMissingConditionMessage) + tutorialDefinition.tutorialConditionId);
        return false;
    }
    return condition->CanRun();
}

}  // namespace VantrelModules::ViewTutorials
