// The game's access to view tutorials by the identifier of their condition, its system and
// builder, and the play-button tutorial's condition.
#pragma once

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "core/reflection/fwd.h"
#include "game/screens/tutorials/TutorialDefinition.h"
#include "game/screens/tutorials/TutorialRegistries.h"

#include <memory>
#include <string>
#include <string_view>

namespace VantrelModules::ViewTutorials {

class ITutorialPersistence;
class ITutorials;

class ISagaTutorials {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.ViewTutorials.ISagaTutorials";
    virtual ~ISagaTutorials() = default;
    // The first registered definition whose tutorialConditionId is the id, or none.
    virtual std::shared_ptr<TutorialDefinition> GetTutorialDefinition(const std::string& tutorialConditionId) const = 0;
    // The tutorial still has to pass every can-run check, its condition included.
    virtual void TryToRunTutorial(const std::string& tutorialConditionId) = 0;
    virtual void TryToRunTutorial(const std::shared_ptr<TutorialDefinition>& tutorialDefinition) = 0;
    // False when no definition carries the id.
    virtual bool HasCompletedTutorial(const std::string& tutorialConditionId) const = 0;
    // Nothing when no definition carries the id.
    virtual void MarkTutorialAsCompleted(const std::string& tutorialConditionId) = 0;
};

class SagaTutorials final : public ISagaTutorials {
public:
    SagaTutorials(std::shared_ptr<ITutorialPersistence> persistence, std::shared_ptr<ITutorials> tutorials,
                  std::shared_ptr<ITutorialDatabase> database);
    std::shared_ptr<TutorialDefinition> GetTutorialDefinition(const std::string& tutorialConditionId) const override;
    void TryToRunTutorial(const std::string& tutorialConditionId) override;
    void TryToRunTutorial(const std::shared_ptr<TutorialDefinition>& tutorialDefinition) override;
    bool HasCompletedTutorial(const std::string& tutorialConditionId) const override;
    void MarkTutorialAsCompleted(const std::string& tutorialConditionId) override;

private:
    std::shared_ptr<ITutorialPersistence> persistence;
    // Held weakly: the view tutorials' module owns them, and its conditions reach back to them
    // through this object, so a strong hold would keep the module alive for good.
    std::weak_ptr<ITutorials> tutorials;
    std::shared_ptr<ITutorialDatabase> database;
};

// Offers the saga tutorials to later builders.
class TutorialForSagaSystem : public Foundation::ISystem {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.ViewTutorials.TutorialForSagaSystem";
    explicit TutorialForSagaSystem(std::shared_ptr<ISagaTutorials> sagaTutorials) : sagaTutorials(std::move(sagaTutorials)) {}
    std::shared_ptr<ISagaTutorials> GetSagaTutorials() const { return sagaTutorials; }

    std::shared_ptr<ISagaTutorials> sagaTutorials;
};

class TutorialForSagaSystemBuilder : public Foundation::SystemBuilderFor<TutorialForSagaSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.ViewTutorials.TutorialForSagaSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    TutorialForSagaSystemBuilder(std::shared_ptr<ITutorialPersistence> persistence, std::shared_ptr<ITutorials> tutorials)
        : persistence(std::move(persistence)), tutorials(std::move(tutorials)) {}
    // A TutorialForSagaSystem; reads "TutorialsDatabase" into a database of its own. Throws
    // std::invalid_argument when a service is missing.
    std::shared_ptr<Foundation::ISystem> Build() override;

private:
    std::shared_ptr<ITutorialPersistence> persistence;
    std::shared_ptr<ITutorials> tutorials;
};

// The play button after the intro or the story: started by the auto invoker at the next view
// change once the player has got that far in this run.
class PlayButtonTutorialCondition final : public ITutorialCondition {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.ViewTutorials.PlayButtonTutorialCondition";
    static constexpr std::string_view ConditionId = "PlayButtonTutorial";
    static void Describe(core::reflection::Registry& registry);

    bool CanRun() override { return AllowTutorial(); }

    // Shared by the whole run, false at its start. Set when the intro's start button is pressed
    // and when the story moves on to its outro; nothing sets it back within a run.
    static bool AllowTutorial();
    static void SetAllowTutorial(bool allow);
    // A new run (or test) starts with the tutorial not allowed.
    static void ResetForNewRun();
};

}  // namespace VantrelModules::ViewTutorials
