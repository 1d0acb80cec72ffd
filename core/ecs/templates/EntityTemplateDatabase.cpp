/*
 * Loads a JSON list of templates, reads each listed file into an EntityTemplate and finds
 * templates by id. Load calls TemplateFromJson per row, and both store component rows as plain
 * text without looking up any class. That lookup waits for CreateCache, which FindTemplate runs
 * first, so component classes must be registered before the first lookup rather than before
 * loading.
 */
#include "core/ecs/templates/EntityTemplateDatabase.h"

#include <fstream>
#include <sstream>

#include "core/ecs/json/EntityMiniJSON.h"

namespace ECS {
namespace {

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw TemplateAssetError("Cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// An absent key and a value that is not a string both give empty text, so callers cannot tell them
// apart.
std::string TextOf(const JsonTable& table, std::string_view key) {
    const JsonValue* value = table.Find(key);
    return value && value->IsString() ? *value->TryGet<std::string>() : std::string();
}

} // namespace

std::shared_ptr<EntityTemplate> EntityTemplateDatabase::FindTemplate(std::string_view id) {
    // Templates that already have a cache return at once. The others are built whatever id is
    // asked for, so an unregistered class in one template makes a lookup of another throw too.
    CreateCache(false);
    for (const TemplateEntry& entry : templates) {
        if (entry.id == id) return entry.Template;
    }
    return nullptr;
}

void EntityTemplateDatabase::CreateCache(bool forceRebuild) {
    for (const TemplateEntry& entry : templates) {
        if (entry.Template) entry.Template->CreateCache(forceRebuild);
    }
}

std::shared_ptr<EntityTemplate> EntityTemplateDatabase::TemplateFromJson(std::string_view json) {
    const JsonTablePtr table = hashtableFromJson(json);
    if (!table) throw TemplateAssetError("An entity template is not a JSON object");
    auto result = std::make_shared<EntityTemplate>();
    // A value that is not a boolean is passed over and leaves the default, true.
    if (const JsonValue* enabled = table->Find("isEnabled"); enabled && enabled->TryGet<bool>()) {
        result->isEnabled = *enabled->TryGet<bool>();
    }
    // A template without this key is valid and has no components; a key holding something other
    // than a list is an error.
    if (const JsonValue* rows = table->Find("components")) {
        const JsonListPtr list = rows->AsList();
        if (!list) throw TemplateAssetError("An entity template's \"components\" is not a list");
        for (const JsonValue& row : *list) {
            const JsonTablePtr info = row.AsTable();
            if (!info) throw TemplateAssetError("An entity template's component row is not an object");
            result->components.push_back(ComponentInfo{TextOf(*info, "Name"), TextOf(*info, "Json")});
        }
    }
    return result;
}

std::shared_ptr<EntityTemplateDatabase> EntityTemplateDatabase::Load(const std::filesystem::path& databaseFile) {
    const JsonTablePtr table = hashtableFromJson(ReadFile(databaseFile));
    if (!table) throw TemplateAssetError(databaseFile.string() + " is not a JSON object");
    auto database = std::make_shared<EntityTemplateDatabase>();
    database->PathToTemplates = TextOf(*table, "PathToTemplates");
    const JsonValue* rows = table->Find("templates");
    const JsonListPtr list = rows ? rows->AsList() : nullptr;
    if (!list) throw TemplateAssetError(databaseFile.string() + " has no \"templates\" list");
    // Template files are found relative to the database file: for data/db.json, the entry
    // Templates/A.json is read from data/Templates/A.json. PathToTemplates plays no part in this.
    const std::filesystem::path folder = databaseFile.parent_path();
    for (const JsonValue& row : *list) {
        const JsonTablePtr entry = row.AsTable();
        if (!entry) throw TemplateAssetError(databaseFile.string() + ": a template row is not an object");
        const std::string file = TextOf(*entry, "template");
        // Checked before reading, so the error can name the row's id instead of reporting an
        // unreadable folder.
        if (file.empty()) throw TemplateAssetError(databaseFile.string() + ": template row \"" + TextOf(*entry, "id") + "\" names no file");
        database->templates.push_back(TemplateEntry{TextOf(*entry, "id"), TemplateFromJson(ReadFile(folder / file))});
    }
    return database;
}

} // namespace ECS
