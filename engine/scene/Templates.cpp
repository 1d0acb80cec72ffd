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

}  // namespace

// The members of a node, and for each component entry its members, class and field setters
// (null where the class or a field is unknown), as BuildNode reads them. The class table's
// entries stay where they are; one registered since is looked up again.
struct Engine::TemplatePlan {
    struct Entry {
        const AssetValue *className = nullptr, *enabled = nullptr, *fields = nullptr;
        const ComponentRegistry::ClassEntry* entryClass = nullptr;
        std::vector<const ComponentRegistry::FieldSetter*> setters;  // one per field, in order
    };
    const AssetValue *name = nullptr, *active = nullptr, *layer = nullptr, *position = nullptr, *rotation = nullptr,
                     *scale = nullptr, *components = nullptr, *children = nullptr;
    std::vector<Entry> entries;          // one per item of the component list
    std::vector<TemplatePlan> childPlans;  // one per item of the child list
    std::uint64_t generation = 0;          // the class table's, when the classes and setters were found
};

void Engine::RegisterTemplate(std::string name, AssetValue description) {
    templates_[std::move(name)] = StoredTemplate{std::make_shared<const AssetValue>(std::move(description)), nullptr};
}

bool Engine::HasTemplate(std::string_view templateName) { return FindTemplate(templateName) != nullptr; }

Engine::StoredTemplate* Engine::FindTemplate(std::string_view templateName) {
    if (auto it = templates_.find(templateName); it != templates_.end()) return &it->second;
    auto asset = ResourceStore(application_.dataPath).LoadText("Templates/" + std::string(templateName));
    if (!asset) return nullptr;
    std::string error;
    auto parsed = AssetValue::Parse(asset->text, &error);
    if (!parsed || !parsed->isObject()) {
        console_.Write(LogType::Error, "Template '" + std::string(templateName) + "' is not a JSON object: " + error,
                       CaptureStackTrace(1));
        return nullptr;
    }
    StoredTemplate& stored = templates_[std::string(templateName)];
    stored = StoredTemplate{std::make_shared<const AssetValue>(std::move(*parsed)), nullptr};
    return &stored;
}

GameObject* Engine::Instantiate(std::string_view templateName, Transform* parent, bool worldPositionStays) {
    StoredTemplate* stored = FindTemplate(templateName);
    if (!stored) {
        console_.Write(LogType::Error, "No template named '" + std::string(templateName) + "'", CaptureStackTrace(1));
        return nullptr;
    }
    if (stored->description->isObject() && (!stored->plan || stored->plan->generation != registry_.generation())) {
        auto plan = std::make_shared<TemplatePlan>();
        PlanNode(*plan, *stored->description, 0);
        stored->plan = std::move(plan);
    }
    // Held for the build, which may run code that registers a template under this name again.
    const std::shared_ptr<const AssetValue> description = stored->description;
    const std::shared_ptr<const TemplatePlan> plan = stored->plan;
    return InstantiatePlanned(*description, plan.get(), templateName, parent, worldPositionStays);
}

GameObject* Engine::InstantiateDescription(const AssetValue& description, std::string_view label, Transform* parent,
                                           bool worldPositionStays) {
    return InstantiatePlanned(description, nullptr, label, parent, worldPositionStays);
}

void Engine::PlanNode(TemplatePlan& plan, const AssetValue& node, int depth) const {
    plan.generation = registry_.generation();
    // BuildNode goes no deeper.
    if (depth > kMaxTemplateDepth) return;
    ReadMembers(node, {{"name", &plan.name}, {"active", &plan.active}, {"layer", &plan.layer}, {"position", &plan.position},
                       {"rotation", &plan.rotation}, {"scale", &plan.scale}, {"components", &plan.components},
                       {"children", &plan.children}});
    if (const AssetValue::Array* list = plan.components ? plan.components->AsArray() : nullptr) {
        plan.entries.resize(list->size());
        for (std::size_t i = 0; i < list->size(); ++i) {
            TemplatePlan::Entry& e = plan.entries[i];
            ReadMembers((*list)[i], {{"class", &e.className}, {"enabled", &e.enabled}, {"fields", &e.fields}});
            const std::string* className = e.className ? e.className->AsString() : nullptr;
            e.entryClass = className ? registry_.FindClass(*className) : nullptr;
            const AssetValue::Object* fields = e.fields ? e.fields->AsObject() : nullptr;
            if (!e.entryClass || !fields) continue;
            e.setters.reserve(fields->size());
            for (const auto& field : *fields) e.setters.push_back(registry_.FindField(*e.entryClass, field.first));
        }
    }
    if (const AssetValue::Array* children = plan.children ? plan.children->AsArray() : nullptr) {
        plan.childPlans.resize(children->size());
        for (std::size_t i = 0; i < children->size(); ++i)
            if ((*children)[i].isObject()) PlanNode(plan.childPlans[i], (*children)[i], depth + 1);
    }
}

GameObject* Engine::InstantiatePlanned(const AssetValue& description, const TemplatePlan* plan, std::string_view label,
                                       Transform* parent, bool worldPositionStays) {
    if (!description.isObject()) {
        console_.Write(LogType::Error, "Template '" + std::string(label) + "' is not an object", CaptureStackTrace(1));
        return nullptr;
    }
    // A description passed in is looked up afresh; a kept template's plan is kept with it.
    TemplatePlan fresh;
    if (!plan) {
        PlanNode(fresh, description, 0);
        plan = &fresh;
    }
    bool active = !plan->active || plan->active->AsBool().value_or(true);
    GameObject* root = BuildNode(*plan, label, nullptr, 0);
    if (!root) return nullptr;
    if (parent) root->transform()->SetParent(parent, worldPositionStays);
    root->SetActive(active);
    return root;
}

GameObject* Engine::BuildNode(const TemplatePlan& m, std::string_view label, Transform* parent, int depth) {
    auto fail = [&](const std::string& message) {
        console_.Write(LogType::Error, "Template '" + std::string(label) + "': " + message, CaptureStackTrace(2));
    };
    if (depth > kMaxTemplateDepth) {
        fail("nested too deeply");
        return nullptr;
    }
    const std::string* name = m.name ? m.name->AsString() : nullptr;
    // Built inactive so that no Awake runs before the whole tree has its fields.
    const bool activeSelf = depth != 0 && (!m.active || m.active->AsBool().value_or(true));
    GameObject* go = CreateNode(name ? *name : std::string(label), parent, activeSelf);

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

    // What a factory or setter registers while the tree is built is looked up anew from then on.
    const auto planned = [&] { return m.generation == registry_.generation(); };
    for (const TemplatePlan::Entry& e : m.entries) {
        const std::string* className = e.className ? e.className->AsString() : nullptr;
        if (!className) {
            fail("a component has no \"class\"");
            continue;
        }
        const ComponentRegistry::ClassEntry* entryClass = planned() ? e.entryClass : registry_.FindClass(*className);
        std::shared_ptr<Component> made = entryClass ? registry_.Create(*entryClass) : nullptr;
        Component* component = made ? go->AddComponent(std::move(made)) : nullptr;
        if (!component) {
            fail("unknown component class '" + *className + "'");
            continue;
        }
        if (const AssetValue* enabled = e.enabled)
            if (Behaviour* b = AsBehaviour(component)) b->SetEnabled(enabled->AsBool().value_or(true));
        if (const AssetValue* fields = e.fields; fields && fields->AsObject()) {
            std::size_t field = 0;
            for (auto& [fieldName, value] : *fields->AsObject()) {
                const ComponentRegistry::FieldSetter* setter =
                    planned() ? e.setters[field] : registry_.FindField(*entryClass, fieldName);
                ++field;
                switch (ComponentRegistry::SetField(setter, *component, value)) {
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
    if (const AssetValue::Array* children = m.children ? m.children->AsArray() : nullptr) {
        t->children_.reserve(t->children_.size() + children->size());
        for (std::size_t i = 0; i < children->size(); ++i) {
            if (!(*children)[i].isObject()) {
                fail("a child is not an object");
                continue;
            }
            BuildNode(m.childPlans[i], label, t, depth + 1);
        }
    }
    return go;
}

}  // namespace engine
