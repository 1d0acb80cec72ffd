// Template assets: named templates loaded once as inactive object trees, and fresh copies made from them.
#pragma once

#include "engine/scene/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Transform;

// Carried by the root of every tree that LoadTemplateAsset or Clone made, so that it can be made again.
class TemplateOrigin final : public Component {
public:
    const std::string& templateName() const { return templateName_; }

private:
    friend GameObject* LoadTemplateAsset(std::string_view name);
    friend GameObject* Clone(const GameObject& original, Transform* parent, bool worldPositionStays);
    std::string templateName_;
};

// The template `name` (as Engine::Instantiate names it, "Effects/BubblePopSmoke") as an object tree
// below the persistent, inactive root "[Templates]" of the current engine, loaded on first use and
// kept for the run. Nothing of it runs (it is never active in the hierarchy): it is read and copied.
// Its root is named after the last part of the path unless the template names it. Null, with the
// engine's error logged, when there is no such template.
GameObject* LoadTemplateAsset(std::string_view name);
// Every template directly in the data folder Templates/<folder>, ordered by name; broken ones are
// logged and left out.
std::vector<GameObject*> LoadAllTemplateAssets(std::string_view folder);
// A new tree made from the template `original` came from (a template asset or a copy of one), named
// as `original`, active as the template says. Copies are made from the template's description, so
// changes made to `original` at run time are not carried over. Null, with an error logged, for an
// object that no template made.
GameObject* Clone(const GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);

}  // namespace engine
