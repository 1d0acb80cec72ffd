/*
 * Loads the tutorial definitions from a JSON text asset into typed objects. The constructors fetch
 * the asset and pass it to FromAsset, which parses it through FromJson; that builds the
 * definitions in list order, and each of them its steps. Null values fall back to defaults, while
 * a value of the wrong type throws an error that says where it was found. One bad entry therefore
 * fails the whole load.
 */
#include "game/screens/tutorials/TutorialDefinition.h"

#include "runtime/json/MiniJSON.h"

#include <stdexcept>

namespace VantrelModules::ViewTutorials {

namespace {

using JSON::JsonValue;

// A null value reads as an empty string, so callers cannot tell it from an empty text. The table
// must already be known to be an object.
std::string Text(const JsonValue& table, std::string_view key, std::string_view where) {
    JsonValue value = table.asHashtable()->get(key);
    if (value.isNull()) return {};
    // The pointer leads into the local value, so the text is copied out before that value goes
    // away.
    if (const std::string* text = value.tryString()) return *text;
    throw std::runtime_error(std::string(where) + ": \"" + std::string(key) + "\" is not a string");
}

// Gives a null pointer for a null value; callers treat that like an empty list.
JSON::ArrayListPtr List(const JsonValue& table, std::string_view key, std::string_view where) {
    JsonValue value = table.asHashtable()->get(key);
    if (value.isNull()) return nullptr;
    if (JSON::ArrayListPtr list = value.tryArrayList()) return list;
    throw std::runtime_error(std::string(where) + ": \"" + std::string(key) + "\" is not a list");
}

std::shared_ptr<TutorialStep> StepFrom(const JsonValue& value, const std::string& where) {
    // This has to come before the Text calls, which use the value as an object without testing it.
    if (!value.tryHashtable()) throw std::runtime_error(where + ": a step is not an object");
    auto step = std::make_shared<TutorialStep>();
    step->stepName = Text(value, "stepName", where);
    step->viewGuid = Text(value, "viewGuid", where);
    step->viewName = Text(value, "viewName", where);
    step->tutorialStepContentName = Text(value, "tutorialStepContentName", where);
    step->tutorialStepContentGuid = Text(value, "tutorialStepContentGuid", where);
    // When the flag is null the step keeps the default that TutorialStep gives it.
    JsonValue overlay = value.asHashtable()->get("hasDarkOverlay");
    if (!overlay.isNull()) {
        std::optional<bool> flag = overlay.tryBool();
        if (!flag) throw std::runtime_error(where + ": \"hasDarkOverlay\" is not a bool");
        step->hasDarkOverlay = *flag;
    }
    return step;
}

// Accepts the name or its number: "OnStart" and 1 both give OnStart, and null gives Never. Names
// are case-sensitive and numbers must match exactly, so "onstart", 1.5, 3 and true all reach the
// throw at the end.
TutorialPersistBehaviour BehaviourFrom(const JsonValue& table, const std::string& where) {
    JsonValue value = table.asHashtable()->get("persistBehaviour");
    if (value.isNull()) return TutorialPersistBehaviour::Never;
    if (const std::string* text = value.tryString()) {
        if (*text == "Never") return TutorialPersistBehaviour::Never;
        if (*text == "OnStart") return TutorialPersistBehaviour::OnStart;
        if (*text == "OnFinish") return TutorialPersistBehaviour::OnFinish;
    } else if (value.isNumber()) {
        double number = value.asDouble();
        if (number == 0) return TutorialPersistBehaviour::Never;
        if (number == 1) return TutorialPersistBehaviour::OnStart;
        if (number == 2) return TutorialPersistBehaviour::OnFinish;
    }
    throw std::runtime_error(where + ": \"persistBehaviour\" is not Never, OnStart or OnFinish");
}

std::shared_ptr<TutorialDefinition> DefinitionFrom(const JsonValue& value, std::size_t index) {
    // Grows into the prefix of the error messages. For a third entry named "Intro" with a numeric
    // stepName the message reads: TutorialsDatabase definition 2 (Intro): "stepName" is not a
    // string.
    std::string where = "TutorialsDatabase definition " + std::to_string(index);
    if (!value.tryHashtable()) throw std::runtime_error(where + " is not an object");
    auto definition = std::make_shared<TutorialDefinition>();
    definition->name = Text(value, "name", where);
    // The name is the one text a definition must have; the others may be left empty.
    if (definition->name.empty()) throw std::runtime_error(where + " has no \"name\"");
    where += " (" + definition->name + ")";
    definition->stepsFolderGuid = Text(value, "stepsFolderGuid", where);
    // Without a list the definition loads with no steps. It stays in the database, but the
    // candidate walk skips it and the can-run check refuses it.
    if (JSON::ArrayListPtr steps = List(value, "steps", where))
        for (const JsonValue& step : *steps) definition->steps.push_back(StepFrom(step, where));
    definition->persistId = Text(value, "persistId", where);
    definition->persistBehaviour = BehaviourFrom(value, where);
    definition->tutorialConditionId = Text(value, "tutorialConditionId", where);
    definition->tutorialEventsId = Text(value, "tutorialEventsId", where);
    definition->tutorialModelId = Text(value, "tutorialModelId", where);
    return definition;
}

}  // namespace

TutorialsDatabase TutorialsDatabase::FromJson(std::string_view json) {
    JSON::JsonDecodeError error;
    std::optional<JsonValue> root = JSON::MiniJSON::jsonDecodeStrict(json, &error);
    if (!root) throw std::runtime_error("TutorialsDatabase is not valid JSON (at " + std::to_string(error.index) + ")");
    if (!root->tryHashtable()) throw std::runtime_error("TutorialsDatabase is not a JSON object");
    TutorialsDatabase database;
    // A root object without this list gives an empty database, not an error.
    if (JSON::ArrayListPtr list = List(*root, "tutorialDefinitions", "TutorialsDatabase")) {
        for (std::size_t i = 0; i < list->size(); ++i) database.tutorialDefinitions.push_back(DefinitionFrom((*list)[i], i));
    }
    return database;
}

TutorialDatabase::TutorialDatabase() : definitions(FromAsset(engine::Resources::LoadText(TutorialsDatabase::AssetName))) {}

// Reads the same asset name from the given store instead of the global resources.
TutorialDatabase::TutorialDatabase(const engine::ResourceStore& store)
    : definitions(FromAsset(store.LoadText(TutorialsDatabase::AssetName))) {}

TutorialDefinitions TutorialDatabase::FromAsset(const std::optional<engine::TextAsset>& asset) {
    // A missing asset means no tutorials. An asset that exists but cannot be parsed throws out of
    // the constructor.
    if (!asset) return {};
    return TutorialsDatabase::FromJson(asset->text).tutorialDefinitions;
}

}  // namespace VantrelModules::ViewTutorials
