// Object templates: JSON object trees turned into scene objects through the class table.
#include "engine/scene/Engine.h"

#include "engine/console/StackTrace.h"
#include "engine/storage/Resources.h"

namespace engine {

namespace {
constexpr int kMaxTemplateDepth = 64;

// A member's text or list, found once and read in place; null when it is missing or of another kind.
const std::string* TextMember(const AssetValue& node, std::string_view key) {
    const AssetValue* value = node.Find(key);
    return value ? value->AsString() : nullptr;
}

const AssetValue::Array* ListMember(const AssetValue& node, std::string_view key) {
    const AssetValue* value = node.Find(key);
    return value ? value->AsArray() : nullptr;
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
    const std::string* name = TextMember(node, "name");
    GameObject* go = CreateGameObject(name ? *name : std::string(label));
    // Built inactive so that no Awake runs before the whole tree has its fields.
    if (depth == 0) go->SetActive(false);
    else if (auto* a = node.Find("active"); a && !a->AsBool().value_or(true)) go->SetActive(false);
    if (parent) go->transform()->SetParent(parent, false);

    Transform* t = go->transform();
    if (auto* v = node.Find("layer")) {
        if (auto layer = FieldValueAs<int>(*v)) go->SetLayer(*layer);
        else fail("layer is not a whole number");
    }
    if (auto* v = node.Find("position")) {
        if (auto p = FieldValueAs<Vector3>(*v)) t->SetLocalPosition(*p);
        else fail("position is not [x, y(, z)]");
    }
    if (auto* v = node.Find("rotation")) {
        if (auto z = v->AsNumber()) t->SetLocalEulerAngles({0.0f, 0.0f, static_cast<float>(*z)});
        else if (auto e = FieldValueAs<Vector3>(*v)) t->SetLocalEulerAngles(*e);
        else fail("rotation is not degrees about z or [x, y, z]");
    }
    if (auto* v = node.Find("scale")) {
        if (auto n = v->AsNumber()) t->SetLocalScale(Vector3::one() * static_cast<float>(*n));
        else if (auto s = FieldValueAs<Vector3>(*v)) t->SetLocalScale(*s);
        else fail("scale is not a number or [x, y(, z)]");
    }

    // The lists are read in place: a conditional with an empty list on its other side would copy
    // each node's whole subtree, once for every level above it.
    if (const AssetValue::Array* list = ListMember(node, "components")) {
        for (auto& entry : *list) {
            const std::string* className = TextMember(entry, "class");
            if (!className) {
                fail("a component has no \"class\"");
                continue;
            }
            Component* component = go->AddComponent(*className);
            if (!component) {
                fail("unknown component class '" + *className + "'");
                continue;
            }
            if (auto* enabled = entry.Find("enabled"))
                if (auto* b = dynamic_cast<Behaviour*>(component)) b->SetEnabled(enabled->AsBool().value_or(true));
            if (auto* fields = entry.Find("fields"); fields && fields->AsObject()) {
                for (auto& [fieldName, value] : *fields->AsObject()) {
                    switch (registry_.SetField(*className, *component, fieldName, value)) {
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
    if (const AssetValue::Array* children = ListMember(node, "children")) {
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
