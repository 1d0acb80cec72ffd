// EntityTemplateDatabase: templates gathered by id, as the authored asset lists them.
//
// The asset is read from JSON (data/Match3/EntityTemplateDatabase.json):
//   {"PathToTemplates": "Templates",
//    "templates": [{"id": "Blocker", "template": "Templates/Blocker.json"}, …]}
// and each template file from its own JSON, relative to the database's folder:
//   {"isEnabled": true, "components": [{"Name": "Health", "Json": "{\"Hitpoints\":3}"}, …]}
#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/ecs/templates/EntityTemplate.h"

namespace ECS {

struct TemplateEntry {
    std::string id;
    std::shared_ptr<EntityTemplate> Template;
};

class IEntityTemplateDatabase {
public:
    virtual ~IEntityTemplateDatabase() = default;
    virtual std::span<const TemplateEntry> IterateEntities() const = 0;
    virtual std::shared_ptr<EntityTemplate> FindTemplate(std::string_view id) = 0;
    virtual void CreateCache(bool forceRebuild) = 0;
};

// A database or template file that is missing or does not read as its form.
class TemplateAssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EntityTemplateDatabase : public IEntityTemplateDatabase {
public:
    // An authoring setting; the framework does not read it.
    std::string PathToTemplates;
    // Ids are expected to be unique; lookups take the first match.
    std::vector<TemplateEntry> templates;

    // The (id, template) rows in order.
    std::span<const TemplateEntry> IterateEntities() const override { return templates; }
    // Builds every template's cache first; nothing for an unknown id.
    std::shared_ptr<EntityTemplate> FindTemplate(std::string_view id) override;
    void CreateCache(bool forceRebuild) override;
    // The ids, in row order, of the templates with a row naming T's class.
    template <class T> std::vector<std::string> GetPieceTypesWithComponent() const {
        std::vector<std::string> ids;
        for (const TemplateEntry& entry : templates) {
            if (entry.Template && entry.Template->HasComponent<T>()) ids.push_back(entry.id);
        }
        return ids;
    }

    // Reads the authored asset; throws TemplateAssetError.
    static std::shared_ptr<EntityTemplateDatabase> Load(const std::filesystem::path& databaseFile);
    // A template from its JSON text; throws TemplateAssetError.
    static std::shared_ptr<EntityTemplate> TemplateFromJson(std::string_view json);
};

} // namespace ECS
