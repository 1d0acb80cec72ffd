// What decides whether a view tutorial may start: the blockers of all tutorials, the blacklist of
// the remote configuration, the candidate walk over the database and the can-run checks.
#pragma once

#include "engine/scene/Event.h"
#include "game/screens/tutorials/TutorialDefinition.h"
#include "game/screens/tutorials/TutorialRegistries.h"
#include "game/screens/tutorials/ViewTutorialsConfiguration.h"
#include "runtime/config/configuration/ConfigGetter.h"

#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace VantrelModules::ViewTutorials {

class ITutorialPersistence;
class ITutorialViewQuery;

class ITutorialBlocker {
public:
    virtual ~ITutorialBlocker() = default;
    virtual bool ShouldBlockTutorials() = 0;
};

class ITutorialsEnabledStateReader {
public:
    virtual ~ITutorialsEnabledStateReader() = default;
    virtual bool IsEnabled() = 0;
};

class ITutorialBlockerRegistry {
public:
    virtual ~ITutorialBlockerRegistry() = default;
    // Blockers are only added, never removed.
    virtual void RegisterTutorialBlocker(std::shared_ptr<ITutorialBlocker> tutorialBlocker) = 0;
};

// Enabled unless a blocker blocks; the blockers are asked in registration order and the first
// that blocks ends the questioning.
class TutorialsEnabledState final : public ITutorialsEnabledStateReader, public ITutorialBlockerRegistry {
public:
    bool IsEnabled() override;
    void RegisterTutorialBlocker(std::shared_ptr<ITutorialBlocker> tutorialBlocker) override;

private:
    std::vector<std::shared_ptr<ITutorialBlocker>> blockers;
};

class ITutorialBlacklistedChecker {
public:
    virtual ~ITutorialBlacklistedChecker() = default;
    virtual bool IsTutorialBlacklisted(const std::string& tutorialName) const = 0;
};

// The list is read when constructed and again at every configuration update.
class TutorialBlacklistedChecker final : public ITutorialBlacklistedChecker {
public:
    using ConfigurationGetter = PuzzleGames::Configuration::IConfigGetter<ViewTutorialsConfiguration>;
    TutorialBlacklistedChecker(std::shared_ptr<ConfigurationGetter> configurationGetter,
                               Configuration::IConfigurationRepository& configurationRepository);
    TutorialBlacklistedChecker(const TutorialBlacklistedChecker&) = delete;
    TutorialBlacklistedChecker& operator=(const TutorialBlacklistedChecker&) = delete;

    // Exact and case-sensitive; an empty name never is.
    bool IsTutorialBlacklisted(const std::string& tutorialName) const override;

private:
    void ReadList();

    std::shared_ptr<ConfigurationGetter> configurationGetter;
    // Empty while the configuration holds no section.
    std::vector<std::string> blacklistedTutorials;
    engine::Subscription configurationUpdated;
};

// The definitions that could start, walked as the caller advances: valid (at least one step) and
// not completed. Nothing past the last definition handed out is evaluated.
class TutorialCandidates {
public:
    TutorialCandidates(std::shared_ptr<ITutorialPersistence> persistence, std::shared_ptr<ITutorialDatabase> database)
        : persistence(std::move(persistence)), database(std::move(database)) {}
    // The next candidate, or none at the end.
    std::shared_ptr<TutorialDefinition> Next();

private:
    std::shared_ptr<ITutorialPersistence> persistence;
    std::shared_ptr<ITutorialDatabase> database;
    std::size_t position = 0;
};

class ITutorialRegistry {
public:
    virtual ~ITutorialRegistry() = default;
    virtual TutorialCandidates GetTutorialsThatCanStart() = 0;
};

class TutorialRegistry final : public ITutorialRegistry {
public:
    TutorialRegistry(std::shared_ptr<ITutorialPersistence> persistence, std::shared_ptr<ITutorialDatabase> database)
        : persistence(std::move(persistence)), database(std::move(database)) {}
    TutorialCandidates GetTutorialsThatCanStart() override { return TutorialCandidates(persistence, database); }

private:
    std::shared_ptr<ITutorialPersistence> persistence;
    std::shared_ptr<ITutorialDatabase> database;
};

class ITutorialCanRunChecker {
public:
    virtual ~ITutorialCanRunChecker() = default;
    virtual bool CanRunTutorialDefinition(const TutorialDefinition& tutorialDefinition) = 0;
};

// In order, each test ending the check: not blacklisted, not completed, steps present, the first
// step's view on top, then the condition (none: true).
class TutorialCanRunChecker final : public ITutorialCanRunChecker {
public:
    static constexpr std::string_view kMissingConditionMessage = "No TutorialCondition could be found for tutorialConditionId ";

    // The view query outlives the checker (the module keeps both).
    TutorialCanRunChecker(std::shared_ptr<ITutorialConditionRegistry> conditionRegistry, std::shared_ptr<ITutorialPersistence> persistence,
                          ITutorialViewQuery& viewQuery, std::shared_ptr<ITutorialBlacklistedChecker> blacklistChecker)
        : conditionRegistry(std::move(conditionRegistry)),
          persistence(std::move(persistence)),
          viewQuery(viewQuery),
          blacklistChecker(std::move(blacklistChecker)) {}

    // A condition id that names no registered condition makes the definition unable to run; the
    // error is logged once per definition, so one bad entry cannot break every view change.
    bool CanRunTutorialDefinition(const TutorialDefinition& tutorialDefinition) override;

private:
    std::shared_ptr<ITutorialConditionRegistry> conditionRegistry;
    std::shared_ptr<ITutorialPersistence> persistence;
    ITutorialViewQuery& viewQuery;
    std::shared_ptr<ITutorialBlacklistedChecker> blacklistChecker;
    // The definitions whose missing condition was logged.
    std::set<const TutorialDefinition*> reportedMissingConditions;
};

}  // namespace VantrelModules::ViewTutorials
