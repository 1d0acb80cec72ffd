// Completion records of view tutorials in the player's settings ("menuTutorial"), the per-tutorial
// completion logic and the facade the runner and the features use.
#pragma once

#include "core/reflection/fwd.h"
#include "services/sync/settings/IPersistableState.h"
#include "services/sync/settings/SettingsProviderAttribute.h"
#include "services/sync/settings/UserSettingsGetter.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace VantrelModules::ViewTutorials {

class ITutorialDatabase;
class ITutorialModelRegistry;

// Private, no merge dependencies.
class TutorialPersistableState : public Vantrel::IPersistableState<TutorialPersistableState> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.ViewTutorials.TutorialPersistableState";
    static Vantrel::SettingsProviderAttribute SettingsProvider() { return {"menuTutorial", false}; }
    static void Describe(core::reflection::Registry& registry);

    // False, and no change, for an empty id or one already recorded.
    bool AddCompletedTutorial(const std::string& tutorialPersistId);
    bool HasCompletedTutorial(const std::string& tutorialPersistId) const;
    void RemoveCompletedTutorial(const std::string& tutorialPersistId);
    // Only adds: the union, this object's ids first.
    void MergeFromOther(const TutorialPersistableState& newest, const TutorialPersistableState* last) override;

    // "completedTutorials": in recording order, each once.
    std::vector<std::string> CompletedTutorials;
};

using TutorialSettingsGetter = Vantrel::IUserSettingsGetter<TutorialPersistableState>;

class ITutorialPersistLogic {
public:
    virtual ~ITutorialPersistLogic() = default;
    virtual bool HasCompletedTutorial() = 0;
    virtual void AddCompletedTutorial() = 0;
    virtual void RemoveCompletedTutorial() = 0;
};

// Applies each operation to the current settings object (fetched anew each time: a restore puts a
// new object in). Without a settings object it reads as not completed and records nothing.
class DefaultTutorialPersistLogic : public ITutorialPersistLogic {
public:
    DefaultTutorialPersistLogic(std::shared_ptr<TutorialSettingsGetter> getter, std::string tutorialDefinitionPersistId)
        : getter(std::move(getter)), tutorialDefinitionPersistId(std::move(tutorialDefinitionPersistId)) {}
    bool HasCompletedTutorial() override;
    void AddCompletedTutorial() override;
    void RemoveCompletedTutorial() override;

private:
    std::shared_ptr<TutorialSettingsGetter> getter;
    std::string tutorialDefinitionPersistId;
};

class ITutorialPersistence {
public:
    virtual ~ITutorialPersistence() = default;
    virtual bool HasCompletedTutorial(const std::string& tutorialDefinitionPersistId) = 0;
    virtual void AddCompletedTutorial(const std::string& tutorialDefinitionPersistId) = 0;
    virtual void RemoveCompletedTutorial(const std::string& tutorialDefinitionPersistId) = 0;
};

class TutorialPersistence : public ITutorialPersistence {
public:
    class NullPersistLogic : public ITutorialPersistLogic {
    public:
        bool HasCompletedTutorial() override { return false; }
        void AddCompletedTutorial() override {}
        void RemoveCompletedTutorial() override {}
    };

    TutorialPersistence(std::shared_ptr<TutorialSettingsGetter> getter, std::shared_ptr<Vantrel::IUserSettings> userSettings,
                        std::shared_ptr<ITutorialDatabase> database, std::shared_ptr<ITutorialModelRegistry> modelRegistry);
    bool HasCompletedTutorial(const std::string& tutorialDefinitionPersistId) override;
    // Saves the local settings when the tutorial then reads as completed.
    void AddCompletedTutorial(const std::string& tutorialDefinitionPersistId) override;
    // Saves the local settings when the tutorial then reads as not completed.
    void RemoveCompletedTutorial(const std::string& tutorialDefinitionPersistId) override;

private:
    // The first definition with the id decides (its model's logic, or none); an id no definition
    // carries takes the default model's logic.
    std::shared_ptr<ITutorialPersistLogic> LogicFor(const std::string& persistId);

    std::shared_ptr<TutorialSettingsGetter> getter;
    std::shared_ptr<Vantrel::IUserSettings> userSettings;
    std::shared_ptr<ITutorialDatabase> database;
    std::shared_ptr<ITutorialModelRegistry> modelRegistry;
};

}  // namespace VantrelModules::ViewTutorials
