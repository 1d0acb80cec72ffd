// View tutorials as authored: the steps, the definitions and the database asset that lists them.
#pragma once

#include "engine/storage/Resources.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VantrelModules::ViewTutorials {

enum class TutorialPersistBehaviour { Never = 0, OnStart = 1, OnFinish = 2 };

class ITutorialStep {
public:
    virtual ~ITutorialStep() = default;
    virtual const std::string& ViewName() const = 0;
    virtual const std::string& TutorialStepContentName() const = 0;
    virtual const std::string& StepName() const = 0;
    virtual bool HasDarkOverlay() const = 0;
};

// One step of a view tutorial (not the in-level tutorial step of level assets).
class TutorialStep : public ITutorialStep {
public:
    const std::string& ViewName() const override { return viewName; }
    const std::string& TutorialStepContentName() const override { return tutorialStepContentName; }
    const std::string& StepName() const override { return stepName; }
    bool HasDarkOverlay() const override { return hasDarkOverlay; }
    // Authoring only.
    const std::string& ViewGuid() const { return viewGuid; }
    const std::string& TutorialStepContentGuid() const { return tutorialStepContentGuid; }
    void SetStepName(std::string value) { stepName = std::move(value); }

    std::string stepName;
    std::string viewGuid;
    std::string viewName;
    std::string tutorialStepContentName;
    std::string tutorialStepContentGuid;
    bool hasDarkOverlay = true;
};

// One tutorial; `name` is its asset's own name, used by the blacklist and in analytics.
class TutorialDefinition {
public:
    std::string name;
    std::string stepsFolderGuid;
    std::vector<std::shared_ptr<TutorialStep>> steps;
    std::string persistId;
    TutorialPersistBehaviour persistBehaviour = TutorialPersistBehaviour::Never;
    std::string tutorialConditionId;
    std::string tutorialEventsId;
    std::string tutorialModelId;
};

using TutorialDefinitions = std::vector<std::shared_ptr<TutorialDefinition>>;

// The "TutorialsDatabase" asset: {"tutorialDefinitions": [ {definition}, ... ]} (data/README form).
struct TutorialsDatabase {
    static constexpr std::string_view AssetName = "TutorialsDatabase";
    TutorialDefinitions tutorialDefinitions;

    // Throws std::runtime_error naming what is wrong for text that is not the asset's form: a
    // broken database must be found when it is authored, not pass as "no tutorials".
    static TutorialsDatabase FromJson(std::string_view json);
};

class ITutorialDatabase {
public:
    virtual ~ITutorialDatabase() = default;
    // In asset order; empty (never none) when the asset is missing.
    virtual const TutorialDefinitions& RegisteredTutorials() const = 0;
};

class TutorialDatabase : public ITutorialDatabase {
public:
    // Loads "TutorialsDatabase" from the current engine's resources.
    TutorialDatabase();
    // Loads it from `store` (tests, tools).
    explicit TutorialDatabase(const engine::ResourceStore& store);
    explicit TutorialDatabase(TutorialDefinitions definitions) : definitions(std::move(definitions)) {}
    const TutorialDefinitions& RegisteredTutorials() const override { return definitions; }

private:
    static TutorialDefinitions FromAsset(const std::optional<engine::TextAsset>& asset);
    TutorialDefinitions definitions;
};

}  // namespace VantrelModules::ViewTutorials
