// Object templates: JSON object trees turned into scene objects through the class table.
#include "engine/scene/Engine.h"

#include "engine/console/StackTrace.h"
#include "engine/storage/Resources.h"

#include <initializer_list>
#include <string_view>

namespace engine {

namespace {
constexpr int kMaxTemplateDepth = 64;

// A member to read: its key, and the slot that takes the first member of that key, as a look-up
// by key finds it.
struct Wanted {
    std::string_view key;
    const AssetValue** slot;
};

// Fills every slot in one walk over the members: a node was read by a look-up for each key.
void ReadMembers(const AssetValue& node, std::initializer_list<Wanted> wanted) {
    const AssetValue::Object* members = node.AsObject();
    if (!members) return;
    for (const auto& [key, value] : *members)
        for (const Wanted& w : wanted)
            if (!*w.slot && key == w.key) {
                *w.slot = &value;
                break;
            }
}

// The members a node may have.
struct NodeMembers {
    const AssetValue *name = nullptr, *active = nullptr, *layer = nullptr, *position = nullptr, *rotation = nullptr,
                     *scale = nullptr, *components = nullptr, *children = nullptr;
};

NodeMembers ReadNode(const AssetValue& node) {
    NodeMembers m;
    ReadMembers(node, {{"name", &m.name}, {"active", &m.active}, {"layer", &m.layer}, {"position", &m.position},
                       {"rotation", &m.rotation}, {"scale", &m.scale}, {"components", &m.components}, {"children", &m.children}});
    return m;
}

// The members a component entry may have.
struct EntryMembers {
    const AssetValue *className = nullptr, *enabled = nullptr, *fields = nullptr;
};

EntryMembers ReadEntry(const AssetValue& entry) {
    EntryMembers m;
    ReadMembers(entry, {{"class", &m.className}, {"enabled", &m.enabled}, {"fields", &m.fields}});
    return m;
}
}  // namespace

void Engine::RegisterTemplate(std::string name, AssetValue description) {
    templates_[std::move(name)] = std::make_shared<const AssetValue>(std::move(description));
}

bool Engine::HasTemplate(std::string_view templateName) { return FindTemplate(templateName) != nullptr; }

std::shared_ptr<const AssetValue> Engine::FindTemplate(std::string_view templateName) {
    if (auto it = templates_.find(templateName); it != templates_.end()) return it->second;
    auto asset = ResourceStore(application_.dataPath).LoadText("Templates/" + std::string(templateName));
    if (!asset) return nullptr;
    std::string error;
    auto parsed = AssetValue::Parse(asset->text, &error);
    if (!parsed || !parsed->isObject()) {
        console_.Write(LogType::Error, "Template '" + std::string(templateName) + "' is not a JSON object: " + error,
                       CaptureStackTrace(1));
        return nullptr;
    }
    auto shared = std::make_shared<const AssetValue>(std::move(*parsed));
    templates_[std::string(templateName)] = shared;
    return shared;
}

GameObject* Engine::Instantiate(std::string_view templateName, Transform* parent, bool worldPositionStays) {
    auto description = FindTemplate(templateName);
    if (!description) {
        console_.Write(LogType::Error, "No template named '" + std::string(templateName) + "'", CaptureStackTrace(1));
        return nullptr;
    }
    return InstantiateDescription(*description, templateName, parent, worldPositionStays);
}

GameObject* Engine::InstantiateDescription(const AssetValue& description, std::string_view label, Transform* parent,
                                           bool worldPositionStays) {
    if (!description.isObject()) {
        console_.Write(LogType::Error, "Template '" + std::string(label) + "' is not an object", CaptureStackTrace(1));
        return nullptr;
    }
    auto* activeValue = description.Find("active");
    bool active = !activeValue || activeValue->AsBool().value_or(true);
    GameObject* root = BuildNode(description, label, nullptr, 0);
    if (!root) return nullptr;
    if (parent) root->transform()->SetParent(parent, worldPositionStays);
    root->SetActive(active);
    return root;
}

GameObject* Engine::BuildNode(const AssetValue& node, std::string_view label, Transform* parent, int depth) {
    auto fail = [&](const std::string& message) {
        console_.Write(LogType::Error, "Template '" + std::string(label) + "': " + message, CaptureStackTrace(2));
    };
    if (depth > kMaxTemplateDepth) {
        fail("nested too deeply");
        return nullptr;
    }
    const NodeMembers m = ReadNode(node);
    const std::string* name = m.name ? m.name->AsString() : nullptr;
    GameObject* go = CreateGameObject(name ? *name : std::string(label));
    // Built inactive so that no Awake runs before the whole tree has its fields.
    if (depth == 0) go->SetActive(false);
    else if (m.active && !m.active->AsBool().value_or(true)) go->SetActive(false);
    if (parent) go->transform()->SetParent(parent, false);

    Transform* t = go->transform();
    if (const AssetValue* v = m.layer) {
        if (auto layer = FieldValueAs<int>(*v)) go->SetLayer(*layer);
        else fail("layer is not a whole number");
    }
    if (const AssetValue* v = m.position) {
        if (auto p = FieldValueAs<Vector3>(*v)) t->SetLocalPosition(*p);
        else fail("position is not [x, y(, z)]");
    }
    if (const AssetValue* v = m.rotation) {
        if (auto z = v->AsNumber()) t->SetLocalEulerAngles({0.0f, 0.0f, static_cast<float>(*z)});
        else if (auto e = FieldValueAs<Vector3>(*v)) t->SetLocalEulerAngles(*e);
        else fail("rotation is not degrees about z or [x, y, z]");
    }
    if (const AssetValue* v = m.scale) {
        if (auto n = v->AsNumber()) t->SetLocalScale(Vector3::one() * static_cast<float>(*n));
        else if (auto s = FieldValueAs<Vector3>(*v)) t->SetLocalScale(*s);
        else fail("scale is not a number or [x, y(, z)]");
    }

    // The lists are read in place: a conditional with an empty list on its other side would copy
    // each node's whole subtree, once for every level above it.
    if (const AssetValue::Array* list = m.components ? m.components->AsArray() : nullptr) {
        for (auto& entry : *list) {
            const EntryMembers e = ReadEntry(entry);
            const std::string* className = e.className ? e.className->AsString() : nullptr;
            if (!className) {
                fail("a component has no \"class\"");
                continue;
            }
            // The class is found once for the component and all its fields.
            const ComponentRegistry::ClassEntry* entryClass = registry_.FindClass(*className);
            std::shared_ptr<Component> made = entryClass ? registry_.Create(*entryClass) : nullptr;
            Component* component = made ? go->AddComponent(std::move(made)) : nullptr;
            if (!component) {
                fail("unknown component class '" + *className + "'");
                continue;
            }
            if (const AssetValue* enabled = e.enabled)
                if (auto* b = dynamic_cast<Behaviour*>(component)) b->SetEnabled(enabled->AsBool().value_or(true));
            if (const AssetValue* fields = e.fields; fields && fields->AsObject()) {
                for (auto& [fieldName, value] : *fields->AsObject()) {
                    switch (registry_.SetField(*entryClass, *component, fieldName, value)) {
                        case ComponentRegistry::SetResult::Set: break;
                        case ComponentRegistry::SetResult::UnknownField:
                            console_.Write(LogType::Warning,
                                           "Template '" + std::string(label) + "': " + *className + " has no field '" + fieldName + "'",
                                           CaptureStackTrace(1));
                            break;
                        case ComponentRegistry::SetResult::BadValue:
                            fail("field '" + fieldName + "' of " + *className + " does not take that value");
                            break;
                    }
                }
            }
        }
    }
    if (const AssetValue::Array* children = m.children ? m.children->AsArray() : nullptr) {
        for (auto& child : *children) {
            if (!child.isObject()) {
                fail("a child is not an object");
                continue;
            }
            BuildNode(child, label, t, depth + 1);
        }
    }
    return go;
}

}  // namespace engine
